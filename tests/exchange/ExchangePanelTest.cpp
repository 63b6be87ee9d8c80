/*
 * Tests the exchange buttons of the editor window: exporting and importing a screen's 48 tile
 * cells as a .map text file, and its message, palettes, positions, enemies and item as a .tpie
 * text file. Each test starts from a freshly written demo image opened in the window. It queues
 * the file the dialog answers with, clicks a button, and then compares the image on disk with the
 * bytes read in SetUp or with a snapshot of the window. Record bytes are reached by screen and
 * field through region::ScreenRecordOffset. Exchange files go to their own temporary folder, and
 * several tests check that the working directory stays the start directory.
 */
#include "DemoImage.h"
#include "EditorWindowTest.h"
#include "rom/GameText.h"
#include "rom/HexText.h"
#include "rom/RegionMap.h"
#include "ui/PictureBox.h"
#include "ui/PictureFile.h"
#include "ui/StringTable.h"

#include <QAbstractButton>
#include <filesystem>
#include <string>

namespace {

// Copies the bytes one char per byte, so CRLF line ends and non-ASCII bytes compare exactly as
// written.
std::string ReadText(const std::filesystem::path& path) {
    const auto bytes = ReadFileBytes(path);
    return {bytes.begin(), bytes.end()};
}

// Writes the string's chars as raw bytes, so a test controls every line end and byte the import
// meets.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    WriteFileBytes(path, {text.begin(), text.end()});
}

// Every line gets the end, the last one too: Lines({"48", "1"}) is "48\r\n1\r\n". Tests pass "\n"
// to show that imports also take bare LF line ends.
std::string Lines(std::initializer_list<std::string> lines, const char* end = "\r\n") {
    std::string text;
    for (const std::string& line : lines) {
        text += line + end;
    }
    return text;
}

class ExchangeTest : public EditorWindowTest {
protected:
    // original_ is read before the window opens the image, so it is the baseline for
    // expectImageUnchanged and originalByte. Messages must be empty here so that lastMessage
    // reflects the test alone. Clearing fileRequests makes index 0 the first request a test
    // causes.
    void SetUp() override {
        image_ = start_.writeDemoImage();
        original_ = ReadFileBytes(image_);
        makeWindow();
        openImage(image_);
        ASSERT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join(u'\n').toStdString();
        dialogs_.fileRequests.clear();
    }

    // Exchange files live in a folder of their own, away from the start directory.
    std::filesystem::path exchangeFile(const std::string& name) const { return files_.file(name); }
    // The path goes into the queue before any button asks for a file, which is why run picks
    // before it clicks.
    void pick(const std::filesystem::path& file) {
        dialogs_.files.push_back(QString::fromStdString(file.string()));
    }
    void run(const char* button, const std::filesystem::path& file) {
        pick(file);
        click(QLatin1String(button));
    }
    // Typing the number into Edit1 and clicking Button1 is the window's own way to load a screen.
    void loadScreen(int screen) {
        setText(QStringLiteral("Edit1"), QString::number(screen));
        click(QStringLiteral("Button1"));
    }
    // Reads the image from disk on each call, so it sees what the last save wrote rather than the
    // window's state.
    std::uint8_t recordByte(int screen, int field) const {
        return ReadFileBytes(image_).at(
            static_cast<std::size_t>(region::ScreenRecordOffset(screen) + field));
    }
    // Reads from the SetUp copy, which stays as the demo image was written whatever the test
    // saves.
    std::uint8_t originalByte(int screen, int field) const {
        return original_.at(static_cast<std::size_t>(region::ScreenRecordOffset(screen) + field));
    }
    // The text an export should write for an original byte, in the form IntToHexText gives.
    std::string hexOf(int screen, int field) const {
        return IntToHexText(originalByte(screen, field));
    }
    void expectImageUnchanged() const { EXPECT_EQ(ReadFileBytes(image_), original_); }
    // An empty QString when there is no message, so startsWith and EXPECT_EQ fail and show nothing
    // instead of throwing.
    QString lastMessage() const {
        return dialogs_.messages.isEmpty() ? QString() : dialogs_.messages.back();
    }
    QImage picture(const char* name) const { return control<PictureBox>(name)->picture(); }

