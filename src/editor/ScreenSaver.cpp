#include "editor/ScreenSaver.h"

#include "document/ScreenDocument.h"
#include "editor/MessageField.h"
#include "rom/RomImage.h"
#include "rom/ScreenRecord.h"
#include "ui/Controls.h"
#include "ui/ErrorGuard.h"
#include "ui/PanelContext.h"
#include "ui/SaveRefusal.h"

#include <QPushButton>

ScreenSaver::ScreenSaver(PanelContext& context, MessageField& message)
    : context_(context), message_(message) {
    button5_ = MakeButton(context.panel, QStringLiteral("Button5"), QStringLiteral("Save screen"),
                          QRect(357, 544, 73, 25));
    button5_->setToolTip(QStringLiteral("Save the current screen to a ROM"));
    button5_->setEnabled(false);
    connect(button5_, &QPushButton::clicked, this, context.guard.wrap([this] { Button5Click(); }));
}

void ScreenSaver::Button5Click() {
    const ScreenDocument& document = context_.document;
    RefuseUnlessSaveable(document);
    const ScreenRecord record = document.recordToSave();
    RomImage& image = context_.image;
    RomSession session(image);
    WriteScreenRecord(image, document.recordOffset(), record);
    message_.PadToFullLength();
    session.close();
}
