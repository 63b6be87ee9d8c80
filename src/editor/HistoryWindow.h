// History (F9): a window of its own listing the writes kept in the open image's journal, read
// afresh whenever it is shown and after every save. Restore brings the image back to how it was
// before the chosen write, after asking, and the shown screen is loaded again.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidget;
class RomImage;
class UserDialogs;

class HistoryWindow : public QWidget {
    Q_OBJECT

public:
    HistoryWindow(const RomImage& image, UserDialogs& dialogs, QWidget* parent);

    QTreeWidget* list() const { return list_; }
    QPushButton* restoreButton() const { return restore_; }
    QLabel* statusLine() const { return status_; }
    // Reads the journal again while the window is shown; a hidden window reads it when shown.
    void refresh();

signals:
    void imageRestored();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill();
    void restoreChosen();

    const RomImage& image_;
    UserDialogs& dialogs_;
    QTreeWidget* list_;
    QPushButton* restore_;
    QLabel* status_;
};
