#include "palettes/PalettePanel.h"

#include "document/ScreenEditor.h"
#include "rules/PalettePresets.h"
#include "rules/PresetNames.h"
#include "ui/Controls.h"
#include "ui/DocumentField.h"
#include "ui/ErrorGuard.h"
#include "ui/FieldHooks.h"
#include "ui/FittedLabel.h"
#include "ui/PanelContext.h"
#include "ui/SpinButton.h"
#include "ui/WindowOrder.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

PalettePanel::PalettePanel(PanelContext& context) : editor_(context.editor) {
    QWidget* panel = context.panel;
    ErrorGuard& guard = context.guard;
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

    previousPalette1Button_ =
        MakeButton(panel, QStringLiteral("Button31"), QStringLiteral("<"), QRect(62, 282, 25, 25));
    FieldHooks* pal1Hooks = nullptr;
    palette1Field_ = new DocumentField(
        MakeNumberField(panel, QStringLiteral("pal1"), QString(), 92, 282, guard, &pal1Hooks),
        editor_, DocumentText::Palette1);
    nextPalette1Button_ =
        MakeButton(panel, QStringLiteral("Button32"), QStringLiteral(">"), QRect(138, 282, 25, 25));
    previousPalette2Button_ =
        MakeButton(panel, QStringLiteral("Button29"), QStringLiteral("<"), QRect(168, 282, 25, 25));
    FieldHooks* pal2Hooks = nullptr;
    palette2Field_ = new DocumentField(
        MakeNumberField(panel, QStringLiteral("pal2"), QString(), 199, 282, guard, &pal2Hooks),
        editor_, DocumentText::Palette2);
    nextPalette2Button_ =
        MakeButton(panel, QStringLiteral("Button30"), QStringLiteral(">"), QRect(246, 282, 25, 25));

    pal1Hooks->charTyped = [this](QChar typed) { return pal1KeyPress(typed); };
    pal1Hooks->keyDown = [this] { pal1KeyDown(); };
    pal1Hooks->mouseMove = [this] { pal1MouseMove(); };
    pal2Hooks->charTyped = [this](QChar typed) { return pal2KeyPress(typed); };
    pal2Hooks->keyDown = [this] { pal2KeyDown(); };
    pal2Hooks->mouseMove = [this] { pal2MouseMove(); };

    connect(previousPalette1Button_, &QPushButton::clicked, this,
            guard.wrap([this] { Button31Click(); }));
    connect(nextPalette1Button_, &QPushButton::clicked, this,
            guard.wrap([this] { Button32Click(); }));
    connect(previousPalette2Button_, &QPushButton::clicked, this,
            guard.wrap([this] { Button29Click(); }));
    connect(nextPalette2Button_, &QPushButton::clicked, this,
            guard.wrap([this] { Button30Click(); }));
}

PalettePanel::~PalettePanel() {
    editor_.detach(*this);
}

void PalettePanel::ResetPresetIndex() {
    editor_.setPresetIndex(kNoPreset);
}

int PalettePanel::presetIndex() const {
    return editor_.document().presetIndex();
}

void PalettePanel::SetLoadedPalette(int palette, std::uint8_t value) {
    (palette == 1 ? palette1Field_ : palette2Field_)->setNumber(value);
}

// A pair that matches no preset leaves the index where it was, so the spin button goes on
// from the preset chosen last.
void PalettePanel::NamePreset() {
    const std::optional<int> match = MatchPreset(palette1Field_->text(), palette2Field_->text());
    if (match) {
        editor_.setPresetIndex(*match);
    }
    ShowPresetName(match.has_value());
}

void PalettePanel::ShowPresetName(bool matched) {
    showPresetName(matched ? presetIndex() : kNoPreset);
}

void PalettePanel::ShowPresetLabel() {
    presetLabel_->show(presetName(editor_.document().view().presetName));
}

void PalettePanel::ApplyPreset(int index) {
    const PalettePair pair = PresetPair(index);
    palette1Field_->setNumber(pair.palette1);
    palette2Field_->setNumber(pair.palette2);
    showPresetName(index);
}

bool PalettePanel::pal1KeyPress(QChar typed) const {
    return IsDigitCharacter(typed);
}

bool PalettePanel::pal2KeyPress(QChar typed) const {
    return IsDigitCharacter(typed);
}

void PalettePanel::pal1KeyDown() {
    palette1Field_->clamp(kPaletteField, FieldEvent::KeyDown);
}

void PalettePanel::pal2KeyDown() {
    palette2Field_->clamp(kPaletteField, FieldEvent::KeyDown);
}

void PalettePanel::pal1MouseMove() {
    palette1Field_->clamp(kPaletteField, FieldEvent::MouseMove);
}

void PalettePanel::pal2MouseMove() {
    palette2Field_->clamp(kPaletteField, FieldEvent::MouseMove);
}

void PalettePanel::Button31Click() {
    stepPalette(palette1Field_, StepDirection::Down);
}

void PalettePanel::Button32Click() {
    stepPalette(palette1Field_, StepDirection::Up);
}

void PalettePanel::Button29Click() {
    stepPalette(palette2Field_, StepDirection::Down);
}

void PalettePanel::Button30Click() {
    stepPalette(palette2Field_, StepDirection::Up);
}

void PalettePanel::stepPalette(DocumentField* field, StepDirection direction) {
    const ScreenEditor::Gesture step(editor_, "step a palette");
    field->step(kPaletteField, direction);
}

void PalettePanel::SpinButton1DownClick() {
    stepPreset(NextPresetIndex(presetIndex()));
}

void PalettePanel::SpinButton1UpClick() {
    stepPreset(PreviousPresetIndex(presetIndex()));
}

void PalettePanel::stepPreset(int index) {
    const ScreenEditor::Gesture apply(editor_, "apply a palette preset");
    editor_.setPresetIndex(index);
    ApplyPreset(index);
}

// The core keeps the English names for every program; the translation is keyed on them.
QString PalettePanel::presetName(int index) {
    const std::string name(index >= kFirstPreset && index <= kLastPreset ? PresetName(index)
                                                                         : kManualPresetName);
    return QCoreApplication::translate("PalettePanel", name.c_str());
}

// The label grows with its text, so the longer Russian names are not cut off.
void PalettePanel::showPresetName(int index) {
    editor_.namePreset(index);
    presetLabel_->show(presetName(index));
}

void PalettePanel::documentChanged(const DocumentChange& change) {
    if (change.parts.has(DocumentPart::View)) {
        ShowPresetLabel();
    }
}

// Tab takes palette 2's row before palette 1's, and the spin button last.
void PalettePanel::reportWindowOrder(WindowOrder& order) const {
    constexpr int kButton29Tab = 42;
    order.addTabStop(kButton29Tab, previousPalette2Button_);
    order.addTabStop(kButton29Tab + 1, palette2Field_->widget());
    order.addTabStop(kButton29Tab + 2, nextPalette2Button_);
    order.addTabStop(kButton29Tab + 3, previousPalette1Button_);
    order.addTabStop(kButton29Tab + 4, palette1Field_->widget());
    order.addTabStop(kButton29Tab + 5, nextPalette1Button_);
    order.addTabStop(kButton29Tab + 6, presetStepper_);
}
