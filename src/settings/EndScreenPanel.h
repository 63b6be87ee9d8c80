// The screen whose entry ends the game is stored by patching the game itself:
// a routine over that screen's record and four calls to it. This panel shows
// the end screen read back from the last call and writes a new patch on its
// own Save, clearing the record that held the previous one. The record that
// holds the routine is remembered in the document.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

struct PanelContext;
class NumberStepper;
class QChar;
class QLineEdit;
class QPushButton;
class WindowOrder;

class EndScreenPanel : public QObject {
    Q_OBJECT

public:
    // Save reloads the screen when the end screen's text is the screen number's.
    explicit EndScreenPanel(PanelContext& context);

    // A screen load shows the screen the last call enters, unchanged even
    // when it names no screen; without the marker no end screen is set (0).
    void ShowEndScreen(std::optional<std::int32_t> screen);
    // At the end of a screen load that found the marker: the first such load
    // after opening an image remembers the record that holds the patch.
    void LearnEndScreenRecord();
    // A newly opened image has its end screen learnt afresh.
    void ForgetEndScreenRecord();
    std::int32_t endScreenRecordOffset() const;
    QList<QPushButton*> imageButtons() const;

signals:
    void reloadRequested();

private:
    void Button38Click();
    void Button39Click();
    bool EndscreenKeyPress(QChar typed);
    void EndscreenKeyDown();
    void EndscreenMouseMove();
    void Button40Click();

    void writeEndScreen(std::int32_t screen);
    QString confirmationText() const;

    PanelContext& context_;
    NumberStepper* endScreen_ = nullptr;
    QPushButton* saveEndScreenButton_ = nullptr;

public:
    void reportWindowOrder(WindowOrder& order) const;
};
