#include "editor/WorldOverview.h"

#include "DemoImage.h"
#include "EditorWindowTest.h"
#include "TempImage.h"
#include "batch/FindUses.h"
#include "pictures/WorldPictures.h"
#include "rom/PicturePaths.h"
#include "rom/RegionMap.h"
#include "ui/PictureFile.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>

namespace {

constexpr int kTileSize = 32;
const QColor kStartFrame(40, 220, 40);
const QColor kEndFrame(235, 40, 40);

class WorldOverviewTest : public EditorWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(showActiveWindow());
        image_ = start_.writeDemoImage();
        openImage(image_);
        dialogs_.messages.clear();
    }

    WorldOverview& overview() const { return window_->worldOverview(); }
    QWidget* canvas() const { return overview().findChild<QScrollArea*>()->widget(); }

    // F2 where the focus is, as the user presses it.
    void pressF2() const {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : window_.get(), Qt::Key_F2);
    }
    void clickScreen(std::int32_t number) const {
        const QPointF middle(WorldScreenLeft(number) + kScreenWidth / 2,
                             WorldScreenTop(number) + kScreenHeight / 2);
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, (middle * overview().zoom()).toPoint());
    }
    // Runs what the window queued after the user's input.
    static void settle() { QCoreApplication::processEvents(); }

    QColor pixel(std::int32_t screen, int x, int y) const {
        return overview().picture().pixelColor(WorldScreenLeft(screen) + x,
                                               WorldScreenTop(screen) + y);
    }
    // Whether the cell (0..47) of the screen shows the tile's picture, pixel for pixel.
    bool cellShows(std::int32_t screen, int cell, std::uint8_t code) const {
        const QImage tile = LoadBitmapPicture(QString::fromStdString(TilePicturePath(code)))
                                .convertToFormat(QImage::Format_RGB32);
        const QImage shown = overview().picture().copy(
            WorldScreenLeft(screen) + kTileSize * (cell % 8),
            WorldScreenTop(screen) + kTileSize * (cell / 8), kTileSize, kTileSize);
        return shown == tile;
    }

    std::filesystem::path image_;
};

TEST_F(WorldOverviewTest, F2FromAnEmptiedNumberFieldOpensItWithoutAMessage) {
    control<QLineEdit>("Edit1")->setFocus();
    setText("Edit1", "");
    pressF2();
    EXPECT_TRUE(overview().isVisible());
    EXPECT_TRUE(dialogs_.messages.isEmpty());
    EXPECT_TRUE(overview().windowTitle().contains("F2"));
    EXPECT_EQ(overview().shownScreen(), demo::kStartScreen);
    EXPECT_EQ(overview().lastPainted().size(), std::size_t{region::kScreenCount});
}

// Screen 100 holds the end-screen routine over its tiles, so its load stops with a message.
TEST_F(WorldOverviewTest, AClickLoadsThatScreenAsTypingItsNumberAndReloadDo) {
    pressF2();
    const auto fromScreen1 = [this] {
        setText("Edit1", "1");
        click("Button1");
        dialogs_.messages.clear();
    };
    for (const std::int32_t number : {37, 100}) {
        fromScreen1();
        setText("Edit1", QString::number(number));
        click("Button1");
        const QStringList typedMessages = dialogs_.messages;
        const ScreenRecord typedRecord = window_->document().recordToSave();

        fromScreen1();
        clickScreen(number);
        EXPECT_EQ(dialogs_.messages, typedMessages) << number;
        EXPECT_EQ(text("Edit1"), QString::number(number));
        EXPECT_EQ(window_->document().recordToSave(), typedRecord) << number;
        EXPECT_EQ(overview().shownScreen(), number);
        dialogs_.messages.clear();
    }
    // Zoomed to full size, a click still finds its screen.
    QTest::keyClick(&overview(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(overview().zoom(), 1.0);
    QTest::keyClick(&overview(), Qt::Key_Minus);
    EXPECT_EQ(overview().zoom(), 0.75);
    QTest::keyClick(&overview(), Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(overview().zoom(), 1.0);
    const QPointF at(10, 10);
    QWheelEvent wheel(at, canvas()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas(), &wheel);
    EXPECT_EQ(overview().zoom(), 1.5);
    clickScreen(128);
    EXPECT_EQ(text("Edit1"), "128");
}

TEST_F(WorldOverviewTest, TheShownScreensUnsavedEditShowsUntilALoadDropsIt) {
    pressF2();
    constexpr int kCell = 27;
    const std::uint8_t saved = window_->document().tile(kCell);
    ASSERT_TRUE(cellShows(demo::kStartScreen, kCell, saved));
    const auto imageBytes = ReadFileBytes(image_);

    click(QStringLiteral("Image%1").arg(kCell + 1));
    click("Pic61");
    // An emptied position cannot be saved; the screen is still drawn, that marker where the
    // image has it.
    setText("Edit3", "");
    settle();
    EXPECT_EQ(window_->document().tile(kCell), 0x3C);
    EXPECT_TRUE(cellShows(demo::kStartScreen, kCell, 0x3C));
    EXPECT_EQ(ReadFileBytes(image_), imageBytes);

    // Undo and redo are keys a shortcut takes, in the overview as in the window; the overview
    // follows them either way.
    const auto pressKey = [](QWidget* where, Qt::Key key) {
        QTest::keyClick(where, key, Qt::ControlModifier);
        settle();
    };
    overview().activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &overview(); }));
    pressKey(&overview(), Qt::Key_Z); // the emptied position
    EXPECT_EQ(text("Edit3"), "7");
    ASSERT_TRUE(activate());
    pressKey(QApplication::focusWidget(), Qt::Key_Z); // the painted cell
    EXPECT_EQ(window_->document().tile(kCell), saved);
    EXPECT_TRUE(cellShows(demo::kStartScreen, kCell, saved));
    pressKey(QApplication::focusWidget(), Qt::Key_Y);
    EXPECT_TRUE(cellShows(demo::kStartScreen, kCell, 0x3C));

    click("Button4");
    EXPECT_EQ(overview().lastPainted(), std::vector<std::int32_t>{demo::kStartScreen});
    EXPECT_TRUE(cellShows(demo::kStartScreen, kCell, saved));
    EXPECT_EQ(overview().shownScreen(), demo::kStartScreen + 1);
}

