/*
 * Tests that drive the editor window against a demo image written fresh for each test. They check
 * how loading a screen fills the grid and fields, how Save screen writes one record back, and what
 * each failure leaves on screen and on disk. The fixture keeps its own copy of the image in
 * bytes_; changeImage edits that copy and rewrites the whole file, so byteOf and every expected
 * image are measured against it. recordAccesses puts an observer on the window's image so
 * ReloadAccesses can pin the exact order of opens, seeks, reads, writes and closes. SetUp only
 * builds the window, so each test opens the image itself, or chooses not to.
 */
#include "DemoImage.h"
#include "EditorWindowTest.h"
#include "ReadOnlyFile.h"
#include "rom/GameText.h"
#include "rom/HexText.h"
#include "rom/RegionMap.h"
#include "rom/ScreenRecord.h"
#include "settings/EndScreenPanel.h"
#include "ui/PictureBox.h"
#include "ui/PictureFile.h"

#include <QPlainTextEdit>
#include <QSettings>
#include <QTableWidget>
#include <filesystem>

namespace {

using Kind = RomAccess::Kind;

// Field n of screen s lies at Offset(s) + n, so record fields are addressed by their index, for
// example 48 for the item and 74 and 75 for the palettes.
std::int32_t Offset(std::int32_t screen) {
    return region::ScreenRecordOffset(screen);
}

// Cells are numbered 1 to 48 but the grid's columns start at 0, so cell 3 reads column 2 of row 0.
// A cell with no item yet compares as an empty string rather than crashing.
QString TileText(QTableWidget* grid, int cell) {
    const QTableWidgetItem* item = grid->item(0, cell - 1);
    return item == nullptr ? QString() : item->text();
}

// Fixture whose SetUp writes the demo image and snapshots its bytes before any window touches it,
// so later comparisons see exactly what was written.
class ScreenLoadTest : public EditorWindowTest {
protected:
    void SetUp() override {
        image_ = start_.writeDemoImage();
        bytes_ = ReadFileBytes(image_);
        makeWindow();
    }

    // Reads the test's copy, not the file, so after a save it still gives the value before the
    // save unless changeImage changed that byte.
    std::uint8_t byteOf(std::int32_t screen, int field) const {
        return bytes_[static_cast<std::size_t>(Offset(screen) + field)];
    }
    // The whole file is rewritten from bytes_, so anything the window saved earlier is lost; tests
    // call this before openImage or before the load they care about.
    void changeImage(std::int32_t offset, std::uint8_t value) {
        bytes_[static_cast<std::size_t>(offset)] = value;
        WriteFileBytes(image_, bytes_);
    }
    QTableWidget* grid() const { return control<QTableWidget>("StringGrid1"); }
    // Clearing first isolates the accesses of the clicks that follow; tests call it again before
    // each step they compare.
    void recordAccesses() {
        accesses_.clear();
        window_->image().setObserver(
            [this](const RomAccess& access) { accesses_.push_back(access); });
    }
    // The tiles, item, enemies and palettes that a screen shows, as its record.
    void expectShows(std::int32_t screen) const {
        // Each record byte 0 to 47 must appear in its cell as hex text; ASSERT stops at the first
        // wrong cell, so one bad load reports once and not 48 times.
        for (int cell = 1; cell <= 48; ++cell) {
            ASSERT_EQ(TileText(grid(), cell),
                      QString::fromStdString(IntToHexText(byteOf(screen, cell - 1))))
                << "screen " << screen << " cell " << cell;
        }
        // The item (field 48) and enemy field 69 are shown as hex text, while the palettes (74 and
        // 75) are shown in decimal, so each is compared through a different conversion.
        EXPECT_EQ(text("itemnumber").toStdString(), IntToHexText(byteOf(screen, 48)));
        EXPECT_EQ(text("pal1"), QString::number(byteOf(screen, 74)));
        EXPECT_EQ(text("pal2"), QString::number(byteOf(screen, 75)));
        EXPECT_EQ(text("ene4").toStdString(), IntToHexText(byteOf(screen, 69)));
    }

