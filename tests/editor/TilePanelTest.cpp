/*
 * Tests the tile panel built on a bare QWidget. It has 48 cells showing the screen's tile codes
 * and 176 pickers, where picker k shows the tile of code k-1. A red frame marks the selected cell
 * and a green one the last pick. TilePanelBuilt wires the panel to a ScreenEditor, scripted
 * dialogs, an ErrorGuard and a PanelContext. TilePanelTest then runs HideFrames, ShowDefaultCells
 * and FillTilePicker in that order. Tile pictures are read from files under the start directory,
 * so removing one shows how a failed load is reported through the guard and which pictures and
 * codes stay as they were.
 */
#include "editor/TilePanel.h"

#include "ScriptedDialogs.h"
#include "StartDirectory.h"
#include "document/ScreenEditor.h"
#include "rom/PicturePaths.h"
#include "rom/RomImage.h"
#include "ui/ErrorGuard.h"
#include "ui/ImageWrites.h"
#include "ui/PanelContext.h"
#include "ui/PictureBox.h"
#include "ui/PictureFile.h"
#include "ui/StringTable.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Reads the file the panel loads for a code, giving the reference picture the tests compare with.
QImage tilePicture(std::int32_t code) {
    return LoadBitmapPicture(QString::fromStdString(TilePicturePath(code)));
}

// The frame colours the pixel checks expect, read back from the frames' pictures and from the
// grabbed panel.
const QColor kRed(224, 32, 64);
const QColor kGreen(224, 0, 128);

// The panel as window creation leaves it before its pictures are loaded.
class TilePanelBuilt : public ::testing::Test {
protected:
    // 825x580 holds every widget: the last picker ends at 815,370 and the clear button at y 569.
    TilePanelBuilt() { panel.resize(825, 580); }

    PictureBox* frame(const char* name) const {
        return panel.findChild<PictureBox*>(QString::fromLatin1(name));
    }
    QPoint frameAt(const char* name) const { return frame(name)->pos(); }
    // Grabs the rendered panel, so widgets lying over one another show as they stack.
    QColor shownAt(int x, int y) { return panel.grab().toImage().pixelColor(x, y); }
    // Cells are numbered from 1 but the table's columns from 0, so cell n reads column n-1 of its
    // single row.
    QString tileText(int cell) const { return tiles.table()->cellText(cell - 1, 0); }
    void click(PictureBox* box) { QTest::mouseClick(box, Qt::LeftButton); }
    void clickClearScreen() { panel.findChild<QPushButton*>("Button10")->click(); }
    void removeTilePicture(std::int32_t code) {
        // After this, the next load of that code fails. The assertion stops the test if the file
        // was not there.
        ASSERT_TRUE(std::filesystem::remove(start.file(TilePicturePath(code))));
    }

    StartDirectory start;
    // Before the widgets, whose fields observe it until they go.
    ScreenEditor editor;
    // A reference, so it follows every change the editor makes to its document.
    const ScreenDocument& document{editor.document()};
    QWidget panel;
    ScriptedDialogs dialogs;
    // The guard reports failures through the scripted dialogs, so a failed load appears in
    // dialogs.messages and guard.run returns false.
    ErrorGuard guard{&panel, dialogs};
    RomImage image;
    StartFolder startFolder;
    ImageWrites writes;
    // Members are built in declaration order, so the context gets an already built panel, guard,
    // image and editor. tiles, built last, is destroyed first.
    PanelContext context{&panel, guard, dialogs, image, startFolder, editor, writes};
    TilePanel tiles{context};
};

class TilePanelTest : public TilePanelBuilt {
protected:
    // TilePanelBuilt leaves these steps out, so its tests can remove a file before the pickers are
    // filled.
    TilePanelTest() {
        tiles.HideFrames();
        tiles.ShowDefaultCells();
        tiles.FillTilePicker();
    }
};

