#include "ui/TextField.h"

#include "ui/InputMethodCut.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <algorithm>

namespace {

// Whether QLineEdit would insert the key's text, by the same test Qt applies.
bool TypesText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) {
        return false;
    }
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format) {
        return true;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers == Qt::ControlModifier ||
        modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        return false;
    }
    return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

QString ClipboardText(QClipboard::Mode mode) {
    return QGuiApplication::clipboard()->text(mode);
}

bool IsLineBreak(QChar ch) {
    return ch == u'\n' || ch == u'\r' || ch == QChar::LineSeparator ||
           ch == QChar::ParagraphSeparator;
}

// QLineEdit keeps a line break it is given, and the exchange files end their values at one.
QString FirstLine(const QString& text) {
    return text.left(std::find_if(text.cbegin(), text.cend(), IsLineBreak) - text.cbegin());
}

} // namespace

TextField::TextField(QWidget* parent, int maxLength) : QLineEdit(parent), maxLength_(maxLength) {}

qsizetype TextField::room() const {
    const qsizetype kept = text().size() - selectedText().size();
    return std::max<qsizetype>(0, maxLength_ - kept);
}

QString TextField::fitting(const QString& text) const {
    return FirstLine(text).left(room());
}

void TextField::insertFitting(const QString& text) {
    const QString fitting = this->fitting(text);
    // QLineEdit reports an empty insertion as a change of the text.
    if (fitting.isEmpty() && !hasSelectedText()) {
        return;
    }
    insert(fitting);
}

// Whatever fits goes through QLineEdit unchanged, so that its undo steps and cursor handling
// stay its own; only an insertion that would overflow or break the line is cut here.
void TextField::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly()) {
        const bool pastes = event->matches(QKeySequence::Paste);
        QString inserted;
        if (pastes) {
            inserted = ClipboardText(QClipboard::Clipboard);
        } else if (TypesText(*event)) {
            inserted = event->text();
        }
        if (fitting(inserted) != inserted) {
            // A key that types only a line break acts like Enter: it leaves the selection.
            if (pastes || !FirstLine(inserted).isEmpty()) {
                insertFitting(inserted);
            }
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TextField::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    QString typed = FirstLine(commit);
    if (typedCharacterFilter_) {
        typed.removeIf([this](QChar ch) { return !typedCharacterFilter_(ch); });
    }
    const QString kept = typed.left(room() + event->replacementLength());
    if (isReadOnly() || kept == commit) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const auto cut = WithCommitCut(*event, kept);
    QLineEdit::inputMethodEvent(cut.get());
    event->setAccepted(cut->isAccepted());
}

void TextField::dropEvent(QDropEvent* event) {
    const QString dropped = event->mimeData()->text();
    // QLineEdit drops with nothing selected; a moved selection leaves its place only afterwards.
    const QString kept =
        FirstLine(dropped).left(std::max<qsizetype>(0, maxLength_ - text().size()));
    if (isReadOnly() || kept == dropped) {
        QLineEdit::dropEvent(event);
        return;
    }
    // Refused rather than dropped empty (into a full field, or a text that starts with a line
    // break), so that text moved within the field stays.
    if (kept.isEmpty()) {
        event->ignore();
        return;
    }
    QMimeData cutData;
    cutData.setText(kept);
    QDropEvent cut(event->position(), event->possibleActions(), &cutData, event->buttons(),
                   event->modifiers());
    cut.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&cut);
    event->setDropAction(cut.dropAction());
    event->setAccepted(cut.isAccepted());
}

void TextField::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's actions carry only translated captions; the paste action is the one wired to
    // paste(), by name or by pointer depending on the Qt release, and it is rewired here.
    for (QAction* action : menu->actions()) {
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste())) ||
            disconnect(action, &QAction::triggered, this, &QLineEdit::paste)) {
            connect(action, &QAction::triggered, this, [this] {
                const QString clip = ClipboardText(QClipboard::Clipboard);
                if (fitting(clip) != clip) {
                    insertFitting(clip);
                } else {
                    paste();
                }
            });
        }
    }
    menu->popup(event->globalPos());
}

// The X11 middle-button paste of the selection.
void TextField::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        const QString selection = ClipboardText(QClipboard::Selection);
        if (fitting(selection) != selection) {
            insertFitting(selection);
            event->accept();
            return;
        }
    }
    QLineEdit::mouseReleaseEvent(event);
}
