// A number field of the document between its "<" and ">" buttons: the one control behind the
// screen number, the start and end screens and the two palettes. How they differ is data: the
// object names and places, and the field's entry in NumberFieldEvents. The panel keeps the
// handlers the controls are named for and hands them in; the stepper does their work.
#pragma once

#include "document/ScreenDocument.h"
#include "ui/NumberFieldEvents.h"

#include <QObject>
#include <functional>

class DocumentField;
struct PanelContext;
class QChar;
class QPushButton;

struct NumberStepperLayout {
    const char* down;
    const char* field;
    const char* up;
    int downLeft;
    int fieldLeft;
    int upLeft;
    int top;
};

struct NumberStepperHandlers {
    std::function<bool(QChar)> keyPress;
    std::function<void()> keyDown;
    std::function<void()> mouseMove;
    std::function<void()> downClick;
    std::function<void()> upClick;
};

class NumberStepper : public QObject {
    Q_OBJECT

public:
    // Builds "<", the field and ">" in that order on the context's panel.
    NumberStepper(PanelContext& context, const NumberStepperLayout& layout,
                  const NumberFieldEvents& events, DocumentText which,
                  const NumberStepperHandlers& handlers);

    DocumentField* field() const { return field_; }
    QPushButton* downButton() const { return down_; }
    QPushButton* upButton() const { return up_; }

    // A typed character passes only when it is a digit.
    static bool KeyPress(QChar typed);
    void clamp(FieldEvent event);
    // True when the value moved by one.
    bool step(StepDirection direction);

private:
    const NumberFieldEvents& events_;
    QPushButton* down_;
    DocumentField* field_;
    QPushButton* up_;
};
