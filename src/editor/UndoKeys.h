// Ctrl+Z undoes; Ctrl+Shift+Z and Ctrl+Y redo, both bound, as shortcuts of the whole editor. A text
// field's shortcut override would swallow these keys even with nothing of its own to undo, so
// each field of the window lets them through unless it has typing of its own to undo or redo,
// typed since the window's history last changed: a cell painted after typing in the screen
// number is undone first. A screen field never keeps them: its typing is the window's step,
// which the key closes and undoes (a number field's character filter would drop the key anyway).
#pragma once

#include <QObject>
#include <QSet>

class QWidget;
class ScreenHistory;

class UndoKeys : public QObject {
    Q_OBJECT

public:
    // Binds the keys on the window and watches the text fields it holds now.
    UndoKeys(QWidget* window, ScreenHistory& history);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The fields the user typed in since the history's last step.
    QSet<const QObject*> typedSinceStep_;
};