TEST_F(WorldOverviewTest, SavesRedrawOnlyTheScreensTheyChanged) {
    pressF2();
    const auto frameOf = [this](std::int32_t screen) {
        return pixel(screen, 1, kScreenHeight / 2);
    };
    EXPECT_EQ(frameOf(demo::kStartScreen), kStartFrame);
    EXPECT_EQ(frameOf(demo::kEndScreen), kEndFrame);

    setText("Startscreen", "9");
    click("Button37");
    EXPECT_EQ(overview().lastPainted(), (std::vector<std::int32_t>{demo::kStartScreen, 9}));
    EXPECT_EQ(frameOf(9), kStartFrame);
    EXPECT_NE(frameOf(demo::kStartScreen), kStartFrame);

    // Save end screen writes the routine over screen 50 and clears the record of screen 100.
    setText("Endscreen", "50");
    dialogs_.answers.push_back(true);
    click("Button40");
    EXPECT_EQ(overview().lastPainted(), (std::vector<std::int32_t>{50, demo::kEndScreen}));
    EXPECT_EQ(frameOf(50), kEndFrame);

    // Save screen reads the image again, so a record another program changed shows too.
    auto bytes = ReadFileBytes(image_);
    bytes[static_cast<std::size_t>(region::ScreenRecordOffset(30))] ^= 1;
    WriteFileBytes(image_, bytes);
    click("Button5");
    EXPECT_EQ(overview().lastPainted(), std::vector<std::int32_t>{30});
    EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join('\n').toStdString();
}

// U marks the screens that use the brush tile: as saved, but the shown screen as it stands.
TEST_F(WorldOverviewTest, UMarksTheScreensThatUseTheBrushTile) {
    pressF2();
    const std::uint8_t brush = window_->document().tile(0);
    std::vector<std::int32_t> screens;
    for (const Use& use : FindUses(ReadFileBytes(image_), UseKind::Tile, brush)) {
        if (screens.empty() || screens.back() != use.screen) {
            screens.push_back(use.screen);
        }
    }
    ASSERT_GT(screens.size(), 1U);
    QTest::mouseClick(control("Image1"), Qt::RightButton);
    QTest::keyClick(&overview(), Qt::Key_U);
    EXPECT_EQ(overview().usesMarked(), screens.size());

    // The shown screen stops using it once every cell that held it is pasted over, which
    // leaves the brush.
    QGuiApplication::clipboard()->setText(brush == 0 ? QStringLiteral("01") : QStringLiteral("00"));
    for (int cell = 0; cell < 48; ++cell) {
        if (window_->document().tile(cell) == brush) {
            click(QStringLiteral("Image%1").arg(cell + 1));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        }
    }
    EXPECT_EQ(overview().usesMarked(), screens.size() - 1);
    QTest::keyClick(&overview(), Qt::Key_U);
    EXPECT_EQ(overview().usesMarked(), 0U);
}

} // namespace
