/*
 * Turns a place number into the pixel position of its marker on the editor's grid.
 */
#include "objects/MarkerPixels.h"

#include "rules/PlaceRule.h"

// Two 16-pixel places fill a cell, and cells sit 33 pixels apart. For example, index 3 gives 8 +
// 33·1 + 16·1 = 57.
int MarkerCoordinate(int index) {
    constexpr int kOrigin = 8;
    constexpr int kCellStride = 33;
    constexpr int kPlaceSize = 16;
    return kOrigin + kCellStride * (index / 2) + kPlaceSize * (index % 2);
}

std::optional<MarkerPoint> MarkerPointOf(std::int32_t place) {
    if (!NamesPlace(place)) {
        return std::nullopt;
    }
    // The column is place modulo kPlaceColumns and the row is the quotient.
    return MarkerPoint{MarkerCoordinate(place % kPlaceColumns),
                       MarkerCoordinate(place / kPlaceColumns)};
}
