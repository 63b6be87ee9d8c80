// The About button: the editor's title, version and credits.
#pragma once

#include <QObject>

class ErrorGuard;
class QPushButton;
class QWidget;
class UserDialogs;
class WindowOrder;

class AboutButton : public QObject {
    Q_OBJECT

public:
    AboutButton(QWidget* panel, ErrorGuard& guard, UserDialogs& dialogs);

    QPushButton* button() const { return aboutButton_; }
    // Static, so the text can be built without a button; tr runs at each call, so the text follows
    // whichever translation is installed then.
    static QString AboutText();
    void BitBtn1Click();

private:
    // Parented to the panel by MakeButton, so the panel deletes it; this object only points at it.
    QPushButton* aboutButton_;
    UserDialogs& dialogs_;

public:
    void reportWindowOrder(WindowOrder& order) const;
};
