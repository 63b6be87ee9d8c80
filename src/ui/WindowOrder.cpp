/*
 * Collects tab stops and picture boxes as panels report them, and sorts copies on request, so the
 * recorded lists stay in report order.
 */
#include "ui/WindowOrder.h"

#include <algorithm>
#include <tuple>

void WindowOrder::addTabStop(int tab, QWidget* control) {
    tabStops_.push_back({tab, control});
}

void WindowOrder::addPicture(Layer layer, int rank, QWidget* box) {
    pictures_.push_back({layer, rank, box});
}

std::vector<QWidget*> WindowOrder::focusOrder() const {
    std::vector<TabStop> sorted = tabStops_;
    // The sort is stable, so controls that share a tab number keep the order they were reported
    // in.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TabStop& a, const TabStop& b) { return a.tab < b.tab; });
    std::vector<QWidget*> controls;
    controls.reserve(sorted.size());
    for (const TabStop& stop : sorted) {
        controls.push_back(stop.control);
    }
    return controls;
}

std::vector<QWidget*> WindowOrder::stackingOrder() const {
    std::vector<Picture> sorted = pictures_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Picture& a, const Picture& b) {
        // Sorts by layer first, then by rank: every box of a later layer comes after all boxes of
        // an earlier one, so (Cells, 0) follows (Frames, 9).
        return std::tie(a.layer, a.rank) < std::tie(b.layer, b.rank);
    });
    std::vector<QWidget*> boxes;
    boxes.reserve(sorted.size());
    for (const Picture& picture : sorted) {
        boxes.push_back(picture.box);
    }
    return boxes;
}