    std::filesystem::path image_;
    std::vector<std::uint8_t> bytes_;
    std::vector<RomAccess> accesses_;
};

// Builds the accesses a reload must make, one byte per read. The start-screen byte comes first,
// then one read per ending-text byte, then the end-screen marker. The two entry-address bytes are
// read only when the marker is present. Then the screen's record is read byte by byte, the marker
// is read again, and the image is closed.
std::vector<RomAccess> ReloadAccesses(std::int32_t recordOffset, bool endScreenMarker) {
    std::vector<RomAccess> expected{{Kind::Open, 0},
                                    {Kind::Seek, region::kStartScreen},
                                    {Kind::Read, region::kStartScreen},
                                    {Kind::Seek, region::kEndingText}};
    for (int i = 0; i < region::kEndingTextLength; ++i) {
        expected.push_back({Kind::Read, region::kEndingText + i});
    }
    expected.push_back({Kind::Seek, region::kEndScreenMarker});
    expected.push_back({Kind::Read, region::kEndScreenMarker});
    // Without the marker the entry-address bytes are never read, so no end-screen record can be
    // learnt from them.
    if (endScreenMarker) {
        expected.push_back({Kind::Seek, region::kEntryAddressHigh});
        expected.push_back({Kind::Read, region::kEntryAddressHigh});
        expected.push_back({Kind::Seek, region::kEntryAddressLow});
        expected.push_back({Kind::Read, region::kEntryAddressLow});
    }
    expected.push_back({Kind::Seek, recordOffset});
    for (int i = 0; i < region::kRecordSize; ++i) {
        expected.push_back({Kind::Read, recordOffset + i});
    }
    // The marker is read a second time after the record; a reload that skipped this read would not
    // match.
    expected.push_back({Kind::Seek, region::kEndScreenMarker});
    expected.push_back({Kind::Read, region::kEndScreenMarker});
    expected.push_back({Kind::Close, 0});
    return expected;
}

} // namespace

// Open ROM always shows the start screen, even when another screen was loaded just before.
TEST_F(ScreenLoadTest, OpenRomShowsTheStartScreenEveryTime) {
    openImage(image_);
    ASSERT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join('|').toStdString();
    // The open dialog's title is fixed text, checked on the first file request the dialogs
    // recorded.
    EXPECT_EQ(dialogs_.fileRequests.at(0).title, QStringLiteral(" Откройте файл Dunmora.nes"));
    EXPECT_EQ(text("Edit1"), QString::number(demo::kStartScreen));
    EXPECT_EQ(text("Startscreen"), QString::number(demo::kStartScreen));
    EXPECT_EQ(text("Endscreen"), QString::number(demo::kEndScreen));
    EXPECT_EQ(window_->endScreenPanel().endScreenRecordOffset(), Offset(demo::kEndScreen));
    expectShows(demo::kStartScreen);
    // Load, Save screen and both end-screen buttons become usable only after a good open.
    for (const char* button : {"Button1", "Button5", "Button41", "Button40"}) {
        EXPECT_TRUE(control(button)->isEnabled()) << button;
    }

    setText("Edit1", "30");
    click("Button1");
    expectShows(30);
    // Opening again resets Edit1 to the start screen rather than reloading screen 30.
    openImage(image_);
    EXPECT_EQ(text("Edit1"), QString::number(demo::kStartScreen));
    expectShows(demo::kStartScreen);
}

TEST_F(ScreenLoadTest, CancellingTheFirstOpenLeavesTheImageButtonsDisabled) {
    // A nullopt answer stands for the user cancelling the file dialog.
    dialogs_.files.push_back(std::nullopt);
    click("Button2");
    EXPECT_FALSE(control("Button1")->isEnabled());
    EXPECT_FALSE(control("Button41")->isEnabled());
    EXPECT_FALSE(window_->image().hasPath());
    EXPECT_TRUE(dialogs_.messages.isEmpty());
}

// Loading bounds the typed number to 1 to 128. Button3 and Button4 step from the typed number and
// bound the result, so "200" stepped down shows 128, not 199, and "1" stepped down stays 1 instead
// of wrapping to 128.
TEST_F(ScreenLoadTest, TheLoaderBoundsTheScreenNumberAndTheButtonsNeverWrap) {
    openImage(image_);
    const struct {
        const char* typed;
        const char* button;
        const char* shows;
    } cases[] = {{"200", "Button1", "128"}, {"0", "Button1", "1"},  {"200", "Button3", "128"},
                 {"0", "Button4", "1"},     {"1", "Button3", "1"},  {"128", "Button4", "128"},
                 {"40", "Button3", "39"},   {"40", "Button4", "41"}};
    for (const auto& c : cases) {
        setText("Edit1", c.typed);
        click(c.button);
        EXPECT_EQ(text("Edit1"), c.shows) << c.typed << " " << c.button;
        expectShows(text("Edit1").toInt());
    }
    EXPECT_TRUE(dialogs_.messages.isEmpty());
}

