// Undo and redo of the user's edits of the shown screen. Each step holds the document as it was
// before one edit and after it; undoing or redoing puts that screen back into the document and
// leaves where it came from and the game-wide texts as they stand. Only the document changes:
// the window shows it afterwards, and nothing here reaches the image.
#pragma once

#include "document/ScreenDocument.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class DocumentHistory {
public:
    // A load starts a new history from the screen it loaded.
    void restart(const ScreenDocument& document);
    // Something other than an edit changed the document (a save's clamps and padding, a record
    // written over): the steps stay, and the next one starts from here.
    void rebase(const ScreenDocument& document);
    // Everything edited since the last step becomes one step, named by the description; false
    // when the screen is as the last step left it.
    bool commit(const ScreenDocument& document, std::string description = "edit");
    // Only the text typed into one field becomes a step, so that typing stays apart from an
    // edit of another kind that came in before the typing was closed.
    bool commitText(DocumentText which, const std::string& typed,
                    std::string description = "type a text");

    // False, leaving the document, when there is no step to take.
    bool undo(ScreenDocument& document);
    bool redo(ScreenDocument& document);

    // What the next undo or redo would take back or do again; empty when there is none.
    std::string undoDescription() const;
    std::string redoDescription() const;

    // The steps done since the history started: a step and a redo raise it, an undo lowers it.
    std::size_t version() const { return done_.size(); }
    // The version now is the one the image holds (Save screen wrote it). A load's start is one.
    void markSaved() { saved_ = version(); }
    // Whether the screen is the version the image holds: false after a step, and also when the
    // saved version was undone and a new step then dropped it from the redo list.
    bool unchangedSinceSave() const { return saved_ == version(); }

private:
    struct Step {
        ScreenDocument before;
        ScreenDocument after;
        std::string description;
    };

    void push(const ScreenDocument& after, std::string description);

    ScreenDocument base_;
    std::vector<Step> done_;
    std::vector<Step> undone_;
    std::optional<std::size_t> saved_ = 0;
};
