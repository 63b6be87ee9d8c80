/*
 * Shows the screen's two palette bytes as decimal fields with step buttons, and a spin button that
 * applies named presets under a label. The preset index lives in the editor's document. NamePreset
 * and the spin button set it, and showPresetName records the shown name in the document's view.
 * The label is redrawn from the view whenever a change touches the view, so undo and redo restore
 * it too. Each user action runs under a named ScreenEditor::Gesture.
 */
#include "palettes/PalettePanel.h"

#include "document/ScreenEditor.h"
#include "rules/PalettePresets.h"
#include "rules/PresetNames.h"
#include "ui/Controls.h"
#include "ui/DocumentField.h"
#include "ui/ErrorGuard.h"
#include "ui/FittedLabel.h"
#include "ui/NumberStepper.h"
#include "ui/PanelContext.h"
#include "ui/SpinButton.h"
#include "ui/WindowOrder.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

PalettePanel::PalettePanel(PanelContext& context) : editor_(context.editor) {
    QWidget* panel = context.panel;
    ErrorGuard& guard = context.guard;
    // Observing begins at construction and ends in the destructor.
    editor_.attach(*this);

    presetLabel_ =
        new FittedLabel(MakeLabel(panel, QStringLiteral("Label15"), tr("Manual"), 8, 267));
    MakeLabel(panel, QStringLiteral("Label14"), tr("Palette 1"), 92, 267);
    MakeLabel(panel, QStringLiteral("Label13"), tr("Palette 2"), 198, 267);

    presetStepper_ = new SpinButton(panel);
    presetStepper_->setObjectName(QStringLiteral("SpinButton1"));
    presetStepper_->setGeometry(8, 282, 49, 25);
    connect(presetStepper_, &SpinButton::downClicked, this,
            guard.wrap([this] { SpinButton1DownClick(); }));
    connect(presetStepper_, &SpinButton::upClicked, this,
            guard.wrap([this] { SpinButton1UpClick(); }));

    // The hook list supplies, in order, the key filter, key-down and mouse-move clamps, then the
    // down and up click handlers.
    palette1_ = new NumberStepper(context, {"Button31", "pal1", "Button32", 62, 92, 138, 282},
                                  kPaletteField, DocumentText::Palette1,
                                  {[this](QChar typed) { return pal1KeyPress(typed); },
                                   [this] { pal1KeyDown(); }, [this] { pal1MouseMove(); },
                                   [this] { Button31Click(); }, [this] { Button32Click(); }});
    palette2_ = new NumberStepper(context, {"Button29", "pal2", "Button30", 168, 199, 246, 282},
                                  kPaletteField, DocumentText::Palette2,
                                  {[this](QChar typed) { return pal2KeyPress(typed); },
                                   [this] { pal2KeyDown(); }, [this] { pal2MouseMove(); },
                                   [this] { Button29Click(); }, [this] { Button30Click(); }});
}

PalettePanel::~PalettePanel() {
    editor_.detach(*this);
}

void PalettePanel::ResetPresetIndex() {
    // kNoPreset means that no preset has been chosen or matched.
    editor_.setPresetIndex(kNoPreset);
}

int PalettePanel::presetIndex() const {
    return editor_.document().presetIndex();
}

void PalettePanel::SetLoadedPalette(int palette, std::uint8_t value) {
    (palette == 1 ? palette1_ : palette2_)->field()->setNumber(value);
}

// A pair that matches no preset leaves the index where it was, so the spin button goes on
// from the preset chosen last.
void PalettePanel::NamePreset() {
    // The match compares the two fields' current texts with the preset pairs.
    const std::optional<int> match =
        MatchPreset(palette1_->field()->text(), palette2_->field()->text());
    if (match) {
        editor_.setPresetIndex(*match);
    }
    // Without a match, kNoPreset is passed on so the label names the pair as manual.
    ShowPresetName(match.has_value());
}

void PalettePanel::ShowPresetName(bool matched) {
    showPresetName(matched ? presetIndex() : kNoPreset);
}

