// The one edit path: it owns the document and its history, and nothing else writes either.
// Every edit changes the document, becomes one history step and is then told to the observers,
// all here, so no view and no signal order decides what the history holds. A gesture of the user
// that makes several edits opens a Gesture, and they become its one step; a load opens a Load,
// and the history starts anew from what it leaves, however it ends. The views read the document
// and redraw when told; they never hold a writable reference to it.
#pragma once

#include "document/DocumentChange.h"
#include "document/DocumentHistory.h"
#include "document/ScreenDocument.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ScreenEditor {
public:
    ScreenEditor();
    ScreenEditor(const ScreenEditor&) = delete;
    ScreenEditor& operator=(const ScreenEditor&) = delete;

    const ScreenDocument& document() const { return document_; }
    const DocumentHistory& history() const { return history_; }

    // An observer must detach before it goes; each hears every change once, in no set order.
    void attach(DocumentObserver& observer);
    void detach(DocumentObserver& observer);

    // Every edit made while a gesture is open becomes one step when the outermost closes, also
    // when an exception closes it part-way: what it changed stays, and is undone in one.
    class [[nodiscard]] Gesture {
    public:
        // The description names the step, as "paint cell 5" or "clear screen".
        Gesture(ScreenEditor& editor, std::string description);
        ~Gesture() noexcept(false);
        Gesture(const Gesture&) = delete;
        Gesture& operator=(const Gesture&) = delete;
        // Ends the gesture now, for one that spans several events (a drag); throws what a view
        // failed with.
        void close();

    private:
        ScreenEditor& editor_;
        int unwinding_;
        bool open_ = true;
    };

    // Reads a record into the document: every edit made while it is open is a value read, and
    // when it closes the history starts from the document as it then stands. It chooses its
    // record first, so a load that stops part-way leaves the document marked as in part.
    class [[nodiscard]] Load {
    public:
        Load(ScreenEditor& editor, std::int32_t recordOffset);
        // What the window shows at its creation, before any image: no record is chosen.
        explicit Load(ScreenEditor& editor);
        ~Load() noexcept(false);
        Load(const Load&) = delete;
        Load& operator=(const Load&) = delete;
        // Every value Save screen writes came from the record.
        void markWhole();

    private:
        ScreenEditor& editor_;
        int unwinding_;
    };

    // Edits of the shown screen, one step each outside a gesture, named after the edit.
    void paintCell(int index, std::uint8_t code);
    void resetTableShape();
    void setItemId(std::uint8_t id);
    void setItemPickerIndex(int index);
    void setEnemyId(int enemy, std::uint8_t id);
    void setPresetIndex(int index);
    void placeMarker(int slot, std::int32_t place);
    void showMarker(int slot, bool shown);
    void showAllMarkers(bool shown);
    void nameItem(int itemId);
    void namePreset(int index);
    // A text the program writes: a preset's palettes, a step of an arrow button, a clamp.
    void setText(DocumentText which, std::string text);
    // An import replaced the shown screen with one checked beforehand: one step.
    void importScreen(const ScreenDocument& imported);

    // The user's typing. A field's text reaches the document with every change it makes, and the
    // views hear of it (the overview draws a typed position at once); what
    // the user typed into a screen field stays one open step until another edit, an undo or a
    // redo, or the field losing the focus closes it. A clamp of the text typed last belongs to
    // the typing's step.
    void takeFieldText(DocumentText which, std::string text);
    void typeText(DocumentText which, std::string text);
    void clampText(DocumentText which, std::string clamped);
    void closeTyping();
    // Whether the user's typing into this text is still an open step.
    bool typingOpen(DocumentText which) const { return typing_ && typing_->which == which; }

    // Undo and redo of the shown screen; false when there is no step to take.
    bool undo();
    bool redo();

    // Save screen wrote `written` (the document with its numbers clamped): the document takes
    // it with the message padded, and the image holds this version now.
    void saved(const ScreenDocument& written);
    // Something other than Save screen wrote the loaded record: the document takes its bytes and
    // may not be saved over it until the next load; the steps stay.
    void takeOverwrittenRecord(const ScreenRecord& record);
    // The image now named holds no screen of this document; its first load shows the start
    // screen and starts a new history.
    void nameImage();
    void openImage();
    void learnEndScreenRecord(std::int32_t recordOffset);
    void setFirstLoadDone();

private:
    friend class Gesture;
    friend class Load;

    void beginGesture();
    void endGesture();
    void endLoad();
    template <typename Change> void edit(const char* description, Change change);
    // Closes the typing, then makes whatever changed since the last step one step.
    void commitPending();
    void notify(ChangeCause cause, bool historyChanged);

    ScreenDocument document_;
    DocumentHistory history_;
    // The document as the observers last heard of it.
    ScreenDocument told_;
    std::vector<DocumentObserver*> observers_;
    int openGestures_ = 0;
    std::string gestureDescription_;
    bool loading_ = false;
    struct Typing {
        DocumentText which;
        std::string text;
    };
    std::optional<Typing> typing_;
};
