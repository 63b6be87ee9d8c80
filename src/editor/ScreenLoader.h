// Reload screen: fills the document's screen and game-wide values from the
// image, read afresh, and shows each as it is read. A failure stops the load
// where it happens: earlier values show the new screen, later ones keep the old.
#pragma once

#include "document/ScreenEditor.h"
#include "editor/ScreenPanels.h"
#include "rom/ScreenRecord.h"

#include <QObject>

class QPushButton;
class RomSession;
struct PanelContext;
class WindowOrder;

class ScreenLoader : public QObject {
    Q_OBJECT

public:
    ScreenLoader(PanelContext& context, ScreenPanels panels, QPushButton* saveButton);

    QPushButton* button() const { return reloadButton_; }
    void Button1Click();

private:
    // The record the document chose, its pictures and the end-screen marker after it.
    void readChosenRecord(RomSession& session, ScreenEditor::Load& load);
    void readGameWideSettings();
    // Each byte of the record goes to its control as soon as it is read.
    void showLoadedByte(RecordField field, int index, std::uint8_t value);

    PanelContext& context_;
    ScreenPanels panels_;
    QPushButton* saveButton_;
    QPushButton* reloadButton_;

public:
    void reportWindowOrder(WindowOrder& order) const;
};
