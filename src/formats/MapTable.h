// A map file as the table it describes: its counts and the text of every cell it gives. Both
// the window and the tool read a map file into one of these before anything changes, and then
// convert the cells by their own rules.
#pragma once

#include "rom/ScreenRecord.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

struct MapTable {
    static constexpr std::int32_t kStandardColumns = ScreenRecord::kTileCount;

    std::int32_t columns = kStandardColumns;
    std::int32_t rows = 1;
    // By (column, row); a cell the file does not reach is absent.
    std::map<std::pair<std::int32_t, std::int32_t>, std::string> cells;

    // Empty for a cell the file does not reach.
    std::string cell(std::int32_t column, std::int32_t row) const;
};

// The whole file read first: a count that is no number or a table that would exceed the map
// format's limit throws EditorError, and nothing has been handed anywhere.
MapTable ReadMapTable(std::string_view bytes);
