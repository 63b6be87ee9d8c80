/*
 * Sets a label's text and fits the label to it, measuring each distinct text once and reusing the
 * stored size afterwards.
 */
#include "ui/FittedLabel.h"

#include <QLabel>

FittedLabel::FittedLabel(QLabel* label) : QObject(label), label_(label) {}

void FittedLabel::show(const QString& text) {
    label_->setText(text);
    if (const auto known = sizes_.constFind(text); known != sizes_.cend()) {
        label_->resize(*known);
        return;
    }
    label_->adjustSize();
    // The size after adjustSize is kept under its text; the cache only grows, one entry per
    // distinct text shown.
    sizes_.insert(text, label_->size());
}
