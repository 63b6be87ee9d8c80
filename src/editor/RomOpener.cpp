#include "editor/RomOpener.h"

#include "document/ScreenDocument.h"
#include "rom/RomImage.h"
#include "ui/Controls.h"
#include "ui/DialogFilter.h"
#include "ui/ErrorGuard.h"
#include "ui/LastImageFolder.h"
#include "ui/PanelContext.h"
#include "ui/UserDialogs.h"
#include "ui/WindowOrder.h"

#include <QPushButton>

RomOpener::RomOpener(PanelContext& context) : context_(context) {
    button2_ =
        MakeButton(context.panel, QStringLiteral("Button2"), tr("Open ROM"), QRect(8, 544, 67, 25));
    button2_->setToolTip(tr("Open ROM Dunmora.nes"));
    connect(button2_, &QPushButton::clicked, this, context.guard.wrap([this] { Button2Click(); }));
}

void RomOpener::Button2Click() {
    context_.startFolder.Enter();
    const auto chosen = context_.dialogs.chooseFileToOpen(
        context_.panel->window(), tr(" Open file Dunmora.nes"),
        QtFileFilter(QStringLiteral("Any file (*.*)|*.*")), LastImageFolder::Load());
    if (!chosen) {
        return;
    }
    OpenImage(PathForFiles(*chosen));
}

void RomOpener::OpenImage(const std::string& path) {
    context_.startFolder.Enter();
    context_.image.setPath(path);
    // The document holds no screen of the image now named, even when it fails to open: Save
    // screen must not put it into it.
    context_.document.forgetRecord();
    context_.image.Open();
    LastImageFolder::Remember(path);
    for (QPushButton* button : imageButtons_) {
        button->setEnabled(true);
    }
    context_.document.setFirstLoadDone(false);
    emit imageOpened();
}

void RomOpener::reportWindowOrder(WindowOrder& order) const {
    constexpr int kButton2Tab = 1;
    order.addTabStop(kButton2Tab, button2_);
}
