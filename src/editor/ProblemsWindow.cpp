/*
 * Lists what validation finds in the open image, in a separate window. fill reads the image file,
 * builds a report against the picture folder, turns the report into a checklist and lists the
 * notes before the findings. It runs on every show, and refresh calls it only while the window is
 * visible. Activating a row emits screenChosen with the screen number stored in that row.
 */
#include "editor/ProblemsWindow.h"

#include "batch/Checklist.h"
#include "batch/ImageFile.h"
#include "editor/FindingText.h"
#include "rom/EditorError.h"
#include "rom/RomImage.h"
#include "ui/PanelContext.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kScreenRole = Qt::UserRole;

QTreeWidgetItem* FindingItem(const Finding& finding) {
    auto* item =
        new QTreeWidgetItem({FindingPlaceText(finding), PhraseText(finding.phrases.field),
                             PhraseText(finding.phrases.value), PhraseText(finding.phrases.text)});
    // The finding's screen number is kept on the row; choose treats 0 as no screen to load.
    item->setData(0, kScreenRole, finding.screen);
    // The last column stretches and may be clipped, so its full text is also given as a tooltip.
    item->setToolTip(3, item->text(3));
    return item;
}

} // namespace

ProblemsWindow::ProblemsWindow(const RomImage& image, const StartFolder& pictures, QWidget* parent)
    : QWidget(parent, Qt::Window), image_(image), pictures_(pictures), list_(new QTreeWidget),
      status_(new QLabel) {
    setObjectName(QStringLiteral("ProblemsWindow"));
    setWindowTitle(tr("Problems - double-click or Enter loads a finding's screen, F8 shows "
                      "this window"));
    list_->setObjectName(QStringLiteral("ProblemsList"));
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({tr("Where"), tr("Field"), tr("Value"), tr("Why it matters")});
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list_->header()->setStretchLastSection(true);
    status_->setObjectName(QStringLiteral("ProblemsStatus"));
    status_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(status_);
    resize(760, 360);
    connect(list_, &QTreeWidget::itemActivated, this, &ProblemsWindow::choose);
}

void ProblemsWindow::refresh() {
    if (isVisible()) {
        fill();
    }
}

void ProblemsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fill();
}

void ProblemsWindow::fill() {
    list_->clear();
    if (!image_.hasPath()) {
        status_->setText(tr("No image is open."));
        return;
    }
    Checklist checklist;
    try {
        // An EditorError from reading the file, building the report or making the checklist is
        // shown in the status line, and the list stays empty.
        checklist = ChecklistOf(BuildImageReport(
            ReadImageFile(image_.path()), std::filesystem::path(PathForFiles(pictures_.path()))));
    } catch (const EditorError& error) {
        status_->setText(QString::fromStdString(error.what()));
        return;
    }
    for (const Finding& note : checklist.notes) {
        list_->addTopLevelItem(FindingItem(note));
    }
    for (const Finding& finding : checklist.findings) {
        list_->addTopLevelItem(FindingItem(finding));
    }
    // The count covers findings only. For example, 2 notes and 3 findings give "3 finding(s). Not
    // everything was checked."
    const auto count = static_cast<int>(checklist.findings.size());
    QString summary = count == 0 ? tr("No findings.") : tr("%n finding(s).", nullptr, count);
    if (!checklist.notes.empty()) {
        summary += QLatin1Char(' ') + tr("Not everything was checked.");
    }
    status_->setText(summary);
}

void ProblemsWindow::choose(QTreeWidgetItem* item) {
    const std::int32_t screen = item->data(0, kScreenRole).toInt();
    // Rows whose screen is 0 do nothing when activated.
    if (screen != 0) {
        emit screenChosen(screen);
    }
}
