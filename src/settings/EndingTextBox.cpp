/*
 * Enforces the length limit at the three ways user text enters the box: key presses, pasted or
 * dropped data, and input method commits. Each uses room() to see how much may be added once the
 * selection is replaced. setPlainText and showText pass none of these paths, so they are not
 * limited. showText skips setPlainText when the box already stands as setPlainText would leave it.
 */
#include "settings/EndingTextBox.h"

#include "ui/InputMethodCut.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextDocument>
#include <algorithm>

EndingTextBox::EndingTextBox(QWidget* parent, int maxLength)
    : QPlainTextEdit(parent), maxLength_(maxLength) {}

void EndingTextBox::showText(const QString& text) {
    const QTextCursor cursor = textCursor();
    const QTextDocument* shown = document();
    // The raw text keeps what toPlainText would turn into plain spaces or line ends.
    const bool asSetPlainTextLeftIt =
        shown->toRawText() == text && cursor.position() == 0 && !cursor.hasSelection() &&
        !shown->isUndoAvailable() && !shown->isRedoAvailable() && !shown->isModified() &&
        verticalScrollBar()->value() == 0 && horizontalScrollBar()->value() == 0;
    // Any difference, such as a moved cursor, an undo step or a scrolled view, leads to a full
    // setPlainText.
    if (!asSetPlainTextLeftIt) {
        setPlainText(text);
    }
}

qsizetype EndingTextBox::room() const {
    // The selection will be replaced, so it counts as free. With a limit of 116, 116 characters in
    // the box and 3 selected, room is 3. The clamp keeps room at 0 when the program's own writes
    // went past the limit.
    const qsizetype kept = toPlainText().size() - textCursor().selectedText().size();
    return std::max<qsizetype>(0, maxLength_ - kept);
}

void EndingTextBox::keyPressEvent(QKeyEvent* event) {
    // Control shortcuts (copy, select all, paste) carry a letter as their text
    // on some platforms; they insert nothing themselves, so a full box keeps
    // them.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shortcut =
        (modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier)) ||
        modifiers.testFlag(Qt::MetaModifier);
    const QString typed = event->text();
    // Only a printable first character is checked, so Backspace, Enter and arrows pass even in a
    // full box. Text longer than room is dropped whole, and the event is accepted so nothing is
    // inserted.
    if (!shortcut && !typed.isEmpty() && typed.front().isPrint() && typed.size() > room()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void EndingTextBox::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) {
        return;
    }
    // Only the text is passed on, cut to room. Any other format in the data is left behind.
    QMimeData fitting;
    fitting.setText(source->text().left(room()));
    QPlainTextEdit::insertFromMimeData(&fitting);
}

void EndingTextBox::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    // The commit replaces replacementLength characters, which frees that much room. With room 2
    // and a replacement of 3, a 5-character commit passes whole.
    const QString kept = commit.left(room() + event->replacementLength());
    if (kept == commit) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // A shorter commit goes through a copy of the event made by WithCommitCut. Its acceptance is
    // copied back to the original event.
    const auto cut = WithCommitCut(*event, kept);
    QPlainTextEdit::inputMethodEvent(cut.get());
    event->setAccepted(cut->isAccepted());
}
