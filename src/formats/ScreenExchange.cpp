#include "formats/ScreenExchange.h"

#include "formats/MapFile.h"
#include "formats/TextLines.h"
#include "formats/Utf8Text.h"
#include "rom/DecimalText.h"
#include "rom/EditorError.h"
#include "rom/GameText.h"
#include "rom/HexText.h"
#include "rom/QuotedText.h"
#include "rules/PlaceRule.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

// Either case and leading zeros, as the save converts them; what is no byte names no picture.
std::optional<std::uint8_t> ByteOfHexText(std::string_view text) {
    if (text.empty() || text.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char ch : text) {
        const std::uint8_t digit = kHexDigitOfByte[static_cast<unsigned char>(ch)];
        if (digit == kNotHexDigit) {
            return std::nullopt;
        }
        value = value * 16 + digit;
    }
    if (value > 0xFF) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

// The cells a record's tiles can take: row 0 of the first columns. A whole table of strings would
// cost an import of a folder more than reading its files.
class FirstRowOfMap : public MapFileReceiver {
public:
    void SetColumnCount(std::int32_t count) override { columns = count; }
    void SetRowCount(std::int32_t count) override { rows = count; }
    void SetCellText(std::int32_t column, std::int32_t row, std::string_view text) override {
        if (row == 0 && column < ScreenRecord::kTileCount) {
            cells[static_cast<std::size_t>(column)] = text;
        }
    }

    std::int32_t columns = ScreenRecord::kTileCount;
    std::int32_t rows = 1;
    // Views into the file's bytes; empty for a cell the file does not reach.
    std::array<std::string_view, ScreenRecord::kTileCount> cells;
};

std::string PositionText(std::uint8_t position) {
    return std::to_string(position == kUnsetPosition ? 0 : position);
}

// A field as a refusal names it; the text is made only for a refusal, since a folder's import
// converts hundreds of fields that pass.
class FieldName {
public:
    FieldName(const char* what) : what_(what) {}
    FieldName(const char* what, std::size_t enemy) : what_(what), enemy_(enemy) {}

    std::string text() const {
        return enemy_ ? "enemy " + std::to_string(*enemy_ + 1) + " " + what_ : std::string(what_);
    }

private:
    const char* what_;
    std::optional<std::size_t> enemy_;
};

// A script that writes 999 means something other than 231: a value outside its byte is refused
// with its line rather than cut to the low 8 bits, as the window's save would.
std::uint8_t DecimalByteOfLine(const TpieLines& lines, TpieLine line, const FieldName& field) {
    const std::string& text = lines[line];
    const std::int32_t value = TryDecimalTextToInt(text).value_or(-1);
    if (value < 0 || value > 0xFF) {
        throw EditorError("TPIE line " + std::to_string(line + 1) + " (" + field.text() +
                          ") holds " + QuotedText(text) + ", which is no byte (decimal 0..255)");
    }
    return static_cast<std::uint8_t>(value);
}

std::uint8_t HexByteOfLine(const TpieLines& lines, TpieLine line, const FieldName& field,
                           const char* what) {
    const std::string& text = lines[line];
    const auto value = ByteOfHexText(text);
    if (!value) {
        throw EditorError("TPIE line " + std::to_string(line + 1) + " (" + field.text() +
                          ") holds " + QuotedText(text) + ", which is no " + what +
                          " (hex text of 0..FF)");
    }
    return *value;
}

} // namespace

std::string ExportScreenMap(const ScreenRecord& record) {
    std::vector<std::string> cells;
    for (const std::uint8_t code : record.tiles) {
        cells.push_back(IntToHexText(code));
    }
    return WriteMapFile(ScreenRecord::kTileCount, 1, cells);
}

ScreenRecord ImportScreenMap(const ScreenRecord& current, std::string_view fileBytes) {
    return ImportScreenMapFields(current, fileBytes).record;
}

