#include "ui/DocumentField.h"

#include "document/ScreenEditor.h"
#include "rom/DecimalText.h"

#include <QLineEdit>

DocumentField::DocumentField(QLineEdit* field, ScreenEditor& editor, DocumentText which)
    : QObject(field), field_(field), editor_(editor), which_(which) {
    field_->setText(QString::fromStdString(text()));
    connect(field_, &QLineEdit::textChanged, this,
            [this](const QString& edited) { editor_.takeFieldText(which_, edited.toStdString()); });
    connect(field_, &QLineEdit::textEdited, this,
            [this](const QString& typed) { editor_.typeText(which_, typed.toStdString()); });
    editor_.attach(*this);
}

DocumentField::~DocumentField() {
    editor_.detach(*this);
}

const DocumentField* DocumentField::of(const QWidget* widget) {
    return widget == nullptr
               ? nullptr
               : widget->findChild<const DocumentField*>(QString(), Qt::FindDirectChildrenOnly);
}

const std::string& DocumentField::text() const {
    return editor_.document().text(which_);
}

void DocumentField::set(std::string text) {
    editor_.setText(which_, std::move(text));
    show();
}

void DocumentField::setNumber(std::int32_t value) {
    set(IntToDecimalText(value));
}

std::int32_t DocumentField::number() const {
    return DecimalTextToInt(text());
}

// A clamp of the text typed last belongs to the typing's step: "300" brought to 191 is undone
// in one, never back to "300".
void DocumentField::clamp(const NumberFieldEvents& field, FieldEvent event) {
    if (event == FieldEvent::MouseMove && !TryDecimalTextToInt(text())) {
        return;
    }
    if (auto clamped = ClampFieldText(field.rule, field.clampOn(event), text())) {
        editor_.clampText(which_, std::move(*clamped));
        show();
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

void DocumentField::documentChanged(const DocumentChange& change) {
    if (change.parts.has(DocumentPart::Texts)) {
        show();
    }
}