    // What the window shows of the screen, and what the document holds.
    struct WindowShot {
        QStringList texts;
        std::vector<QImage> pictures;
        ScreenRecord saved;
        // The defaulted comparison covers texts, pictures and the record to save, so one EXPECT_EQ
        // checks the whole window.
        bool operator==(const WindowShot&) const = default;
    };
    // Collects the edit fields, the table's column and row counts and one text per cell, the 48
    // cell pictures, the item and enemy boxes, and the record the document would save.
    WindowShot shoot() const {
        WindowShot shot;
        for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit5", "Edit6", "Edit7", "Edit8",
                                 "pal1", "pal2", "itemnumber", "ene1", "ene2", "ene3", "ene4"}) {
            shot.texts << text(QLatin1String(name));
        }
        const auto* table = control<StringTable>(QStringLiteral("StringGrid1"));
        // The counts are part of the shot because a map import can give the table other counts.
        shot.texts << QString::number(table->tableColumns()) << QString::number(table->tableRows());
        for (int cell = 0; cell < 48; ++cell) {
            shot.texts << table->cellText(cell, 0);
            shot.pictures.push_back(
                control<PictureBox>(QStringLiteral("Image%1").arg(cell + 1))->picture());
        }
        for (const char* name : {"items", "selit", "Enemy1", "Enemy2", "Enemy3", "Enemy4", "En1",
                                 "En2", "En3", "En4"}) {
            shot.pictures.push_back(picture(name));
        }
        shot.saved = window_->document().recordToSave();
        return shot;
    }

    // A folder apart from start_, so exchange files never mix with the image or the working
    // directory.
    TempFolder files_;
    std::filesystem::path image_;
    std::vector<std::uint8_t> original_;
};

constexpr int kStart = demo::kStartScreen;

// An export writes the counts 48 and 1, then one hex line per cell in cell order, all ending in
// CRLF. It must not move the working directory or touch the image.
TEST_F(ExchangeTest, ExportMapWritesTheTableAndItsDialogSpeaksEnglishOnly) {
    const auto file = exchangeFile("start.map");
    run("Button27", file);

    std::string expected = "48\r\n1\r\n";
    for (int cell = 0; cell < 48; ++cell) {
        expected += hexOf(kStart, cell) + "\r\n";
    }
    EXPECT_EQ(ReadText(file), expected);
    ASSERT_EQ(dialogs_.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs_.fileRequests[0].title, QStringLiteral(" Please, save map file..."));
    EXPECT_EQ(dialogs_.fileRequests[0].filter, QStringLiteral("Map files (*.map)"));
    EXPECT_EQ(dialogs_.fileRequests[0].defaultSuffix, QStringLiteral("map"));
    EXPECT_EQ(std::filesystem::current_path(), start_.path());
    expectImageUnchanged();
}

// No file is queued, so only the requests are checked; they are recorded in click order.
TEST_F(ExchangeTest, TheOtherDialogsSpeakTheInterfaceLanguage) {
    for (const char* button : {"Button28", "Button33", "Button34"}) {
        click(QLatin1String(button));
    }
    ASSERT_EQ(dialogs_.fileRequests.size(), 3u);
    const QString tpieFilter = QStringLiteral("Файл данных Текста/Палитры/Вещи/Врагов (*.tpie)");
    EXPECT_EQ(dialogs_.fileRequests[0].title,
              QStringLiteral(" Пожалуйста, откройте файл карты экрана..."));
    EXPECT_EQ(dialogs_.fileRequests[0].filter, QStringLiteral("Файл карты экрана (*.map)"));
    EXPECT_EQ(dialogs_.fileRequests[1].title,
              QStringLiteral(" Пожалуйста, сохраните файл данных Текста/Палитры/Вещи/Врагов..."));
    EXPECT_EQ(dialogs_.fileRequests[1].filter, tpieFilter);
    EXPECT_EQ(dialogs_.fileRequests[1].defaultSuffix, QStringLiteral("tpie"));
    EXPECT_EQ(dialogs_.fileRequests[2].title,
              QStringLiteral(" Пожалуйста, откройте файл данных Текста/Палитры/Вещи/Врагов..."));
    EXPECT_EQ(dialogs_.fileRequests[2].filter, tpieFilter);
}

