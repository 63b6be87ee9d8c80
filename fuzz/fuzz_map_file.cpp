// The map reader on any bytes: besides the sanitizers, it must hand over only cells inside the
// counts it announced, never a table larger than the limit, and read its own output back alike.
#include "formats/MapFile.h"
#include "rom/EditorError.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class Table : public MapFileReceiver {
public:
    void SetColumnCount(std::int32_t columns) override { columns_ = columns; }
    void SetRowCount(std::int32_t rows) override {
        rows_ = rows;
        if (columns_ < 1 || rows_ < 1 || std::int64_t{columns_} * rows_ > kMaxMapCells) {
            std::abort();
        }
    }
    void SetCellText(std::int32_t column, std::int32_t row, std::string_view text) override {
        if (column < 0 || column >= columns_ || row < 0 || row >= rows_ ||
            cells_.size() != static_cast<std::size_t>(column * rows_ + row)) {
            std::abort();
        }
        cells_.emplace_back(text);
    }

    std::int32_t columns_ = 0;
    std::int32_t rows_ = 0;
    std::vector<std::string> cells_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Table table;
    try {
        ReadMapFile({reinterpret_cast<const char*>(data), size}, table);
    } catch (const EditorError&) {
        return 0;
    }
    Table again;
    ReadMapFile(WriteMapFile(table.columns_, table.rows_, table.cells_), again);
    if (again.columns_ != table.columns_ || again.rows_ != table.rows_ ||
        again.cells_ != table.cells_) {
        std::abort();
    }
    return 0;
}
