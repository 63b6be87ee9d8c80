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

std::string ReadText(const std::filesystem::path& path) {
    const auto bytes = ReadFileBytes(path);
    return {bytes.begin(), bytes.end()};
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    WriteFileBytes(path, {text.begin(), text.end()});
}

std::string Lines(std::initializer_list<std::string> lines, const char* end = "\r\n") {
    std::string text;
    for (const std::string& line : lines) {
        text += line + end;
    }
    return text;
}

class ExchangeTest : public EditorWindowTest {
protected:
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
    void pick(const std::filesystem::path& file) {
        dialogs_.files.push_back(QString::fromStdString(file.string()));
    }
    void run(const char* button, const std::filesystem::path& file) {
        pick(file);
        click(QLatin1String(button));
    }
    void loadScreen(int screen) {
        setText(QStringLiteral("Edit1"), QString::number(screen));
        click(QStringLiteral("Button1"));
    }
    std::uint8_t recordByte(int screen, int field) const {
        return ReadFileBytes(image_).at(
            static_cast<std::size_t>(region::ScreenRecordOffset(screen) + field));
    }
    std::uint8_t originalByte(int screen, int field) const {
        return original_.at(static_cast<std::size_t>(region::ScreenRecordOffset(screen) + field));
    }
    std::string hexOf(int screen, int field) const {
        return IntToHexText(originalByte(screen, field));
    }
    void expectImageUnchanged() const { EXPECT_EQ(ReadFileBytes(image_), original_); }
    QString lastMessage() const {
        return dialogs_.messages.isEmpty() ? QString() : dialogs_.messages.back();
    }
    QImage picture(const char* name) const { return control<PictureBox>(name)->picture(); }

    TempFolder files_;
    std::filesystem::path image_;
    std::vector<std::uint8_t> original_;
};

constexpr int kStart = demo::kStartScreen;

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
    EXPECT_EQ(roundTrips, region::kScreenCount - 1) << "all but the end screen load completely";
    for (int screen : {1, 64, 128}) {
        for (int field = 0; field < 76; ++field) {
            ASSERT_EQ(recordByte(screen, field), originalByte(screen, field)) << screen;
        }
    }
}

TEST_F(ExchangeTest, CancellingAnImportSavesTheScreenAsShownAndReloadsIt) {
    click(QStringLiteral("Image1"));
    click(QStringLiteral("Pic6"));
    click(QStringLiteral("Button28"));
    EXPECT_EQ(recordByte(kStart, 0), 5);

    setText(QStringLiteral("Edit2"), QStringLiteral("HELLO"));
    click(QStringLiteral("Button34"));
    EXPECT_EQ(recordByte(kStart, 50), EncodeGameText(U"H", 1).at(0));
    EXPECT_EQ(text(QStringLiteral("Edit2")), QStringLiteral("HELLO           "));
    EXPECT_TRUE(dialogs_.messages.isEmpty());
}

TEST_F(ExchangeTest, AnImportSavesWhileSaveScreenIsDisabled) {
    std::vector<std::uint8_t> bytes = original_;
    bytes.at(static_cast<std::size_t>(region::ScreenRecordOffset(kStart) + 48)) = 0x15;
    WriteFileBytes(image_, bytes);
    click(QStringLiteral("Button1"));
    ASSERT_FALSE(control<QAbstractButton>(QStringLiteral("Button5"))->isEnabled());

    const auto map = exchangeFile("patched.map");
    WriteText(map, "1\r\n1\r\nAF\r\n");
    run("Button28", map);
    EXPECT_EQ(recordByte(kStart, 0), 0xAF);
    EXPECT_EQ(recordByte(kStart, 48), 0x15);
    EXPECT_FALSE(control<QAbstractButton>(QStringLiteral("Button5"))->isEnabled());
}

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
        click(QStringLiteral("Button1"));
    }
}

TEST_F(ExchangeTest, ACellThatFailsKeepsTheCellsShownBeforeIt) {
    const auto file = exchangeFile("partial.map");
    WriteText(file, Lines({"2", "1", "af", "ZZ"}, "\n"));
    run("Button28", file);
    EXPECT_EQ(lastMessage(), QStringLiteral("Cannot open file graph/ZZ.bmp."));
    EXPECT_EQ(picture("Image1"), LoadBitmapPicture(QStringLiteral("graph/AF.bmp")));
    EXPECT_EQ(control<StringTable>(QStringLiteral("StringGrid1"))->cellText(0, 0),
              QStringLiteral("af"));
    expectImageUnchanged();
}

