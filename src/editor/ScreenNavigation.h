// The screen number field and the "<" and ">" buttons that step between the
// 128 screens; every step loads the screen at once.
#pragma once

#include <QList>
#include <QObject>
#include <cstdint>
#include <string>

class NumberStepper;
class QLineEdit;
class QPushButton;
struct PanelContext;
class WindowOrder;

class ScreenNavigation : public QObject {
    Q_OBJECT

public:
    explicit ScreenNavigation(PanelContext& context);

    QLineEdit* field() const;
    // The first load shows the start screen's text as it stands.
    void setScreenText(const std::string& text);
    // Keeps the number within 1..128 in the document and the field, and returns it.
    std::int32_t BoundScreenNumber();
    QList<QPushButton*> imageButtons() const;

signals:
    // Every step loads the screen at once, also when the number stood at its bound.
    void screenStepped();

private:
    bool Edit1KeyPress(QChar typed) const;
    void Edit1KeyDown();
    void Edit1MouseMove();
    void Button3Click();
    void Button4Click();

    NumberStepper* screenNumber_;

public:
    void reportWindowOrder(WindowOrder& order) const;
};