// Tile 3 is changed (Pic100 writes 0x63, the picture's number minus one) and pal1 is edited, then
// the window steps away and back. Because nothing was saved, the start screen's own bytes come
// back, and the cell's picture is loaded again from its hex name.
TEST_F(ScreenLoadTest, UnsavedEditsVanishWhenStepping) {
    openImage(image_);
    click("Image3");
    click("Pic100");
    setText("pal1", "1");
    ASSERT_EQ(TileText(grid(), 3), "63");
    click("Button4");
    click("Button3");
    expectShows(demo::kStartScreen);
    EXPECT_EQ(control<PictureBox>("Image3")->picture(),
              LoadBitmapPicture(QStringLiteral("graph/%1.bmp").arg(TileText(grid(), 3))));
}

// Stepping to another screen keeps the selected cell and both frames where they were. A later
// Pic61 still writes 0x3C into cell 9 and shows its picture.
TEST_F(ScreenLoadTest, LoadingKeepsTheSelectedCellAndBothFrames) {
    openImage(image_);
    click("Image9");
    click("Pic2");
    click("Button4");
    EXPECT_EQ(control("Red")->pos(), QPoint(7, 40));
    EXPECT_EQ(control("Green")->pos(), QPoint(320, 7));
    click("Pic61");
    EXPECT_EQ(TileText(grid(), 9), "3C");
    EXPECT_EQ(control<PictureBox>("Image9")->picture(), LoadBitmapPicture("graph/3C.bmp"));
}

// A reload with the marker present reads the entry address; after the marker byte is changed it
// does not, and Endscreen shows 0. A save only writes: one write per record byte after a single
// seek, with no reads before it.
TEST_F(ScreenLoadTest, ReloadAndSaveAccessTheImageInTheirOrder) {
    openImage(image_);
    recordAccesses();
    click("Button1");
    EXPECT_EQ(accesses_, ReloadAccesses(Offset(demo::kStartScreen), true));

    changeImage(region::kEndScreenMarker, 0xEA);
    recordAccesses();
    click("Button1");
    EXPECT_EQ(accesses_, ReloadAccesses(Offset(demo::kStartScreen), false));
    EXPECT_EQ(text("Endscreen"), "0");

    recordAccesses();
    click("Button5");
    std::vector<RomAccess> save{{Kind::Open, 0}, {Kind::Seek, Offset(demo::kStartScreen)}};
    for (int i = 0; i < region::kRecordSize; ++i) {
        save.push_back({Kind::Write, Offset(demo::kStartScreen) + i});
    }
    save.push_back({Kind::Close, 0});
    EXPECT_EQ(accesses_, save);
}

// Loads and saves every screen except the end screen. In the expected image, any field 49 or 70 to
// 73 that held 255 becomes 0, because those values are shown and saved as zero. EXPECT_NE proves
// the demo has at least one such byte, so the round trip really changed something.
TEST_F(ScreenLoadTest, LoadingAndSavingEveryScreenKeepsTheImageApartFromUnsetPositions) {
    openImage(image_);
    auto expected = bytes_;
    for (std::int32_t screen = 1; screen <= region::kScreenCount; ++screen) {
        if (screen == demo::kEndScreen) {
            continue; // its record holds the end-screen routine, not tiles with pictures
        }
        for (int field : {49, 70, 71, 72, 73}) {
            auto& byte = expected[static_cast<std::size_t>(Offset(screen) + field)];
            byte = byte == 255 ? 0 : byte;
        }
        setText("Edit1", QString::number(screen));
        click("Button1");
        ASSERT_TRUE(control("Button5")->isEnabled()) << screen;
        click("Button5");
    }
    ASSERT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join('|').toStdString();
    EXPECT_NE(expected, bytes_);
    EXPECT_EQ(ReadFileBytes(image_), expected);
}

// Button10 is followed by a save after Edit1 was changed to 20. The check shows the save zeroes
// screen 10's 48 tiles and leaves screen 20 and the rest of screen 10 as they were: the save
// targets the screen last loaded.
TEST_F(ScreenLoadTest, SaveWritesTheScreenLastLoadedNotTheNumberShown) {
    openImage(image_);
    setText("Edit1", "10");
    click("Button1");
    click("Button10");
    setText("Edit1", "20");
    click("Button5");
    const auto after = ReadFileBytes(image_);
    for (int i = 0; i < 48; ++i) {
        EXPECT_EQ(after[static_cast<std::size_t>(Offset(10) + i)], 0);
    }
    EXPECT_TRUE(std::equal(after.begin() + Offset(20), after.begin() + Offset(21),
                           bytes_.begin() + Offset(20)));
    EXPECT_TRUE(
        std::equal(after.begin() + Offset(10) + 48, after.end(), bytes_.begin() + Offset(10) + 48));
}

