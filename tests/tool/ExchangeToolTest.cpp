#include "DemoImage.h"
#include "TempImage.h"
#include "ToolProcess.h"
#include "batch/ImageReport.h"
#include "formats/MapFile.h"
#include "formats/TpieFile.h"
#include "rom/HexText.h"
#include "rom/RegionMap.h"

#include <gtest/gtest.h>

namespace {

std::string FileText(const std::filesystem::path& path) {
    const auto bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    WriteFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// The editor's table after an import: each cell as read, then Save screen's conversion.
class EditorTable : public MapFileReceiver {
public:
    void SetColumnCount(std::int32_t columns) override { columns_ = columns; }
    void SetRowCount(std::int32_t) override {}
    void SetCellText(std::int32_t column, std::int32_t row, std::string_view text) override {
        if (row == 0 && column < 48) {
            tiles[static_cast<std::size_t>(column)] =
                static_cast<std::uint8_t>(HexTextToInt(std::string(text)) & 0xFF);
        }
    }
    std::array<std::uint8_t, 48> tiles{};
    std::int32_t columns_ = 0;
};

class ExchangeTool : public ::testing::Test {
protected:
    void SetUp() override { demo::WriteDemoImage(image_.string()); }

    ScreenRecord Record(std::int32_t screen) const {
        return *ScreenRecordIn(ReadFileBytes(image_), screen);
    }

    TempFolder folder_;
    std::filesystem::path image_ = folder_.file("Dunmora.nes");
};

TEST_F(ExchangeTool, ExportedMapIsWhatTheEditorWritesAndReadsBack) {
    const auto map = folder_.file("s5.map");
    const auto result = RunTool({"export-map", Arg(image_), "5", Arg(map)});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const ScreenRecord record = Record(5);
    std::vector<std::string> cells;
    for (const std::uint8_t code : record.tiles) {
        cells.push_back(IntToHexText(code));
    }
    EXPECT_EQ(FileText(map), WriteMapFile(48, 1, cells));
    EditorTable table;
    ReadMapFile(FileText(map), table);
    EXPECT_EQ(table.tiles, record.tiles);
    EXPECT_EQ(ReadFileBytes(image_), demo::MakeDemoImage()) << "an export never writes the image";
}

TEST_F(ExchangeTool, ImportedMapChangesExactlyTheScreensTiles) {
    std::vector<std::string> cells;
    for (int cell = 0; cell < 48; ++cell) {
        cells.push_back(IntToHexText((cell * 7) % 0xB0));
    }
    cells[3] = "af";
    cells[4] = "0A";
    const auto map = folder_.file("edited.map");
    WriteText(map, WriteMapFile(48, 1, cells));
    const auto result = RunTool({"import-map", Arg(image_), "9", Arg(map)});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    EditorTable table;
    ReadMapFile(FileText(map), table);
    auto expected = demo::MakeDemoImage();
    std::copy(table.tiles.begin(), table.tiles.end(),
              expected.begin() + region::ScreenRecordOffset(9));
    EXPECT_EQ(ReadFileBytes(image_), expected);
}

TEST_F(ExchangeTool, TpieExportAndImportAgreeWithTheEditorsFields) {
    const auto tpie = folder_.file("s13.tpie");
    ASSERT_EQ(RunTool({"export-tpie", Arg(image_), "13", Arg(tpie)}).exitCode, 0);
    const TpieLines lines = ReadTpieFile(FileText(tpie));
    const ScreenRecord record = Record(13);
    EXPECT_EQ(lines[kTpiePalette1], std::to_string(record.palette1));
    EXPECT_EQ(lines[kTpieEnemy3Position], "0") << "a load shows the unset position 255 as 0";
    EXPECT_EQ(lines[kTpieEnemy1Id], IntToHexText(record.enemyId[0]));
    EXPECT_EQ(lines[kTpieItemId], IntToHexText(record.itemId));
    EXPECT_EQ(FileText(tpie).substr(0, 18), "CAVE OF ECHOES  \r\n");

    const auto result = RunTool({"import-tpie", Arg(image_), "14", Arg(tpie)});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ScreenRecord expected = record;
    expected.tiles = Record(14).tiles;
    expected.enemyPos[2] = 0;
    EXPECT_EQ(Record(14), expected);
}

TEST_F(ExchangeTool, BadFilesChangeNothing) {
    struct Case {
        const char* command;
        std::string file;
        const char* message;
    };
    // Each file is a whole TPIE file but for one line.
    const auto tpie = [](std::size_t line, const std::string& text) {
        std::vector<std::string> lines = {"HI", "1", "2", "3", "4", "5", "6",
                                          "7",  "1", "1", "1", "1", "1"};
        lines[line - 1] = text;
        std::string file;
        for (const std::string& each : lines) {
            file += each + "\r\n";
        }
        return file;
    };
    const Case cases[] = {
        {"import-map", "48\r\n1\r\nZZ\r\n", "Map file line 3 (cell 1) holds \"ZZ\""},
        {"import-map", "48\r\n1\r\n1\r\n100\r\n",
         "Map file line 4 (cell 2) holds \"100\", which is no tile code (hex text of 0..FF)"},
        {"import-map", "lots\r\n", "Map file line 1 (the column count) is no whole number"},
        {"import-map", "48\r\n\r\n1.5\r\n", "Map file line 3 (the row count) is no whole number"},
        // A file cut short is named as such, after its last line.
        {"import-map", "", "Map file is empty"},
        {"import-map", "48\r\n1\r\n3C\r\n",
         "Map file is cut short after line 3: cell 2 would be line 4"},
        {"import-map",
         std::string("\xff\xfe"
                     "4\0"
                     "8\0",
                     6),
         "Map file: UTF-16 is not read: save as UTF-8"},
        {"import-tpie", std::string("H\0I\0\r\0\n\0", 8), "UTF-16 is not read: save as UTF-8"},
        {"import-tpie", tpie(4, "300x"), "TPIE line 4 (item position) holds \"300x\""},
        {"import-tpie", tpie(4, "abc"), "TPIE line 4 (item position) holds \"abc\""},
        {"import-tpie", tpie(2, "999"),
         "TPIE line 2 (palette 1) holds \"999\", which is no byte (decimal 0..255)"},
        {"import-tpie", tpie(5, "-5"), "TPIE line 5 (enemy 1 position) holds \"-5\""},
        {"import-tpie", tpie(6, "1234"), "TPIE line 6 (enemy 2 position) holds \"1234\""},
        {"import-tpie", tpie(13, "x"),
         "TPIE line 13 (item id) holds \"x\", which is no item id (hex text of 0..FF)"},
        {"import-tpie", tpie(13, "200"), "TPIE line 13 (item id) holds \"200\""},
        {"import-tpie", "HI\r\n1\r\n2\r\n3\r\n",
         "the file is cut short after line 4; a T/P/I/E file has 13 lines"},
        // A terminal's escape sequences in a file are quoted escaped, never sent to it raw.
        {"import-map", "48\r\n1\r\n\x1b]0;owned\x07\x1b[31mFAKE\r\n",
         "Map file line 3 (cell 1) holds \"\\x1b]0;owned\\x07\\x1b[31mFAKE\""},
        {"import-map", "48\r\n1\r\n1\x1b[1A\x1b[2K\r\n", "holds \"1\\x1b[1A\\x1b[2K\""},
        {"import-tpie",
         tpie(2, "9\xc2\x9b"
                 "2J"),
         "holds \"9\\u009b2J\""},
    };
    const auto file = folder_.file("bad.txt");
    for (const Case& c : cases) {
        WriteText(file, c.file);
        const auto result = RunTool({c.command, Arg(image_), "20", Arg(file)});
        EXPECT_EQ(result.exitCode, 1) << c.file << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find('\x1b'), std::string::npos) << result.err;
        EXPECT_EQ(ReadFileBytes(image_), demo::MakeDemoImage()) << c.file;
    }
}

TEST_F(ExchangeTool, ImportRefusesTheEndScreensRoutine) {
    const auto map = folder_.file("s5.map");
    ASSERT_EQ(RunTool({"export-map", Arg(image_), "5", Arg(map)}).exitCode, 0);
    const auto result =
        RunTool({"import-map", Arg(image_), QString::number(demo::kEndScreen), Arg(map)});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("holds the end-screen routine"), std::string::npos) << result.err;
    EXPECT_EQ(ReadFileBytes(image_), demo::MakeDemoImage());
}

TEST_F(ExchangeTool, MissingFilesAreNamedInTheMessage) {
    const auto result = RunTool({"import-map", Arg(image_), "3", Arg(folder_.file("none.map"))});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("none.map: File not found"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(folder_.file("out.map")));
    EXPECT_EQ(
        RunTool({"export-map", Arg(folder_.file("no.nes")), "3", Arg(folder_.file("out.map"))})
            .exitCode,
        1);
    EXPECT_FALSE(std::filesystem::exists(folder_.file("out.map")));
}

} // namespace
