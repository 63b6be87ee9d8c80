/*
 * Holds the screen's bytes, its typed texts, the hidden map table, the view state and the record
 * bookkeeping, and converts them for Save screen and the exchange files. The texts sit in one
 * array indexed by DocumentText, and IsScreenText splits the ones that travel with undo from the
 * game-wide ones. takeScreen and sameScreen copy and compare only the screen part, while the
 * narrower same* checks feed the parts that views are told of. clampNumbersForSave is meant to run
 * before recordToSave, which reduces each number text to its low byte.
 */
#include "document/ScreenDocument.h"

#include "formats/MapFile.h"
#include "formats/Utf8Text.h"
#include "rom/DecimalText.h"
#include "rom/GameText.h"
#include "rom/HexText.h"
#include "rom/NumberFieldRule.h"

#include <algorithm>
#include <vector>

namespace {

// The enum order is the array order, so each DocumentText is its own index into texts_.
constexpr std::size_t Index(DocumentText which) {
    return static_cast<std::size_t>(which);
}

// Keeps only the low eight bits of the value: "300" gives 300 & 0xFF = 44, which is why Save
// screen clamps first.
std::uint8_t LowByteOfDecimal(const std::string& text) {
    return static_cast<std::uint8_t>(DecimalTextToInt(text) & 0xFF);
}

// A message shorter than the record's length is padded with spaces. A longer one is left as
// decoded for EncodeGameText, which is given that length.
std::u32string PaddedMessage(const std::string& text) {
    std::u32string message = DecodeExchangeText(text);
    if (message.size() < ScreenRecord::kMessageLength) {
        message.resize(ScreenRecord::kMessageLength, U' ');
    }
    return message;
}

} // namespace

// Relies on the enemy positions following ItemPosition in the enum: slot 0 gives ItemPosition and
// slot 3 gives Enemy3Position. The caller keeps the slot in 0..kEnemyCount.
DocumentText PositionText(int slot) {
    return static_cast<DocumentText>(Index(DocumentText::ItemPosition) +
                                     static_cast<std::size_t>(slot));
}

// The screen texts are the contiguous range Message..Palette2, so ScreenNumber, StartScreen,
// EndScreen and EndingText stay out of undo. Reordering the enum changes this split.
bool IsScreenText(DocumentText which) {
    return which >= DocumentText::Message && which <= DocumentText::Palette2;
}

// Every marker starts shown at the top-left place.
ScreenView::ScreenView() {
    markerPlaces.fill(kTopLeftPlace);
    markersShown.fill(true);
}

// Number fields start as "0", the screen number and start screen as "55", and the message and
// ending text empty.
ScreenDocument::ScreenDocument() {
    texts_.fill("0");
    texts_[Index(DocumentText::ScreenNumber)] = "55";
    texts_[Index(DocumentText::StartScreen)] = "55";
    texts_[Index(DocumentText::Message)].clear();
    texts_[Index(DocumentText::EndingText)].clear();
}

const std::string& ScreenDocument::text(DocumentText which) const {
    return texts_[Index(which)];
}

void ScreenDocument::setText(DocumentText which, std::string text) {
    texts_[Index(which)] = std::move(text);
}

// Marking the cell recorded makes its table entry show the hex code instead of empty text. at()
// throws std::out_of_range for an index outside 0..47.
void ScreenDocument::setTile(int index, std::uint8_t code) {
    tiles_.at(static_cast<std::size_t>(index)) = code;
    recorded_.set(static_cast<std::size_t>(index));
}

// Row 0's first kTileCount columns are answered from the bytes; every other cell comes from the
// table.
std::string ScreenDocument::tableCellText(int column, int row) const {
    if (row == 0 && column >= 0 && column < kTileCount) {
        return tileRecorded(column) ? IntToHexText(tile(column)) : std::string();
    }
    return table_.cell(column, row);
}

