// A one-line field that is a view of one text of the document. Every change of the field's text
// (typing, pasting, dropping, an input method, the field's own undo) reaches the document at
// once through the edit path, and what the user types into a screen field is the typing the
// path makes one step of; what the program changes goes through the path first and the field
// shows the document whenever the path tells it of a change. Nothing reads the field's text
// back to decide what to write: with its signals blocked, the field may show what it likes,
// and the document still holds what was last sent.
#pragma once

#include "document/DocumentChange.h"
#include "ui/NumberFieldEvents.h"

#include <QObject>
#include <cstdint>
#include <string>

class QLineEdit;
class QWidget;
class ScreenEditor;

class DocumentField : public QObject, private DocumentObserver {
    Q_OBJECT

public:
    DocumentField(QLineEdit* field, ScreenEditor& editor, DocumentText which);
    ~DocumentField() override;
    // The document field that a widget shows, if it shows one.
    static const DocumentField* of(const QWidget* widget);

    QLineEdit* widget() const { return field_; }
    DocumentText which() const { return which_; }
    const std::string& text() const;
    void set(std::string text);
    void setNumber(std::int32_t value);
    // The document's text as a decimal number; throws with the text when it is none.
    std::int32_t number() const;
    // Writes only when the rule changes the text, so an untouched text keeps its cursor and
    // zeros; throws, leaving the text, when the clamp reads a text that is no number. The
    // pointer passing over the field is no request of the user's: its clamp leaves a text that
    // is no number as it stands, for a button or a key to report.
    void clamp(const NumberFieldEvents& field, FieldEvent event);
    // True when the value moved by one; false at a bound, even when the text was rewritten.
    bool step(const NumberFieldEvents& field, StepDirection direction);
    // The field shows the document's text again.
    void show();

private:
    void documentChanged(const DocumentChange& change) override;

    QLineEdit* field_;
    ScreenEditor& editor_;
    DocumentText which_;
};
