/*
 * Routes every change to the document through one editor so that the history and the observers
 * stay in step. A single edit commits a step at once. A Gesture or Load object brackets several
 * edits, which then change the document with no step and no notice until the outermost one closes.
 * Typing into a screen text waits in typing_ and becomes its own step only when another edit, an
 * undo, a redo or another field closes it. notify compares the document with told_, the copy the
 * views last heard of, and hands each observer the parts that changed.
 */
#include "document/ScreenEditor.h"

#include <algorithm>
#include <exception>
#include <utility>

// The history and told_ both start from the default document, so the first edit has a base and the
// first notice has something to compare against.
ScreenEditor::ScreenEditor() {
    history_.restart(document_);
    told_ = document_;
}

void ScreenEditor::attach(DocumentObserver& observer) {
    observers_.push_back(&observer);
}

void ScreenEditor::detach(DocumentObserver& observer) {
    // std::erase removes every entry for this observer, so one attached twice leaves with a single
    // detach.
    std::erase(observers_, &observer);
}

ScreenEditor::Gesture::Gesture(ScreenEditor& editor, std::string description)
    : editor_(editor), unwinding_(std::uncaught_exceptions()) {
    // Only the outermost gesture outside a load closes pending work and sets the name. Nested
    // gestures only deepen the count, so the whole gesture commits under the outer description.
    if (editor_.openGestures_ == 0 && !editor_.loading_) {
        editor_.commitPending();
        editor_.gestureDescription_ = std::move(description);
    }
    ++editor_.openGestures_;
}

// A view that fails to show the step reports it as the gesture's own failure would be; while an
// exception already closes the gesture, that one is reported instead.
ScreenEditor::Gesture::~Gesture() noexcept(false) {
    try {
        close();
    } catch (...) {
        // Equal counts mean no other exception is unwinding, so close's failure propagates.
        // Otherwise it is dropped, since a second exception in flight would call std::terminate.
        if (std::uncaught_exceptions() == unwinding_) {
            throw;
        }
    }
}

void ScreenEditor::Gesture::close() {
    // open_ makes close run once, so an explicit close followed by the destructor ends the gesture
    // only once.
    if (open_) {
        open_ = false;
        editor_.endGesture();
    }
}

void ScreenEditor::endGesture() {
    // Returns until the outermost gesture ends, and never commits inside a load. The notice goes
    // out even when no step was made, so the views still redraw whatever the gesture changed.
    if (--openGestures_ > 0 || loading_) {
        return;
    }
    const bool stepped = history_.commit(document_, gestureDescription_);
    notify(ChangeCause::Edit, stepped);
}

ScreenEditor::Load::Load(ScreenEditor& editor, std::int32_t recordOffset)
    : editor_(editor), unwinding_(std::uncaught_exceptions()) {
    // Unclosed typing is dropped without a step, since the restart at the end of the load discards
    // the history anyway.
    editor_.typing_.reset();
    editor_.loading_ = true;
    // The record is chosen before anything is read, which leaves it Partial until markWhole. A
    // load that stops midway keeps the Partial state.
    editor_.document_.chooseRecord(recordOffset);
}

ScreenEditor::Load::Load(ScreenEditor& editor)
    : editor_(editor), unwinding_(std::uncaught_exceptions()) {
    editor_.typing_.reset();
    // This form leaves the record bookkeeping as it stands.
    editor_.loading_ = true;
}

ScreenEditor::Load::~Load() noexcept(false) {
    try {
        // Runs even when the load threw, so loading_ is cleared and the history restarts from
        // whatever the load got into the document.
        editor_.endLoad();
    } catch (...) {
        if (std::uncaught_exceptions() == unwinding_) {
            throw;
        }
    }
}

void ScreenEditor::Load::markWhole() {
    editor_.document_.markWhole();
}

void ScreenEditor::endLoad() {
    loading_ = false;
    typing_.reset();
    // The history begins again at the loaded screen, which is why the notice always reports a
    // history change.
    history_.restart(document_);
    notify(ChangeCause::Load, true);
}

