/*
 * Builds the start-screen controls on the shared panel: a label, a number stepper tied to the
 * document's start-screen text, and a Save button. Arrow clicks, typed characters, key-downs and
 * mouse moves go through the stepper, which steps or clamps the document text. Save clamps once
 * more, reads the number and writes it into the image through the journal. It does this inside an
 * ImageWrites scope, so listeners hear of the write only when the handler ends. The arrows and
 * Save start disabled.
 */
#include "settings/StartScreenPanel.h"

#include "journal/JournaledWrite.h"
#include "rom/RomImage.h"
#include "rules/GameSettings.h"
#include "ui/Controls.h"
#include "ui/DocumentField.h"
#include "ui/ErrorGuard.h"
#include "ui/ImageWrites.h"
#include "ui/NumberStepper.h"
#include "ui/PanelContext.h"
#include "ui/WindowOrder.h"

#include <QLineEdit>
#include <QPushButton>

StartScreenPanel::StartScreenPanel(PanelContext& context) : context_(context) {
    QWidget* panel = context.panel;
    MakeLabel(panel, QStringLiteral("Label16"), tr("    Start screen"), 716, 370);
    saveStartScreenButton_ =
        MakeButton(panel, QStringLiteral("Button37"), tr("Save"), {624, 384, 83, 25});
    startScreen_ =
        new NumberStepper(context, {"Button35", "Startscreen", "Button36", 712, 743, 790, 384},
                          kStartScreenField, DocumentText::StartScreen,
                          {[this](QChar typed) { return StartscreenKeyPress(typed); },
                           [this] { StartscreenKeyDown(); }, [this] { StartscreenMouseMove(); },
                           [this] { Button35Click(); }, [this] { Button36Click(); }});
    // imageButtons lists the down arrow, the up arrow and Save, so all three start disabled here.
    for (QPushButton* button : imageButtons()) {
        button->setEnabled(false);
    }

    connect(saveStartScreenButton_, &QPushButton::clicked, this,
            context.guard.wrap([this] { Button37Click(); }));
}

void StartScreenPanel::ShowStartScreen(std::optional<std::int32_t> screen, bool newImage) {
    if (screen) {
        startScreen_->field()->setNumber(*screen);
    } else if (newImage) {
        // The number shown belongs to the image opened before; Save must not write it here.
        startScreen_->field()->set(std::string());
    }
}

QLineEdit* StartScreenPanel::field() const {
    return startScreen_->field()->widget();
}

void StartScreenPanel::clampField() {
    startScreen_->clamp(FieldEvent::Commit);
}

void StartScreenPanel::Button35Click() {
    startScreen_->step(StepDirection::Down);
}

void StartScreenPanel::Button36Click() {
    startScreen_->step(StepDirection::Up);
}

bool StartScreenPanel::StartscreenKeyPress(QChar typed) {
    return NumberStepper::KeyPress(typed);
}

void StartScreenPanel::StartscreenKeyDown() {
    startScreen_->clamp(FieldEvent::KeyDown);
}

void StartScreenPanel::StartscreenMouseMove() {
    startScreen_->clamp(FieldEvent::MouseMove);
}

void StartScreenPanel::Button37Click() {
    // Declared before any other step, so the scope's destructor emits written() after the
    // journaled write has finished, or after it has thrown part-way.
    const ImageWrites::Scope write(context_.writes);
    // A typed value past the rule's bound is brought to that bound before it is read. A text that
    // is no number throws here, before anything is written.
    clampField();
    // The clamp has just read the field, so reading it again cannot fail.
    const std::int32_t screen = startScreen_->field()->number();
    // The journal entry carries the value: screen 5 gives "start screen 5". WriteStartScreen works
    // on the image the journal passes in, not on context_.image directly.
    WriteThroughJournal(context_.image, EditorWrite("start screen " + std::to_string(screen)),
                        [&](RomImage& image) { WriteStartScreen(image, screen); });
}

QList<QPushButton*> StartScreenPanel::imageButtons() const {
    return {startScreen_->downButton(), startScreen_->upButton(), saveStartScreenButton_};
}

void StartScreenPanel::reportWindowOrder(WindowOrder& order) const {
    // Stops 51 to 54 follow the panel's layout from left to right: down arrow, field, up arrow,
    // Save.
    constexpr int kButton35Tab = 51;
    order.addTabStop(kButton35Tab, startScreen_->downButton());
    order.addTabStop(kButton35Tab + 1, field());
    order.addTabStop(kButton35Tab + 2, startScreen_->upButton());
    order.addTabStop(kButton35Tab + 3, saveStartScreenButton_);
}
