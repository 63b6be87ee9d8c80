// Where the controls stand in the window's keyboard focus order and in the drawing order of the
// picture boxes. Each panel reports its own controls; the window sorts what all of them reported,
// so no panel needs to know the others' controls or look one up by its name.
#pragma once

#include <vector>

class QWidget;

class WindowOrder {
public:
    // Picture boxes overlap only across these layers, and a later layer is drawn over an earlier
    // one: the frames lie under the cells and tile pictures, so only their rim shows, and the
    // markers lie over the cells.
    enum class Layer {
        Frames,
        Cells,
        TilePicker,
        ItemPicture,
        ItemMarker,
        EnemyPictures,
        EnemyMarkers,
        Banner,
    };

    // Tab moves on from a control to the one with the next tab number.
    void addTabStop(int tab, QWidget* control);
    // Within its layer a box is drawn over the boxes of lower rank.
    void addPicture(Layer layer, int rank, QWidget* box);

    // The reported controls by tab number.
    std::vector<QWidget*> focusOrder() const;
    // The reported boxes in the order they are drawn, the first at the bottom.
    std::vector<QWidget*> stackingOrder() const;

private:
    struct TabStop {
        int tab;
        QWidget* control;
    };
    struct Picture {
        Layer layer;
        int rank;
        QWidget* box;
    };

    std::vector<TabStop> tabStops_;
    std::vector<Picture> pictures_;
};
