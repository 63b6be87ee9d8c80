/*
 * Writes and reads the clipboard texts of a tile rectangle and of a whole screen. Both readers
 * split the text with SplitLines, which keeps each line's text and where its line end stops.
 * ReadTileRows checks every word and refuses the whole text on the first fault. ReadScreenText
 * reads only the two count lines and cuts the text after the map's last line, leaving the T/P/I/E
 * part unread.
 */
#include "formats/TileClipText.h"

#include "formats/MapFile.h"
#include "rom/DecimalText.h"
#include "rom/EditorError.h"
#include "rom/HexText.h"
#include "rom/QuotedText.h"

#include <algorithm>

namespace {

// The lines of a text as they stand, with where each one ends its line end included; a line end
// is CR LF, a lone LF or a lone CR.
struct Line {
    std::string_view text;
    std::size_t end;
};

// No empty line follows a final line end, and empty text gives no lines; end is the offset after
// the line end, which is also where the next line starts.
std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find_first_of("\r\n", start);
        if (stop == std::string_view::npos) {
            lines.push_back({text.substr(start), text.size()});
            break;
        }
        std::size_t next = stop + 1;
        if (text[stop] == '\r' && next < text.size() && text[next] == '\n') {
            ++next;
        }
        lines.push_back({text.substr(start, stop - start), next});
        start = next;
    }
    return lines;
}

bool IsBlank(char c) {
    // Only space and tab separate codes, since SplitLines has already taken the line ends out.
    return c == ' ' || c == '\t';
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsBlank(line[at])) {
            ++at;
        }
        const std::size_t start = at;
        while (at < line.size() && !IsBlank(line[at])) {
            ++at;
        }
        if (at > start) {
            words.push_back(line.substr(start, at - start));
        }
    }
    return words;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string LineProblem(std::size_t line, const std::string& what) {
    return "Line " + std::to_string(line) + " of the tiles " + what;
}

} // namespace

std::string WriteTileRows(const TileRows& tiles) {
    std::string text;
    for (const auto& row : tiles.rows) {
        for (std::size_t at = 0; at < row.size(); ++at) {
            if (at > 0) {
                text += ' ';
            }
            std::string hex = IntToHexText(row[at]);
            // A one-digit code gets a leading 0, so 0x0F is written as 0F and every code takes two
            // characters.
            text += hex.size() == 1 ? "0" + hex : hex;
        }
        text += "\r\n";
    }
    return text;
}

TileRows ReadTileRows(std::string_view text) {
    const std::vector<Line> lines = SplitLines(text);
    TileRows tiles;
    std::size_t firstRowLine = 0;
    bool blankAfterRows = false;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const std::size_t number = at + 1;
        const std::vector<std::string_view> words = Words(lines[at].text);
        if (words.empty()) {
            // Blank lines before the first row change nothing. One after a row sets the flag,
            // which stays set because rows never empty again. Trailing blank lines pass, and a row
            // after any of them throws.
            blankAfterRows = !tiles.rows.empty();
            continue;
        }
        if (blankAfterRows) {
            throw EditorError(LineProblem(number, "follows a blank line: tiles are one rectangle"));
        }
        std::vector<std::uint8_t> row;
        for (const std::string_view word : words) {
            // One hex digit is a code too: "F" reads as 0x0F, while "1F0" or "G1" throws.
            if (word.size() > 2 || !std::all_of(word.begin(), word.end(), IsHexDigit)) {
                throw EditorError(LineProblem(number, "holds " + QuotedText(std::string(word)) +
                                                          ", which is no tile code (00..FF)"));
            }
            row.push_back(static_cast<std::uint8_t>(HexTextToInt(std::string(word))));
        }
        if (!tiles.rows.empty() && row.size() != tiles.rows.front().size()) {
            throw EditorError(LineProblem(
                number, "has " + std::to_string(row.size()) + " codes, line " +
                            std::to_string(firstRowLine) + " has " +
                            std::to_string(tiles.rows.front().size()) + ": tiles are a rectangle"));
        }
        if (tiles.rows.empty()) {
            firstRowLine = number;
        }
        tiles.rows.push_back(std::move(row));
    }
    if (tiles.rows.empty()) {
        throw EditorError("The text holds no tile codes");
    }
    return tiles;
}

std::string WriteScreenText(const ScreenText& screen) {
    return screen.mapFile + screen.tpieFile;
}

ScreenText ReadScreenText(std::string_view text) {
    const std::vector<Line> lines = SplitLines(text);
    const auto count = [&lines](std::size_t at, const char* what) {
        const std::string line = at < lines.size() ? std::string(lines[at].text) : std::string();
        const std::optional<std::int32_t> value = TryDecimalTextToInt(line);
        if (!value) {
            throw EditorError("Line " + std::to_string(at + 1) + " of the screen holds " +
                              QuotedText(line) + ", which is no " + what +
                              " count: a screen is its map file, then its T/P/I/E file");
        }
        // A count below 1 reads as 1, so "0" or "-4" still sizes at least one cell; the 64-bit
        // product of two 32-bit counts cannot overflow.
        return std::max<std::int64_t>(*value, 1);
    };
    const std::int64_t cells = count(0, "column") * count(1, "row");
    if (cells > kMaxMapCells) {
        throw EditorError("The screen's map has " + std::to_string(cells) + " cells; at most " +
                          std::to_string(kMaxMapCells) + " are read");
    }
    // The map file is its two count lines, then one line per cell: counts 48 and 1 give 50 lines.
    const auto mapLines = static_cast<std::size_t>(2 + cells);
    if (lines.size() < mapLines) {
        throw EditorError("The screen ends after line " + std::to_string(lines.size()) +
                          ", inside its map file of " + std::to_string(mapLines) + " lines");
    }
    const std::size_t split = lines[mapLines - 1].end;
    return {std::string(text.substr(0, split)), std::string(text.substr(split))};
}