// A bad Edit3 or pal2 aborts the whole save with the field's text in the message, leaves the file
// unchanged, and does not pad Edit2. Once every field is valid, Edit2 is padded to 16 characters;
// the bytes show "HI" as 0x48 0x49, the first padding space as 0x00, Edit3 at field 49 and pal2 at
// field 75.
TEST_F(ScreenLoadTest, SaveIsAllOrNothing) {
    openImage(image_);
    click("Button10");
    setText("Edit2", "HI");
    setText("Edit3", "");
    click("Button5");
    EXPECT_EQ(dialogs_.messages, QStringList{"'' is not a valid integer value."});
    EXPECT_EQ(ReadFileBytes(image_), bytes_);
    EXPECT_EQ(text("Edit2"), "HI");

    setText("Edit3", "5");
    setText("pal2", "x");
    click("Button5");
    EXPECT_EQ(dialogs_.messages.last(), "'x' is not a valid integer value.");
    EXPECT_EQ(ReadFileBytes(image_), bytes_);

    setText("pal2", "7");
    click("Button5");
    EXPECT_EQ(text("Edit2"), "HI              ");
    const auto after = ReadFileBytes(image_);
    const std::int32_t at = Offset(demo::kStartScreen);
    EXPECT_EQ(after[static_cast<std::size_t>(at + 49)], 5);
    EXPECT_EQ(after[static_cast<std::size_t>(at + 50)], 0x48);
    EXPECT_EQ(after[static_cast<std::size_t>(at + 51)], 0x49);
    EXPECT_EQ(after[static_cast<std::size_t>(at + 52)], 0x00);
    EXPECT_EQ(after[static_cast<std::size_t>(at + 75)], 7);
}

TEST_F(ScreenLoadTest, AMissingTilePictureStopsTheLoadAtItsCell) {
    openImage(image_);
    constexpr std::int32_t kScreen = 40;
    constexpr int kCell = 20;
    // Cell 20 is record byte 19; its value has no picture file in the graph folder.
    changeImage(Offset(kScreen) + kCell - 1, 0xB0);
    const QStringList before = [&] {
        QStringList texts;
        for (int cell = 1; cell <= 48; ++cell) {
            texts << TileText(grid(), cell);
        }
        return texts;
    }();
    const QString itemBefore = text("itemnumber");
    const QString palBefore = text("pal1");

    setText("Edit1", QString::number(kScreen));
    click("Button1");
    EXPECT_EQ(dialogs_.messages, QStringList{"Cannot open file graph/B0.bmp."});
    // Cells before the failing one show screen 40. From cell 20 on, the cells keep the previous
    // screen's texts, and the item and palette are untouched. The document already points at
    // screen 40's record, and the image is not left open.
    for (int cell = 1; cell <= 48; ++cell) {
        const QString expected =
            cell < kCell ? QString::fromStdString(IntToHexText(byteOf(kScreen, cell - 1)))
                         : before[cell - 1];
        EXPECT_EQ(TileText(grid(), cell), expected) << cell;
    }
    EXPECT_EQ(text("itemnumber"), itemBefore);
    EXPECT_EQ(text("pal1"), palBefore);
    EXPECT_EQ(window_->document().recordOffset(), Offset(kScreen));
    EXPECT_FALSE(window_->image().isOpen());
}

// An item byte of 0x15 disables Save screen, a click on Button9 leaves it disabled, and stepping
// to a screen whose item is 0x14 enables it again and shows that item's picture.
TEST_F(ScreenLoadTest, TheItemIdSwitchesSaveScreen) {
    changeImage(Offset(30) + 48, 0x15);
    changeImage(Offset(31) + 48, 0x14);
    openImage(image_);
    setText("Edit1", "30");
    click("Button1");
    EXPECT_FALSE(control("Button5")->isEnabled());
    EXPECT_EQ(text("itemnumber"), "15");
    click("Button9");
    EXPECT_FALSE(control("Button5")->isEnabled());
    click("Button4");
    EXPECT_TRUE(control("Button5")->isEnabled());
    EXPECT_EQ(text("itemnumber"), "14");
    EXPECT_EQ(control<PictureBox>("items")->picture(), LoadBitmapPicture("items/14.bmp"));
}

// Enemy 3's position byte 255 is shown as 0 with its marker at (8,8), and saving writes field 72
// as 0 without changing any other byte.
TEST_F(ScreenLoadTest, UnsetPositionsShowZeroAndSaveAsZero) {
    openImage(image_);
    setText("Edit1", QString::number(demo::kScreenWithEnemy3At255));
    click("Button1");
    EXPECT_EQ(text("Edit7"), "0");
    EXPECT_EQ(control("En3")->pos(), QPoint(8, 8));
    click("Button5");
    auto expected = bytes_;
    expected[static_cast<std::size_t>(Offset(demo::kScreenWithEnemy3At255) + 72)] = 0;
    EXPECT_EQ(ReadFileBytes(image_), expected);
}

