/*
 * Shows the help picture in the banner box, then a 20-second timer owned by this object loads one
 * banner picture on each tick. counter_ lives here and chooses the picture path, and the timer
 * slot runs under the error guard.
 */
#include "ui/InfoBanner.h"

#include "rom/PicturePaths.h"
#include "ui/Controls.h"
#include "ui/ErrorGuard.h"
#include "ui/PictureBox.h"
#include "ui/WindowOrder.h"

#include <QImage>
#include <QTimer>

InfoBanner::InfoBanner(QWidget* panel, ErrorGuard& guard) {
    bannerPicture_ =
        MakePictureBox(panel, QStringLiteral("Image49"), QRect(288, 384, 329, 148), false);
    bannerPicture_->setPicture(QImage(QStringLiteral(":/pictures/help.bmp")));
    bannerTimer_ = new QTimer(this);
    bannerTimer_->setObjectName(QStringLiteral("Timer1"));
    bannerTimer_->setInterval(kIntervalMs);
    connect(bannerTimer_, &QTimer::timeout, this, guard.wrap([this] { Timer1Timer(); }));
    bannerTimer_->start();
}

void InfoBanner::Timer1Timer() {
    // counter_ starts at 0, so the first tick gives 1, the next 2, then 2 + 1 == 3 wraps to 1. The
    // ticks therefore alternate pictures 1 and 2, and 0 is never loaded.
    counter_ = counter_ + 1 == 3 ? 1 : counter_ + 1;
    bannerPicture_->loadPicture(QString::fromStdString(BannerPicturePath(counter_)));
}

void InfoBanner::reportWindowOrder(WindowOrder& order) const {
    order.addPicture(WindowOrder::Layer::Banner, 0, bannerPicture_);
}
