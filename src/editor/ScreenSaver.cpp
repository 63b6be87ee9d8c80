#include "editor/ScreenSaver.h"

#include "editor/MessageField.h"
#include "editor/TilePanel.h"
#include "objects/ObjectsPanel.h"
#include "palettes/PalettePanel.h"
#include "rom/EditorError.h"
#include "rom/HexText.h"
#include "rom/RegionMap.h"
#include "rom/RomImage.h"
#include "rom/ScreenRecord.h"
#include "ui/Controls.h"
#include "ui/ErrorGuard.h"
#include "ui/PanelContext.h"
#include "ui/WindowOrder.h"

#include <QPushButton>

ScreenSaver::ScreenSaver(PanelContext& context, const ScreenState& screen, ScreenPanels panels)
    : context_(context), screen_(screen), panels_(panels) {
    button5_ = MakeButton(context.panel, QStringLiteral("Button5"), tr("Save screen"),
                          QRect(357, 544, 73, 25));
    button5_->setToolTip(tr("Save the current screen to a ROM"));
    button5_->setEnabled(false);
    connect(button5_, &QPushButton::clicked, this, context.guard.wrap([this] { Button5Click(); }));
}

void ScreenSaver::Button5Click() {
    const ScreenState& state = screen_;
    switch (state.loadedRecord) {
    case LoadedRecord::None:
        // Before a load has chosen a record of this image the offset names none of its screens.
        throw EditorError(tr("No screen has been loaded from this image yet").toStdString());
    case LoadedRecord::Partial:
        // The fields still hold parts of the screen shown before: writing them would put that
        // screen over this one's record.
        throw EditorError(tr("Screen %1 was only partly loaded and cannot be saved")
                              .arg(region::ScreenOfRecordOffset(state.currentRecordOffset))
                              .toStdString());
    case LoadedRecord::Whole:
        break;
    }
    ScreenRecord record;
    for (int cell = 1; cell <= ScreenRecord::kTileCount; ++cell) {
        record.tiles[static_cast<std::size_t>(cell - 1)] = static_cast<std::uint8_t>(
            HexTextToInt(panels_.tiles.tileText(cell).toStdString()) & 0xFF);
    }
    panels_.objects.StoreInto(record);
    panels_.palettes.StoreInto(record);
    record.message = panels_.message.Encode();

    RomImage& image = context_.image;
    RomSession session(image);
    WriteScreenRecord(image, state.currentRecordOffset, record);
    panels_.message.PadToFullLength();
    session.close();
}

void ScreenSaver::reportWindowOrder(WindowOrder& order) const {
    constexpr int kButton5Tab = 6;
    order.addTabStop(kButton5Tab, button5_);
}
