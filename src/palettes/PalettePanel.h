// The palette row of the window: the screen's two palette bytes as decimal fields with their
// arrow buttons, and the spin button that applies the named presets with the label that names
// the pair. The pair is only data for Save screen; nothing here recolours a picture.
#pragma once

#include "document/DocumentChange.h"
#include "rom/NumberFieldRule.h"

#include <QObject>
#include <QString>
#include <cstdint>

struct PanelContext;
class NumberStepper;
class FittedLabel;
class ScreenEditor;
class QLineEdit;
class QPushButton;
class SpinButton;
class WindowOrder;

class PalettePanel : public QObject, private DocumentObserver {
    Q_OBJECT

public:
    explicit PalettePanel(PanelContext& context);
    ~PalettePanel() override;

    // Window creation: nothing chosen or matched yet.
    void ResetPresetIndex();
    // The loader writes each of the record's bytes as decimal text as it reads it (palette 1 or
    // 2), then names the pair.
    void SetLoadedPalette(int palette, std::uint8_t value);
    void NamePreset();
    void ApplyPreset(int index);
    int presetIndex() const;
    // The label names the preset of the document's index, or the pair as manual.
    void ShowPresetName(bool matched);
    // The label names what the document's view says it named.
    void ShowPresetLabel();

    bool pal1KeyPress(QChar typed) const;
    bool pal2KeyPress(QChar typed) const;
    void pal1KeyDown();
    void pal2KeyDown();
    void pal1MouseMove();
    void pal2MouseMove();
    void Button31Click();
    void Button32Click();
    void Button29Click();
    void Button30Click();
    void SpinButton1DownClick();
    void SpinButton1UpClick();

private:
    static QString presetName(int index);
    void showPresetName(int index);
    void stepPalette(NumberStepper* palette, StepDirection direction);
    void stepPreset(int index);
    // The label follows the name the document's view holds, whoever changed it.
    void documentChanged(const DocumentChange& change) override;

    ScreenEditor& editor_;
    FittedLabel* presetLabel_;
    SpinButton* presetStepper_;
    NumberStepper* palette1_;
    NumberStepper* palette2_;

public:
    void reportWindowOrder(WindowOrder& order) const;
};