template <typename Change> void ScreenEditor::edit(const char* description, Change change) {
    // Inside a load or a gesture the change only applies; the enclosing endLoad or endGesture
    // deals with it. Otherwise pending typing closes first, so it becomes a step of its own before
    // this one.
    if (loading_ || openGestures_ > 0) {
        change(document_);
        return;
    }
    commitPending();
    change(document_);
    const bool stepped = history_.commit(document_, description);
    notify(ChangeCause::Edit, stepped);
}

void ScreenEditor::paintCell(int index, std::uint8_t code) {
    edit("paint a cell", [&](ScreenDocument& document) { document.setTile(index, code); });
}

void ScreenEditor::resetTableShape() {
    edit("reset the map table", [](ScreenDocument& document) { document.resetTableShape(); });
}

void ScreenEditor::setItemId(std::uint8_t id) {
    edit("change the item", [&](ScreenDocument& document) { document.setItemId(id); });
}

void ScreenEditor::setItemPickerIndex(int index) {
    edit("pick an item", [&](ScreenDocument& document) { document.setItemPickerIndex(index); });
}

void ScreenEditor::setEnemyId(int enemy, std::uint8_t id) {
    edit("change an enemy", [&](ScreenDocument& document) { document.setEnemyId(enemy, id); });
}

void ScreenEditor::setPresetIndex(int index) {
    edit("pick a palette preset",
         [&](ScreenDocument& document) { document.setPresetIndex(index); });
}

void ScreenEditor::placeMarker(int slot, std::int32_t place) {
    edit("move a marker", [&](ScreenDocument& document) {
        document.view().markerPlaces.at(static_cast<std::size_t>(slot)) = place;
    });
}

void ScreenEditor::showMarker(int slot, bool shown) {
    edit("show or hide a marker", [&](ScreenDocument& document) {
        document.view().markersShown.at(static_cast<std::size_t>(slot)) = shown;
    });
}

void ScreenEditor::showAllMarkers(bool shown) {
    edit("show or hide every marker",
         [&](ScreenDocument& document) { document.view().allMarkersShown = shown; });
}

void ScreenEditor::nameItem(int itemId) {
    edit("name the item", [&](ScreenDocument& document) { document.view().itemName = itemId; });
}

void ScreenEditor::namePreset(int index) {
    edit("name the palette preset",
         [&](ScreenDocument& document) { document.view().presetName = index; });
}

void ScreenEditor::setText(DocumentText which, std::string text) {
    edit("change a text",
         [&](ScreenDocument& document) { document.setText(which, std::move(text)); });
}

void ScreenEditor::importScreen(const ScreenDocument& imported) {
    // Unlike edit, this replaces the whole document, source and game-wide texts included, and
    // commits at once, even inside a gesture or load.
    commitPending();
    document_ = imported;
    const bool stepped = history_.commit(document_, "import");
    notify(ChangeCause::Import, stepped);
}

// A field showing the document's text again sends that text back: nothing changed, nothing told.
void ScreenEditor::takeFieldText(DocumentText which, std::string text) {
    if (document_.text(which) == text) {
        return;
    }
    document_.setText(which, std::move(text));
    // No step is made: the text joins whatever step commits next.
    if (!loading_ && openGestures_ == 0) {
        notify(ChangeCause::Edit, false);
    }
}

// The field announces the typing before its new text: the document takes the text first, so
// that the views told of the closed typing of another field show this one as it now stands.
void ScreenEditor::typeText(DocumentText which, std::string text) {
    // changed is taken before the set, so a text sent back unchanged is recorded but not
    // announced.
    const bool changed = document_.text(which) != text;
    document_.setText(which, text);
    if (loading_ || openGestures_ > 0) {
        return;
    }
    // Only screen texts are held as typing. A game-wide text changes the document and waits for
    // the next commit.
    if (IsScreenText(which)) {
        // commitText builds from base_, so the earlier field's step leaves out the text this field
        // just received.
        if (typing_ && typing_->which != which) {
            closeTyping();
        }
        typing_ = Typing{which, std::move(text)};
    }
    if (changed) {
        notify(ChangeCause::Edit, false);
    }
}