ImportedMap ImportScreenMapFields(const ScreenRecord& current, std::string_view fileBytes) {
    if (const std::string utf16 = Utf16Problem(fileBytes); !utf16.empty()) {
        throw EditorError("Map file: " + utf16);
    }
    TextLineReader counts(fileBytes);
    for (const char* count : {"column count", "row count"}) {
        try {
            counts.ReadInteger();
        } catch (const EditorError&) {
            throw EditorError("Map file line " + std::to_string(counts.line()) + " (the " + count +
                              ") is no whole number");
        }
    }
    FirstRowOfMap table;
    const std::size_t fieldsEnd = ReadMapFile(fileBytes, table);
    ImportedMap imported{current, table.columns, fieldsEnd};
    ScreenRecord& record = imported.record;
    for (std::int32_t column = 0; column < std::min(table.columns, ScreenRecord::kTileCount);
         ++column) {
        const std::string_view text = table.cells[static_cast<std::size_t>(column)];
        const auto code = ByteOfHexText(text);
        if (code) {
            record.tiles[static_cast<std::size_t>(column)] = *code;
            continue;
        }
        // Two count lines come first, then each column's rows. A cell past the end reads as
        // empty text, so only a cell that holds no code can lie past it.
        const std::int64_t line = 3 + static_cast<std::int64_t>(column) * table.rows;
        const auto lines = static_cast<std::int64_t>(CountLines(fileBytes));
        if (line > lines) {
            throw EditorError(lines == 0
                                  ? std::string("Map file is empty")
                                  : "Map file is cut short after line " + std::to_string(lines) +
                                        ": cell " + std::to_string(column + 1) + " would be line " +
                                        std::to_string(line));
        }
        throw EditorError("Map file line " + std::to_string(line) + " (cell " +
                          std::to_string(column + 1) + ") holds " + QuotedText(text) +
                          ", which is no tile code (hex text of 0..FF)");
    }
    return imported;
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

std::string ExportStoredScreenTpie(const ScreenRecord& record) {
    TpieLines lines = ScreenTpieLines(record);
    lines[kTpieItemPosition] = std::to_string(record.itemPos);
    for (std::size_t enemy = 0; enemy < ScreenRecord::kEnemyCount; ++enemy) {
        lines[kTpieEnemy1Position + enemy] = std::to_string(record.enemyPos[enemy]);
    }
    return WriteTpieFile(lines);
}

ScreenRecord ImportScreenTpie(const ScreenRecord& current, std::string_view fileBytes) {
    return ImportScreenTpie(current, ReadTpieFile(fileBytes));
}

ScreenRecord ImportScreenTpie(const ScreenRecord& current, const TpieLines& lines) {
    ScreenRecord record = current;
    for (std::size_t enemy = 0; enemy < ScreenRecord::kEnemyCount; ++enemy) {
        record.enemyId[enemy] = HexByteOfLine(lines, static_cast<TpieLine>(kTpieEnemy1Id + enemy),
                                              {"id", enemy}, "enemy id");
    }
    record.palette1 = DecimalByteOfLine(lines, kTpiePalette1, {"palette 1"});
    record.palette2 = DecimalByteOfLine(lines, kTpiePalette2, {"palette 2"});
    record.itemPos = DecimalByteOfLine(lines, kTpieItemPosition, {"item position"});
    for (std::size_t enemy = 0; enemy < ScreenRecord::kEnemyCount; ++enemy) {
        record.enemyPos[enemy] = DecimalByteOfLine(
            lines, static_cast<TpieLine>(kTpieEnemy1Position + enemy), {"position", enemy});
    }
    // A file of 12 lines leaves the item id empty, which the window's save writes as 0.
    record.itemId =
        lines[kTpieItemId].empty() ? 0 : HexByteOfLine(lines, kTpieItemId, {"item id"}, "item id");
    std::u32string message = DecodeExchangeText(lines[kTpieMessage]);
    if (message.size() < ScreenRecord::kMessageLength) {
        message.resize(ScreenRecord::kMessageLength, U' ');
    }
    const auto codes = EncodeGameText(message, ScreenRecord::kMessageLength);
    std::copy(codes.begin(), codes.end(), record.message.begin());
    return record;
}
