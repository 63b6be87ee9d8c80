// The grid's level-editing tools through the real window: every gesture one undo step, the
// clipboard read and written as another program would, a whole screen copied and saved.
#include "editor/GridTools.h"

#include "EditorWindowTest.h"
#include "TempImage.h"
#include "document/ScreenEditor.h"
#include "rom/PicturePaths.h"
#include "rom/RegionMap.h"
#include "rom/ScreenRecord.h"
#include "rules/TileArea.h"
#include "ui/PictureBox.h"
#include "ui/StringTable.h"

#include <QClipboard>
#include <QLabel>
#include <QMouseEvent>
#include <filesystem>

namespace {

// The demo image's screen on which every test starts.
constexpr int kScreen = 20;

class GridToolsTest : public EditorWindowTest {
protected:
    // Each test starts from a fresh demo image, opened in an active window with screen 20 loaded,
    // and stops at once if the load raised any dialog message.
    void SetUp() override {
        image_ = start_.writeDemoImage();
        ASSERT_TRUE(showActiveWindow());
        openImage(image_);
        load(kScreen);
        ASSERT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join(u'\n').toStdString();
    }

    // Loads a screen the way a user does: its number typed into Edit1, then a click on Button1.
    void load(int screen) {
        setText(QStringLiteral("Edit1"), QString::number(screen));
        click(QStringLiteral("Button1"));
    }
    std::uint8_t code(int index) const { return window_->document().tile(index); }
    // Keys go to the grid widget itself, so they reach its shortcuts whatever else holds focus.
    void key(int key, Qt::KeyboardModifiers modifiers = {}) const {
        QTest::keyClick(window_->gridTools().grid(), static_cast<Qt::Key>(key), modifiers);
    }
    // Ctrl+Z goes to whichever widget holds focus, as a user's key press would.
    void undo() const {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    }
    QString status() const { return window_->gridTools().statusLine()->text(); }
    // Every tile code in cell order, for comparing the whole screen before and after a step.
    std::vector<std::uint8_t> codes() const {
        std::vector<std::uint8_t> all;
        for (int at = 0; at < ScreenRecord::kTileCount; ++at) {
            all.push_back(code(at));
        }
        return all;
    }

