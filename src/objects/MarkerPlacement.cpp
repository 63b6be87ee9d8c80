#include "objects/MarkerPlacement.h"

#include "objects/PlaceRule.h"
#include "ui/Controls.h"

#include <QLineEdit>

void PlaceMarker(QWidget* marker, const QLineEdit* positionField) {
    if (const auto point = MarkerPointOf(FieldNumber(positionField))) {
        marker->move(point->left, point->top);
    }
}
