// A one-line text field whose maximum length limits only what the user puts in: typing,
// pasting (keys, context menu, middle button), dropping and input-method text are cut to their
// first line (a line ends at LF, CR, U+2028 or U+2029) and to what fits, while the program's own
// writes (setText, insert) stand whole. Qt's own limit would cut both, so it stays open and the
// limit lives here.
#pragma once

#include <QLineEdit>
#include <functional>

class TextField : public QLineEdit {
    Q_OBJECT
    // Shadows QLineEdit's property, so that property("maxLength") reads the field's limit.
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)

public:
    TextField(QWidget* parent, int maxLength);

    int maxLength() const { return maxLength_; }
    void setMaxLength(int maxLength) { maxLength_ = maxLength; }
    // Which characters a key may type; an input method's text is held to the same rule, since
    // it never passes through the key filter.
    void setTypedCharacterFilter(std::function<bool(QChar)> accepts) {
        typedCharacterFilter_ = std::move(accepts);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // How many characters replacing the selection may add.
    qsizetype room() const;
    // The part of an insertion that the field takes in place of its selection.
    QString fitting(const QString& text) const;
    // Replaces the selection with as much of the text as fits, as the user's own edit.
    void insertFitting(const QString& text);

    int maxLength_;
    std::function<bool(QChar)> typedCharacterFilter_;
};
