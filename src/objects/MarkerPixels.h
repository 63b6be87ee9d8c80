// Where the window draws a place's marker: the editor draws its tile cells one pixel apart, two
// places of 16 x 16 pixels to a cell, so a place's pixels are the view's own business.
#pragma once

#include <cstdint>
#include <optional>

struct MarkerPoint {
    int left;
    int top;
    bool operator==(const MarkerPoint&) const = default;
};

// The marker coordinate of place column or row k.
int MarkerCoordinate(int index);
// Where the marker of a place stands; nothing for a value that names no place.
std::optional<MarkerPoint> MarkerPointOf(std::int32_t place);
