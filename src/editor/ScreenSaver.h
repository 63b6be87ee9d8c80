// Save screen: writes the fields of the screen last loaded back over its
// record. Every field is converted before the first byte is written, so a
// field that holds no number leaves the record as it was; and it writes only
// when a load filled every field from that record.
#pragma once

#include "editor/ScreenPanels.h"
#include "editor/ScreenState.h"

#include <QObject>

class QPushButton;
struct PanelContext;
class WindowOrder;

class ScreenSaver : public QObject {
    Q_OBJECT

public:
    ScreenSaver(PanelContext& context, const ScreenState& screen, ScreenPanels panels);

    QPushButton* button() const { return button5_; }
    void Button5Click();

private:
    PanelContext& context_;
    const ScreenState& screen_;
    ScreenPanels panels_;
    QPushButton* button5_;

public:
    void reportWindowOrder(WindowOrder& order) const;
};
