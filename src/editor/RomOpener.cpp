/*
 * Provides the Open ROM button. A click asks for a file, and OpenImage then binds the chosen path,
 * opens the image, finishes any write the journal shows as interrupted and reports it, remembers
 * the folder, enables the buttons that need an image, tells the editor, and finally emits
 * imageOpened. The steps run in sequence, so an exception stops every step after it.
 */
#include "editor/RomOpener.h"

#include "document/ScreenEditor.h"
#include "journal/JournaledWrite.h"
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
    openRomButton_ =
        MakeButton(context.panel, QStringLiteral("Button2"), tr("Open ROM"), QRect(8, 544, 67, 25));
    openRomButton_->setToolTip(tr("Open ROM Dunmora.nes"));
    // The click runs under the error guard, so a failing open shows its message instead of
    // escaping the signal.
    connect(openRomButton_, &QPushButton::clicked, this,
            context.guard.wrap([this] { Button2Click(); }));
}

void RomOpener::Button2Click() {
    context_.startFolder.Enter();
    const auto chosen = context_.dialogs.chooseFileToOpen(
        context_.panel->window(), tr(" Open file Dunmora.nes"),
        QtFileFilter(QStringLiteral("Any file (*.*)|*.*")), LastImageFolder::Load());
    // A cancelled dialog returns with the image, the buttons and the document unchanged.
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
    context_.editor.nameImage();
    // If opening throws, the steps below are skipped: no folder is remembered, no buttons are
    // enabled and imageOpened is not sent.
    context_.image.Open();
    // The message appears only when an interrupted write was found and finished; the label's
    // description, program and time fill its placeholders.
    if (const std::optional<JournalEntry> finished = FinishInterruptedWrite(path)) {
        context_.dialogs.showMessage(
            context_.panel->window(),
            tr("The last write to this image was interrupted; it was finished from the journal: "
               "%1 (%2, %3).")
                .arg(QString::fromStdString(finished->label.description),
                     QString::fromStdString(finished->label.program),
                     QString::fromStdString(EntryTimeText(finished->time))));
    }
    LastImageFolder::Remember(path);
    for (QPushButton* button : imageButtons_) {
        button->setEnabled(true);
    }
    context_.editor.openImage();
    // This signal is sent last, so its listeners see an open image, enabled buttons and an editor
    // that already knows the image.
    emit imageOpened();
}

void RomOpener::reportWindowOrder(WindowOrder& order) const {
    constexpr int kButton2Tab = 1;
    order.addTabStop(kButton2Tab, openRomButton_);
}
