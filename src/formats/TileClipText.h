// Tiles and whole screens as clipboard text that anyone can read and type. A rectangle of
// tiles is one line per row, each code two hex digits, the codes apart by a space:
//     1F 00 3C
//     1F 1F 00
// A whole screen is its map file followed by its T/P/I/E file, so one pasted from a text editor
// works as well as one this editor copied.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TileRows {
    // Row by row; every row has the same number of codes.
    std::vector<std::vector<std::uint8_t>> rows;
    bool operator==(const TileRows&) const = default;
};

std::string WriteTileRows(const TileRows& tiles);
// Blank lines around the rectangle and blanks around a code are taken; anything else that is
// not one or two hex digits, a row of another length or no code at all is refused with
// EditorError naming the line and what is wrong.
TileRows ReadTileRows(std::string_view text);

struct ScreenText {
    std::string mapFile;
    std::string tpieFile;
};

std::string WriteScreenText(const ScreenText& screen);
// Splits at the end of the map file that its two count lines size; refuses with EditorError a
// text whose counts are no numbers or that ends before its map does.
ScreenText ReadScreenText(std::string_view text);
