/*
 * Builds the screen number stepper, a field between a down and an up button, and sends its key,
 * mouse and button events to NumberStepper, which clamps or steps the number the document keeps as
 * DocumentText::ScreenNumber. BoundScreenNumber clamps as a commit would and then reads the number
 * back. Each button click steps first and then emits screenStepped.
 */
#include "editor/ScreenNavigation.h"

#include "ui/Controls.h"
#include "ui/DocumentField.h"
#include "ui/NumberStepper.h"
#include "ui/PanelContext.h"
#include "ui/WindowOrder.h"

#include <QLineEdit>
#include <QPushButton>

ScreenNavigation::ScreenNavigation(PanelContext& context) {
    MakeLabel(context.panel, QStringLiteral("Label1"), tr("Screen number"), 184, 527);
    screenNumber_ = new NumberStepper(context, {"Button3", "Edit1", "Button4", 168, 199, 246, 544},
                                      kScreenNumberField, DocumentText::ScreenNumber,
                                      {[this](QChar typed) { return Edit1KeyPress(typed); },
                                       [this] { Edit1KeyDown(); }, [this] { Edit1MouseMove(); },
                                       [this] { Button3Click(); }, [this] { Button4Click(); }});
    // Both step buttons start disabled; imageButtons() returns the same pair.
    for (QPushButton* button : imageButtons()) {
        button->setEnabled(false);
    }
}

QLineEdit* ScreenNavigation::field() const {
    return screenNumber_->field()->widget();
}

QList<QPushButton*> ScreenNavigation::imageButtons() const {
    return {screenNumber_->downButton(), screenNumber_->upButton()};
}

void ScreenNavigation::setScreenText(const std::string& text) {
    screenNumber_->field()->set(text);
}

std::int32_t ScreenNavigation::BoundScreenNumber() {
    // Clamping with the Commit event first means the caller gets the number the field and document
    // now hold, not the raw typed text.
    screenNumber_->clamp(FieldEvent::Commit);
    return screenNumber_->field()->number();
}

bool ScreenNavigation::Edit1KeyPress(QChar typed) const {
    // The answer depends only on the typed character, so this method keeps no state of its own.
    return NumberStepper::KeyPress(typed);
}

void ScreenNavigation::Edit1KeyDown() {
    screenNumber_->clamp(FieldEvent::KeyDown);
}

void ScreenNavigation::Edit1MouseMove() {
    screenNumber_->clamp(FieldEvent::MouseMove);
}

void ScreenNavigation::Button3Click() {
    // The step comes before the signal, so a receiver that reloads reads the stepped number.
    screenNumber_->step(StepDirection::Down);
    emit screenStepped();
}

void ScreenNavigation::Button4Click() {
    screenNumber_->step(StepDirection::Up);
    emit screenStepped();
}

void ScreenNavigation::reportWindowOrder(WindowOrder& order) const {
    // Tab positions 2, 3 and 4 put the down button, the up button and then the field in that order
    // in the window's tab chain.
    constexpr int kButton3Tab = 2;
    constexpr int kButton4Tab = 3;
    constexpr int kEdit1Tab = 4;
    order.addTabStop(kButton3Tab, screenNumber_->downButton());
    order.addTabStop(kButton4Tab, screenNumber_->upButton());
    order.addTabStop(kEdit1Tab, field());
}
