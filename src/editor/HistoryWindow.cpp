/*
 * Lists the writes kept in the open image's journal, newest first, and restores the image to how
 * it stood before a chosen write. fill rebuilds the list from the journal. It runs on every show,
 * and refresh calls it while the window is visible. A click on Restore runs restoreChosen under an
 * ErrorGuard and then refills the list. restoreChosen reads the entry id stored in the current
 * row, asks for confirmation, asks again when the image's bytes no longer match the journal,
 * restores, and then emits imageRestored.
 */
#include "editor/HistoryWindow.h"

#include "journal/ImageJournal.h"
#include "journal/JournalPlace.h"
#include "journal/JournaledWrite.h"
#include "journal/RestorePlan.h"
#include "rom/EditorError.h"
#include "rom/RomImage.h"
#include "ui/ErrorGuard.h"
#include "ui/UserDialogs.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Each row keeps its entry id under this role in column 0, so restoreChosen reads a number rather
// than parsing the displayed text.
constexpr int kIdRole = Qt::UserRole;

QString Text(const std::string& bytes) {
    return QString::fromStdString(bytes);
}

// Done yields an empty string, so no suffix is added. Pending leaves the switch, and so does any
// value outside the listed cases, and both end at "interrupted".
QString StateText(EntryState state) {
    switch (state) {
    case EntryState::Done:
        return {};
    case EntryState::Void:
        return HistoryWindow::tr("not written");
    case EntryState::Pending:
        break;
    }
    return HistoryWindow::tr("interrupted");
}

QTreeWidgetItem* EntryItem(const JournalEntry& entry) {
    QString description = Text(entry.label.description);
    // For example, a Void entry described as "tiles" shows "tiles (not written)".
    if (const QString state = StateText(entry.state); !state.isEmpty()) {
        description += QStringLiteral(" (%1)").arg(state);
    }
    // The column order matches the header labels; restoreChosen quotes column 4 in its question,
    // and column 3 is the byte count aligned right below.
    auto* item = new QTreeWidgetItem({QString::number(entry.id), Text(EntryTimeText(entry.time)),
                                      Text(entry.label.program),
                                      QString::number(entry.bytesChanged()), description});
    // The id is stored as qlonglong so that the QVariant keeps the full 64-bit value that
    // restoreChosen casts back.
    item->setData(0, kIdRole, static_cast<qlonglong>(entry.id));
    item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

// Qt::Window makes this a separate top-level window that the parent still owns. Restore starts
// disabled because the list is empty until fill runs.
HistoryWindow::HistoryWindow(const RomImage& image, UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), image_(image), dialogs_(dialogs), list_(new QTreeWidget),
      restore_(new QPushButton(tr("Restore to before this write"))), status_(new QLabel) {
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(tr("History - the writes kept in the image's journal, F9 shows this window"));
    list_->setObjectName(QStringLiteral("HistoryList"));
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels(
        {tr("Entry"), tr("Time"), tr("Program"), tr("Bytes"), tr("What was written")});
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list_->header()->setStretchLastSection(true);
    restore_->setObjectName(QStringLiteral("HistoryRestore"));
    restore_->setEnabled(false);
    status_->setObjectName(QStringLiteral("HistoryStatus"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(restore_);
    layout->addWidget(status_);
    resize(760, 360);
    connect(list_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { restore_->setEnabled(item != nullptr); });
    // Double-click or Enter on a row goes through the button's click, so it takes the same guarded
    // path as pressing Restore.
    connect(list_, &QTreeWidget::itemActivated, this, [this] { restore_->click(); });
    connect(restore_, &QPushButton::clicked, this, [this] {
        ErrorGuard(this, dialogs_).run([this] { restoreChosen(); });
        // The refill comes after the guarded restore, so the list then shows whatever the journal
        // now holds, including the entry the restore added.
        fill();
    });
}

// A hidden window skips the read here; showEvent reads the journal when the window next appears.
void HistoryWindow::refresh() {
    if (isVisible()) {
        fill();
    }
}

void HistoryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fill();
}

void HistoryWindow::fill() {
    // Clearing and disabling first means that no early return below can leave rows or an enabled
    // button from the previous image.
    list_->clear();
    restore_->setEnabled(false);
    if (!image_.hasPath()) {
        status_->setText(tr("No image is open."));
        return;
    }
    std::vector<JournalEntry> entries;
    QString journal;
    // The journal path is computed inside the try, so a failure there lands in the status line
    // like a failed read.
    try {
        journal = Text(JournalPathOf(image_.path()));
        entries = ImageJournal::ReadEntries(image_.path());
    } catch (const EditorError& error) {
        status_->setText(Text(error.what()));
        return;
    }
    // Newest first: the write to take back is most often the last one.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        list_->addTopLevelItem(EntryItem(*entry));
    }
    // %n picks the plural form from the entry count; the journal path is shown in both cases.
    status_->setText(entries.empty() ? tr("No writes in the journal %1.").arg(journal)
                                     : tr("%n write(s) in the journal %1.", nullptr,
                                          static_cast<int>(entries.size()))
                                           .arg(journal));
}

void HistoryWindow::restoreChosen() {
    const QTreeWidgetItem* item = list_->currentItem();
    // With no current row, nothing is asked and nothing changes.
    if (item == nullptr) {
        return;
    }
    const auto id = static_cast<std::int64_t>(item->data(0, kIdRole).toLongLong());
    const QString entry = QStringLiteral("%1 (%2)").arg(id).arg(item->text(4));
    if (!dialogs_.askYesNo(this, tr("Restore"),
                           tr("Bring the image back to how it was before write %1? That write "
                              "and every later one are undone; the restore is kept in the "
                              "journal and can be undone in turn.")
                               .arg(entry))) {
        return;
    }
    // A non-empty list means the image differs from the journal at those offsets; declining the
    // second question abandons the whole restore.
    const std::vector<std::int64_t> conflicts = RestoreConflicts(image_.path(), id);
    if (!conflicts.empty() &&
        !dialogs_.askYesNo(this, tr("Restore"),
                           tr("The image no longer holds what the journal says was written "
                              "from write %1 on, at offsets %2. Restore those bytes too?")
                               .arg(id)
                               .arg(Text(OffsetRangesText(conflicts))))) {
        return;
    }
    // The third argument is true only when conflicts were found and the user agreed to restore
    // those bytes too.
    RestoreImage(image_.path(), id, !conflicts.empty(), "dunmora-editor");
    // The signal is sent only after RestoreImage returns, so an exception from it reaches the
    // guard without any reload being triggered.
    emit imageRestored();
}
