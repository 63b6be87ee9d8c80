#include "ui/FittedLabel.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

// Whatever texts came before, the label stands at the size a fresh measurement of its text gives.
TEST(FittedLabel, EachTextTakesItsOwnSizeAgainAndAgain) {
    QWidget panel;
    auto* label = new QLabel(QStringLiteral("Manual"), &panel);
    label->move(8, 267);
    auto* fitted = new FittedLabel(label);
    QLabel measure(&panel);
    for (const char* text : {"Item: None", "Item: Magic missile +1", "Item: None", "", "W",
                             "Item: Magic missile +1"}) {
        fitted->show(QString::fromUtf8(text));
        measure.setText(QString::fromUtf8(text));
        measure.adjustSize();
        EXPECT_EQ(label->text(), text);
        EXPECT_EQ(label->size(), measure.size()) << text;
        EXPECT_EQ(label->pos(), QPoint(8, 267)) << text;
    }
}