void ScreenEditor::clampText(DocumentText which, std::string clamped) {
    // A clamp of the field being typed replaces the pending typing without a step; any other clamp
    // is an ordinary text edit with its own step.
    if (typing_ && typing_->which == which && openGestures_ == 0 && !loading_) {
        typing_->text = clamped;
        document_.setText(which, std::move(clamped));
        notify(ChangeCause::Edit, false);
        return;
    }
    setText(which, std::move(clamped));
}

void ScreenEditor::closeTyping() {
    if (!typing_) {
        return;
    }
    const Typing typed = std::move(*typing_);
    // The typing is cleared before the commit, so a notice that leads back here finds nothing left
    // to close.
    typing_.reset();
    if (history_.commitText(typed.which, typed.text, "type a text")) {
        notify(ChangeCause::Edit, true);
    }
}

void ScreenEditor::commitPending() {
    closeTyping();
    // After the typing step, anything else changed since base_, such as a text taken from a field,
    // becomes one "edit" step.
    if (history_.commit(document_, "edit")) {
        notify(ChangeCause::Edit, true);
    }
}

bool ScreenEditor::undo() {
    // Pending work becomes a step first, so undo takes back the latest edit, unclosed typing
    // included.
    commitPending();
    if (!history_.undo(document_)) {
        return false;
    }
    notify(ChangeCause::Undo, true);
    return true;
}

bool ScreenEditor::redo() {
    commitPending();
    if (!history_.redo(document_)) {
        return false;
    }
    notify(ChangeCause::Redo, true);
    return true;
}

void ScreenEditor::saved(const ScreenDocument& written) {
    typing_.reset();
    // The written document replaces the live one with its message padded. The steps stay, the next
    // one starts from here, and the saved mark moves to the current version.
    document_ = written;
    document_.setText(DocumentText::Message, written.paddedMessage());
    history_.rebase(document_);
    history_.markSaved();
    notify(ChangeCause::Save, false);
}

void ScreenEditor::takeOverwrittenRecord(const ScreenRecord& record) {
    typing_.reset();
    document_.takeOverwrittenRecord(record);
    // The steps stay, so undoing the step before this point puts back its before-screen and drops
    // the overwritten bytes.
    history_.rebase(document_);
    notify(ChangeCause::RecordOverwritten, false);
}

void ScreenEditor::nameImage() {
    // Only the record state changes; the history stays, and the notice says Load without a history
    // change.
    document_.forgetRecord();
    notify(ChangeCause::Load, false);
}

void ScreenEditor::openImage() {
    document_.setFirstLoadDone(false);
    typing_.reset();
    // The history restarts from the current screen, so nothing edited before the image opened can
    // be undone.
    history_.restart(document_);
    notify(ChangeCause::Load, true);
}

void ScreenEditor::learnEndScreenRecord(std::int32_t recordOffset) {
    // No notice is sent; told_ keeps the old offset, so the next notice reports Source among its
    // parts.
    document_.setEndScreenRecordOffset(recordOffset);
}

void ScreenEditor::setFirstLoadDone() {
    document_.setFirstLoadDone(true);
}

// Every observer hears the change even when one before it fails (a picture missing from its
// folder), so what the others show never depends on the order they attached in; the first
// failure is reported afterwards. The list is copied: an observer may attach or detach another.
void ScreenEditor::notify(ChangeCause cause, bool historyChanged) {
    // told_ takes the current document and its old value becomes before. change.before refers to
    // this local, so it is valid only during this call.
    const ScreenDocument before = std::exchange(told_, document_);
    const DocumentChange change{cause, DocumentParts::Between(before, document_), before,
                                historyChanged};
    const std::vector<DocumentObserver*> observers = observers_;
    std::exception_ptr failure;
    for (DocumentObserver* observer : observers) {
        try {
            observer->documentChanged(change);
        } catch (...) {
            // Only the first failure is kept, and any later ones are dropped.
            if (!failure) {
                failure = std::current_exception();
            }
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}
