// A label that takes the size of its text from its left, top corner, as the design's labels do.
// Measuring a text lays it out, which costs more than all else a screen load does to a label;
// the loader names the item and the palette preset at every load from a few fixed texts, so
// each text is measured once and its size kept (the label's font and style never change).
#pragma once

#include <QHash>
#include <QObject>
#include <QSize>
#include <QString>

class QLabel;

class FittedLabel : public QObject {
    Q_OBJECT

public:
    // Belongs to the label.
    explicit FittedLabel(QLabel* label);

    void show(const QString& text);

private:
    QLabel* label_;
    QHash<QString, QSize> sizes_;
};