// An empty or non-numeric screen number makes each of the three buttons report the same integer
// error. The text stays as typed and the image is not left open.
TEST_F(ScreenLoadTest, BadScreenNumbersStopWithTheFieldsText) {
    openImage(image_);
    for (const char* bad : {"", "a1"}) {
        setText("Edit1", bad);
        dialogs_.messages.clear();
        recordAccesses();
        click("Button4");
        click("Button3");
        click("Button1");
        const QString message = QStringLiteral("'%1' is not a valid integer value.").arg(bad);
        EXPECT_EQ(dialogs_.messages, QStringList({message, message, message}));
        EXPECT_EQ(text("Edit1"), bad);
        EXPECT_FALSE(window_->image().isOpen());
    }
}

// An image cut inside the ending text fails the open after the record was chosen. Save then
// refuses with the partly-loaded message and writes nothing.
TEST_F(ScreenLoadTest, AShortImageStopsInTheEndingTextAndIsNotSaved) {
    bytes_.resize(8700);
    WriteFileBytes(image_, bytes_);
    openImage(image_);
    EXPECT_EQ(dialogs_.messages, QStringList{"Read beyond end of file."});
    EXPECT_EQ(text("Edit1"), QString::number(demo::kStartScreen));
    EXPECT_EQ(window_->document().recordOffset(), Offset(demo::kStartScreen));

    click("Button5");
    EXPECT_EQ(dialogs_.messages.last(),
              QStringLiteral("Экран %1 загружен не полностью и не может быть сохранён.")
                  .arg(demo::kStartScreen));
    EXPECT_EQ(ReadFileBytes(image_), bytes_);
}

// A save into an image too short for the record reports the write error, does not grow the file,
// and leaves Edit2 unpadded. The same save on the restored image succeeds with no new message and
// pads the text.
TEST_F(ScreenLoadTest, ASaveThatCannotWriteLeavesTheMessageAsTypedAndTheImageUngrown) {
    openImage(image_);
    setText("Edit2", "HI");
    const std::vector<std::uint8_t> shortened(bytes_.begin(),
                                              bytes_.begin() + Offset(demo::kStartScreen));
    WriteFileBytes(image_, shortened);
    click("Button5");
    EXPECT_EQ(dialogs_.messages, QStringList{"Write beyond end of file."});
    EXPECT_EQ(text("Edit2"), "HI");
    EXPECT_EQ(ReadFileBytes(image_), shortened);

    WriteFileBytes(image_, bytes_);
    click("Button5");
    EXPECT_EQ(dialogs_.messages.size(), 1);
    EXPECT_EQ(text("Edit2"), "HI              ");
}

// A load that has chosen its record and stops before every field came from it leaves the
// previous screen's fields facing the new screen's record.
TEST_F(ScreenLoadTest, SaveRefusesAfterALoadThatStoppedBeforeFillingEveryField) {
    // Cell 20 of screen 40 gets a tile with no picture, so loading that screen stops partway.
    constexpr std::int32_t kScreenWithBadTile = 40;
    changeImage(Offset(kScreenWithBadTile) + 19, 0xB0);
    openImage(image_);
    const struct {
        const char* typed;
        const char* button;
        std::int32_t stoppedAt;
    } cases[] = {{"99", "Button4", demo::kEndScreen}, // the end-screen routine is no tiles
                 {"40", "Button1", kScreenWithBadTile}};
    // Each case is a load that fails after choosing its record: stepping from 99 lands on the end
    // screen, whose routine bytes are not tiles, and loading 40 hits the bad tile. Save is refused
    // naming the screen it stopped at; a whole load of the screen before it clears the refusal.
    for (const auto& c : cases) {
        dialogs_.messages.clear();
        setText("Edit1", c.typed);
        click(c.button);
        ASSERT_EQ(dialogs_.messages.size(), 1) << c.stoppedAt;
        ASSERT_TRUE(dialogs_.messages[0].startsWith("Cannot open file graph/"));
        click("Button5");
        EXPECT_EQ(dialogs_.messages.last(),
                  QStringLiteral("Экран %1 загружен не полностью и не может быть сохранён.")
                      .arg(c.stoppedAt));
        EXPECT_EQ(ReadFileBytes(image_), bytes_) << c.stoppedAt;

        // The next whole load ends the refusal, and the save writes that screen.
        click("Button3");
        setText("pal2", "3");
        click("Button5");
        EXPECT_EQ(dialogs_.messages.size(), 2) << dialogs_.messages.join('|').toStdString();
        auto expected = bytes_;
        // Only pal2 of the screen just before the failing one is expected to change. The file is
        // restored after each case so the next one starts from the demo image.
        expected[static_cast<std::size_t>(Offset(c.stoppedAt - 1) + 75)] = 3;
        EXPECT_EQ(ReadFileBytes(image_), expected) << c.stoppedAt;
        WriteFileBytes(image_, bytes_);
    }
}

