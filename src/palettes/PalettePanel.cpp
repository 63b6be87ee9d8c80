#include "palettes/PalettePanel.h"

#include "palettes/PalettePresets.h"
#include "palettes/PresetNames.h"
#include "rom/ScreenRecord.h"
#include "ui/Controls.h"
#include "ui/ErrorGuard.h"
#include "ui/FieldHooks.h"
#include "ui/NumberFieldEdit.h"
#include "ui/PanelContext.h"
#include "ui/SpinButton.h"
#include "ui/WindowOrder.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr std::int32_t kByteMask = 0xFF;

} // namespace

PalettePanel::PalettePanel(PanelContext& context) {
    QWidget* panel = context.panel;
    ErrorGuard& guard = context.guard;

    label15_ = MakeLabel(panel, QStringLiteral("Label15"), tr("Manual"), 8, 267);
    MakeLabel(panel, QStringLiteral("Label14"), tr("Palette 1"), 92, 267);
    MakeLabel(panel, QStringLiteral("Label13"), tr("Palette 2"), 198, 267);

    spinButton1_ = new SpinButton(panel);
    spinButton1_->setObjectName(QStringLiteral("SpinButton1"));
    spinButton1_->setGeometry(8, 282, 49, 25);
    connect(spinButton1_, &SpinButton::downClicked, this,
            guard.wrap([this] { SpinButton1DownClick(); }));
    connect(spinButton1_, &SpinButton::upClicked, this,
            guard.wrap([this] { SpinButton1UpClick(); }));

    button31_ =
        MakeButton(panel, QStringLiteral("Button31"), QStringLiteral("<"), QRect(62, 282, 25, 25));
    FieldHooks* pal1Hooks = nullptr;
    pal1_ = MakeNumberField(panel, QStringLiteral("pal1"), QStringLiteral("0"), 92, 282, guard,
                            &pal1Hooks);
    button32_ =
        MakeButton(panel, QStringLiteral("Button32"), QStringLiteral(">"), QRect(138, 282, 25, 25));
    button29_ =
        MakeButton(panel, QStringLiteral("Button29"), QStringLiteral("<"), QRect(168, 282, 25, 25));
    FieldHooks* pal2Hooks = nullptr;
    pal2_ = MakeNumberField(panel, QStringLiteral("pal2"), QStringLiteral("0"), 199, 282, guard,
                            &pal2Hooks);
    button30_ =
        MakeButton(panel, QStringLiteral("Button30"), QStringLiteral(">"), QRect(246, 282, 25, 25));

    pal1Hooks->charTyped = [this](QChar typed) { return pal1KeyPress(typed); };
    pal1Hooks->keyDown = [this] { pal1KeyDown(); };
    pal1Hooks->mouseMove = [this] { pal1MouseMove(); };
    pal2Hooks->charTyped = [this](QChar typed) { return pal2KeyPress(typed); };
    pal2Hooks->keyDown = [this] { pal2KeyDown(); };
    pal2Hooks->mouseMove = [this] { pal2MouseMove(); };

    connect(button31_, &QPushButton::clicked, this, guard.wrap([this] { Button31Click(); }));
    connect(button32_, &QPushButton::clicked, this, guard.wrap([this] { Button32Click(); }));
    connect(button29_, &QPushButton::clicked, this, guard.wrap([this] { Button29Click(); }));
    connect(button30_, &QPushButton::clicked, this, guard.wrap([this] { Button30Click(); }));
}

void PalettePanel::ResetPresetIndex() {
    presetIndex_ = kNoPreset;
}

void PalettePanel::SetLoadedPalette(int palette, std::uint8_t value) {
    SetFieldNumber(palette == 1 ? pal1_ : pal2_, value);
}

void PalettePanel::NamePreset() {
    const std::optional<int> match =
        MatchPreset(pal1_->text().toStdString(), pal2_->text().toStdString());
    if (match) {
        showPresetName(presetName(*match));
        presetIndex_ = *match;
    } else {
        showPresetName(presetName(kNoPreset));
    }
}

void PalettePanel::ApplyPreset(int index) {
    const PalettePair pair = PresetPair(index);
    SetFieldNumber(pal1_, pair.palette1);
    SetFieldNumber(pal2_, pair.palette2);
    showPresetName(presetName(index));
}

void PalettePanel::StoreInto(ScreenRecord& record) const {
    record.palette1 = static_cast<std::uint8_t>(FieldNumber(pal1_) & kByteMask);
    record.palette2 = static_cast<std::uint8_t>(FieldNumber(pal2_) & kByteMask);
}

bool PalettePanel::pal1KeyPress(QChar typed) const {
    return IsDigitCharacter(typed);
}

bool PalettePanel::pal2KeyPress(QChar typed) const {
    return IsDigitCharacter(typed);
}

void PalettePanel::pal1KeyDown() {
    ClampField(pal1_, kPaletteRule, FieldEvent::KeyDown);
}

void PalettePanel::pal2KeyDown() {
    ClampField(pal2_, kPaletteRule, FieldEvent::KeyDown);
}

void PalettePanel::pal1MouseMove() {
    ClampField(pal1_, kPaletteRule, FieldEvent::MouseMove);
}

void PalettePanel::pal2MouseMove() {
    ClampField(pal2_, kPaletteRule, FieldEvent::MouseMove);
}

void PalettePanel::Button31Click() {
    StepField(pal1_, kPaletteRule, StepDirection::Down);
}

void PalettePanel::Button32Click() {
    StepField(pal1_, kPaletteRule, StepDirection::Up);
}

void PalettePanel::Button29Click() {
    StepField(pal2_, kPaletteRule, StepDirection::Down);
}

void PalettePanel::Button30Click() {
    StepField(pal2_, kPaletteRule, StepDirection::Up);
}

void PalettePanel::SpinButton1DownClick() {
    presetIndex_ = NextPresetIndex(presetIndex_);
    ApplyPreset(presetIndex_);
}

void PalettePanel::SpinButton1UpClick() {
    presetIndex_ = PreviousPresetIndex(presetIndex_);
    ApplyPreset(presetIndex_);
}

// The core keeps the English names for every program; the translation is keyed on them.
QString PalettePanel::presetName(int index) {
    const std::string name(index >= kFirstPreset && index <= kLastPreset ? PresetName(index)
                                                                         : kManualPresetName);
    return QCoreApplication::translate("PalettePanel", name.c_str());
}

// The label grows with its text, so the longer Russian names are not cut off.
void PalettePanel::showPresetName(const QString& name) {
    label15_->setText(name);
    label15_->adjustSize();
}

// Tab takes palette 2's row before palette 1's, and the spin button last.
void PalettePanel::reportWindowOrder(WindowOrder& order) const {
    constexpr int kButton29Tab = 42;
    order.addTabStop(kButton29Tab, button29_);
    order.addTabStop(kButton29Tab + 1, pal2_);
    order.addTabStop(kButton29Tab + 2, button30_);
    order.addTabStop(kButton29Tab + 3, button31_);
    order.addTabStop(kButton29Tab + 4, pal1_);
    order.addTabStop(kButton29Tab + 5, button32_);
    order.addTabStop(kButton29Tab + 6, spinButton1_);
}
