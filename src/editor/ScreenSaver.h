// Save screen: writes the document over the record it was loaded from. Every value is converted
// before the first byte is written, so a position or palette text that holds no number leaves
// the record as it was; and it writes only when a load filled every value from that record.
#pragma once

#include <QObject>

class QPushButton;
struct PanelContext;
class WindowOrder;

class ScreenSaver : public QObject {
    Q_OBJECT

public:
    explicit ScreenSaver(PanelContext& context);

    QPushButton* button() const { return saveScreenButton_; }
    void Button5Click();

private:
    PanelContext& context_;
    QPushButton* saveScreenButton_;

public:
    void reportWindowOrder(WindowOrder& order) const;
};
