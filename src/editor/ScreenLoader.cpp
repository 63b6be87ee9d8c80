#include "editor/ScreenLoader.h"

#include "editor/MessageField.h"
#include "editor/ScreenNavigation.h"
#include "editor/TilePanel.h"
#include "objects/ObjectsPanel.h"
#include "palettes/PalettePanel.h"
#include "rom/RegionMap.h"
#include "rom/RomImage.h"
#include "rom/ScreenRecord.h"
#include "settings/EndScreenPanel.h"
#include "settings/EndingTextPanel.h"
#include "settings/GameSettings.h"
#include "settings/StartScreenPanel.h"
#include "ui/Controls.h"
#include "ui/ErrorGuard.h"
#include "ui/PanelContext.h"
#include "ui/WindowOrder.h"

#include <QLineEdit>
#include <QPushButton>

ScreenLoader::ScreenLoader(PanelContext& context, ScreenState& screen, ScreenPanels panels,
                           QPushButton* saveButton)
    : context_(context), screen_(screen), panels_(panels), saveButton_(saveButton) {
    button1_ = MakeButton(context.panel, QStringLiteral("Button1"), tr("Reload screen"),
                          QRect(80, 544, 83, 25));
    button1_->setToolTip(tr("Reload current screen"));
    button1_->setEnabled(false);
    connect(button1_, &QPushButton::clicked, this, context.guard.wrap([this] { Button1Click(); }));
}

void ScreenLoader::Button1Click() {
    ScreenState& state = screen_;
    RomImage& image = context_.image;
    context_.startFolder.Enter();
    RomSession session(image);

    panels_.startScreen.ShowStartScreen(ReadStartScreen(image));
    if (!state.firstLoadDone) {
        panels_.navigation.setScreenText(panels_.startScreen.field()->text());
        state.firstLoadDone = true;
    }
    const std::int32_t screen = panels_.navigation.BoundScreenNumber();
    state.currentRecordOffset = region::ScreenRecordOffset(screen);
    state.loadedRecord = LoadedRecord::Partial;
    readGameWideSettings();

    {
        MessageField::Loading message(panels_.message);
        ReadScreenRecord(image, state.currentRecordOffset,
                         [this, &message](RecordField field, int index, std::uint8_t value) {
                             if (field == RecordField::MessageCode) {
                                 message.AppendCode(value);
                             } else {
                                 showLoadedByte(field, index, value);
                             }
                         });
    }
    // What stops the load from here on (an item or enemy picture) leaves every field that Save
    // screen writes on this record.
    state.loadedRecord = LoadedRecord::Whole;

    panels_.palettes.NamePreset();
    panels_.objects.ApplyUnsetPositionRule();
    panels_.objects.PlaceItemMarker();
    panels_.objects.ShowItemPicturesAndName();
    saveButton_->setEnabled(panels_.objects.ItemAllowsSaving());
    panels_.objects.ShowEnemyPictures();
    panels_.objects.PlaceEnemyMarkers();

    if (ReadEndScreenMarker(image)) {
        panels_.endScreen.LearnEndScreenRecord();
    }
    session.close();
}

void ScreenLoader::showLoadedByte(RecordField field, int index, std::uint8_t value) {
    switch (field) {
    case RecordField::Tile:
        panels_.tiles.ShowTileCode(index + 1, value);
        break;
    case RecordField::Palette1:
        panels_.palettes.SetLoadedPalette(1, value);
        break;
    case RecordField::Palette2:
        panels_.palettes.SetLoadedPalette(2, value);
        break;
    default:
        panels_.objects.SetLoadedByte(field, index, value);
        break;
    }
}

void ScreenLoader::readGameWideSettings() {
    RomImage& image = context_.image;
    {
        EndingTextPanel::Loading ending(panels_.endingText);
        ReadEndingText(image, [&ending](std::uint8_t code) { ending.AppendCode(code); });
    }
    panels_.endScreen.ShowEndScreen(ReadEndScreen(image));
}

void ScreenLoader::reportWindowOrder(WindowOrder& order) const {
    constexpr int kButton1Tab = 0;
    order.addTabStop(kButton1Tab, button1_);
}
