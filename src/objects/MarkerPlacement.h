// A marker follows its position field only when asked: typing and clamping change the field
// alone.
#pragma once

class QLineEdit;
class QWidget;

// Moves the marker to the place the field names; a value that names no place leaves it.
// Throws when the field holds no decimal integer.
void PlaceMarker(QWidget* marker, const QLineEdit* positionField);
