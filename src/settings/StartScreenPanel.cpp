#include "settings/StartScreenPanel.h"

#include "journal/JournaledWrite.h"
#include "rom/RomImage.h"
#include "rules/GameSettings.h"
#include "ui/Controls.h"
#include "ui/DocumentField.h"
#include "ui/ErrorGuard.h"
#include "ui/FieldHooks.h"
#include "ui/PanelContext.h"
#include "ui/WindowOrder.h"

#include <QLineEdit>
#include <QPushButton>

StartScreenPanel::StartScreenPanel(PanelContext& context) : context_(context) {
    QWidget* panel = context.panel;
    MakeLabel(panel, QStringLiteral("Label16"), tr("    Start screen"), 716, 370);
    saveStartScreenButton_ =
        MakeButton(panel, QStringLiteral("Button37"), tr("Save"), {624, 384, 83, 25});
    previousStartScreenButton_ =
        MakeButton(panel, QStringLiteral("Button35"), QStringLiteral("<"), {712, 384, 25, 25});
    FieldHooks* hooks = nullptr;
    startscreen_ = new DocumentField(MakeNumberField(panel, QStringLiteral("Startscreen"),
                                                     QString(), 743, 384, context.guard, &hooks),
                                     context.editor, DocumentText::StartScreen);
    nextStartScreenButton_ =
        MakeButton(panel, QStringLiteral("Button36"), QStringLiteral(">"), {790, 384, 25, 25});
    for (QPushButton* button : imageButtons()) {
        button->setEnabled(false);
    }

    hooks->charTyped = [this](QChar typed) { return StartscreenKeyPress(typed); };
    hooks->keyDown = [this] { StartscreenKeyDown(); };
    hooks->mouseMove = [this] { StartscreenMouseMove(); };
    connect(previousStartScreenButton_, &QPushButton::clicked, this,
            context.guard.wrap([this] { Button35Click(); }));
    connect(nextStartScreenButton_, &QPushButton::clicked, this,
            context.guard.wrap([this] { Button36Click(); }));
    connect(saveStartScreenButton_, &QPushButton::clicked, this,
            context.guard.wrap([this] { Button37Click(); }));
}

void StartScreenPanel::ShowStartScreen(std::optional<std::int32_t> screen, bool newImage) {
    if (screen) {
        startscreen_->setNumber(*screen);
    } else if (newImage) {
        // The number shown belongs to the image opened before; Save must not write it here.
        startscreen_->set(std::string());
    }
}

QLineEdit* StartScreenPanel::field() const {
    return startscreen_->widget();
}

void StartScreenPanel::clampField() {
    startscreen_->clamp(kStartScreenField, FieldEvent::Commit);
}

void StartScreenPanel::Button35Click() {
    startscreen_->step(kStartScreenField, StepDirection::Down);
}

void StartScreenPanel::Button36Click() {
    startscreen_->step(kStartScreenField, StepDirection::Up);
}

bool StartScreenPanel::StartscreenKeyPress(QChar typed) {
    return IsDigitCharacter(typed);
}

void StartScreenPanel::StartscreenKeyDown() {
    startscreen_->clamp(kStartScreenField, FieldEvent::KeyDown);
}

void StartScreenPanel::StartscreenMouseMove() {
    startscreen_->clamp(kStartScreenField, FieldEvent::MouseMove);
}

void StartScreenPanel::Button37Click() {
    clampField();
    // The clamp has just read the field, so reading it again cannot fail.
    const std::int32_t screen = startscreen_->number();
    WriteThroughJournal(context_.image, EditorWrite("start screen " + std::to_string(screen)),
                        [&](RomImage& image) { WriteStartScreen(image, screen); });
}

void StartScreenPanel::reportWindowOrder(WindowOrder& order) const {
    constexpr int kButton35Tab = 51;
    order.addTabStop(kButton35Tab, previousStartScreenButton_);
    order.addTabStop(kButton35Tab + 1, startscreen_->widget());
    order.addTabStop(kButton35Tab + 2, nextStartScreenButton_);
    order.addTabStop(kButton35Tab + 3, saveStartScreenButton_);
}