// The reload after the patch stops at the routine's first byte, which is no tile.
TEST_F(ScreenLoadTest, SavingTheEndScreenWhileItIsShownLeavesNothingToSave) {
    // The window is rebuilt in English so the refusal message can be checked in that language.
    window_.reset();
    makeWindow(MainWindow::kEnglish);
    openImage(image_);
    setText("Edit1", "20");
    click("Button1");
    setText("Endscreen", "20");
    dialogs_.answers.push_back(true);
    // Making the shown screen the end screen patches its record and reloads it; the reload stops
    // at the routine's first byte, reported as a missing graph/E8.bmp. Save then refuses and
    // leaves the patched image as it was.
    click("Button40");
    ASSERT_EQ(dialogs_.messages, QStringList{"Cannot open file graph/E8.bmp."});
    const auto patched = ReadFileBytes(image_);
    ASSERT_NE(patched, bytes_);

    click("Button5");
    EXPECT_EQ(dialogs_.messages.last(), "Screen 20 was only partly loaded and cannot be saved.");
    EXPECT_EQ(ReadFileBytes(image_), patched);
}

// Screen 60 gets enemy bytes 0xF0 and 0xF1 at fields 66 and 67 and positions at fields 70 to 73.
// The F1 picture is deleted only after the open, so the start screen still loads.
TEST_F(ScreenLoadTest, AMissingEnemyPictureStopsTheLoadBeforeAnyMarkerMovesAndTheScreenSaves) {
    constexpr std::int32_t kScreen = 60;
    const std::uint8_t positions[] = {17, 34, 51, 68};
    changeImage(Offset(kScreen) + 66, 0xF0);
    changeImage(Offset(kScreen) + 67, 0xF1);
    for (int enemy = 0; enemy < 4; ++enemy) {
        changeImage(Offset(kScreen) + 70 + enemy, positions[enemy]);
    }
    openImage(image_);
    std::filesystem::remove(start_.file("enemyes/F1.bmp"));
    const char* const markers[] = {"En1", "En2", "En3", "En4"};
    std::vector<QPoint> places;
    std::vector<QImage> pictures;
    for (const char* marker : markers) {
        places.push_back(control(marker)->pos());
        pictures.push_back(control<PictureBox>(marker)->picture());
    }
    ASSERT_NE(places[0], QPoint(24, 24)) << "the start screen must place enemy 1 elsewhere";

    setText("Edit1", QString::number(kScreen));
    click("Button1");
    // Enemy1 shows F0 before the load stops at F1. No marker has moved or changed its picture yet,
    // while Edit5 to Edit8 already hold the new positions, so every field belongs to screen 60 and
    // the save goes through.
    EXPECT_EQ(dialogs_.messages, QStringList{"Cannot open file enemyes/F1.bmp."});
    EXPECT_EQ(control<PictureBox>("Enemy1")->picture(), LoadBitmapPicture("enemyes/F0.bmp"));
    for (int enemy = 0; enemy < 4; ++enemy) {
        EXPECT_EQ(control(markers[enemy])->pos(), places[static_cast<std::size_t>(enemy)])
            << markers[enemy];
        EXPECT_EQ(control<PictureBox>(markers[enemy])->picture(),
                  pictures[static_cast<std::size_t>(enemy)])
            << markers[enemy];
        EXPECT_EQ(text(QStringLiteral("Edit%1").arg(5 + enemy)), QString::number(positions[enemy]));
    }

    // Every field already holds this screen, so saving it is safe.
    setText("pal2", "3");
    click("Button5");
    EXPECT_EQ(dialogs_.messages.size(), 1) << dialogs_.messages.join('|').toStdString();
    auto expected = bytes_;
    expected[static_cast<std::size_t>(Offset(kScreen) + 75)] = 3;
    EXPECT_EQ(ReadFileBytes(image_), expected);
}

// After CheckBox3 is clicked and the window steps, only En2 is hidden and CheckBox3 reads
// unchecked. After CheckBox6, all five markers are hidden and stay so through the next load.
TEST_F(ScreenLoadTest, HiddenMarkersStayHiddenThroughLoads) {
    openImage(image_);
    const char* const markers[] = {"selit", "En1", "En2", "En3", "En4"};
    click("CheckBox3");
    click("Button4");
    for (const char* marker : markers) {
        EXPECT_EQ(control(marker)->isHidden(), marker == std::string("En2")) << marker;
    }
    EXPECT_FALSE(control<QAbstractButton>("CheckBox3")->isChecked());

    click("CheckBox6");
    click("Button4");
    for (const char* marker : markers) {
        EXPECT_TRUE(control(marker)->isHidden()) << marker;
    }
    EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join('|').toStdString();
}

