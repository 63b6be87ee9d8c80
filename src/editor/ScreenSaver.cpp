/*
 * Creates the Save screen button and, on a click under the window's error guard, writes the
 * document's record back to the image at the offset it was loaded from. The refusal check and the
 * conversion of every value come before the journaled write. The document is told of the saved
 * values only after the write returns.
 */
#include "editor/ScreenSaver.h"

#include "document/ScreenEditor.h"
#include "journal/JournaledWrite.h"
#include "rom/RegionMap.h"
#include "rom/RomImage.h"
#include "rom/ScreenRecord.h"
#include "ui/Controls.h"
#include "ui/ErrorGuard.h"
#include "ui/ImageWrites.h"
#include "ui/PanelContext.h"
#include "ui/SaveRefusal.h"
#include "ui/WindowOrder.h"

#include <QPushButton>

ScreenSaver::ScreenSaver(PanelContext& context) : context_(context) {
    saveScreenButton_ = MakeButton(context.panel, QStringLiteral("Button5"), tr("Save screen"),
                                   QRect(357, 544, 73, 25));
    saveScreenButton_->setToolTip(tr("Save the current screen to a ROM"));
    saveScreenButton_->setEnabled(false);
    connect(saveScreenButton_, &QPushButton::clicked, this,
            context.guard.wrap([this] { Button5Click(); }));
}

void ScreenSaver::Button5Click() {
    const ScreenDocument& document = context_.editor.document();
    // This throws when the document is not saveable, so nothing below runs.
    RefuseUnlessSaveable(document);
    const ImageWrites::Scope write(context_.writes);
    // The copy is clamped, so the document itself changes only through saved() after the write.
    ScreenDocument clamped = document;
    clamped.clampNumbersForSave();
    const ScreenRecord record = clamped.recordToSave();
    const std::int32_t offset = document.recordOffset();
    // The step is named by the screen number recovered from the offset.
    WriteThroughJournal(
        context_.image,
        EditorWrite("screen " + std::to_string(region::ScreenOfRecordOffset(offset))),
        [&](RomImage& image) { WriteScreenRecord(image, offset, record); });
    // The fields show the numbers and the padded message that went into the image.
    context_.editor.saved(clamped);
}

void ScreenSaver::reportWindowOrder(WindowOrder& order) const {
    constexpr int kButton5Tab = 6;
    order.addTabStop(kButton5Tab, saveScreenButton_);
}
