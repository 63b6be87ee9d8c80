/*
 * Builds one stepper from a layout, an event table and the panel's handlers, then passes clamp and
 * step requests to the document field along with that table. The field's hooks and the two buttons
 * run the handlers the panel supplied. Button clicks are wrapped by the context's error guard.
 */
#include "ui/NumberStepper.h"

#include "ui/Controls.h"
#include "ui/DocumentField.h"
#include "ui/ErrorGuard.h"
#include "ui/FieldHooks.h"
#include "ui/PanelContext.h"

#include <QPushButton>

namespace {

// Width and height of both buttons, in pixels.
constexpr int kButtonSize = 25;

} // namespace

NumberStepper::NumberStepper(PanelContext& context, const NumberStepperLayout& layout,
                             const NumberFieldEvents& events, DocumentText which,
                             const NumberStepperHandlers& handlers)
    : QObject(context.panel), events_(events) {
    QWidget* panel = context.panel;
    down_ = MakeButton(panel, QString::fromLatin1(layout.down), QStringLiteral("<"),
                       QRect(layout.downLeft, layout.top, kButtonSize, kButtonSize));
    // MakeNumberField fills this in through its last argument, and the handlers are attached
    // through it below.
    FieldHooks* hooks = nullptr;
    field_ = new DocumentField(MakeNumberField(panel, QString::fromLatin1(layout.field), QString(),
                                               layout.fieldLeft, layout.top, context.guard, &hooks),
                               context.editor, which);
    up_ = MakeButton(panel, QString::fromLatin1(layout.up), QStringLiteral(">"),
                     QRect(layout.upLeft, layout.top, kButtonSize, kButtonSize));

    hooks->charTyped = handlers.keyPress;
    hooks->keyDown = handlers.keyDown;
    hooks->mouseMove = handlers.mouseMove;
    connect(down_, &QPushButton::clicked, this, context.guard.wrap(handlers.downClick));
    connect(up_, &QPushButton::clicked, this, context.guard.wrap(handlers.upClick));
}

bool NumberStepper::KeyPress(QChar typed) {
    return IsDigitCharacter(typed);
}

void NumberStepper::clamp(FieldEvent event) {
    field_->clamp(events_, event);
}

bool NumberStepper::step(StepDirection direction) {
    return field_->step(events_, direction);
}
