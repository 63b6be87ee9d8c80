#include "ui/DocumentField.h"

#include "rom/DecimalText.h"

#include <QLineEdit>

DocumentField::DocumentField(QLineEdit* field, ScreenDocument& document, DocumentText which)
    : QObject(field), field_(field), document_(document), which_(which) {
    field_->setText(QString::fromStdString(text()));
    connect(field_, &QLineEdit::textChanged, this,
            [this](const QString& edited) { document_.setText(which_, edited.toStdString()); });
}

const DocumentField* DocumentField::of(const QWidget* widget) {
    return widget == nullptr
               ? nullptr
               : widget->findChild<const DocumentField*>(QString(), Qt::FindDirectChildrenOnly);
}

void DocumentField::set(std::string text) {
    document_.setText(which_, std::move(text));
    show();
}

void DocumentField::setNumber(std::int32_t value) {
    set(IntToDecimalText(value));
}

std::int32_t DocumentField::number() const {
    return DecimalTextToInt(text());
}

void DocumentField::clamp(const NumberFieldEvents& field, FieldEvent event) {
    if (event == FieldEvent::MouseMove && !TryDecimalTextToInt(text())) {
        return;
    }
    if (auto clamped = ClampFieldText(field.rule, field.clampOn(event), text())) {
        set(std::move(*clamped));
        emit this->clamped(text());
    }
}

bool DocumentField::step(const NumberFieldEvents& field, StepDirection direction) {
    StepOutcome outcome =
        StepFieldText(field.rule, field.clampOn(FieldEvent::StepStart), direction, text());
    if (outcome.text) {
        set(std::move(*outcome.text));
    }
    return outcome.moved;
}

// The field the user is typing in already shows what it sent; writing it again would move the
// cursor and lose the field's own undo.
void DocumentField::show() {
    const QString shown = QString::fromStdString(text());
    if (field_->text() != shown) {
        field_->setText(shown);
    }
}
