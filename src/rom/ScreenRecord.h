// One screen of the game as its 76-byte record, field by field in file order.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

class RomImage;

struct ScreenRecord {
    static constexpr int kTileCount = 48;
    // The tiles lie row by row in the screen's grid of 8 columns and 6 rows.
    static constexpr int kTileColumns = 8;
    static constexpr int kTileRows = kTileCount / kTileColumns;
    static constexpr int kMessageLength = 16;
    static constexpr int kEnemyCount = 4;

    std::array<std::uint8_t, kTileCount> tiles{};
    std::uint8_t itemId = 0;
    std::uint8_t itemPos = 0;
    std::array<std::uint8_t, kMessageLength> message{};
    std::array<std::uint8_t, kEnemyCount> enemyId{};
    std::array<std::uint8_t, kEnemyCount> enemyPos{};
    std::uint8_t palette1 = 0;
    std::uint8_t palette2 = 0;

    bool operator==(const ScreenRecord&) const = default;
};

enum class RecordField {
    Tile,
    ItemId,
    ItemPosition,
    MessageCode,
    EnemyId,
    EnemyPosition,
    Palette1,
    Palette2
};
// One byte of a record: its field, its index within the field (cell, message character or
// enemy, from 0; 0 for the single-byte fields) and its value.
using RecordByteSink = std::function<void(RecordField field, int index, std::uint8_t value)>;

// Both transfer the 76 bytes one by one in record order after one seek.
ScreenRecord ReadScreenRecord(RomImage& image, std::int32_t recordOffset);
// Hands each byte over as soon as it is read, so a read that fails inside the record leaves the
// fields before it filled, as a screen load must.
void ReadScreenRecord(RomImage& image, std::int32_t recordOffset, const RecordByteSink& take);
// The record from its 76 bytes in memory, for programs that hold the whole image.
ScreenRecord DecodeScreenRecord(const std::uint8_t* bytes);
// The bytes of a record in hand, in the same order and form.
void VisitScreenRecord(const ScreenRecord& record, const RecordByteSink& take);
void WriteScreenRecord(RomImage& image, std::int32_t recordOffset, const ScreenRecord& record);