void PalettePanel::ShowPresetLabel() {
    // The label is read from the view and nothing is written, so this method is safe to call from
    // documentChanged.
    presetLabel_->show(presetName(editor_.document().view().presetName));
}

void PalettePanel::ApplyPreset(int index) {
    // Both fields are written before the name is recorded and shown.
    const PalettePair pair = PresetPair(index);
    palette1_->field()->setNumber(pair.palette1);
    palette2_->field()->setNumber(pair.palette2);
    showPresetName(index);
}

bool PalettePanel::pal1KeyPress(QChar typed) const {
    // Both fields share the same static key filter.
    return NumberStepper::KeyPress(typed);
}

bool PalettePanel::pal2KeyPress(QChar typed) const {
    return NumberStepper::KeyPress(typed);
}

void PalettePanel::pal1KeyDown() {
    palette1_->clamp(FieldEvent::KeyDown);
}

void PalettePanel::pal2KeyDown() {
    palette2_->clamp(FieldEvent::KeyDown);
}

void PalettePanel::pal1MouseMove() {
    palette1_->clamp(FieldEvent::MouseMove);
}

void PalettePanel::pal2MouseMove() {
    palette2_->clamp(FieldEvent::MouseMove);
}

void PalettePanel::Button31Click() {
    stepPalette(palette1_, StepDirection::Down);
}

void PalettePanel::Button32Click() {
    stepPalette(palette1_, StepDirection::Up);
}

void PalettePanel::Button29Click() {
    stepPalette(palette2_, StepDirection::Down);
}

void PalettePanel::Button30Click() {
    stepPalette(palette2_, StepDirection::Up);
}

void PalettePanel::stepPalette(NumberStepper* palette, StepDirection direction) {
    // Each palette step is its own gesture.
    const ScreenEditor::Gesture step(editor_, "step a palette");
    palette->step(direction);
}

void PalettePanel::SpinButton1DownClick() {
    // The down part asks NextPresetIndex for the index that follows the document's current one.
    stepPreset(NextPresetIndex(presetIndex()));
}

void PalettePanel::SpinButton1UpClick() {
    stepPreset(PreviousPresetIndex(presetIndex()));
}

void PalettePanel::stepPreset(int index) {
    const ScreenEditor::Gesture apply(editor_, "apply a palette preset");
    // The index, both palette fields and the name all change within one gesture.
    editor_.setPresetIndex(index);
    ApplyPreset(index);
}

// The core keeps the English names for every program; the translation is keyed on them.
QString PalettePanel::presetName(int index) {
    // An index outside kFirstPreset..kLastPreset uses the manual name.
    const std::string name(index >= kFirstPreset && index <= kLastPreset ? PresetName(index)
                                                                         : kManualPresetName);
    return QCoreApplication::translate("PalettePanel", name.c_str());
}

// The label grows with its text, so the longer Russian names are not cut off.
void PalettePanel::showPresetName(int index) {
    // The name is recorded in the document before the label is drawn.
    editor_.namePreset(index);
    presetLabel_->show(presetName(index));
}

void PalettePanel::documentChanged(const DocumentChange& change) {
    // Only changes that touch the view part redraw the label.
    if (change.parts.has(DocumentPart::View)) {
        ShowPresetLabel();
    }
}

// Tab takes palette 2's row before palette 1's, and the spin button last.
void PalettePanel::reportWindowOrder(WindowOrder& order) const {
    // The tab stops run from 42 to 48: palette 2's row, then palette 1's row, then the spin
    // button.
    constexpr int kButton29Tab = 42;
    order.addTabStop(kButton29Tab, palette2_->downButton());
    order.addTabStop(kButton29Tab + 1, palette2_->field()->widget());
    order.addTabStop(kButton29Tab + 2, palette2_->upButton());
    order.addTabStop(kButton29Tab + 3, palette1_->downButton());
    order.addTabStop(kButton29Tab + 4, palette1_->field()->widget());
    order.addTabStop(kButton29Tab + 5, palette1_->upButton());
    order.addTabStop(kButton29Tab + 6, presetStepper_);
}
