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

// "the file is cut short after line N; a T/P/I/E file has 13 lines" for a file of fewer lines,
// which the window takes (the missing fields empty) and the tool refuses; empty otherwise.
std::string TpieCutShortProblem(std::string_view bytes);

// A line missing at the end of the file reads as empty; blanks are kept, trailing ones too.
TpieLines ReadTpieFile(std::string_view bytes);
std::string WriteTpieFile(const TpieLines& lines);
