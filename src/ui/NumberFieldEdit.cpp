/*
 * Clamps or steps a number straight in a QLineEdit's own text, not through a document. The field
 * is written only when the rule returns new text.
 */
#include "ui/NumberFieldEdit.h"

#include <QLineEdit>

void ClampField(QLineEdit* field, const NumberFieldRule& rule, FieldEvent event) {
    if (const auto clamped =
            ClampFieldText(rule, rule.clampOn(event), field->text().toStdString())) {
        field->setText(QString::fromStdString(*clamped));
    }
}

bool StepField(QLineEdit* field, const NumberFieldRule& rule, StepDirection direction) {
    // The text is written before returning, even at a bound where moved is false.
    const StepOutcome outcome = StepFieldText(rule, direction, field->text().toStdString());
    if (outcome.text) {
        field->setText(QString::fromStdString(*outcome.text));
    }
    return outcome.moved;
}
