// The screen on which the game begins is one byte of the image. This panel
// shows it as a screen number that the user steps or types, and writes it back
// only on its own Save, apart from the screen record.
#pragma once

#include <QList>
#include <QObject>
#include <cstdint>
#include <optional>

struct PanelContext;
class NumberStepper;
class QChar;
class QLineEdit;
class QPushButton;
class WindowOrder;

class StartScreenPanel : public QObject {
    Q_OBJECT

public:
    explicit StartScreenPanel(PanelContext& context);

    // A screen load shows the stored start screen here. A byte that names no screen leaves the
    // field's text as it was, except on the first load of a newly opened image, which empties it.
    void ShowStartScreen(std::optional<std::int32_t> screen, bool newImage);
    QLineEdit* field() const;
    QList<QPushButton*> imageButtons() const;

private:
    void Button35Click();
    void Button36Click();
    bool StartscreenKeyPress(QChar typed);
    void StartscreenKeyDown();
    void StartscreenMouseMove();
    void Button37Click();

    void clampField();

    PanelContext& context_;
    NumberStepper* startScreen_ = nullptr;
    QPushButton* saveStartScreenButton_ = nullptr;

public:
    void reportWindowOrder(WindowOrder& order) const;
};