    std::filesystem::path image_;
};

TEST_F(GridToolsTest, ADraggedRectangleIsPaintedByOnePickerClickAndUndoneInOneStep) {
    // Names count from 1: ImageN is cell N-1 and PicN gives code N-1, so Pic10 paints 9. The cells
    // run eight to a row, so cell 19 is column 3 of row 2.
    const auto loaded = codes();
    QTest::mousePress(cell(1), Qt::LeftButton);
    // A move with the left button held and no button changing, which is how a drag reports itself.
    QMouseEvent move(QEvent::MouseMove, over(1, 19), cell(1)->mapToGlobal(over(1, 19)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(cell(1), &move);
    EXPECT_EQ(cell(19)->outlinedEdges(), Qt::RightEdge | Qt::BottomEdge)
        << "drawn while the button is held";
    // With the press on cell 1 and the release at over(1, 19), the rectangle covers cells 1 to 3,
    // 9 to 11 and 17 to 19.
    QTest::mouseRelease(cell(1), Qt::LeftButton, {}, over(1, 19)); // columns 1..3, rows 0..2
    ASSERT_TRUE(window_->gridTools().grid()->hasFocus());
    // Only border cells get outline edges: the top-left corner gets two, and cell 10 in the middle
    // gets none.
    EXPECT_EQ(cell(1)->outlinedEdges(), Qt::LeftEdge | Qt::TopEdge);
    EXPECT_EQ(cell(10)->outlinedEdges(), Qt::Edges());
    EXPECT_EQ(cell(19)->outlinedEdges(), Qt::RightEdge | Qt::BottomEdge);

    // One picker click paints every selected cell with code 9 and shows the picker's picture in
    // each.
    click(QStringLiteral("Pic10"));
    for (int at = 0; at < ScreenRecord::kTileCount; ++at) {
        const bool inside = CellRect{1, 0, 3, 2}.contains(at);
        EXPECT_EQ(code(at), inside ? 9 : loaded[static_cast<std::size_t>(at)]) << at;
        if (inside) {
            EXPECT_EQ(cell(at)->picture(), control<PictureBox>("Pic10")->picture()) << at;
        }
    }
    // A single undo restores the whole rectangle.
    undo();
    EXPECT_EQ(codes(), loaded);

    // A plain click is a click of the Parts again: one cell, no outline.
    click(QStringLiteral("Image5"));
    EXPECT_EQ(cell(1)->outlinedEdges(), Qt::Edges());
    // The click on Image5 left only cell 4 selected, so Pic3 sets code 2 there and cell 5 keeps
    // its value.
    click(QStringLiteral("Pic3"));
    EXPECT_EQ(code(4), 2);
    EXPECT_EQ(code(5), loaded[5]);
}

TEST_F(GridToolsTest, TheGridKeysMoveAndExtendTheSelection) {
    click(QStringLiteral("Image10")); // column 1, row 1
    // Right moves the single selection to cell 10; Shift+Down and Shift+Right then stretch it to
    // cells 10, 11, 18 and 19.
    key(Qt::Key_Right);
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    click(QStringLiteral("Pic2"));
    for (const int at : {10, 11, 18, 19}) {
        EXPECT_EQ(code(at), 1) << at;
    }
    key(Qt::Key_Escape);
    // After Escape drops the selection, Ctrl+A selects every cell, so Pic4 paints them all with 3.
    key(Qt::Key_A, Qt::ControlModifier);
    click(QStringLiteral("Pic4"));
    EXPECT_EQ(codes(), std::vector<std::uint8_t>(ScreenRecord::kTileCount, 3));
    key(Qt::Key_Escape);
    // Escape after Ctrl+A still leaves cell 0 selected, so Pic5 changes that cell alone.
    click(QStringLiteral("Pic5"));
    EXPECT_EQ(code(0), 4) << "Ctrl+A leaves the selected cell at the top left";
    EXPECT_EQ(code(1), 3);
}

TEST_F(GridToolsTest, TheBrushPaintsAClickADragAndAFilledArea) {
    click(QStringLiteral("Pic7")); // no cell selected: only the brush
    // Ctrl+click paints the cell with the brush, code 6.
    QTest::mouseClick(cell(0), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(code(0), 6);

    const auto beforeDrag = codes();
    // The drag runs from cell 8 to cell 11 with moves reported over 9, 10 and 11; all four are
    // painted, and one undo takes them all back.
    drag(8, 11, Qt::ControlModifier, {9, 10, 11});
    for (const int at : {8, 9, 10, 11}) {
        EXPECT_EQ(code(at), 6) << at;
    }
    undo();
    EXPECT_EQ(codes(), beforeDrag) << "the drag was one step";
    // A fast pointer reports only some cells; the ones between are painted too.
    drag(16, 19, Qt::ControlModifier, {19});
    for (const int at : {16, 17, 18, 19}) {
        EXPECT_EQ(code(at), 6) << at;
    }
    undo();
    EXPECT_EQ(codes(), beforeDrag);

    // Row 5 of code 9 with one cell of another code: the fill stops at it.
    key(Qt::Key_Escape);
    // Cell 40 starts row 5, and seven Shift+Right presses stretch the selection to cell 47, the
    // end of the row.
    click(QStringLiteral("Image41"));
    key(Qt::Key_Right, Qt::ShiftModifier);
    for (int step = 0; step < 6; ++step) {
        key(Qt::Key_Right, Qt::ShiftModifier);
    }
    // Pic10 paints the whole row with 9. Cell 44, then selected alone, takes Pic12's code and then
    // Pic7's, and Pic7 also sets the brush to 6.
    click(QStringLiteral("Pic10"));
    click(QStringLiteral("Image45"));
    click(QStringLiteral("Pic12"));
    click(QStringLiteral("Pic7"));
    // The baseline is read after those clicks, so whatever they left must stay outside the filled
    // area.
    const auto beforeFill = codes();
    // Ctrl+Shift+click fills from cell 40 across the adjoining cells that hold its code 9. Cell 44
    // holds another code and stops it, so only cells 40 to 43 turn to 6.
    QTest::mouseClick(cell(40), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    for (int at = 40; at < 48; ++at) {
        const bool filled = at < 44 && beforeFill[static_cast<std::size_t>(at)] == 9;
        EXPECT_EQ(code(at), filled ? 6 : beforeFill[static_cast<std::size_t>(at)]) << at;
    }
    undo();
    EXPECT_EQ(codes(), beforeFill);
}

// The window closed while a Ctrl+drag is held: the drag's step closes with every view standing.
TEST_F(GridToolsTest, AWindowClosedDuringABrushDragGoesQuietly) {
    click(QStringLiteral("Pic7"));
    // The press starts a brush drag and paints cell 0 at once; no release follows.
    QTest::mousePress(cell(0), Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(code(0), 6);
    // Destroying the window with the button still down is the whole test; nothing is checked after
    // it.
    window_.reset();
}

TEST_F(GridToolsTest, ARightClickTakesATileAndOneWithoutAPickerLeavesTheBrush) {
    click(QStringLiteral("Image3"));
    click(QStringLiteral("Pic21")); // code 0x14
    click(QStringLiteral("Image6"));
    click(QStringLiteral("Pic2")); // the brush is 1
    // A right-click on cell 2 takes its code 0x14 as the brush and moves the Green marker onto
    // Pic21, one pixel up and left of the picker.
    QTest::mouseClick(cell(2), Qt::RightButton);
    EXPECT_EQ(control("Green")->pos(), control("Pic21")->pos() - QPoint(1, 1));
    QTest::mouseClick(cell(7), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(code(7), 0x14);

    // A code past the pickers, shown from its own picture file.
    std::filesystem::copy_file(start_.file(TilePicturePath(0)), start_.file(TilePicturePath(0xB0)));
    // With a picture file in place for 0xB0, pasting the text B0 into cell 3 through Image4 gives
    // that cell a code no picker holds.
    QGuiApplication::clipboard()->setText(QStringLiteral("B0"));
    click(QStringLiteral("Image4"));
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(code(3), 0xB0) << dialogs_.messages.join(u'\n').toStdString();
    // Right-clicking that cell leaves Green on Pic21 and the brush at 0x14, while the status line
    // names B0.
    QTest::mouseClick(cell(3), Qt::RightButton);
    EXPECT_EQ(control("Green")->pos(), control("Pic21")->pos() - QPoint(1, 1));
    EXPECT_TRUE(status().contains(QStringLiteral("B0"))) << status().toStdString();
    QTest::mouseClick(cell(8), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(code(8), 0x14);
}

TEST_F(GridToolsTest, TilesGoThroughTheClipboardAsTextOfRowsOfHexCodes) {
    const auto loaded = codes();
    // drag(0, 9) selects cells 0, 1, 8 and 9: two columns by two rows.
    drag(0, 9); // 2 x 2
    key(Qt::Key_C, Qt::ControlModifier);
    // The status text is checked in Russian and gives the number of copied cells.
    EXPECT_EQ(status(), QStringLiteral("Скопированы 4 клетки."));
    const QString copied = QGuiApplication::clipboard()->text();
    // Each code is two uppercase hex digits, codes in a row are split by a blank, and each row
    // ends with CRLF.
    EXPECT_EQ(copied, QStringLiteral("%1 %2\r\n%3 %4\r\n")
                          .arg(code(0), 2, 16, QLatin1Char('0'))
                          .arg(code(1), 2, 16, QLatin1Char('0'))
                          .arg(code(8), 2, 16, QLatin1Char('0'))
                          .arg(code(9), 2, 16, QLatin1Char('0'))
                          .toUpper());

    // Cut leaves code 0 in every selected cell.
    key(Qt::Key_X, Qt::ControlModifier);
    for (const int at : {0, 1, 8, 9}) {
        EXPECT_EQ(code(at), 0) << at;
    }
    // The top-left lands on the selected cell; the screen's edge cuts the rest.
    click(QStringLiteral("Image48"));
    // Cell 47 is the last cell of the bottom row, so only the block's top-left code fits and the
    // other three fall off the screen.
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(code(47), loaded[0]);
    click(QStringLiteral("Image21"));
    // At cell 20 the whole block fits and lands on cells 20, 21, 28 and 29.
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(code(20), loaded[0]);
    EXPECT_EQ(code(21), loaded[1]);
    EXPECT_EQ(code(28), loaded[8]);
    EXPECT_EQ(code(29), loaded[9]);
    key(Qt::Key_Delete);
    EXPECT_EQ(code(20), 0);
    EXPECT_EQ(code(21), loaded[1]) << "Delete clears the selection: one cell";

    // Text another program put there, typed by hand.
    QGuiApplication::clipboard()->setText(QStringLiteral("0a 0B\n0c 0d\n"));
    // Lower-case hex, mixed case and bare LF line ends are all accepted, and the block lands again
    // on cell 20.
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(code(20), 0x0A);
    EXPECT_EQ(code(29), 0x0D);

    const auto before = codes();
    // "Hello" is not hex and "01 02\n03" has rows of unequal length; each is refused with one
    // message and leaves the screen as it was.
    for (const QString& refused : {QStringLiteral("Hello"), QStringLiteral("01 02\n03")}) {
        dialogs_.messages.clear();
        QGuiApplication::clipboard()->setText(refused);
        key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(dialogs_.messages.size(), 1) << refused.toStdString();
        EXPECT_EQ(codes(), before) << refused.toStdString();
    }
    // The last step is therefore the hand-typed paste, and undoing it returns cell 20 to the 0
    // that Delete left.
    undo();
    EXPECT_EQ(code(20), 0) << "the refusals made no step";
}

// Reads the image file from disk and decodes one screen's record at that screen's offset, so a
// check sees what was saved, not what the window shows.
ScreenRecord RecordOf(const std::filesystem::path& image, int screen) {
    const auto bytes = ReadFileBytes(image);
    return DecodeScreenRecord(bytes.data() + region::ScreenRecordOffset(screen));
}

TEST_F(GridToolsTest, AWholeScreenCopiedToAnotherIsSavedByteForByte) {
    constexpr int kOther = 37;
    const ScreenRecord source = RecordOf(image_, kScreen);
    // The two screens must differ at the start, or the copy could not be told apart from the
    // original.
    ASSERT_NE(RecordOf(image_, kOther), source);
    // Ctrl+Shift+C on the window copies the whole screen as map table text, beginning with 48
    // columns and 1 row.
    QTest::keyClick(window_.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("48\r\n1\r\n"))) << text.toStdString();

    load(kOther);
    QTest::keyClick(window_.get(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    // A paste changes only the document; the image on disk keeps its old screen 37 until Button5
    // saves it.
    EXPECT_NE(RecordOf(image_, kOther), source) << "pasting saves nothing";
    click(QStringLiteral("Button5"));
    EXPECT_EQ(RecordOf(image_, kOther), source);
    EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join(u'\n').toStdString();

    // From a text editor: the same text as plain text; and text that is no screen is refused.
    load(kOther + 1);
    // The same text, set by hand as plain clipboard text, pastes and saves just as well on screen
    // 38.
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(window_.get(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    click(QStringLiteral("Button5"));
    EXPECT_EQ(RecordOf(image_, kOther + 1), source);
    QGuiApplication::clipboard()->setText(QStringLiteral("no screen"));
    // A copy of the document taken before the paste, to show that a refused paste leaves the
    // screen unchanged.
    const ScreenDocument shown = window_->document();
    QTest::keyClick(window_.get(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    // The refusal raises exactly one message.
    EXPECT_EQ(dialogs_.messages.size(), 1);
    EXPECT_TRUE(window_->document().sameScreen(shown));
}

} // namespace
