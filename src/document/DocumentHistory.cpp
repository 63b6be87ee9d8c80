/*
 * Keeps two stacks of before and after snapshots, plus base_, the document as the last step, load
 * or rebase left it. A commit compares the document with base_, and push records the step and
 * moves base_ forward. Undo and redo move a step from one stack to the other, copy only its screen
 * part into the caller's document, and then take base_ from that document. saved_ counts the done
 * steps at the last save.
 */
#include "document/DocumentHistory.h"

#include <utility>

void DocumentHistory::restart(const ScreenDocument& document) {
    base_ = document;
    done_.clear();
    undone_.clear();
    saved_ = 0;
}

void DocumentHistory::rebase(const ScreenDocument& document) {
    base_ = document;
}

bool DocumentHistory::commit(const ScreenDocument& document, std::string description) {
    // Only the screen part is compared, so a change of source or of a game-wide text alone makes
    // no step.
    if (document.sameScreen(base_)) {
        return false;
    }
    push(document, std::move(description));
    return true;
}

bool DocumentHistory::commitText(DocumentText which, const std::string& typed,
                                 std::string description) {
    if (typed == base_.text(which)) {
        return false;
    }
    // The step is built from base_, not from the live document, so other fields edited since the
    // last step stay out of this one.
    ScreenDocument after = base_;
    after.setText(which, typed);
    push(after, std::move(description));
    return true;
}

std::string DocumentHistory::undoDescription() const {
    return done_.empty() ? std::string() : done_.back().description;
}

std::string DocumentHistory::redoDescription() const {
    return undone_.empty() ? std::string() : undone_.back().description;
}

void DocumentHistory::push(const ScreenDocument& after, std::string description) {
    // A saved count above the done count means the saved version sits on the redo stack, which the
    // clear below throws away. For example, saved at 3, two undos to 1, then a new step: 3 > 1, so
    // the mark goes.
    if (saved_ && *saved_ > done_.size()) {
        saved_.reset();
    }
    done_.push_back({base_, after, std::move(description)});
    undone_.clear();
    base_ = after;
}

bool DocumentHistory::undo(ScreenDocument& document) {
    if (done_.empty()) {
        return false;
    }
    document.takeScreen(done_.back().before);
    undone_.push_back(std::move(done_.back()));
    done_.pop_back();
    base_ = document;
    return true;
}

bool DocumentHistory::redo(ScreenDocument& document) {
    if (undone_.empty()) {
        return false;
    }
    document.takeScreen(undone_.back().after);
    done_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    base_ = document;
    return true;
}
