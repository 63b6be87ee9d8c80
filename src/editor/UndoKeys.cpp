#include "editor/UndoKeys.h"

#include "editor/ScreenHistory.h"
#include "ui/DocumentField.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>

namespace {

const QKeySequence kUndoKey(Qt::CTRL | Qt::Key_Z);
const QKeySequence kRedoKeys[] = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                  QKeySequence(Qt::CTRL | Qt::Key_Y)};

void Bind(QWidget* window, const QKeySequence& key, ScreenHistory& history,
          void (ScreenHistory::*action)()) {
    auto* shortcut = new QShortcut(key, window);
    // The overview and the problems window show the same screen, so the keys undo there too.
    shortcut->setContext(Qt::ApplicationShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &history, action);
}

enum class HistoryKey { None, Undo, Redo };

HistoryKey KeyOf(const QKeyEvent& event) {
    const QKeySequence pressed(event.keyCombination());
    if (pressed == kUndoKey) {
        return HistoryKey::Undo;
    }
    for (const QKeySequence& redo : kRedoKeys) {
        if (pressed == redo) {
            return HistoryKey::Redo;
        }
    }
    return HistoryKey::None;
}

// A key that may change the field's text: not the history's keys, nor a modifier on its own
// (Ctrl goes down before the Z of Ctrl+Z).
bool IsTyping(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return false;
    default:
        return KeyOf(event) == HistoryKey::None;
    }
}

// Whether the field has typing of its own that the key would undo or redo.
bool FieldTakes(const QObject* field, HistoryKey key) {
    if (const DocumentField* shown = DocumentField::of(qobject_cast<const QWidget*>(field));
        shown != nullptr && IsScreenText(shown->which())) {
        return false;
    }
    if (const auto* line = qobject_cast<const QLineEdit*>(field)) {
        return key == HistoryKey::Undo ? line->isUndoAvailable() : line->isRedoAvailable();
    }
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(field)) {
        return key == HistoryKey::Undo ? box->document()->isUndoAvailable()
                                       : box->document()->isRedoAvailable();
    }
    return false;
}

} // namespace

UndoKeys::UndoKeys(QWidget* window, ScreenHistory& history) {
    connect(&history, &ScreenHistory::stepsChanged, this, [this] { typedSinceStep_.clear(); });
    Bind(window, kUndoKey, history, &ScreenHistory::undo);
    for (const QKeySequence& redo : kRedoKeys) {
        Bind(window, redo, history, &ScreenHistory::redo);
    }
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
        field->installEventFilter(this);
    }
    for (QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>()) {
        box->installEventFilter(this);
    }
}

// Left unaccepted, the override lets the window's shortcut take the key.
bool UndoKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && IsTyping(*static_cast<QKeyEvent*>(event))) {
        typedSinceStep_.insert(watched);
    }
    if (event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    const HistoryKey key = KeyOf(*static_cast<QKeyEvent*>(event));
    if (key == HistoryKey::None ||
        (typedSinceStep_.contains(watched) && FieldTakes(watched, key))) {
        return false;
    }
    event->ignore();
    return true;
}