// A failed open switches the image's path to the missing file but keeps the first load as done,
// the learnt end-screen offset, Edit1 and the Load button. Save is refused because the fields came
// from the other image. Once a file exists at that path, Load reads screen 30 with no new message.
TEST_F(ScreenLoadTest, AFailedOpenAfterAGoodOneOnlyNamesTheNewImage) {
    openImage(image_);
    setText("Edit1", "30");
    click("Button1");
    const auto missing = start_.file("missing.nes");
    openImage(missing);
    EXPECT_EQ(dialogs_.messages, QStringList{"File not found."});
    EXPECT_EQ(window_->image().path(), missing.string());
    EXPECT_TRUE(window_->document().firstLoadDone());
    EXPECT_EQ(window_->endScreenPanel().endScreenRecordOffset(), Offset(demo::kEndScreen));
    EXPECT_EQ(text("Edit1"), "30");
    EXPECT_TRUE(control("Button1")->isEnabled());

    // The fields belong to the other image.
    click("Button5");
    EXPECT_EQ(dialogs_.messages.last(), QStringLiteral("Экран из этого образа ещё не загружен."));

    // No first load is pending, so the next load keeps the screen number.
    start_.writeDemoImage("missing.nes");
    click("Button1");
    EXPECT_EQ(dialogs_.messages.size(), 2) << dialogs_.messages.join('|').toStdString();
    EXPECT_EQ(text("Edit1"), "30");
    expectShows(30);
}

// A reload without the marker keeps the end-screen offset learnt before, but a fresh open of the
// same image resets it to 0.
TEST_F(ScreenLoadTest, ALoadWithoutTheEndScreenMarkerKeepsTheLearntRecord) {
    openImage(image_);
    changeImage(region::kEndScreenMarker, 0xEA);
    click("Button1");
    EXPECT_EQ(text("Endscreen"), "0");
    EXPECT_EQ(window_->endScreenPanel().endScreenRecordOffset(), Offset(demo::kEndScreen));

    openImage(image_);
    EXPECT_EQ(window_->endScreenPanel().endScreenRecordOffset(), 0);
    EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join('|').toStdString();
}

// At 300 bytes the start-screen byte cannot be read, so no screen of this image is loaded and Save
// refuses without writing.
TEST_F(ScreenLoadTest, AnImageTooShortForTheStartScreenByteIsNeverWritten) {
    bytes_.resize(300);
    WriteFileBytes(image_, bytes_);
    openImage(image_);
    EXPECT_EQ(dialogs_.messages, QStringList{"Read beyond end of file."});
    click("Button5");
    EXPECT_EQ(dialogs_.messages.last(), QStringLiteral("Экран из этого образа ещё не загружен."));
    EXPECT_EQ(ReadFileBytes(image_), bytes_);
}

// An image ending exactly at the minimum size loads with no message.
TEST_F(ScreenLoadTest, AnImageOfExactlyTheLastEndingTextByteLoads) {
    bytes_.resize(region::kMinimumImageSize);
    WriteFileBytes(image_, bytes_);
    openImage(image_);
    EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join('|').toStdString();
    expectShows(demo::kStartScreen);
}

// Once the image file is deleted, both Load and Save report it, Edit2 stays unpadded, and no new
// file is made. The read-only part is skipped where permissions cannot deny access; otherwise the
// open is denied and Edit1 and the file stay as they were.
TEST_F(ScreenLoadTest, ImageTroublesBetweenOperationsAreReported) {
    openImage(image_);
    std::filesystem::remove(image_);
    click("Button1");
    EXPECT_EQ(dialogs_.messages.last(), "File not found.");
    setText("Edit2", "AB");
    click("Button5");
    EXPECT_EQ(dialogs_.messages.last(), "File not found.");
    EXPECT_EQ(text("Edit2"), "AB");
    EXPECT_FALSE(std::filesystem::exists(image_));

    const auto readOnlyImage = start_.writeDemoImage("readonly.nes");
    const auto before = ReadFileBytes(readOnlyImage);
    ReadOnlyFile readOnly(readOnlyImage);
    if (!readOnly.denied()) {
        GTEST_SKIP() << "this machine cannot make a file read-only for this user";
    }
    const QString screenBefore = text("Edit1");
    openImage(readOnlyImage);
    EXPECT_EQ(dialogs_.messages.last(), "File access denied.");
    EXPECT_EQ(text("Edit1"), screenBefore);
    EXPECT_EQ(ReadFileBytes(readOnlyImage), before);
}

