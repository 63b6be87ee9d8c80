// Shows the real editor window on the display it is given (Xvfb in
// tools/screenshot.sh) and saves what that display shows: once right after
// start-up, once after opening the image named on the command line; with two more paths, also
// the world overview (F2) and the problems window (F8) on that image, after two faults were
// planted in it so that the list shows what a finding looks like; with one more, the grid with
// a selection of 3 x 2 cells just painted by a picker click.
//   window_screenshot <image.nes> <start-up.png> <loaded.png> [overview.png problems.png
//                     [selection.png]]
// Run it in a start directory that holds the picture folders.
#include "editor/GridTools.h"
#include "editor/MainWindow.h"
#include "editor/ProblemsWindow.h"
#include "editor/WorldOverview.h"
#include "rom/RegionMap.h"
#include "rom/ScreenRecord.h"
#include "ui/PictureBox.h"
#include "ui/QtUserDialogs.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <fstream>
#include <iostream>

namespace {

// The real dialogs, except that the open dialog picks the image at once.
class PickingDialogs : public QtUserDialogs {
public:
    explicit PickingDialogs(QString image) : image_(std::move(image)) {}
    std::optional<QString> chooseFileToOpen(QWidget*, const QString&, const QString&,
                                            const QString&) override {
        return image_;
    }

private:
    QString image_;
};

// A tile code without a picture over the first cell of screen 9, and the same code as the item
// id of screen 42.
void PlantFaults(const char* image) {
    constexpr char kCodeWithoutPicture = '\xEE';
    std::fstream file(image, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(region::ScreenRecordOffset(9));
    file.put(kCodeWithoutPicture);
    file.seekp(region::ScreenRecordOffset(42) + ScreenRecord::kTileCount);
    file.put(kCodeWithoutPicture);
}

// As the user would: a click on cell 10, Shift+Right twice and Shift+Down on the focused grid,
// then a click on a picker.
void PaintSelection(MainWindow& window) {
    const auto find = [&window](const char* name) {
        return window.panel()->findChild<PictureBox*>(QLatin1String(name));
    };
    emit find("Image10")->clicked();
    QWidget* grid = window.gridTools().grid();
    grid->setFocus();
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ShiftModifier);
        QApplication::sendEvent(grid, &press);
    }
    emit find("Pic40")->clicked();
}

bool SaveScreen(const QString& path) {
    QApplication::processEvents();
    return QGuiApplication::primaryScreen()->grabWindow(0).save(path, "PNG");
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DunmoraEditor"));
    if (argc != 4 && argc != 6 && argc != 7) {
        std::cerr << "usage: window_screenshot <image.nes> <start-up.png> <loaded.png> "
                     "[overview.png problems.png [selection.png]]\n";
        return 2;
    }
    PickingDialogs dialogs(QString::fromLocal8Bit(argv[1]));
    MainWindow window(dialogs, MainWindow::kRussian);
    window.show();
    int status = 0;
    QTimer::singleShot(500, [&] {
        if (!SaveScreen(QString::fromLocal8Bit(argv[2]))) {
            status = 1;
        }
        window.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        QTimer::singleShot(300, [&] {
            if (!SaveScreen(QString::fromLocal8Bit(argv[3]))) {
                status = 1;
            }
            if (argc == 4) {
                QApplication::quit();
                return;
            }
            WorldOverview& overview = window.worldOverview();
            overview.open();
            QTimer::singleShot(300, [&] {
                // Each window's own pixels, whatever lies over it on the display.
                if (!overview.grab().save(QString::fromLocal8Bit(argv[4]), "PNG")) {
                    status = 1;
                }
                PlantFaults(argv[1]);
                window.problems().show();
                window.problems().refresh();
                QApplication::processEvents();
                if (!window.problems().grab().save(QString::fromLocal8Bit(argv[5]), "PNG")) {
                    status = 1;
                }
                if (argc == 7) {
                    window.problems().hide();
                    overview.hide();
                    PaintSelection(window);
                    QApplication::processEvents();
                    if (!window.grab(QRect(0, 0, 560, 320))
                             .save(QString::fromLocal8Bit(argv[6]), "PNG")) {
                        status = 1;
                    }
                }
                QApplication::quit();
            });
        });
    });
    QApplication::exec();
    return status;
}
