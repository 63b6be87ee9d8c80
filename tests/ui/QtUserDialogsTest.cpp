// Qt's own file dialogs as the program sets them up, with the test in the user's place: it picks
// a file and accepts, as the dialog's OK button does, without the dialog being shown.
#include "ui/QtUserDialogs.h"

#include "QStringPrinter.h"
#include "TempImage.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

class PickingDialogs : public QtUserDialogs {
public:
    explicit PickingDialogs(QString file) : file_(std::move(file)) {}

    QFileDialog::Options options;
    // Whether the dialog put a question of its own before it accepted.
    std::shared_ptr<bool> asked = std::make_shared<bool>(false);

protected:
    bool runFileDialog(QFileDialog& dialog) override {
        options = dialog.options();
        // A question would be modal: it is noted and answered No, so the test goes on.
        QTimer::singleShot(0, &dialog, [asked = asked] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                *asked = true;
                box->reject();
            }
        });
        dialog.selectFile(file_);
        // QFileDialog's accept() is the dialog's OK; QDialog makes it public.
        static_cast<QDialog&>(dialog).accept();
        return dialog.result() == QDialog::Accepted;
    }

private:
    QString file_;
};

} // namespace

TEST(QtUserDialogs, TheSaveDialogReplacesAnExistingFileWithoutAQuestion) {
    TempFolder folder;
    const auto existing = folder.file("screen.map");
    WriteFileBytes(existing, {'4', '8'});
    const QString path = QString::fromStdString(existing.string());
    QWidget parent;
    PickingDialogs dialogs(path);
    EXPECT_EQ(
        dialogs.chooseFileToSave(&parent, " Please, save map file...", "Map files (*.map)", "map"),
        path);
    EXPECT_FALSE(*dialogs.asked);
    EXPECT_TRUE(dialogs.options.testFlag(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(dialogs.options.testFlag(QFileDialog::DontUseNativeDialog));
}

TEST(QtUserDialogs, TheOpenDialogIsQtsOwnAndGivesThePickedFile) {
    TempFolder folder;
    const auto existing = folder.file("screen.tpie");
    WriteFileBytes(existing, {});
    const QString path = QString::fromStdString(existing.string());
    QWidget parent;
    PickingDialogs dialogs(path);
    EXPECT_EQ(dialogs.chooseFileToOpen(&parent, " Please, open map file...", "Any file (*)"), path);
    EXPECT_TRUE(dialogs.options.testFlag(QFileDialog::DontUseNativeDialog));
}
