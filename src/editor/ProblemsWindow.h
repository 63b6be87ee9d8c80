// Problems (F8): a window of its own listing what validate finds in the open image, read afresh
// from the image and the picture folders whenever it is shown and after every save. Double-click
// or Enter on a finding loads its screen.
#pragma once

#include <QWidget>
#include <cstdint>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class RomImage;
class StartFolder;

class ProblemsWindow : public QWidget {
    Q_OBJECT

public:
    ProblemsWindow(const RomImage& image, const StartFolder& pictures, QWidget* parent);

    QTreeWidget* list() const { return list_; }
    QLabel* statusLine() const { return status_; }
    // Reads the image again while the window is shown; a hidden window reads it when shown.
    void refresh();

signals:
    void screenChosen(std::int32_t screen);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill();
    void choose(QTreeWidgetItem* item);

    const RomImage& image_;
    const StartFolder& pictures_;
    QTreeWidget* list_;
    QLabel* status_;
};