// Each screen whose load gives a message is skipped. Every other screen goes through export and
// import of both files and must leave the bytes of the plain save unchanged.
TEST_F(ExchangeTest, ExportThenImportLeavesEveryScreenAsTheEditorSavesIt) {
    int roundTrips = 0;
    for (int screen = 1; screen <= region::kScreenCount; ++screen) {
        loadScreen(screen);
        if (!dialogs_.messages.isEmpty()) {
            dialogs_.messages.clear();
            continue;
        }
        // A plain save first: it writes what a load makes of position 255 (0), which no
        // exchange file should change again.
        click(QStringLiteral("Button5"));
        // The image right after the plain save is what the four exchange steps must leave as it
        // is.
        const auto saved = ReadFileBytes(image_);
        const auto map = exchangeFile("screen.map");
        const auto tpie = exchangeFile("screen.tpie");
        run("Button27", map);
        run("Button28", map);
        run("Button33", tpie);
        run("Button34", tpie);
        ASSERT_TRUE(dialogs_.messages.isEmpty())
            << screen << ": " << dialogs_.messages.join(u'\n').toStdString();
        ASSERT_EQ(ReadFileBytes(image_), saved) << "screen " << screen;
        ASSERT_EQ(std::filesystem::current_path(), start_.path());
        ++roundTrips;
    }
    // Afterwards, the 76 record bytes of three sample screens must still match the demo image.
    EXPECT_EQ(roundTrips, region::kScreenCount - 1) << "all but the end screen load completely";
    for (int screen : {1, 64, 128}) {
        for (int field = 0; field < 76; ++field) {
            ASSERT_EQ(recordByte(screen, field), originalByte(screen, field)) << screen;
        }
    }
}

// With no file queued the import dialog is cancelled, yet the screen is still saved: painting cell
// 0 with Pic6 makes record byte 0 become 5.
TEST_F(ExchangeTest, CancellingAnImportSavesTheScreenAsShownAndReloadsIt) {
    click(QStringLiteral("Image1"));
    click(QStringLiteral("Pic6"));
    click(QStringLiteral("Button28"));
    EXPECT_EQ(recordByte(kStart, 0), 5);

    setText(QStringLiteral("Edit2"), QStringLiteral("HELLO"));
    click(QStringLiteral("Button34"));
    // Only the first encoded char is checked here. The reload pads the message to 16 chars,
    // "HELLO" plus 11 spaces.
    EXPECT_EQ(recordByte(kStart, 50), EncodeGameText(U"H", 1).at(0));
    EXPECT_EQ(text(QStringLiteral("Edit2")), QStringLiteral("HELLO           "));
    EXPECT_TRUE(dialogs_.messages.isEmpty());
}

// Setting byte 48 to 0x15 makes the reload (Button1) disable Save screen, which the import must
// work around.
TEST_F(ExchangeTest, AnImportSavesWhileSaveScreenIsDisabled) {
    std::vector<std::uint8_t> bytes = original_;
    bytes.at(static_cast<std::size_t>(region::ScreenRecordOffset(kStart) + 48)) = 0x15;
    WriteFileBytes(image_, bytes);
    click(QStringLiteral("Button1"));
    ASSERT_FALSE(control<QAbstractButton>(QStringLiteral("Button5"))->isEnabled());

    const auto map = exchangeFile("patched.map");
    WriteText(map, "1\r\n1\r\nAF\r\n");
    run("Button28", map);
    // The import writes cell 0 from the file, keeps the patched byte 48, and leaves Save screen
    // disabled.
    EXPECT_EQ(recordByte(kStart, 0), 0xAF);
    EXPECT_EQ(recordByte(kStart, 48), 0x15);
    EXPECT_FALSE(control<QAbstractButton>(QStringLiteral("Button5"))->isEnabled());
}

// Each bad map must report its message and leave the image unchanged. The empty file fails on an
// empty cell name, graph/.bmp. The huge counts multiply to far more than 4096 cells.
TEST_F(ExchangeTest, AMapFileThatFailsStopsBeforeTheSave) {
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"a count that is no number", "abc\r\n1\r\n", "Invalid numeric input."},
        {"a row count that is no number", "48\r\n-x\r\n", "Invalid numeric input."},
        {"huge counts", "100000\r\n100000\r\n", "Файл карты задаёт таблицу больше 4096 ячеек."},
        {"an empty file", "", "Cannot open file graph/.bmp."},
        {"a cell that names no picture", Lines({"2", "1", "AF", "ZZ"}),
         "Cannot open file graph/ZZ.bmp."},
        {"binary junk", std::string("1\r\n1\r\n\x01\xFE\x00\x7F", 10),
         "Cannot open file graph/\x01\xC3\xBE"},
    };
    const auto file = exchangeFile("bad.map");
    for (const auto& c : cases) {
        WriteText(file, c.bytes);
        dialogs_.messages.clear();
        run("Button28", file);
        EXPECT_TRUE(lastMessage().startsWith(QString::fromUtf8(c.message)))
            << c.name << ": " << lastMessage().toStdString();
        expectImageUnchanged();
        // Reloads the screen so each case starts from what the image holds.
        click(QStringLiteral("Button1"));
    }
}

