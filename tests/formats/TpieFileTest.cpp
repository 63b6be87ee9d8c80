/*
 * Exercises the thirteen-line tpie file. WriteTpieFile writes the lines in table order, each
 * followed by CR LF. ReadTpieFile reads them back and accepts a missing tail, any of the three
 * line ends, and leading byte order marks. A value holding a line break is written only up to the
 * break, so every later line keeps its place.
 */
#include "formats/TpieFile.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Thirteen values, one per line; the message keeps its leading and trailing spaces, so a round
// trip also shows that nothing is trimmed.
TpieLines SampleLines() {
    return {"  HI THERE  ", "252", "157", "40", "1", "2", "3", "255", "F", "0", "A", "1", "B"};
}

} // namespace

TEST(TpieFile, WritesThirteenLinesInTheTableOrderWithCrLf) {
    EXPECT_EQ(
        WriteTpieFile(SampleLines()),
        "  HI THERE  \r\n252\r\n157\r\n40\r\n1\r\n2\r\n3\r\n255\r\nF\r\n0\r\nA\r\n1\r\nB\r\n");
}

TEST(TpieFile, ReadsWhatItWritesBlanksIncluded) {
    EXPECT_EQ(ReadTpieFile(WriteTpieFile(SampleLines())), SampleLines());
}

TEST(TpieFile, MissingLinesReadAsEmpty) {
    TpieLines twelve = SampleLines();
    // The text below stops after twelve lines, so only the last line, kTpieItemId, reads as empty.
    twelve[kTpieItemId].clear();
    EXPECT_EQ(ReadTpieFile("  HI THERE  \n252\n157\n40\n1\n2\n3\n255\nF\n0\nA\n1\n"), twelve);

    // Eight lines with no final line end: the eighth, kTpieEnemy4Position, keeps its value, and
    // every line from kTpieEnemy1Id to the end reads as empty.
    const TpieLines eight = ReadTpieFile("M\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7");
    EXPECT_EQ(eight[kTpieEnemy4Position], "7");
    for (std::size_t line = kTpieEnemy1Id; line < kTpieLineCount; ++line) {
        EXPECT_EQ(eight[line], "") << line;
    }
    EXPECT_EQ(ReadTpieFile(""), TpieLines{});
}

TEST(TpieFile, ReadsEveryLineEndAfterAByteOrderMark) {
    const std::string mark = "\xEF\xBB\xBF";
    const char* lineEnds[] = {"\r\n", "\n", "\r"};
    // Each line end is tried with no mark, one mark and two marks before the text.
    for (const char* lineEnd : lineEnds) {
        std::string bytes;
        for (const std::string& line : SampleLines()) {
            bytes += line + lineEnd;
        }
        // The line end is reported by the code of its first character, so a failure shows which
        // ending was in use.
        EXPECT_EQ(ReadTpieFile(bytes), SampleLines()) << int{lineEnd[0]};
        EXPECT_EQ(ReadTpieFile(mark + bytes), SampleLines()) << int{lineEnd[0]} << " after a mark";
        EXPECT_EQ(ReadTpieFile(mark + mark + bytes), SampleLines())
            << int{lineEnd[0]} << " after two marks";
    }
}

TEST(TpieFile, AValueWithALineBreakWritesItsFirstLineAndShiftsNothing) {
    const char* breaks[] = {"\n", "\r", "\r\n"};
    for (const char* lineBreak : breaks) {
        TpieLines lines = SampleLines();
        // Both edited values hold a break; each is cut at it, so the written file still has
        // exactly thirteen CR and thirteen LF characters, one pair per line, whichever break the
        // value held.
        lines[kTpieMessage] = std::string("HI") + lineBreak + "THERE";
        lines[kTpieEnemy1Id] = std::string("F") + lineBreak;
        const std::string written = WriteTpieFile(lines);
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 13) << int{lineBreak[0]};
        EXPECT_EQ(std::count(written.begin(), written.end(), '\r'), 13) << int{lineBreak[0]};
        // Reading back yields "HI" for the message and "F" for kTpieEnemy1Id, which is the sample
        // value already, so only the message differs from the sample.
        TpieLines expected = SampleLines();
        expected[kTpieMessage] = "HI";
        EXPECT_EQ(ReadTpieFile(written), expected) << int{lineBreak[0]};
    }
}
