// Save screen: writes the document over the record it was loaded from. Every value is converted
// before the first byte is written, so a position or palette text that holds no number leaves
// the record as it was; and it writes only when a load filled every value from that record.
#pragma once

#include <QObject>

class MessageField;
class QPushButton;
struct PanelContext;
class WindowOrder;

class ScreenSaver : public QObject {
    Q_OBJECT

public:
    ScreenSaver(PanelContext& context, MessageField& message);

    QPushButton* button() const { return saveScreenButton_; }
    void Button5Click();

signals:
    // A number out of its field's range was saved as the nearest one the field allows.
    void documentTextsChanged();
    // The image holds the screen as the document now has it (its clamps and padding done).
    void screenSaved();

private:
    PanelContext& context_;
    MessageField& message_;
    QPushButton* saveScreenButton_;

public:
    void reportWindowOrder(WindowOrder& order) const;
};
