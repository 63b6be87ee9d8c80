/*
 * Checks how ScreenDocument turns typed texts into the ScreenRecord it saves, and tiles and ids
 * into the texts it shows. Numbers are read as decimal and cut to their low 8 bits, the message is
 * padded and stored in capitals, and tile codes and ids appear as hex. It also covers the map
 * table, which keeps the shape of a taken map file until resetTableShape. Finally it follows the
 * LoadedRecord state, which takeOverwrittenRecord sets to Partial and forgetRecord returns to
 * None.
 */
#include "document/ScreenDocument.h"

#include "formats/MapTable.h"
#include "rom/EditorError.h"
#include "rom/GameText.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Sets only the item position and the first palette, the two texts the cases vary.
ScreenDocument WithTexts(const std::string& position, const std::string& palette) {
    ScreenDocument document;
    document.setText(DocumentText::ItemPosition, position);
    document.setText(DocumentText::Palette1, palette);
    return document;
}

// The typed texts reach the record as the save converts them: decimal, low 8 bits, in record
// order, so the first text that is no number names itself.
TEST(ScreenDocument, TheSavedRecordConvertsTheTypedTexts) {
    // "007" reads as decimal 7, not octal; 999 keeps its low byte, 231; 300 becomes 44; -1 becomes
    // 0xFF.
    const struct {
        const char* position;
        const char* palette;
        int itemPos;
        int palette1;
    } cases[] = {
        {"17", "0", 17, 0}, {"007", "999", 7, 999 & 0xFF}, {"300", "-1", 300 & 0xFF, 0xFF}};
    for (const auto& c : cases) {
        const ScreenRecord record = WithTexts(c.position, c.palette).recordToSave();
        EXPECT_EQ(record.itemPos, c.itemPos) << c.position;
        EXPECT_EQ(record.palette1, c.palette1) << c.palette;
    }
    // Both texts are bad, but the message names the empty position, because the item position is
    // converted before the first palette.
    ScreenDocument bad = WithTexts("", "x");
    try {
        (void)bad.recordToSave();
        FAIL() << "no error";
    } catch (const EditorError& error) {
        EXPECT_STREQ(error.what(), "'' is not a valid integer value");
    }
}

TEST(ScreenDocument, TheMessageIsPaddedForTheSaveAndLowerCaseIsStoredUpperCase) {
    ScreenDocument document;
    document.setText(DocumentText::Message, "hi");
    // "hi" plus 14 blanks: the message is padded to 16 characters.
    EXPECT_EQ(document.paddedMessage(), "hi              ");
    const ScreenRecord record = document.recordToSave();
    // Encoding the capitals gives the codes the record must hold, so typed lower case is saved as
    // upper case.
    const auto codes = EncodeGameText(U"HI              ", ScreenRecord::kMessageLength);
    EXPECT_TRUE(std::equal(codes.begin(), codes.end(), record.message.begin()));
    EXPECT_EQ(document.text(DocumentText::Message), "hi") << "the document keeps what was typed";
}

// The table shows the tiles as hex text; a map file's other counts and cells live beside them
// until a load gives the table its standard shape again.
TEST(ScreenDocument, TheMapTableKeepsAFilesShapeUntilReset) {
    ScreenDocument document;
    EXPECT_EQ(document.tableCellText(0, 0), "") << "no code before anything wrote the cell";
    document.setTile(0, 0xAF);
    document.setTile(1, 0);
    MapTable table;
    table.columns = 2;
    table.rows = 2;
    // The cell keyed {0, 0} holds tile 0, so its text "ignored" gives way to the tile's hex; "x"
    // and "y" lie beyond the tiles and are written as the file had them.
    table.cells = {{{0, 0}, "ignored"}, {{0, 1}, "x"}, {{1, 1}, "y"}};
    document.takeTableShape(table);
    // The column and row counts come first, then the cells, each followed by CRLF; tile 0 shows as
    // uppercase "AF" and tile 1 as a bare "0".
    EXPECT_EQ(document.mapFileBytes(), "2\r\n2\r\nAF\r\nx\r\n0\r\ny\r\n");
    document.resetTableShape();
    // The standard shape is one row of 48 cells, and the file's extra cells go with the old shape.
    EXPECT_EQ(document.tableColumns(), 48);
    EXPECT_EQ(document.tableRows(), 1);
    EXPECT_EQ(document.tableCellText(0, 1), "");
}

TEST(ScreenDocument, TheTpieLinesAreTheTextsAsShownAndTheIdsAsHex) {
    ScreenDocument document;
    document.setText(DocumentText::Message, "A MESSAGE");
    // The leading zeros of "0040" stay, because a tpie line is the text as typed, not its value.
    document.setText(DocumentText::Palette2, "0040");
    document.setText(PositionText(4), "191");
    document.setEnemyId(2, 0x1A);
    document.setItemId(11);
    const TpieLines lines = document.tpieLines();
    EXPECT_EQ(lines[kTpieMessage], "A MESSAGE");
    EXPECT_EQ(lines[kTpiePalette2], "0040");
    EXPECT_EQ(lines[kTpieEnemy4Position], "191");
    // Enemy index 2 lands on the line named Enemy3, and 0x1A is written without a 0x prefix.
    EXPECT_EQ(lines[kTpieEnemy3Id], "1A");
    // Item id 11 is written as the single hex digit "B", with no padding.
    EXPECT_EQ(lines[kTpieItemId], "B");
}

// A write over the loaded record leaves a document that may not be saved over it again.
TEST(ScreenDocument, AnOverwrittenRecordIsTakenAndNoLongerWhole) {
    ScreenDocument document;
    EXPECT_EQ(document.loadedRecord(), LoadedRecord::None);
    // markWhole makes the chosen record Whole before the overwrite, so the later Partial comes
    // from the overwrite.
    document.chooseRecord(8215);
    document.markWhole();
    ScreenRecord routine;
    routine.tiles[0] = 0xE8;
    routine.itemPos = 0x86;
    routine.palette1 = 3;
    document.setText(DocumentText::Palette1, "7");
    document.takeOverwrittenRecord(routine);
    EXPECT_EQ(document.loadedRecord(), LoadedRecord::Partial);
    EXPECT_EQ(document.tile(0), 0xE8);
    // The routine's item position 0x86 is shown as decimal 134.
    EXPECT_EQ(document.text(DocumentText::ItemPosition), "134");
    EXPECT_EQ(document.text(DocumentText::Palette1), "7") << "the routine ends before the palettes";
    document.forgetRecord();
    EXPECT_EQ(document.loadedRecord(), LoadedRecord::None);
}

} // namespace
