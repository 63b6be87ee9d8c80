// The window's side of undo and redo: which of its actions start a new history (the loads the
// user asks for), which become steps (the panels' edits, an import with its save and reload) and
// which only move where the next step starts (a save's clamps and padding, a record written
// over by Save end screen). Typing in a screen field stays open as one step until the field
// loses the focus, another edit comes, or undo or redo is asked for.
#pragma once

#include "document/DocumentHistory.h"

#include <QObject>
#include <functional>
#include <optional>
#include <string>

class QWidget;

class ScreenHistory : public QObject {
    Q_OBJECT

public:
    // Shows the document after a step put its screen back; it gets the screen shown before.
    using ShowScreen = std::function<void(const ScreenDocument& shown)>;

    ScreenHistory(ScreenDocument& document, ShowScreen show, QObject* parent = nullptr);

    // The user's typing in the window's screen fields is watched from now on.
    void watchTyping(const QWidget* window);

    void restart();
    void rebase();
    // Save screen wrote the screen: as rebase, and the image holds this version now.
    void saved();
    bool unchangedSinceSave() const { return history_.unchangedSinceSave(); }
    // Whatever changed since the last step becomes one, after the open typing became a step of
    // its own.
    void commitEdits();
    void undo();
    void redo();

signals:
    // A step was made, undone or redone, or the history started anew: the keys go to the
    // window's history again rather than to a field's older typing.
    void stepsChanged();

private:
    struct Typing {
        const QWidget* field;
        DocumentText which;
        std::string text;
    };

    void closeTyping();

    ScreenDocument& document_;
    ShowScreen show_;
    DocumentHistory history_;
    // The text the user last typed into a field, kept apart from what a program change (a
    // clamp, a preset) wrote over it later.
    std::optional<Typing> typing_;
};
