/*
 * Collects a whole map file into a MapTable, copying each cell's text since the receiver only gets
 * views into the file's bytes.
 */
#include "formats/MapTable.h"

#include "formats/MapFile.h"

namespace {

class TableCollector : public MapFileReceiver {
public:
    void SetColumnCount(std::int32_t columns) override { table.columns = columns; }
    void SetRowCount(std::int32_t rows) override { table.rows = rows; }
    void SetCellText(std::int32_t column, std::int32_t row, std::string_view text) override {
        table.cells[{column, row}] = std::string(text);
    }

    MapTable table;
};

} // namespace

std::string MapTable::cell(std::int32_t column, std::int32_t row) const {
    const auto found = cells.find({column, row});
    // An absent cell gives empty text, the same as a cell the file left blank.
    return found == cells.end() ? std::string() : found->second;
}

MapTable ReadMapTable(std::string_view bytes) {
    TableCollector collector;
    ReadMapFile(bytes, collector);
    return collector.table;
}
