/*
 * Factory functions that create one named control as a child of the given parent at its design
 * geometry. Because each control has a parent, Qt's parent-child tree owns it and deletes it with
 * the parent. MakeNumberField stacks a three-character TextField, its digit filter and a
 * FieldHooks object, and can return those hooks to the caller for its clamp.
 */
#include "ui/Controls.h"

#include "ui/FieldHooks.h"
#include "ui/PictureBox.h"
#include "ui/TextField.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// QCheckBox takes a click only on its indicator or caption, which leaves most of a box with a
// short caption dead to the mouse.
class CheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // Any point inside the widget's rectangle counts as a hit, so a click on the empty space
    // beside a short caption still toggles the box.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text,
                        const QRect& geometry) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(left, top);
    // Sized once, to the design text; a later setText keeps this size unless the label is fitted
    // again.
    label->adjustSize();
    return label;
}

TextField* MakeTextField(QWidget* parent, const QString& name, const QString& text,
                         const QRect& geometry, int maxLength) {
    auto* field = new TextField(parent, maxLength);
    field->setObjectName(name);
    field->setGeometry(geometry);
    field->setText(text);
    return field;
}

QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QString& text,
                        const QRect& geometry, bool checked) {
    auto* box = new CheckBox(text, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setChecked(checked);
    return box;
}

PictureBox* MakePictureBox(QWidget* parent, const QString& name, const QRect& geometry,
                           bool scaled) {
    auto* box = new PictureBox(parent, scaled);
    box->setObjectName(name);
    box->setGeometry(geometry);
    return box;
}

bool IsDigitCharacter(QChar ch) {
    // Only ASCII 0 to 9 pass; digits of other scripts, signs and spaces fail.
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

TextField* MakeNumberField(QWidget* parent, const QString& name, const QString& text, int left,
                           int top, ErrorGuard& guard, FieldHooks** hooks) {
    constexpr int kWidth = 41;
    constexpr int kHeight = 21;
    constexpr int kDigits = 3;
    TextField* field =
        MakeTextField(parent, name, text, QRect(left, top, kWidth, kHeight), kDigits);
    // This filter covers characters typed into the field.
    field->setTypedCharacterFilter(IsDigitCharacter);
    FieldHooks* attached = FieldHooks::attach(field, &guard);
    // The hooks check each character a key press types, control characters included, so Backspace
    // (0x08) is refused as well. The check runs under the guard.
    attached->charTyped = IsDigitCharacter;
    // Callers that need no hooks pass null; the hooks stay attached and belong to the field.
    if (hooks != nullptr) {
        *hooks = attached;
    }
    return field;
}
