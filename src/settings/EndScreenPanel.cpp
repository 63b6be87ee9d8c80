/*
 * Builds the end-screen controls, a stepper for the screen number and a Save button, and carries
 * out the save. Button40Click asks for confirmation, and writeEndScreen patches the image inside
 * one journaled write. The record offset that WriteEndScreen returns is kept in the document
 * through the editor, so the next save knows which record to clear. Screen loads show the end
 * screen and, when the marker is found, call LearnEndScreenRecord. A newly opened image resets the
 * record through ForgetEndScreenRecord.
 */
#include "settings/EndScreenPanel.h"

#include "document/ScreenEditor.h"
#include "journal/JournaledWrite.h"
#include "rom/RegionMap.h"
#include "rom/RomImage.h"
#include "rom/ScreenRecord.h"
#include "rules/EndScreenPatch.h"
#include "rules/GameSettings.h"
#include "ui/Controls.h"
#include "ui/DocumentField.h"
#include "ui/ErrorGuard.h"
#include "ui/ImageWrites.h"
#include "ui/NumberStepper.h"
#include "ui/PanelContext.h"
#include "ui/UserDialogs.h"
#include "ui/WindowOrder.h"

#include <QLineEdit>
#include <QPushButton>
#include <string>

EndScreenPanel::EndScreenPanel(PanelContext& context) : context_(context) {
    QWidget* panel = context.panel;
    MakeLabel(panel, QStringLiteral("Label17"), tr("    End screen"), 718, 409);
    saveEndScreenButton_ =
        MakeButton(panel, QStringLiteral("Button40"), tr("Save"), {624, 423, 83, 25});
    // The stepper's hooks route key presses, key downs, mouse moves and both arrow buttons back
    // into this panel's handlers.
    endScreen_ =
        new NumberStepper(context, {"Button38", "Endscreen", "Button39", 712, 743, 790, 423},
                          kEndScreenField, DocumentText::EndScreen,
                          {[this](QChar typed) { return EndscreenKeyPress(typed); },
                           [this] { EndscreenKeyDown(); }, [this] { EndscreenMouseMove(); },
                           [this] { Button38Click(); }, [this] { Button39Click(); }});
    // The three buttons start disabled. imageButtons lists the same three.
    for (QPushButton* button : imageButtons()) {
        button->setEnabled(false);
    }

    // The save runs wrapped by context.guard.
    connect(saveEndScreenButton_, &QPushButton::clicked, this,
            context.guard.wrap([this] { Button40Click(); }));
}

void EndScreenPanel::ShowEndScreen(std::optional<std::int32_t> screen) {
    // No end screen is shown as 0, the same value Save refuses.
    endScreen_->field()->setNumber(screen.value_or(0));
}

void EndScreenPanel::LearnEndScreenRecord() {
    // Only the first marked load after ForgetEndScreenRecord sets the record, since a stored 0
    // means none known. The offset comes from the number shown, which may not hold the routine.
    // PreviousEndScreenRecord checks that at save time.
    if (context_.editor.document().endScreenRecordOffset() == 0) {
        context_.editor.learnEndScreenRecord(
            region::ScreenRecordOffset(endScreen_->field()->number()));
    }
}

void EndScreenPanel::ForgetEndScreenRecord() {
    // 0 is the "none known" value that LearnEndScreenRecord tests for.
    context_.editor.learnEndScreenRecord(0);
}

std::int32_t EndScreenPanel::endScreenRecordOffset() const {
    return context_.editor.document().endScreenRecordOffset();
}

void EndScreenPanel::Button38Click() {
    endScreen_->step(StepDirection::Down);
}

void EndScreenPanel::Button39Click() {
    endScreen_->step(StepDirection::Up);
}

bool EndScreenPanel::EndscreenKeyPress(QChar typed) {
    return NumberStepper::KeyPress(typed);
}

void EndScreenPanel::EndscreenKeyDown() {
    endScreen_->clamp(FieldEvent::KeyDown);
}

void EndScreenPanel::EndscreenMouseMove() {
    endScreen_->clamp(FieldEvent::MouseMove);
}

QString EndScreenPanel::confirmationText() const {
    return tr("This operation will write the End data\n"
              "in chosen End screen. The Previous End\n"
              "screen will is refined. Continue?");
}

void EndScreenPanel::Button40Click() {
    // Clamped first, so the number saved is the one the field shows after correction.
    endScreen_->clamp(FieldEvent::Commit);
    const std::int32_t screen = endScreen_->field()->number();
    QWidget* window = context_.panel->window();
    // 0 means no end screen. It is refused with a message instead of being written.
    if (screen == 0) {
        context_.dialogs.showMessage(window, tr("Select End screen!"));
    } else {
        // Answering no returns before the reload check below, while the message branch still
        // reaches it.
        if (!context_.dialogs.askYesNo(window, tr("Attention!"), confirmationText())) {
            return;
        }
        writeEndScreen(screen);
    }
    const ScreenDocument& document = context_.editor.document();
    // The texts are compared, so the reload follows whenever the end screen's text equals the
    // screen number's text, whether or not anything was written.
    if (document.text(DocumentText::EndScreen) == document.text(DocumentText::ScreenNumber)) {
        emit reloadRequested();
    }
}

void EndScreenPanel::writeEndScreen(std::int32_t screen) {
    // Held for the whole method, covering the journaled write and the document updates after it.
    const ImageWrites::Scope write(context_.writes);
    const ScreenDocument& document = context_.editor.document();
    // Without a loaded record, before and after stay default and compare equal, so nothing is
    // handed to the document.
    const bool loaded = document.loadedRecord() != LoadedRecord::None;
    ScreenRecord before;
    ScreenRecord after;
    std::int32_t written = 0;
    // The loaded record is read before and after the patch on the same image, so any change the
    // routine or the clearing made to it shows as a difference.
    WriteThroughJournal(context_.image, EditorWrite("end screen " + std::to_string(screen)),
                        [&](RomImage& image) {
                            if (loaded) {
                                before = ReadScreenRecord(image, document.recordOffset());
                            }
                            // Decided inside the write from the image as it stands, falling back
                            // to the record the image's own calls enter.
                            const std::int32_t previous =
                                PreviousEndScreenRecord(image, document.endScreenRecordOffset());
                            written = WriteEndScreen(image, screen, previous);
                            if (loaded) {
                                after = ReadScreenRecord(image, document.recordOffset());
                            }
                        });
    // Only a save that reached its end moves the record to clear next time.
    context_.editor.learnEndScreenRecord(written);
    // The routine or the clearing may have landed on the record the document came from (the
    // screen number's text can name another screen since); saving the document over it would
    // put the old screen over the routine the calls enter.
    if (loaded && after != before) {
        // The document takes the record as it now stands in the image.
        context_.editor.takeOverwrittenRecord(after);
    }
}

QList<QPushButton*> EndScreenPanel::imageButtons() const {
    // The same three buttons the constructor disables.
    return {endScreen_->downButton(), endScreen_->upButton(), saveEndScreenButton_};
}

void EndScreenPanel::reportWindowOrder(WindowOrder& order) const {
    // Tab stops 55 to 58 run down arrow, number field, up arrow, then Save.
    constexpr int kButton38Tab = 55;
    order.addTabStop(kButton38Tab, endScreen_->downButton());
    order.addTabStop(kButton38Tab + 1, endScreen_->field()->widget());
    order.addTabStop(kButton38Tab + 2, endScreen_->upButton());
    order.addTabStop(kButton38Tab + 3, saveEndScreenButton_);
}