void ScreenDocument::takeTableShape(const MapTable& table) {
    table_ = table;
    // The tiles live as bytes; the table keeps only what lies beyond them.
    for (int column = 0; column < kTileCount; ++column) {
        // Without this erase, sameTiles would compare row-0 texts that tableCellText never shows.
        table_.cells.erase({column, 0});
    }
}

void ScreenDocument::resetTableShape() {
    table_ = MapTable{};
}

// Copies member by member instead of assigning, so the record bookkeeping and the game-wide texts
// keep this document's values.
void ScreenDocument::takeScreen(const ScreenDocument& other) {
    tiles_ = other.tiles_;
    recorded_ = other.recorded_;
    table_ = other.table_;
    itemId_ = other.itemId_;
    itemPickerIndex_ = other.itemPickerIndex_;
    enemyIds_ = other.enemyIds_;
    presetIndex_ = other.presetIndex_;
    view_ = other.view_;
    for (int at = 0; at < kDocumentTextCount; ++at) {
        if (IsScreenText(static_cast<DocumentText>(at))) {
            texts_[static_cast<std::size_t>(at)] = other.texts_[static_cast<std::size_t>(at)];
        }
    }
}

// Compares the same things takeScreen copies: the screen texts first, then tiles, objects and
// view. Source and game-wide texts are left out.
bool ScreenDocument::sameScreen(const ScreenDocument& other) const {
    for (int at = 0; at < kDocumentTextCount; ++at) {
        if (IsScreenText(static_cast<DocumentText>(at)) &&
            texts_[static_cast<std::size_t>(at)] != other.texts_[static_cast<std::size_t>(at)]) {
            return false;
        }
    }
    return sameTiles(other) && sameObjects(other) && view_ == other.view_;
}

bool ScreenDocument::sameTiles(const ScreenDocument& other) const {
    return tiles_ == other.tiles_ && recorded_ == other.recorded_ &&
           table_.columns == other.table_.columns && table_.rows == other.table_.rows &&
           table_.cells == other.table_.cells;
}

bool ScreenDocument::sameObjects(const ScreenDocument& other) const {
    return itemId_ == other.itemId_ && itemPickerIndex_ == other.itemPickerIndex_ &&
           enemyIds_ == other.enemyIds_ && presetIndex_ == other.presetIndex_;
}

bool ScreenDocument::sameSource(const ScreenDocument& other) const {
    return recordOffset_ == other.recordOffset_ && loadedRecord_ == other.loadedRecord_ &&
           firstLoadDone_ == other.firstLoadDone_ &&
           endScreenRecordOffset_ == other.endScreenRecordOffset_;
}

void ScreenDocument::chooseRecord(std::int32_t recordOffset) {
    recordOffset_ = recordOffset;
    loadedRecord_ = LoadedRecord::Partial;
}

void ScreenDocument::forgetRecord() {
    loadedRecord_ = LoadedRecord::None;
}

void ScreenDocument::takeOverwrittenRecord(const ScreenRecord& record) {
    // setTile also marks each cell recorded, so the whole row 0 then shows codes.
    for (int index = 0; index < kTileCount; ++index) {
        setTile(index, record.tiles[static_cast<std::size_t>(index)]);
    }
    itemId_ = record.itemId;
    setText(DocumentText::ItemPosition, IntToDecimalText(record.itemPos));
    // The record's game codes are decoded to characters and kept as UTF-8 text.
    setText(DocumentText::Message,
            EncodeUtf8(DecodeGameText({record.message.begin(), record.message.end()})));
    for (int enemy = 0; enemy < kEnemyCount; ++enemy) {
        const auto at = static_cast<std::size_t>(enemy);
        enemyIds_[at] = record.enemyId[at];
        setText(PositionText(enemy + 1), IntToDecimalText(record.enemyPos[at]));
    }
    // Whole drops to Partial so that Save screen won't write over these bytes before the next
    // load; None and Partial stay as they are.
    if (loadedRecord_ == LoadedRecord::Whole) {
        loadedRecord_ = LoadedRecord::Partial;
    }
}

