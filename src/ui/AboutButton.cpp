/*
 * Makes the About button at a fixed place on the panel, with a question-mark icon from the panel's
 * style. A click runs under the error guard and shows AboutText in a message from the user
 * dialogs, owned by the button's window.
 */
#include "ui/AboutButton.h"

#include "ui/Controls.h"
#include "ui/ErrorGuard.h"
#include "ui/UserDialogs.h"
#include "ui/WindowOrder.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>

AboutButton::AboutButton(QWidget* panel, ErrorGuard& guard, UserDialogs& dialogs)
    : dialogs_(dialogs) {
    aboutButton_ =
        MakeButton(panel, QStringLiteral("BitBtn1"), tr("&About..."), QRect(744, 544, 71, 25));
    // The icon comes from the panel's current style, so it follows the platform theme; it is drawn
    // at 16 x 16.
    aboutButton_->setIcon(panel->style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    aboutButton_->setIconSize(QSize(16, 16));
    connect(aboutButton_, &QPushButton::clicked, this, guard.wrap([this] { BitBtn1Click(); }));
}

QString AboutButton::AboutText() {
    // Each sentence passes through tr on its own and the separators do not, so each translated
    // sentence stays on its own line.
    return tr("DunmoraEditor  ver.1.0") + QStringLiteral("\n\n") +
           tr("A level editor for the Dunmora cartridge image.") + QLatin1Char('\n') +
           tr("Made by the DunmoraEditor developers.") + QLatin1Char('\n') +
           tr("Tiles, items, enemies and banners are the project's own art.");
}

void AboutButton::BitBtn1Click() {
    dialogs_.showMessage(aboutButton_->window(), AboutText());
}

void AboutButton::reportWindowOrder(WindowOrder& order) const {
    constexpr int kBitBtn1Tab = 41;
    order.addTabStop(kBitBtn1Tab, aboutButton_);
}
