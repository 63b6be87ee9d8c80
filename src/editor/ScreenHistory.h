// The window's side of undo and redo: which of its actions start a new history (the loads the
// user asks for), which become steps (the panels' edits, an import with its save and reload) and
// which only move where the next step starts (a save's clamps and padding, a record written
// over by Save end screen). Typing in a screen field stays open as one step until the field
// loses the focus, another edit comes, or undo or redo is asked for.
#pragma once

#include "document/DocumentHistory.h"

#include <QObject>
#include <functional>

class QWidget;

class ScreenHistory : public QObject {
    Q_OBJECT

public:
    // Shows the document after a step put its screen back; it gets the screen shown before.
    using ShowScreen = std::function<void(const ScreenDocument& shown)>;

    ScreenHistory(ScreenDocument& document, ShowScreen show, QObject* parent = nullptr);

    void restart();
    void rebase();
    // Whatever changed since the last step becomes one, after the typing in the focused field
    // became a step of its own.
    void commitEdits();
    void undo();
    void redo();

private:
    void closeTyping(const QWidget* field);

    ScreenDocument& document_;
    ShowScreen show_;
    DocumentHistory history_;
};