// A denied first open leaves Load disabled and Edit1 with the text it had before any open.
TEST_F(ScreenLoadTest, AReadOnlyFirstImageLeavesTheButtonsDisabled) {
    ReadOnlyFile readOnly(image_);
    if (!readOnly.denied()) {
        GTEST_SKIP() << "this machine cannot make a file read-only for this user";
    }
    openImage(image_);
    EXPECT_EQ(dialogs_.messages, QStringList{"File access denied."});
    EXPECT_FALSE(control("Button1")->isEnabled());
    EXPECT_EQ(text("Edit1"), "55");
}

// The item picture is five bytes starting with the bitmap signature, so it exists but cannot be
// decoded. The load reports it while the tiles, item text, palettes and enemy field already show
// screen 50.
TEST_F(ScreenLoadTest, ACorruptItemPictureStopsTheLoadThere) {
    WriteFileBytes(start_.file("items/13.bmp"), {'B', 'M', 1, 2, 3});
    changeImage(Offset(50) + 48, 0x13);
    openImage(image_);
    setText("Edit1", "50");
    click("Button1");
    EXPECT_EQ(dialogs_.messages, QStringList{"Bitmap image is not valid."});
    EXPECT_EQ(text("itemnumber"), "13");
    expectShows(50);
}

// Memo1 starts with the ending text, and Edit2 shows record bytes 50 to 65 decoded through
// DecodeGameText.
TEST_F(ScreenLoadTest, TheEndingTextAndMessageDecodeThroughTheGameTable) {
    openImage(image_);
    EXPECT_EQ(control<QPlainTextEdit>("Memo1")->toPlainText().toStdString().substr(0, 16),
              "CONGRATULATIONS!");
    const std::vector<std::uint8_t> codes(bytes_.begin() + Offset(demo::kStartScreen) + 50,
                                          bytes_.begin() + Offset(demo::kStartScreen) + 66);
    EXPECT_EQ(text("Edit2"), QString::fromStdU32String(DecodeGameText(codes)));
}

// The image named on the command line or by a file manager, opened as Open ROM opens it.
TEST_F(ScreenLoadTest, AnImageNamedAtStartOpensAsOpenRomOpensIt) {
    // Calling openImage directly does what Open ROM does but asks the file dialogs for nothing.
    window_->openImage(image_.string());
    ASSERT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join('|').toStdString();
    EXPECT_EQ(text("Edit1"), QString::number(demo::kStartScreen));
    expectShows(demo::kStartScreen);
    EXPECT_TRUE(control("Button5")->isEnabled());
    EXPECT_TRUE(dialogs_.fileRequests.empty());
}

// The messages from a failed Open ROM are recorded first; a new window given the same missing path
// at start must show exactly those and keep Save and Load disabled.
TEST_F(ScreenLoadTest, AnImageThatCannotBeOpenedAtStartGetsOpenRomsMessage) {
    const std::string missing = (image_.parent_path() / "missing.nes").string();
    openImage(missing);
    const QStringList openRomMessages = dialogs_.messages;
    ASSERT_FALSE(openRomMessages.isEmpty());

    makeWindow();
    dialogs_.messages.clear();
    window_->openImage(missing);
    EXPECT_EQ(dialogs_.messages, openRomMessages);
    EXPECT_FALSE(control("Button5")->isEnabled());
    EXPECT_FALSE(control("Button1")->isEnabled());
}

// Remembered between runs: a new window is a new run.
TEST_F(ScreenLoadTest, OpenRomStartsInTheFolderOfTheImageOpenedLast) {
    // The settings are cleared so the first Open ROM has no remembered folder.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("dunmora-editor"),
              QStringLiteral("dunmora-editor"))
        .clear();
    click("Button2");
    EXPECT_EQ(dialogs_.fileRequests.back().folder, QString());

    const TempFolder elsewhere;
    const std::filesystem::path other = elsewhere.file("hack.nes");
    std::filesystem::copy_file(image_, other);
    // The folder of the image opened last is remembered, so a new window's Open ROM starts there;
    // once that folder is deleted, the request has no folder again.
    window_->openImage(other.string());
    makeWindow();
    click("Button2");
    EXPECT_EQ(dialogs_.fileRequests.back().folder,
              QString::fromStdString(elsewhere.path().string()));

    // A folder that is gone leaves the dialog where it starts by itself.
    std::filesystem::remove_all(elsewhere.path());
    click("Button2");
    EXPECT_EQ(dialogs_.fileRequests.back().folder, QString());
}
