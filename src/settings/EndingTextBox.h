// The ending text is exactly 116 game characters, and a multi-line Qt text box
// has no length limit of its own. This box refuses what would make the user's
// text longer, whether typed, pasted, dropped or committed by an input method; the program's own
// writes (the loader's appends, the instruction text) are not limited.
#pragma once

#include <QPlainTextEdit>

class EndingTextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    EndingTextBox(QWidget* parent, int maxLength);

    // As setPlainText, which leaves the box at its start with no undo history; a box that
    // already stands so with this very text is not laid out again, as every screen load
    // would otherwise do for an ending text that seldom changes.
    void showText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // How many characters an insertion at the cursor may add.
    qsizetype room() const;

    int maxLength_;
};
