// Reload screen: fills every field of the current screen and the game-wide
// settings from the image, read afresh. A failure stops the load where it
// happens: earlier fields show the new screen, later ones keep the old.
#pragma once

#include "editor/ScreenPanels.h"
#include "editor/ScreenState.h"
#include "rom/ScreenRecord.h"

#include <QObject>

class QPushButton;
struct PanelContext;
class WindowOrder;

class ScreenLoader : public QObject {
    Q_OBJECT

public:
    ScreenLoader(PanelContext& context, ScreenState& screen, ScreenPanels panels,
                 QPushButton* saveButton);

    QPushButton* button() const { return button1_; }
    void Button1Click();

private:
    void readGameWideSettings();
    // Each byte of the record goes to its control as soon as it is read.
    void showLoadedByte(RecordField field, int index, std::uint8_t value);

    PanelContext& context_;
    ScreenState& screen_;
    ScreenPanels panels_;
    QPushButton* saveButton_;
    QPushButton* button1_;

public:
    void reportWindowOrder(WindowOrder& order) const;
};
