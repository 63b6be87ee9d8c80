/*
 * Reads a map file's two counts and then its cells column by column into a receiver, checking the
 * table's size before each count is handed over, and writes a map file in the same order.
 */
#include "formats/MapFile.h"

#include "formats/TextLines.h"
#include "rom/EditorError.h"

#include <algorithm>

namespace {

std::int32_t TableCount(TextLineReader& reader) {
    // A count of 0 or -3, or the file's end, gives 1.
    return std::max<std::int32_t>(reader.ReadInteger(), 1);
}

void RequireSaneSize(std::int64_t cells) {
    if (cells > kMaxMapCells) {
        throw EditorError("The map file asks for a table larger than 4096 cells");
    }
}

} // namespace

std::size_t ReadMapFile(std::string_view bytes, MapFileReceiver& receiver) {
    TextLineReader reader(bytes);
    const std::int32_t columns = TableCount(reader);
    RequireSaneSize(columns);
    receiver.SetColumnCount(columns);
    const std::int32_t rows = TableCount(reader);
    // Columns is at most 4096 here, but times a row count near 2^31 the product needs 64 bits to
    // be refused rather than wrap.
    RequireSaneSize(std::int64_t{columns} * rows);
    receiver.SetRowCount(rows);
    for (std::int32_t column = 0; column < columns; ++column) {
        for (std::int32_t row = 0; row < rows; ++row) {
            receiver.SetCellText(column, row, reader.ReadLineView());
        }
    }
    return reader.Offset();
}

std::string WriteMapFile(std::int32_t columns, std::int32_t rows,
                         const std::vector<std::string>& cellsByColumn) {
    std::string text;
    AppendLine(text, std::to_string(columns));
    AppendLine(text, std::to_string(rows));
    for (const std::string& cell : cellsByColumn) {
        AppendLine(text, cell);
    }
    return text;
}