// A file that fails anywhere leaves the window as it was, so the next save writes exactly
// what the window shows: the cells the file could have replaced keep their codes.
TEST_F(ExchangeTest, AFailedMapImportChangesNothingAndTheNextSaveWritesWhatIsShown) {
    // The first case uses lowercase hex and LF line ends. The second declares 48 cells but lists
    // 40, so the 41st cell reads as an empty name.
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"a cell without a picture", Lines({"2", "1", "af", "ZZ"}, "\n"),
         "Cannot open file graph/ZZ.bmp."},
        {"forty cells of forty-eight",
         Lines({"48", "1",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",
                "A",  "B",  "C",  "D",  "E",  "F",  "10", "11", "12", "13", "14",
                "15", "16", "17", "18", "19", "1A", "1B", "1C", "1D", "1E", "1F",
                "20", "21", "22", "23", "24", "25", "26", "27", "28"}),
         "Cannot open file graph/.bmp."},
    };
    for (const auto& c : cases) {
        // The shot is taken before the import, so any change the failed file left in the window
        // shows up in the comparison.
        const WindowShot before = shoot();
        const auto file = exchangeFile("partial.map");
        WriteText(file, c.text);
        run("Button28", file);
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(shoot(), before) << c.name;
        expectImageUnchanged();

        // Saving after the failure gives no new message and writes bytes equal to the image,
        // because the window still shows the saved screen.
        click(QStringLiteral("Button5"));
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)) << c.name << ": no new message";
        expectImageUnchanged();
    }
}

// A map of fewer than 48 cells patches the first cells of the screen; the others keep the codes
// they showed, and the table keeps the file's counts for the next export.
TEST_F(ExchangeTest, AMapOfOtherCountsReplacesOnlyTheCellsItHolds) {
    const auto file = exchangeFile("small.map");
    // Counts of 0 and -3 are still accepted: only the one cell the file holds, "af", replaces cell
    // 0.
    WriteText(file, Lines({"0", "-3", "af"}, "\n"));
    run("Button28", file);
    ASSERT_TRUE(dialogs_.messages.isEmpty()) << lastMessage().toStdString();
    EXPECT_EQ(recordByte(kStart, 0), 0xAF);
    for (int cell = 1; cell < 48; ++cell) {
        ASSERT_EQ(recordByte(kStart, cell), originalByte(kStart, cell)) << cell;
    }
    // The reload that ends the import gives the table its standard counts again.
    const auto exported = exchangeFile("again.map");
    // After the reload the export again writes 48 and 1, and writes the patched cell as uppercase
    // AF.
    run("Button27", exported);
    std::string expected = Lines({"48", "1", "AF"});
    for (int cell = 1; cell < 48; ++cell) {
        expected += hexOf(kStart, cell) + "\r\n";
    }
    EXPECT_EQ(ReadText(exported), expected);
}

// The 13 lines are the message, then decimal fields 74, 75, 49 and 70 to 73, then hex fields 66 to
// 69 and 48.
TEST_F(ExchangeTest, ExportTpieWritesTheThirteenFieldsInTheFileOrder) {
    const auto file = exchangeFile("start.tpie");
    run("Button33", file);
    const auto number = [this](int field) { return std::to_string(originalByte(kStart, field)); };
    const std::string message = text(QStringLiteral("Edit2")).toStdString();
    EXPECT_EQ(ReadText(file),
              Lines({message, number(74), number(75), number(49), number(70), number(71),
                     number(72), number(73), hexOf(kStart, 66), hexOf(kStart, 67),
                     hexOf(kStart, 68), hexOf(kStart, 69), hexOf(kStart, 48)}));
    expectImageUnchanged();
}

