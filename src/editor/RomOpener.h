// Open ROM: binds the image the user picks and shows its start screen.
#pragma once

#include <QList>
#include <QObject>
#include <string>

class QPushButton;
struct PanelContext;
class WindowOrder;

class RomOpener : public QObject {
    Q_OBJECT

public:
    explicit RomOpener(PanelContext& context);

    QPushButton* button() const { return openRomButton_; }
    // The buttons that wait, disabled, for an image; Open ROM enables them in this order.
    void setImageButtons(const QList<QPushButton*>& buttons) { imageButtons_ = buttons; }
    void Button2Click();
    // What Open ROM does once a file is chosen; the path is the file system's bytes.
    void OpenImage(const std::string& path);

signals:
    // The image is open and its buttons enabled: the window forgets the end screen learnt from
    // the previous image and loads the start screen of this one.
    void imageOpened();

private:
    PanelContext& context_;
    QPushButton* openRomButton_;
    QList<QPushButton*> imageButtons_;

public:
    void reportWindowOrder(WindowOrder& order) const;
};