void ScreenDocument::clampNumbersForSave() {
    constexpr std::int32_t kByteMaximum = 255;
    const auto clamp = [this](DocumentText which, const NumberFieldRule& rule) {
        std::string& text = texts_[Index(which)];
        const auto value = TryDecimalTextToInt(text);
        // A byte goes into the record as it stands: a position 200 that a load showed is no
        // place, and still the byte the image held.
        if (!value || (*value >= 0 && *value <= kByteMaximum)) {
            return;
        }
        // When ClampFieldText gives nothing, the text stays as typed. Otherwise it takes the
        // nearest value the rule allows.
        if (auto clamped = ClampFieldText(rule, FieldClamp::ToRange, text)) {
            text = std::move(*clamped);
        }
    };
    // The <= covers slot 0, the item, as well as every enemy slot.
    for (int slot = 0; slot <= kEnemyCount; ++slot) {
        clamp(PositionText(slot), kPositionRule);
    }
    clamp(DocumentText::Palette1, kPaletteRule);
    clamp(DocumentText::Palette2, kPaletteRule);
}

// Ids and tiles copy as bytes. Each number text passes through LowByteOfDecimal, so a value above
// 255 wraps unless clampNumbersForSave ran first.
ScreenRecord ScreenDocument::recordToSave() const {
    ScreenRecord record;
    record.tiles = tiles_;
    record.itemId = itemId_;
    record.itemPos = LowByteOfDecimal(text(DocumentText::ItemPosition));
    const auto codes =
        EncodeGameText(PaddedMessage(text(DocumentText::Message)), ScreenRecord::kMessageLength);
    // Copies the encoded codes into the start of the fixed message field.
    std::copy(codes.begin(), codes.end(), record.message.begin());
    record.enemyId = enemyIds_;
    for (int enemy = 0; enemy < kEnemyCount; ++enemy) {
        record.enemyPos[static_cast<std::size_t>(enemy)] =
            LowByteOfDecimal(text(PositionText(enemy + 1)));
    }
    record.palette1 = LowByteOfDecimal(text(DocumentText::Palette1));
    record.palette2 = LowByteOfDecimal(text(DocumentText::Palette2));
    return record;
}

// Uses the same padding as the saved record, so after a save the field shows exactly what was
// written.
std::string ScreenDocument::paddedMessage() const {
    return EncodeUtf8(PaddedMessage(text(DocumentText::Message)));
}

// Collects cells column by column, every row of column 0 first. The tile cells of row 0 come from
// the bytes through tableCellText.
std::string ScreenDocument::mapFileBytes() const {
    std::vector<std::string> cells;
    for (int column = 0; column < tableColumns(); ++column) {
        for (int row = 0; row < tableRows(); ++row) {
            cells.push_back(tableCellText(column, row));
        }
    }
    return WriteMapFile(tableColumns(), tableRows(), cells);
}

// Positions and palettes go out as typed, neither clamped nor reduced to a byte; the ids go out as
// hex text.
TpieLines ScreenDocument::tpieLines() const {
    TpieLines lines;
    lines[kTpieMessage] = text(DocumentText::Message);
    lines[kTpiePalette1] = text(DocumentText::Palette1);
    lines[kTpiePalette2] = text(DocumentText::Palette2);
    for (int slot = 0; slot <= kEnemyCount; ++slot) {
        lines[kTpieItemPosition + static_cast<std::size_t>(slot)] = text(PositionText(slot));
    }
    for (int enemy = 0; enemy < kEnemyCount; ++enemy) {
        lines[kTpieEnemy1Id + static_cast<std::size_t>(enemy)] = IntToHexText(enemyId(enemy));
    }
    lines[kTpieItemId] = IntToHexText(itemId_);
    return lines;
}
