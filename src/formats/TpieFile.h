// The TPIE file: the rest of a screen besides its tiles (Text, Palette pair, Item, Enemies) as
// 13 lines, each the text of one editor field, unchanged. The item's position comes before the
// enemies' positions and the item's id is the last line.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

enum TpieLine : std::size_t {
    kTpieMessage,
    kTpiePalette1,
    kTpiePalette2,
    kTpieItemPosition,
    kTpieEnemy1Position,
    kTpieEnemy2Position,
    kTpieEnemy3Position,
    kTpieEnemy4Position,
    kTpieEnemy1Id,
    kTpieEnemy2Id,
    kTpieEnemy3Id,
    kTpieEnemy4Id,
    kTpieItemId,
    kTpieLineCount
};

using TpieLines = std::array<std::string, kTpieLineCount>;

// A line missing at the end of the file reads as empty; blanks are kept, trailing ones too.
TpieLines ReadTpieFile(std::string_view bytes);

// What ReadTpieFile read: the lines, how many of them the file holds (at most 13) and where they
// end (the offset of the first line after line 13, or the end of the bytes).
struct TpieFileText {
    TpieLines lines;
    std::size_t linesGiven = 0;
    std::size_t fieldsEnd = 0;
};
TpieFileText ReadTpieFileText(std::string_view bytes);

// "the file is cut short after line N; a T/P/I/E file has 13 lines" for a file of fewer lines,
// which the window takes (the missing fields empty) and the tool refuses; empty otherwise.
std::string TpieCutShortProblem(std::string_view bytes);
std::string TpieCutShortProblem(const TpieFileText& text);
std::string WriteTpieFile(const TpieLines& lines);
