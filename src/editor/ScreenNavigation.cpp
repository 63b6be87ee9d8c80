#include "editor/ScreenNavigation.h"

#include "ui/Controls.h"
#include "ui/DocumentField.h"
#include "ui/ErrorGuard.h"
#include "ui/FieldHooks.h"
#include "ui/NumberFieldEvents.h"
#include "ui/PanelContext.h"
#include "ui/WindowOrder.h"

#include <QLineEdit>
#include <QPushButton>

ScreenNavigation::ScreenNavigation(PanelContext& context) {
    QWidget* panel = context.panel;
    MakeLabel(panel, QStringLiteral("Label1"), tr("Screen number"), 184, 527);
    previousScreenButton_ =
        MakeButton(panel, QStringLiteral("Button3"), QStringLiteral("<"), QRect(168, 544, 25, 25));
    FieldHooks* hooks = nullptr;
    screenNumberField_ = new DocumentField(
        MakeNumberField(panel, QStringLiteral("Edit1"), QString(), 199, 544, context.guard, &hooks),
        context.editor, DocumentText::ScreenNumber);
    nextScreenButton_ =
        MakeButton(panel, QStringLiteral("Button4"), QStringLiteral(">"), QRect(246, 544, 25, 25));
    previousScreenButton_->setEnabled(false);
    nextScreenButton_->setEnabled(false);

    hooks->charTyped = [this](QChar typed) { return Edit1KeyPress(typed); };
    hooks->keyDown = [this] { Edit1KeyDown(); };
    hooks->mouseMove = [this] { Edit1MouseMove(); };
    connect(previousScreenButton_, &QPushButton::clicked, this,
            context.guard.wrap([this] { Button3Click(); }));
    connect(nextScreenButton_, &QPushButton::clicked, this,
            context.guard.wrap([this] { Button4Click(); }));
}

QLineEdit* ScreenNavigation::field() const {
    return screenNumberField_->widget();
}

void ScreenNavigation::setScreenText(const std::string& text) {
    screenNumberField_->set(text);
}

std::int32_t ScreenNavigation::BoundScreenNumber() {
    screenNumberField_->clamp(kScreenNumberField, FieldEvent::Commit);
    return screenNumberField_->number();
}

bool ScreenNavigation::Edit1KeyPress(QChar typed) const {
    return IsDigitCharacter(typed);
}

void ScreenNavigation::Edit1KeyDown() {
    screenNumberField_->clamp(kScreenNumberField, FieldEvent::KeyDown);
}

void ScreenNavigation::Edit1MouseMove() {
    screenNumberField_->clamp(kScreenNumberField, FieldEvent::MouseMove);
}

void ScreenNavigation::Button3Click() {
    screenNumberField_->step(kScreenNumberField, StepDirection::Down);
    emit screenStepped();
}

void ScreenNavigation::Button4Click() {
    screenNumberField_->step(kScreenNumberField, StepDirection::Up);
    emit screenStepped();
}

void ScreenNavigation::reportWindowOrder(WindowOrder& order) const {
    constexpr int kButton3Tab = 2;
    constexpr int kButton4Tab = 3;
    constexpr int kEdit1Tab = 4;
    order.addTabStop(kButton3Tab, previousScreenButton_);
    order.addTabStop(kButton4Tab, nextScreenButton_);
    order.addTabStop(kEdit1Tab, screenNumberField_->widget());
}
