/*
 * Converts a screen record to and from the map file, which carries its tiles as hex codes, and the
 * TPIE lines, which carry its message, palettes, item and enemies. Each import overwrites a copy
 * of the current record, so a refusal leaves the caller's record untouched.
 */
#include "exchange/ScreenExchange.h"

#include "exchange/MapFile.h"
#include "exchange/MapTable.h"
#include "exchange/Utf8Text.h"
#include "objects/PlaceRule.h"
#include "rom/DecimalText.h"
#include "rom/EditorError.h"
#include "rom/GameText.h"
#include "rom/HexText.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Either case and leading zeros, as the save converts them; what is no byte names no picture.
std::optional<std::uint8_t> ByteOfHexText(const std::string& text) {
    // Eight hex digits already fill 32 bits, so longer text is refused before conversion; within
    // that, only 0..FF passes, so "00ff" gives FF and "100" is refused.
    if (text.empty() || text.size() > 8 || !std::all_of(text.begin(), text.end(), [](char ch) {
            return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f');
        })) {
        return std::nullopt;
    }
    const std::int32_t value = HexTextToInt(text);
    if (value < 0 || value > 0xFF) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

// A kUnsetPosition position is written as 0; any other position as its decimal value.
std::string PositionText(std::uint8_t position) {
    return std::to_string(position == kUnsetPosition ? 0 : position);
}

// Keeps only the low 8 bits, so "300" gives 44 and "999" gives 231.
std::uint8_t LowByteOfDecimal(const std::string& text) {
    return static_cast<std::uint8_t>(DecimalTextToInt(text) & 0xFF);
}

} // namespace

// One row of kTileCount columns, each cell a tile code as hex text, in record order.
std::string ExportScreenMap(const ScreenRecord& record) {
    std::vector<std::string> cells;
    for (const std::uint8_t code : record.tiles) {
        cells.push_back(IntToHexText(code));
    }
    return WriteMapFile(ScreenRecord::kTileCount, 1, cells);
}

ScreenRecord ImportScreenMap(const ScreenRecord& current, std::string_view fileBytes) {
    const MapTable table = ReadMapTable(fileBytes);
    ScreenRecord record = current;
    // Only row 0 of the first kTileCount columns is read: a file declaring 10 columns sets tiles
    // 0..9 and the rest keep their values, while extra columns are ignored.
    for (std::int32_t column = 0; column < std::min(table.columns, ScreenRecord::kTileCount);
         ++column) {
        const std::string text = table.cell(column, 0);
        const auto code = ByteOfHexText(text);
        // A cell the file does not reach reads as empty text and is refused like any other
        // non-code.
        if (!code) {
            throw EditorError("Map file cell " + std::to_string(column + 1) + " holds \"" + text +
                              "\", which is no tile code (hex text of 0..FF)");
        }
        record.tiles[static_cast<std::size_t>(column)] = *code;
    }
    return record;
}

TpieLines ScreenTpieLines(const ScreenRecord& record) {
    TpieLines lines;
    lines[kTpieMessage] =
        EncodeUtf8(DecodeGameText({record.message.begin(), record.message.end()}));
    lines[kTpiePalette1] = std::to_string(record.palette1);
    lines[kTpiePalette2] = std::to_string(record.palette2);
    lines[kTpieItemPosition] = PositionText(record.itemPos);
    for (std::size_t enemy = 0; enemy < ScreenRecord::kEnemyCount; ++enemy) {
        lines[kTpieEnemy1Position + enemy] = PositionText(record.enemyPos[enemy]);
        lines[kTpieEnemy1Id + enemy] = IntToHexText(record.enemyId[enemy]);
    }
    lines[kTpieItemId] = IntToHexText(record.itemId);
    return lines;
}

std::string ExportScreenTpie(const ScreenRecord& record) {
    return WriteTpieFile(ScreenTpieLines(record));
}

ScreenRecord ImportScreenTpie(const ScreenRecord& current, std::string_view fileBytes) {
    const TpieLines lines = ReadTpieFile(fileBytes);
    ScreenRecord record = current;
    // Enemy ids must be hex text of 0..FF; palettes, positions and the item id instead keep the
    // low 8 bits of their value.
    for (std::size_t enemy = 0; enemy < ScreenRecord::kEnemyCount; ++enemy) {
        const std::string& text = lines[kTpieEnemy1Id + enemy];
        const auto id = ByteOfHexText(text);
        if (!id) {
            throw EditorError("TPIE line " + std::to_string(kTpieEnemy1Id + enemy + 1) +
                              " (enemy " + std::to_string(enemy + 1) + " id) holds \"" + text +
                              "\", which is no enemy id (hex text of 0..FF)");
        }
        record.enemyId[enemy] = *id;
    }
    record.palette1 = LowByteOfDecimal(lines[kTpiePalette1]);
    record.palette2 = LowByteOfDecimal(lines[kTpiePalette2]);
    record.itemPos = LowByteOfDecimal(lines[kTpieItemPosition]);
    for (std::size_t enemy = 0; enemy < ScreenRecord::kEnemyCount; ++enemy) {
        record.enemyPos[enemy] = LowByteOfDecimal(lines[kTpieEnemy1Position + enemy]);
    }
    record.itemId = static_cast<std::uint8_t>(HexTextToInt(lines[kTpieItemId]) & 0xFF);
    std::u32string message = DecodeExchangeText(lines[kTpieMessage]);
    // Padding with spaces means a short line still gives a full message, with its unused end
    // blank.
    if (message.size() < ScreenRecord::kMessageLength) {
        message.resize(ScreenRecord::kMessageLength, U' ');
    }
    const auto codes = EncodeGameText(message, ScreenRecord::kMessageLength);
    std::copy(codes.begin(), codes.end(), record.message.begin());
    return record;
}
