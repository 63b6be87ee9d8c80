/*
 * Checks the two text forms a screen record travels in. A map file gives the column count, the row
 * count, then hex tile codes column by column. A TPIE file has thirteen lines: message, two
 * palettes, item and enemy positions in decimal, then enemy ids and item id in hex. Round trips
 * over the demo screens, partial maps, the TPIE conversions and the exact error text for each bad
 * line are covered.
 */
#include "formats/ScreenExchange.h"

#include "DemoImage.h"
#include "ErrorOf.h"
#include "batch/ImageReport.h"
#include "formats/MapFile.h"
#include "rom/GameText.h"

#include <gtest/gtest.h>

namespace {

// A fresh copy of one screen's record, read from a newly built demo image.
ScreenRecord DemoRecord(std::int32_t screen) {
    return *ScreenRecordIn(demo::MakeDemoImage(), screen);
}

// Ends each line with CR LF; one map case uses bare LF to show that it is read too.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

TEST(ScreenExchange, ExportThenImportGivesBackEveryRecordWithoutUnsetPositions) {
    const auto image = demo::MakeDemoImage();
    for (std::int32_t screen = 1; screen <= 128; ++screen) {
        const ScreenRecord record = *ScreenRecordIn(image, screen);
        // Skipped because a position of 255 comes back as 0, as the next case shows.
        if (screen == demo::kScreenWithItemAt255 || screen == demo::kScreenWithEnemy3At255) {
            continue;
        }
        // A map holds only tiles and a TPIE holds everything else, so each import onto an empty
        // record is compared with just the part it carries.
        EXPECT_EQ(ImportScreenMap(ScreenRecord{}, ExportScreenMap(record)).tiles, record.tiles);
        ScreenRecord tpieOnly = record;
        tpieOnly.tiles = {};
        EXPECT_EQ(ImportScreenTpie(ScreenRecord{}, ExportScreenTpie(record)), tpieOnly)
            << "screen " << screen;
    }
}

TEST(ScreenExchange, UnsetPositionsTravelAsZero) {
    const ScreenRecord record = DemoRecord(demo::kScreenWithEnemy3At255);
    const TpieLines lines = ScreenTpieLines(record);
    EXPECT_EQ(lines[kTpieEnemy3Position], "0");
    EXPECT_EQ(ImportScreenTpie(record, WriteTpieFile(lines)).enemyPos[2], 0);
}

TEST(ScreenExchange, MapWithFewerColumnsReplacesOnlyItsCells) {
    const ScreenRecord current = DemoRecord(9);
    // Three columns of one row: af (lower case), 0A and FF fill cells 0..2, the trailing text is
    // never read, and every other cell stays as it was.
    const ScreenRecord imported =
        ImportScreenMap(current, Lines({"3", "1", "af", "0A", "FF"}) + "ignored\r\n");
    EXPECT_EQ(imported.tiles[0], 0xAF);
    EXPECT_EQ(imported.tiles[1], 0x0A);
    EXPECT_EQ(imported.tiles[2], 0xFF);
    EXPECT_TRUE(
        std::equal(current.tiles.begin() + 3, current.tiles.end(), imported.tiles.begin() + 3));
    EXPECT_EQ(ImportScreenMap(current, "1\n2\nB\nC\n").tiles[0], 0x0B)
        << "row 0 of column 0 only; C is row 1";
}

TEST(ScreenExchange, MapCellsThatNameNoTileAreRefused) {
    const ScreenRecord current = DemoRecord(9);
    EXPECT_EQ(ErrorOf([&] {
                  ImportScreenMap(current, Lines({"2", "1", "1", "G1"}));
              }),
              "Map file line 4 (cell 2) holds \"G1\", which is no tile code (hex text of 0..FF)");
    EXPECT_EQ(ErrorOf([&] {
                  ImportScreenMap(current, Lines({"2", "1", "1"}));
              }),
              "Map file is cut short after line 3: cell 2 would be line 4");
    EXPECT_EQ(ErrorOf([&] {
                  // 100 is hex text but above FF, so it is refused like text that is not hex.
                  ImportScreenMap(current, Lines({"1", "1", "100"}));
              }),
              "Map file line 3 (cell 1) holds \"100\", which is no tile code (hex text of 0..FF)");
    EXPECT_EQ(ErrorOf([&] {
                  ImportScreenMap(current, Lines({"2", "3", "1", "B", "C", "-1"}));
              }),
              "Map file line 6 (cell 2) holds \"-1\", which is no tile code (hex text of 0..FF)")
        << "column 2 starts after column 1's three rows";
    EXPECT_EQ(ErrorOf([&] { ImportScreenMap(current, Lines({"x"})); }),
              "Map file line 1 (the column count) is no whole number");
}

TEST(ScreenExchange, TpieFieldsConvertAsSaveScreenConvertsThem) {
    const ScreenRecord current = DemoRecord(9);
    // Decimal fields accept a leading zero or plus sign, enemy ids take hex in either case, and
    // only twelve lines are given.
    const ScreenRecord imported = ImportScreenTpie(
        current, Lines({"hello", "255", "007", "+34", "0", "1", "2", "254", "a", "B", "c", "FF"}));
    EXPECT_EQ(imported.message, (std::array<std::uint8_t, 16>{0x48, 0x45, 0x4C, 0x4C, 0x4F}));
    EXPECT_EQ(imported.palette1, 255);
    EXPECT_EQ(imported.palette2, 7);
    EXPECT_EQ(imported.itemPos, 34);
    EXPECT_EQ(imported.enemyPos, (std::array<std::uint8_t, 4>{0, 1, 2, 254}))
        << "positions 192..255 are real bytes";
    EXPECT_EQ(imported.enemyId, (std::array<std::uint8_t, 4>{0x0A, 0x0B, 0x0C, 0xFF}));
    EXPECT_EQ(imported.itemId, 0) << "a missing 13th line saves item id 0";
    EXPECT_EQ(imported.tiles, current.tiles);
}

TEST(ScreenExchange, TpieMessageKeepsSixteenCharactersAndReadsLatin1) {
    const ScreenRecord current = DemoRecord(9);
    const std::string tail = Lines({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    const auto message = [&](const std::string& line) {
        return ImportScreenTpie(current, line + "\r\n" + tail).message;
    };
    // Twenty characters go in; the first sixteen come back, encoded as EncodeGameText encodes
    // them.
    const auto sixteen = EncodeGameText(U"ABCDEFGHIJKLMNOP", 16);
    EXPECT_TRUE(
        std::equal(sixteen.begin(), sixteen.end(), message("ABCDEFGHIJKLMNOPQRST").begin()));
    // A lone 0xE9 is no UTF-8: read as Latin-1, which the game cannot show.
    EXPECT_EQ(message("A\xE9"
                      "B")[1],
              0x00);
    // The stand-in for an unknown code comes back as that code.
    EXPECT_EQ(message("\xE2\xA0\xA0")[0], 0x20);
}

TEST(ScreenExchange, TpieValuesOutsideTheirByteAreRefusedWithLineAndRange) {
    const ScreenRecord current = DemoRecord(9);
    // A valid thirteen-line file. Each case replaces one line, counted from 1, and expects an
    // error that names the line, its field and the allowed range.
    const std::vector<std::string> good = {"HI", "1", "2", "3", "4", "5", "6",
                                           "7",  "1", "1", "1", "1", "1"};
    struct Case {
        std::size_t line;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {2, "999", "TPIE line 2 (palette 1) holds \"999\", which is no byte (decimal 0..255)"},
        {2, "x1", "TPIE line 2 (palette 1) holds \"x1\", which is no byte (decimal 0..255)"},
        {3, "256", "TPIE line 3 (palette 2) holds \"256\", which is no byte (decimal 0..255)"},
        {4, "abc", "TPIE line 4 (item position) holds \"abc\", which is no byte (decimal 0..255)"},
        {5, "-5", "TPIE line 5 (enemy 1 position) holds \"-5\", which is no byte (decimal 0..255)"},
        {8, "1234",
         "TPIE line 8 (enemy 4 position) holds \"1234\", which is no byte (decimal "
         "0..255)"},
        {8, "", "TPIE line 8 (enemy 4 position) holds \"\", which is no byte (decimal 0..255)"},
        {9, "", "TPIE line 9 (enemy 1 id) holds \"\", which is no enemy id (hex text of 0..FF)"},
        {12, "100",
         "TPIE line 12 (enemy 4 id) holds \"100\", which is no enemy id (hex text of "
         "0..FF)"},
        {13, "x", "TPIE line 13 (item id) holds \"x\", which is no item id (hex text of 0..FF)"},
        {13, "200",
         "TPIE line 13 (item id) holds \"200\", which is no item id (hex text of "
         "0..FF)"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = good;
        lines[c.line - 1] = c.text;
        std::string file;
        for (const std::string& line : lines) {
            file += line + "\r\n";
        }
        EXPECT_EQ(ErrorOf([&] { ImportScreenTpie(current, file); }), c.message);
    }
    EXPECT_EQ(ErrorOf([&] {
                  ImportScreenTpie(current, Lines({"HI", "1", "2", "3", "4", "5", "6", "7"}));
              }),
              "TPIE line 9 (enemy 1 id) holds \"\", which is no enemy id (hex text of 0..FF)")
        << "a file cut short stops at the first enemy's picture, as the window's import does";
}

} // namespace
