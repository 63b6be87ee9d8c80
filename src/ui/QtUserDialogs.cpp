/*
 * Shows Qt's own file dialogs and message boxes modally and turns the user's answer into the
 * interface's results. Both file choosers set up a dialog on the stack and run it through the
 * overridable runFileDialog. They read the first selected file only when the dialog was accepted.
 */
#include "ui/QtUserDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

std::optional<QString> ChosenFile(bool accepted, const QFileDialog& dialog) {
    // A rejected dialog, or an accepted one with no selection, counts as cancelled.
    if (!accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace

bool QtUserDialogs::runFileDialog(QFileDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> QtUserDialogs::chooseFileToOpen(QWidget* parent, const QString& title,
                                                       const QString& filter,
                                                       const QString& folder) {
    // An empty folder makes the dialog start in the current directory.
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only an existing file can be accepted.
    dialog.setFileMode(QFileDialog::ExistingFile);
    return ChosenFile(runFileDialog(dialog), dialog);
}

std::optional<QString> QtUserDialogs::chooseFileToSave(QWidget* parent, const QString& title,
                                                       const QString& filter,
                                                       const QString& defaultSuffix) {
    // The save dialog gets no folder, so it starts in the current directory.
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The exports replace a file of the chosen name without a question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    return ChosenFile(runFileDialog(dialog), dialog);
}

void QtUserDialogs::showMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("DunmoraEditor"), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

bool QtUserDialogs::askYesNo(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    // Any way of closing the box other than Yes, such as No or Escape, reads as No.
    return box.exec() == QMessageBox::Yes;
}