// A map of fewer than 48 cells patches the first cells of the screen; the others keep the codes
// they showed, and the table keeps the file's counts for the next export.
TEST_F(ExchangeTest, AMapOfOtherCountsReplacesOnlyTheCellsItHolds) {
    const auto file = exchangeFile("small.map");
    WriteText(file, Lines({"0", "-3", "af"}, "\n"));
    run("Button28", file);
    ASSERT_TRUE(dialogs_.messages.isEmpty()) << lastMessage().toStdString();
    EXPECT_EQ(recordByte(kStart, 0), 0xAF);
    for (int cell = 1; cell < 48; ++cell) {
        ASSERT_EQ(recordByte(kStart, cell), originalByte(kStart, cell)) << cell;
    }
    const auto exported = exchangeFile("again.map");
    run("Button27", exported);
    EXPECT_EQ(ReadText(exported), "1\r\n1\r\nAF\r\n");
}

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
    WriteText(file, Lines({"A MESSAGE OF 20 CHARS", "40", "158", "1234", "17", "18", "19", "20",
                           "1", "2", "3", "F"},
                          "\n"));
    run("Button34", file);
    ASSERT_TRUE(dialogs_.messages.isEmpty()) << lastMessage().toStdString();
    const auto codes = EncodeGameText(U"A MESSAGE OF 20 ", 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(recordByte(kStart, 50 + i), codes.at(static_cast<std::size_t>(i))) << i;
    }
    EXPECT_EQ(recordByte(kStart, 74), 40);
    EXPECT_EQ(recordByte(kStart, 75), 158);
    EXPECT_EQ(recordByte(kStart, 49), 1234 & 0xFF);
    EXPECT_EQ(recordByte(kStart, 70), 17);
    EXPECT_EQ(recordByte(kStart, 73), 20);
    EXPECT_EQ(recordByte(kStart, 66), 1);
    EXPECT_EQ(recordByte(kStart, 69), 0xF);
    EXPECT_EQ(recordByte(kStart, 48), 0) << "the missing 13th line saves item id 0";
    EXPECT_EQ(text(QStringLiteral("pal1")), QStringLiteral("40")) << "reloaded";
}

TEST_F(ExchangeTest, ATpieFileWhoseSaveFailsLeavesItsTextsWholeInTheFields) {
    const auto file = exchangeFile("bad.tpie");
    WriteText(file, Lines({"\xC9T\xC9 AND 17 MORE CHARS", "40", "158", "1234", "abc", "18", "19",
                           "20", "1", "2", "3", "4", "5"}));
    click(QStringLiteral("Button9"));
    run("Button34", file);
    EXPECT_EQ(lastMessage(), QStringLiteral("'abc' is not a valid integer value."));
    EXPECT_EQ(text(QStringLiteral("Edit2")), QStringLiteral("ÉTÉ AND 17 MORE CHARS"));
    EXPECT_EQ(text(QStringLiteral("Edit3")), QStringLiteral("1234"));
    EXPECT_EQ(text(QStringLiteral("itemnumber")), QStringLiteral("5"));
    EXPECT_EQ(picture("Enemy4"), LoadBitmapPicture(QStringLiteral("enemyes/4.bmp")));
    EXPECT_EQ(picture("En4"), LoadBitmapPicture(QStringLiteral("enemyes/4.bmp")));
    EXPECT_EQ(picture("items"), LoadBitmapPicture(QStringLiteral("items/1.bmp")))
        << "the item's pictures follow the picker, not the imported id";
    EXPECT_EQ(picture("selit"), LoadBitmapPicture(QStringLiteral("items/1.bmp")));
    expectImageUnchanged();
}

TEST_F(ExchangeTest, ATpieFileOfEightLinesStopsAtTheEnemyPictures) {
    const auto file = exchangeFile("short.tpie");
    WriteText(file, Lines({"SHORT", "1", "2", "3", "4", "5", "6", "7"}));
    run("Button34", file);
    EXPECT_EQ(lastMessage(), QStringLiteral("Cannot open file enemyes/.bmp."));
    EXPECT_EQ(text(QStringLiteral("Edit2")), QStringLiteral("SHORT"));
    EXPECT_EQ(text(QStringLiteral("ene1")), QString());
    expectImageUnchanged();
}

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