TEST_F(TilePanelTest, StartsWithTileZeroInEveryCellAllTilesPickableFramesOutOfSight) {
    const QImage zero = tilePicture(0);
    for (int n = 1; n <= 48; ++n) {
        EXPECT_EQ(tiles.cell(n)->picture(), zero) << n;
        // Cells show tile zero's picture but keep empty text until a code is recorded.
        EXPECT_EQ(tileText(n), QString()) << n;
    }
    for (int k = 1; k <= 176; ++k) {
        EXPECT_EQ(tiles.picker(k)->picture(), tilePicture(k - 1)) << k;
    }
    // Frames start at -100,-100, outside the panel, rather than being hidden.
    EXPECT_EQ(frameAt("Red"), QPoint(-100, -100));
    EXPECT_EQ(frameAt("Green"), QPoint(-100, -100));
    EXPECT_EQ(tiles.selectedCell(), 0);

    const auto* grid = panel.findChild<QTableWidget*>("StringGrid1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->columnCount(), 48);
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_TRUE(grid->isHidden());
    EXPECT_EQ(grid->focusPolicy(), Qt::NoFocus);
}

// Runs on the unloaded panel: frame places, colours and the button are set at construction, before
// any loading step.
TEST_F(TilePanelBuilt, FramesAndClearButtonStandAtTheirDesignPlaces) {
    EXPECT_EQ(frame("Red")->geometry(), QRect(272, 192, 34, 34));
    EXPECT_EQ(frame("Green")->geometry(), QRect(272, 232, 34, 34));
    EXPECT_EQ(frame("Red")->picture().pixelColor(33, 33), kRed);
    EXPECT_EQ(frame("Green")->picture().pixelColor(0, 0), kGreen);
    const auto* clear = panel.findChild<QPushButton*>("Button10");
    EXPECT_EQ(clear->geometry(), QRect(287, 544, 66, 25));
    EXPECT_EQ(clear->text(), "Clear screen");
    EXPECT_TRUE(clear->isEnabled());
}

TEST_F(TilePanelTest, GridsFollowTheirNumberingRule) {
    EXPECT_EQ(tiles.cell(1)->geometry(), QRect(8, 8, 32, 32));
    // Cells step 33 px, eight to a row, from 8,8. Cell 9 opens row 1 at y 41, and cell 48 is row
    // 5, column 7, at 8+7*33 = 239 and 8+5*33 = 173.
    EXPECT_EQ(tiles.cell(9)->geometry(), QRect(8, 41, 32, 32));
    EXPECT_EQ(tiles.cell(48)->geometry(), QRect(239, 173, 32, 32));
    EXPECT_EQ(tiles.picker(1)->geometry(), QRect(288, 8, 32, 32));
    // Pickers also step 33 px but sixteen to a row from x 288. Picker 61 is row 3, column 12, at
    // 288+12*33 = 684 and 8+3*33 = 107.
    EXPECT_EQ(tiles.picker(61)->geometry(), QRect(684, 107, 32, 32));
    EXPECT_EQ(tiles.picker(176)->geometry(), QRect(783, 338, 32, 32));
    EXPECT_FALSE(tiles.cell(1)->isScaled());
    EXPECT_FALSE(tiles.picker(176)->isScaled());
}

TEST_F(TilePanelTest, PickWithoutSelectedCellMovesOnlyTheGreenFrame) {
    const QImage zero = tilePicture(0);
    click(tiles.picker(61));
    // The 34 px frame sits one pixel up and left of the 32 px picker, so its rim surrounds the
    // box: 683,106 for picker 61 at 684,107.
    EXPECT_EQ(frameAt("Green"), QPoint(683, 106));
    EXPECT_EQ(frameAt("Red"), QPoint(-100, -100));
    for (int n = 1; n <= 48; ++n) {
        EXPECT_EQ(tiles.cell(n)->picture(), zero) << n;
        EXPECT_EQ(tileText(n), QString()) << n;
    }
}

TEST_F(TilePanelTest, CellThenPickerPaintsTheCellAndFramesShowAsRims) {
    click(tiles.cell(9));
    EXPECT_EQ(tiles.selectedCell(), 9);
    EXPECT_EQ(frameAt("Red"), QPoint(7, 40));
    EXPECT_EQ(tiles.cell(9)->picture(), tilePicture(0));

    click(tiles.picker(61));
    // Picker 61 gives code 60, which the cell's text shows as upper-case hex without a prefix.
    EXPECT_EQ(tiles.cell(9)->picture(), tilePicture(0x3C));
    EXPECT_EQ(tileText(9), "3C");
    EXPECT_EQ(frameAt("Green"), QPoint(683, 106));
    EXPECT_EQ(tiles.selectedCell(), 9);

    // Only the one-pixel rim of each frame shows: the boxes lie over the rest.
    EXPECT_EQ(shownAt(7, 40), kRed);
    // 40,73 is the red frame's far corner, one pixel past cell 9's last pixel at 39,72.
    EXPECT_EQ(shownAt(40, 73), kRed);
    EXPECT_EQ(shownAt(8, 41), tilePicture(0x3C).pixelColor(0, 0));
    EXPECT_EQ(shownAt(683, 106), kGreen);
    EXPECT_EQ(shownAt(716, 139), kGreen);
    EXPECT_EQ(shownAt(684, 107), tilePicture(0x3C).pixelColor(0, 0));
}

TEST_F(TilePanelTest, RepeatedPicksRepaintTheSelectedCellWithThePickersOwnCode) {
    click(tiles.cell(48));
    // Each picker k records k-1 in hex with no leading zero: 16 gives F and 17 gives 10.
    const std::pair<int, const char*> picks[] = {{1, "0"}, {16, "F"}, {17, "10"}, {176, "AF"}};
    for (const auto& [k, text] : picks) {
        click(tiles.picker(k));
        EXPECT_EQ(tileText(48), text) << k;
        EXPECT_EQ(tiles.cell(48)->picture(), tilePicture(k - 1)) << k;
    }
    // Picks change only the selected cell; its neighbour keeps its empty text.
    EXPECT_EQ(tileText(47), QString());

    click(tiles.cell(48));
    EXPECT_EQ(tileText(48), "AF");
    // Clicking the selected cell again keeps its code, and the red frame sits one pixel off cell
    // 48 at 238,172.
    EXPECT_EQ(frameAt("Red"), QPoint(238, 172));
}

// The file for 0x3C is removed after the pickers were filled. The pick raises no message and gives
// the cell exactly the picker's loaded picture.
TEST_F(TilePanelTest, PickCopiesThePickersPictureWithoutReadingTheFile) {
    click(tiles.cell(3));
    removeTilePicture(0x3C);
    click(tiles.picker(61));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(tiles.cell(3)->picture(), tiles.picker(61)->picture());
    EXPECT_FALSE(tiles.cell(3)->picture().isNull());
}

TEST_F(TilePanelTest, ShowTileCodeLoadsThePictureThenRecordsTheCode) {
    tiles.ShowTileCode(5, 0xAF);
    EXPECT_EQ(tiles.cell(5)->picture(), tilePicture(0xAF));
    EXPECT_EQ(tileText(5), "AF");

    // 0xB0 has no picture file, so the load fails inside guard.run. The cell keeps 0xAF's picture
    // and text, so a failed load records no code.
    EXPECT_FALSE(guard.run([&] { tiles.ShowTileCode(5, 0xB0); }));
    EXPECT_EQ(dialogs.messages, QStringList{"Cannot open file graph/B0.bmp."});
    EXPECT_EQ(tiles.cell(5)->picture(), tilePicture(0xAF));
    EXPECT_EQ(tileText(5), "AF");
}

// Runs on the unloaded panel, so the file is already missing when FillTilePicker reaches picker
// 61. Picker 60 is loaded, and 61 through 176 keep null pictures.
TEST_F(TilePanelBuilt, MissingPickerPictureStopsTheFillButThePickerStillGivesItsCode) {
    removeTilePicture(0x3C);
    EXPECT_FALSE(guard.run([&] {
        tiles.HideFrames();
        tiles.ShowDefaultCells();
        tiles.FillTilePicker();
    }));
    EXPECT_EQ(dialogs.messages, QStringList{"Cannot open file graph/3C.bmp."});
    EXPECT_EQ(tiles.picker(60)->picture(), tilePicture(0x3B));
    EXPECT_TRUE(tiles.picker(61)->picture().isNull());
    EXPECT_TRUE(tiles.picker(176)->picture().isNull());

    // Picker 61 has no picture yet still sets the cell's code to 3C. The cell takes the null
    // picture, and no further message is raised.
    click(tiles.cell(9));
    click(tiles.picker(61));
    EXPECT_TRUE(tiles.cell(9)->picture().isNull());
    EXPECT_EQ(tileText(9), "3C");
    EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(TilePanelTest, ClearScreenRecordsZeroEverywhereAndKeepsSelectionAndFrames) {
    click(tiles.cell(9));
    click(tiles.picker(61));
    tiles.ShowTileCode(48, 0xAF);
    clickClearScreen();
    const QImage zero = tilePicture(0);
    for (int n = 1; n <= 48; ++n) {
        EXPECT_EQ(tiles.cell(n)->picture(), zero) << n;
        // Clear screen records code 0 in every cell, so the text becomes '0' rather than the empty
        // text of the default cells.
        EXPECT_EQ(tileText(n), "0") << n;
    }
    EXPECT_EQ(tiles.selectedCell(), 9);
    EXPECT_EQ(frameAt("Red"), QPoint(7, 40));
    EXPECT_EQ(frameAt("Green"), QPoint(683, 106));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // The selection survives the clear, so picker 17 sets cell 9 to 10.
    click(tiles.picker(17));
    EXPECT_EQ(tileText(9), "10");
}

TEST_F(TilePanelTest, ClearScreenWithoutTileZeroPictureChangesNoCell) {
    tiles.ShowTileCode(1, 0x3C);
    removeTilePicture(0);
    // With tile zero's file gone the clear reports once and no cell changes: cell 1 keeps 3C, and
    // the others keep empty text.
    clickClearScreen();
    EXPECT_EQ(dialogs.messages, QStringList{"Cannot open file graph/0.bmp."});
    EXPECT_EQ(tiles.cell(1)->picture(), tilePicture(0x3C));
    EXPECT_EQ(tileText(1), "3C");
    for (int n = 2; n <= 48; ++n) {
        EXPECT_EQ(tileText(n), QString()) << n;
    }
}

} // namespace