TEST_F(ExchangeTest, ImportTpieSavesEveryLineIntoTheRecord) {
    const auto file = exchangeFile("new.tpie");
    // Twelve lines only, with a message longer than the 16 chars the record keeps.
    WriteText(file, Lines({"A MESSAGE OF 20 CHARS", "40", "158", "200", "17", "255", "19", "20",
                           "1", "2", "3", "F"},
                          "\n"));
    run("Button34", file);
    ASSERT_TRUE(dialogs_.messages.isEmpty()) << lastMessage().toStdString();
    // Only the first 16 chars, "A MESSAGE OF 20 ", are expected in fields 50 to 65.
    const auto codes = EncodeGameText(U"A MESSAGE OF 20 ", 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(recordByte(kStart, 50 + i), codes.at(static_cast<std::size_t>(i))) << i;
    }
    EXPECT_EQ(recordByte(kStart, 74), 40);
    EXPECT_EQ(recordByte(kStart, 75), 158);
    EXPECT_EQ(recordByte(kStart, 49), 200) << "a byte is taken as it stands, no place or not";
    EXPECT_EQ(recordByte(kStart, 70), 17);
    EXPECT_EQ(recordByte(kStart, 71), 255) << "an unset position stays unset";
    EXPECT_EQ(recordByte(kStart, 73), 20);
    EXPECT_EQ(recordByte(kStart, 66), 1);
    EXPECT_EQ(recordByte(kStart, 69), 0xF);
    EXPECT_EQ(recordByte(kStart, 48), 0) << "the missing 13th line saves item id 0";
    EXPECT_EQ(text(QStringLiteral("pal1")), QStringLiteral("40")) << "reloaded";
}

// The first failing step gives the message, as the import's steps would meet it; nothing of
// the file reaches the window, and the next save writes the item and enemies that it shows.
TEST_F(ExchangeTest, AFailedTpieImportChangesNothingAndTheNextSaveWritesWhatIsShown) {
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"a position that is no number",
         Lines({"\xC9T\xC9 AND 17 MORE CHARS", "40", "158", "12", "abc", "18", "19", "20", "1", "2",
                "3", "4", "5"}),
         "TPIE line 5 (enemy 1 position) holds \"abc\", which is no byte (decimal 0..255)"},
        {"a position that no byte holds",
         Lines({"MESSAGE", "40", "158", "1234", "17", "18", "19", "20", "1", "2", "3", "4", "5"}),
         "TPIE line 4 (item position) holds \"1234\", which is no byte (decimal 0..255)"},
        {"a palette that no byte holds",
         Lines({"MESSAGE", "300", "158", "12", "17", "18", "19", "20", "1", "2", "3", "4", "5"}),
         "TPIE line 2 (palette 1) holds \"300\", which is no byte (decimal 0..255)"},
        {"eight lines", Lines({"SHORT", "1", "2", "3", "4", "5", "6", "7"}),
         "TPIE line 9 (enemy 1 id) holds \"\", which is no enemy id (hex text of 0..FF)"},
    };
    // Button9 changes the item shown, so the window differs from the image. This shows that a
    // failed import does not overwrite that shown item.
    click(QStringLiteral("Button9"));
    for (const auto& c : cases) {
        const WindowShot before = shoot();
        const auto file = exchangeFile("bad.tpie");
        WriteText(file, c.text);
        run("Button34", file);
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(shoot(), before) << c.name;
        expectImageUnchanged();
    }
    // After the failures, the save writes the item the window shows, and the enemy fields 66 to 73
    // keep their original bytes.
    click(QStringLiteral("Button5"));
    const auto after = ReadFileBytes(image_);
    EXPECT_EQ(IntToHexText(recordByte(kStart, 48)),
              text(QStringLiteral("itemnumber")).toStdString())
        << "the item the arrows chose";
    EXPECT_NE(recordByte(kStart, 48), originalByte(kStart, 48));
    for (int field = 66; field < 74; ++field) {
        EXPECT_EQ(recordByte(kStart, field), originalByte(kStart, field)) << field;
    }
}

// An export to a folder that does not exist, and an import of a missing file, both report "File
// not found." They change neither the image nor the working directory.
TEST_F(ExchangeTest, AnExportThatCannotBeWrittenIsReportedAndChangesNothing) {
    for (const char* button : {"Button27", "Button33"}) {
        dialogs_.messages.clear();
        run(button, exchangeFile("no/such/folder/screen.x"));
        EXPECT_EQ(lastMessage(), QStringLiteral("File not found.")) << button;
    }
    dialogs_.messages.clear();
    run("Button28", exchangeFile("missing.map"));
    EXPECT_EQ(lastMessage(), QStringLiteral("File not found."));
    expectImageUnchanged();
    EXPECT_EQ(std::filesystem::current_path(), start_.path());
}

} // namespace
