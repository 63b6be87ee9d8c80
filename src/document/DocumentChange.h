// What the edit path tells the views after it changed the document: which parts changed, what
// made the change, and the document as it was before, so that a view redraws only what differs.
#pragma once

#include "document/ScreenDocument.h"

#include <cstdint>

// The parts of the document a view may show.
enum class DocumentPart : std::uint8_t {
    Tiles = 1,   // the cells and the map table
    Objects = 2, // the item and enemy ids and the pickers' indexes
    Texts = 4,   // every typed text, game-wide ones included
    View = 8,    // markers and labels
    Source = 16, // which record the screen came from, and what is known of the image
};

class DocumentParts {
public:
    constexpr DocumentParts() = default;
    constexpr DocumentParts(DocumentPart part) : bits_(static_cast<std::uint8_t>(part)) {}
    // The parts in which two documents differ.
    static DocumentParts Between(const ScreenDocument& before, const ScreenDocument& after);

    constexpr bool has(DocumentPart part) const {
        return (bits_ & static_cast<std::uint8_t>(part)) != 0;
    }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr DocumentParts& operator|=(DocumentParts other) {
        bits_ |= other.bits_;
        return *this;
    }
    constexpr bool operator==(const DocumentParts&) const = default;

private:
    std::uint8_t bits_ = 0;
};

// A view redraws pictures only for the causes that leave them to it: the gesture that made an
// edit and a load draw their own, in the order that decides where a missing picture stops them.
enum class ChangeCause {
    Edit,   // a gesture of the user's, or its typing closed into a step
    Load,   // a load read a record; the history starts anew from here
    Import, // an imported screen replaced the shown one
    Save,   // Save screen wrote the screen; its clamps and padding came back
    Undo,
    Redo,
    RecordOverwritten, // something other than Save screen wrote the loaded record
};

struct DocumentChange {
    ChangeCause cause;
    DocumentParts parts;
    // The document as the views last heard of it.
    const ScreenDocument& before;
    // A step was made, undone or redone, or the history started anew.
    bool historyChanged;
};

class DocumentObserver {
public:
    virtual void documentChanged(const DocumentChange& change) = 0;

protected:
    ~DocumentObserver() = default;
};
