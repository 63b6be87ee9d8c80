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
    button3_ =
        MakeButton(panel, QStringLiteral("Button3"), QStringLiteral("<"), QRect(168, 544, 25, 25));
    FieldHooks* hooks = nullptr;
    edit1_ = new DocumentField(
        MakeNumberField(panel, QStringLiteral("Edit1"), QString(), 199, 544, context.guard, &hooks),
        context.document, DocumentText::ScreenNumber);
    button4_ =
        MakeButton(panel, QStringLiteral("Button4"), QStringLiteral(">"), QRect(246, 544, 25, 25));
    button3_->setEnabled(false);
    button4_->setEnabled(false);

    hooks->charTyped = [this](QChar typed) { return Edit1KeyPress(typed); };
    hooks->keyDown = [this] { Edit1KeyDown(); };
    hooks->mouseMove = [this] { Edit1MouseMove(); };
    connect(button3_, &QPushButton::clicked, this, context.guard.wrap([this] { Button3Click(); }));
    connect(button4_, &QPushButton::clicked, this, context.guard.wrap([this] { Button4Click(); }));
}

QLineEdit* ScreenNavigation::field() const {
    return edit1_->widget();
}

void ScreenNavigation::setScreenText(const std::string& text) {
    edit1_->set(text);
}

std::int32_t ScreenNavigation::BoundScreenNumber() {
    edit1_->clamp(kScreenNumberField, FieldEvent::Commit);
    return edit1_->number();
}

bool ScreenNavigation::Edit1KeyPress(QChar typed) const {
    return IsDigitCharacter(typed);
}

void ScreenNavigation::Edit1KeyDown() {
    edit1_->clamp(kScreenNumberField, FieldEvent::KeyDown);
}

void ScreenNavigation::Edit1MouseMove() {
    edit1_->clamp(kScreenNumberField, FieldEvent::MouseMove);
}

void ScreenNavigation::Button3Click() {
    edit1_->step(kScreenNumberField, StepDirection::Down);
    emit screenStepped();
}

void ScreenNavigation::Button4Click() {
    edit1_->step(kScreenNumberField, StepDirection::Up);
    emit screenStepped();
}

void ScreenNavigation::reportWindowOrder(WindowOrder& order) const {
    constexpr int kButton3Tab = 2;
    constexpr int kButton4Tab = 3;
    constexpr int kEdit1Tab = 4;
    order.addTabStop(kButton3Tab, button3_);
    order.addTabStop(kButton4Tab, button4_);
    order.addTabStop(kEdit1Tab, edit1_->widget());
}
