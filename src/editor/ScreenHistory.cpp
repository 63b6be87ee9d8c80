/*
 * Links the screen editor's undo history to the interface. The object is attached to the editor as
 * an observer for its lifetime, and it closes an open typing step when focus leaves that document
 * field. Undo and redo run under the error guard, and stepsChanged is emitted when a document
 * change touched the history.
 */
#include "editor/ScreenHistory.h"

#include "document/ScreenEditor.h"
#include "ui/DocumentField.h"
#include "ui/ErrorGuard.h"

#include <QApplication>
#include <QWidget>

ScreenHistory::ScreenHistory(ScreenEditor& editor, ErrorGuard& guard, QObject* parent)
    : QObject(parent), editor_(editor), guard_(guard) {
    editor_.attach(*this);
    // When focus leaves a document field whose typing step is still open, that step is closed, so
    // the next keystroke starts a new undo step.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        const DocumentField* left = DocumentField::of(old);
        if (left != nullptr && editor_.typingOpen(left->which())) {
            guard_.run([this] { editor_.closeTyping(); });
        }
    });
}

ScreenHistory::~ScreenHistory() {
    editor_.detach(*this);
}

// A picture missing for a cell put back is reported; the document holds the step all the same.
void ScreenHistory::undo() {
    guard_.run([this] { editor_.undo(); });
}

void ScreenHistory::redo() {
    guard_.run([this] { editor_.redo(); });
}

void ScreenHistory::documentChanged(const DocumentChange& change) {
    // Changes that leave the history alone send no signal.
    if (change.historyChanged) {
        emit stepsChanged();
    }
}
