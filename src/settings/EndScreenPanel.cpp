#include "settings/EndScreenPanel.h"

#include "rom/RegionMap.h"
#include "rom/RomImage.h"
#include "settings/EndScreenPatch.h"
#include "settings/GameSettings.h"
#include "ui/Controls.h"
#include "ui/ErrorGuard.h"
#include "ui/FieldHooks.h"
#include "ui/NumberFieldEdit.h"
#include "ui/PanelContext.h"
#include "ui/UserDialogs.h"
#include "ui/WindowOrder.h"

#include <QLineEdit>
#include <QPushButton>
#include <string>

EndScreenPanel::EndScreenPanel(PanelContext& context, const QLineEdit* screenNumberField)
    : context_(context), screenNumberField_(screenNumberField) {
    QWidget* panel = context.panel;
    MakeLabel(panel, QStringLiteral("Label17"), tr("    End screen"), 718, 409);
    button40_ = MakeButton(panel, QStringLiteral("Button40"), tr("Save"), {624, 423, 83, 25});
    button38_ =
        MakeButton(panel, QStringLiteral("Button38"), QStringLiteral("<"), {712, 423, 25, 25});
    FieldHooks* hooks = nullptr;
    endscreen_ = MakeNumberField(panel, QStringLiteral("Endscreen"), QStringLiteral("0"), 743, 423,
                                 context.guard, &hooks);
    button39_ =
        MakeButton(panel, QStringLiteral("Button39"), QStringLiteral(">"), {790, 423, 25, 25});
    for (QPushButton* button : imageButtons()) {
        button->setEnabled(false);
    }
    pointertext_ =
        MakeHiddenField(panel, QStringLiteral("pointertext"),
                        QString::fromLatin1(kEndScreenPatchHex.data(),
                                            static_cast<qsizetype>(kEndScreenPatchHex.size())));

    hooks->charTyped = [this](QChar typed) { return EndscreenKeyPress(typed); };
    hooks->keyDown = [this] { EndscreenKeyDown(); };
    hooks->mouseMove = [this] { EndscreenMouseMove(); };
    connect(button38_, &QPushButton::clicked, this,
            context.guard.wrap([this] { Button38Click(); }));
    connect(button39_, &QPushButton::clicked, this,
            context.guard.wrap([this] { Button39Click(); }));
    connect(button40_, &QPushButton::clicked, this,
            context.guard.wrap([this] { Button40Click(); }));
}

void EndScreenPanel::ShowEndScreen(std::optional<std::int32_t> screen) {
    SetFieldNumber(endscreen_, screen.value_or(0));
}

void EndScreenPanel::LearnEndScreenRecord() {
    if (endScreenRecordOffset_ == 0) {
        endScreenRecordOffset_ = region::ScreenRecordOffset(FieldNumber(endscreen_));
    }
}

void EndScreenPanel::Button38Click() {
    StepField(endscreen_, kEndScreenRule, StepDirection::Down);
}

void EndScreenPanel::Button39Click() {
    StepField(endscreen_, kEndScreenRule, StepDirection::Up);
}

bool EndScreenPanel::EndscreenKeyPress(QChar typed) {
    return IsDigitCharacter(typed);
}

void EndScreenPanel::EndscreenKeyDown() {
    ClampField(endscreen_, kEndScreenRule, FieldEvent::KeyDown);
}

void EndScreenPanel::EndscreenMouseMove() {
    ClampField(endscreen_, kEndScreenRule, FieldEvent::MouseMove);
}

QString EndScreenPanel::confirmationText() const {
    return tr("This operation will write the End data\n"
              "in chosen End screen. The Previous End\n"
              "screen will is refined. Continue?");
}

void EndScreenPanel::Button40Click() {
    ClampField(endscreen_, kEndScreenRule, FieldEvent::Commit);
    const std::int32_t screen = FieldNumber(endscreen_);
    QWidget* window = context_.panel->window();
    if (screen == 0) {
        context_.dialogs.showMessage(window, tr("Select End screen!"));
    } else {
        if (!context_.dialogs.askYesNo(window, tr("Attention!"), confirmationText())) {
            return;
        }
        writeEndScreen(screen);
    }
    if (screenNumberField_ != nullptr && endscreen_->text() == screenNumberField_->text()) {
        emit reloadRequested();
    }
}

void EndScreenPanel::writeEndScreen(std::int32_t screen) {
    RomImage& image = context_.image;
    const std::string patchHex = pointertext_->text().toStdString();
    RomSession session(image);
    const std::int32_t record = WriteEndScreen(image, screen, endScreenRecordOffset_, patchHex);
    session.close();
    // Only a save that reached its end moves the record to clear next time.
    endScreenRecordOffset_ = record;
}

void EndScreenPanel::reportWindowOrder(WindowOrder& order) const {
    constexpr int kButton38Tab = 55;
    order.addTabStop(kButton38Tab, button38_);
    order.addTabStop(kButton38Tab + 1, endscreen_);
    order.addTabStop(kButton38Tab + 2, button39_);
    order.addTabStop(kButton38Tab + 3, button40_);
}
