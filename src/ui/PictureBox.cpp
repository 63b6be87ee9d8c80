/*
 * Paints the bitmap, then a two-pixel yellow band along each outlined edge, and turns a left press
 * followed by a left release inside the box into clicked(). Each setter stores its value and
 * schedules a repaint.
 */
#include "ui/PictureBox.h"

#include "ui/PictureFile.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent, bool scaled) : QWidget(parent), scaled_(scaled) {
    // With no focus, Tab passes over the box.
    setFocusPolicy(Qt::NoFocus);
}

void PictureBox::setScaled(bool scaled) {
    scaled_ = scaled;
    update();
}

void PictureBox::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PictureBox::loadPicture(const QString& relativePath) {
    setPicture(LoadBitmapPicture(relativePath));
}

void PictureBox::setOutlinedEdges(Qt::Edges edges) {
    if (outlined_ != edges) {
        outlined_ = edges;
        update();
    }
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_.isNull()) {
        if (scaled_) {
            // Stretched over the whole box, so the drawn proportions follow the box rather than
            // the bitmap.
            painter.drawImage(rect(), picture_);
        } else {
            painter.drawImage(0, 0, picture_);
        }
    }
    // The bands go over the picture; where two outlined edges meet, they overlap in the corner.
    constexpr int kOutline = 2;
    const QColor outline(255, 220, 0);
    if (outlined_.testFlag(Qt::LeftEdge)) {
        painter.fillRect(0, 0, kOutline, height(), outline);
    }
    if (outlined_.testFlag(Qt::RightEdge)) {
        painter.fillRect(width() - kOutline, 0, kOutline, height(), outline);
    }
    if (outlined_.testFlag(Qt::TopEdge)) {
        painter.fillRect(0, 0, width(), kOutline, outline);
    }
    if (outlined_.testFlag(Qt::BottomEdge)) {
        painter.fillRect(0, height() - kOutline, width(), kOutline, outline);
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    // Any other button clears the flag, so a right press between a left press and its release
    // cancels the click.
    leftPressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

// A click is a left press and its release over the box, as a button counts it.
void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = leftPressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    // Cleared on every release, so a later release without a fresh left press never clicks.
    leftPressed_ = false;
    event->accept();
    if (click) {
        emit clicked();
    }
}
