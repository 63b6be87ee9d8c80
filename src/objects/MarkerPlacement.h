// A marker follows its position only when asked: typing and clamping change the text alone.
#pragma once

#include <cstdint>

class QWidget;

// Moves the marker to the place the position names; a value that names no place leaves it.
void PlaceMarker(QWidget* marker, std::int32_t position);
