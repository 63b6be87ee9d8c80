#include "editor/ScreenLoader.h"

#include "document/ScreenEditor.h"
#include "editor/MessageField.h"
#include "editor/ScreenNavigation.h"
#include "editor/TilePanel.h"
#include "objects/ObjectsPanel.h"
#include "palettes/PalettePanel.h"
#include "rom/RegionMap.h"
#include "rom/RomImage.h"
#include "rom/ScreenRecord.h"
#include "rules/GameSettings.h"
#include "settings/EndScreenPanel.h"
#include "settings/EndingTextPanel.h"
#include "settings/StartScreenPanel.h"
#include "ui/Controls.h"
#include "ui/ErrorGuard.h"
#include "ui/PanelContext.h"
#include "ui/PictureFile.h"
#include "ui/WindowOrder.h"

#include <QLineEdit>
#include <QPushButton>
#include <optional>

ScreenLoader::ScreenLoader(PanelContext& context, ScreenPanels panels, QPushButton* saveButton)
    : context_(context), panels_(panels), saveButton_(saveButton) {
    reloadButton_ = MakeButton(context.panel, QStringLiteral("Button1"), tr("Reload screen"),
                               QRect(80, 544, 83, 25));
    reloadButton_->setToolTip(tr("Reload current screen"));
    reloadButton_->setEnabled(false);
    connect(reloadButton_, &QPushButton::clicked, this,
            context.guard.wrap([this] { Button1Click(); }));
}

void ScreenLoader::Button1Click() {
    ScreenEditor& editor = context_.editor;
    const ScreenDocument& document = editor.document();
    RomImage& image = context_.image;
    // A number that names no screen refuses the load before it reads or changes anything; the
    // first load of an image takes its number from the image instead.
    std::optional<std::int32_t> screen;
    if (document.firstLoadDone()) {
        screen = panels_.navigation.BoundScreenNumber();
    }
    context_.startFolder.Enter();
    // Each picture folder is listed once for the whole load, after the start folder is current.
    const PictureLookupScope pictures;
    RomSession session(image);

    panels_.startScreen.ShowStartScreen(ReadStartScreen(image), !document.firstLoadDone());
    // A start field emptied for a newly opened image names no screen to show; the screen number
    // stays as it is rather than stopping the first load.
    if (!document.firstLoadDone()) {
        if (!document.text(DocumentText::StartScreen).empty()) {
            panels_.navigation.setScreenText(document.text(DocumentText::StartScreen));
        }
        editor.setFirstLoadDone();
        screen = panels_.navigation.BoundScreenNumber();
    }
    // From here the document holds this load's screen, whole or in part, however the load ends:
    // the history starts anew from it also when a picture stops it.
    ScreenEditor::Load load(editor, region::ScreenRecordOffset(*screen));
    readChosenRecord(session, load);
}

void ScreenLoader::readChosenRecord(RomSession& session, ScreenEditor::Load& load) {
    RomImage& image = context_.image;
    // Counts that a map file gave the table belong to the screen it was imported into.
    context_.editor.resetTableShape();
    panels_.tiles.ShowTable();
    readGameWideSettings();

    {
        MessageField::Loading message(panels_.message);
        ReadScreenRecord(image, context_.editor.document().recordOffset(),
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
    load.markWhole();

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
    order.addTabStop(kButton1Tab, reloadButton_);
}
