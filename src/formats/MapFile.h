// The map file: the hidden table of tile codes as text, so that a screen's tiles can travel
// between images and through other tools. Line 1 is the column count, line 2 the row count, then
// one line per cell, columns in order and within each column its rows in order. A table of the
// standard size (48 x 1) gives 50 lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A file may size the table as it likes, but a table that a file can make arbitrarily large
// would let one damaged file exhaust the memory; a few thousand cells is far beyond any screen.
inline constexpr std::int64_t kMaxMapCells = 4096;

// The reader hands each value over as soon as it is read, so that a count that fails leaves the
// table as far as it was set, as the editor's import requires.
class MapFileReceiver {
public:
    virtual ~MapFileReceiver() = default;
    virtual void SetColumnCount(std::int32_t columns) = 0;
    virtual void SetRowCount(std::int32_t rows) = 0;
    // The text lies in the bytes being read, which outlive the call, not the receiver.
    virtual void SetCellText(std::int32_t column, std::int32_t row, std::string_view text) = 0;
};

// A count below 1 becomes 1; the end of the file before a count reads as 0, before a cell as an
// empty text; lines after the last cell are ignored. Throws EditorError "Invalid numeric input"
// for a count that is not a number, and stops before handing over a count that would make the
// table larger than kMaxMapCells. Gives where the table's lines end: the offset of the first line
// after the last cell, or the end of the bytes.
std::size_t ReadMapFile(std::string_view bytes, MapFileReceiver& receiver);

// The cells in file order: column by column, and within a column row by row.
std::string WriteMapFile(std::int32_t columns, std::int32_t rows,
                         const std::vector<std::string>& cellsByColumn);
