/*
 * Moves a marker widget to the pixels of a position's place.
 */
#include "objects/MarkerPlacement.h"

#include "objects/PlaceRule.h"

#include <QWidget>

void PlaceMarker(QWidget* marker, std::int32_t position) {
    // Without a point the widget is not moved at all.
    if (const auto point = MarkerPointOf(position)) {
        marker->move(point->left, point->top);
    }
}
