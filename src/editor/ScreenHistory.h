// The window's side of undo and redo: the keys reach the edit path through here, under the
// window's one error guard, and the typing in a screen field stays one open step until the field
// loses the focus (or the path closes it for another edit, an undo or a redo).
#pragma once

#include "document/DocumentChange.h"

#include <QObject>

class ErrorGuard;
class ScreenEditor;

class ScreenHistory : public QObject, private DocumentObserver {
    Q_OBJECT

public:
    ScreenHistory(ScreenEditor& editor, ErrorGuard& guard, QObject* parent = nullptr);
    ~ScreenHistory() override;

    void undo();
    void redo();

signals:
    // A step was made, undone or redone, or the history started anew: the keys go to the
    // window's history again rather than to a field's older typing.
    void stepsChanged();

private:
    void documentChanged(const DocumentChange& change) override;

    ScreenEditor& editor_;
    ErrorGuard& guard_;
};
