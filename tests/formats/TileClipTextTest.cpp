/*
 * Checks the text form of tile rectangles and of screens. WriteTileRows writes each row as
 * two-digit upper-case hex codes joined by spaces and ended by CR LF. ReadTileRows reads that
 * back, and also looser hand-typed text, and refuses anything that is not one rectangle of codes
 * with a message naming the line. ReadScreenText splits a screen's text into its map file and the
 * tpie file that follows it.
 */
#include "formats/TileClipText.h"

#include "rom/EditorError.h"

#include <gtest/gtest.h>

namespace {

TEST(TileClipTextTest, RowsOfHexCodesGoBothWays) {
    const TileRows tiles{{{0x1F, 0x00, 0xAF}, {0x3C, 0x3C, 0x05}}};
    EXPECT_EQ(WriteTileRows(tiles), "1F 00 AF\r\n3C 3C 05\r\n");
    // Reading must give back the same rows, so everything the writer produces has to be accepted
    // by the reader.
    EXPECT_EQ(ReadTileRows(WriteTileRows(tiles)), tiles);
    // Typed by hand: lower case, one digit, tabs, blank lines around, no final line end.
    EXPECT_EQ(ReadTileRows("\n  1f\t0 af \n3c 3C 5"), tiles);
}

TEST(TileClipTextTest, TextThatIsNoRectangleOfCodesIsRefusedWithItsLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "The text holds no tile codes"},
        {" \n\t\n", "The text holds no tile codes"},
        {"00 01\n02", "Line 2 of the tiles has 1 codes, line 1 has 2: tiles are a rectangle"},
        {"00 1FF", "Line 1 of the tiles holds \"1FF\", which is no tile code (00..FF)"},
        {"Hello world", "Line 1 of the tiles holds \"Hello\", which is no tile code (00..FF)"},
        {"00\n\n01", "Line 3 of the tiles follows a blank line: tiles are one rectangle"},
    };
    // Every case must throw EditorError; a case that returns normally is reported as a failure
    // naming its text.
    for (const auto& c : cases) {
        try {
            ReadTileRows(c.text);
            ADD_FAILURE() << c.text;
        } catch (const EditorError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.text;
        }
    }
}

TEST(TileClipTextTest, AScreenSplitsWhereItsMapFileEnds) {
    // The map's opening lines fix its length: here 2 and 1 go with four lines in all, and in the
    // failing case below 3 and 1 go with five, so a text that stops after three lines ends inside
    // the map.
    const std::string map = "2\r\n1\r\n1F\r\n00\r\n";
    const std::string tpie = "HELLO\r\n1\r\n2\r\n";
    const ScreenText screen = ReadScreenText(WriteScreenText({map, tpie}));
    EXPECT_EQ(screen.mapFile, map);
    EXPECT_EQ(screen.tpieFile, tpie);
    // Text that ends exactly where the map ends leaves an empty tpie file, and the map's last line
    // needs no line end.
    EXPECT_EQ(ReadScreenText("2\n1\n1F\n00").tpieFile, "");

    // A first line that is no number is refused, since the map's length cannot be found.
    EXPECT_THROW(ReadScreenText("x\n1\n"), EditorError);
    try {
        ReadScreenText("3\n1\n1F\n");
        ADD_FAILURE();
    } catch (const EditorError& error) {
        EXPECT_STREQ(error.what(), "The screen ends after line 3, inside its map file of 5 lines");
    }
}

} // namespace
