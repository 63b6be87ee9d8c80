/*
 * Moves one screen's record between the image, memory and a ScreenRecord through one field walk,
 * ForEachField, which visits tiles, item id and position, message, enemy ids, enemy positions and
 * both palettes in file order. The bulk read and write fill or drain a 76-byte buffer around one
 * Seek and one ReadBytes or WriteBytes. The sink-based read fetches each byte with ReadByte and
 * hands it on at once. Decoding and visiting work on bytes already in hand.
 */
#include "rom/ScreenRecord.h"

#include "rom/RegionMap.h"
#include "rom/RomImage.h"

#include <array>

namespace {

// Visits the fields in file order, so reading and writing cannot disagree.
template <typename Record, typename Transfer>
void ForEachField(Record& record, Transfer&& transfer) {
    // Numbers an array field's bytes from 0, so the sink gets the cell, character or enemy index;
    // single-byte fields pass index 0.
    const auto each = [&transfer](RecordField field, auto& bytes) {
        int index = 0;
        for (auto& byte : bytes) {
            transfer(field, index++, byte);
        }
    };
    each(RecordField::Tile, record.tiles);
    transfer(RecordField::ItemId, 0, record.itemId);
    transfer(RecordField::ItemPosition, 0, record.itemPos);
    each(RecordField::MessageCode, record.message);
    each(RecordField::EnemyId, record.enemyId);
    each(RecordField::EnemyPosition, record.enemyPos);
    transfer(RecordField::Palette1, 0, record.palette1);
    transfer(RecordField::Palette2, 0, record.palette2);
}

// 48 + 2 + 16 + 2 × 4 + 2 = 76, so the walk fills the record buffers exactly.
static_assert(ScreenRecord::kTileCount + 2 + ScreenRecord::kMessageLength +
                      2 * ScreenRecord::kEnemyCount + 2 ==
                  region::kRecordSize,
              "the record fields must cover the whole record");

} // namespace

ScreenRecord ReadScreenRecord(RomImage& image, std::int32_t recordOffset) {
    std::array<std::uint8_t, region::kRecordSize> bytes{};
    image.Seek(recordOffset);
    image.ReadBytes(bytes.data(), bytes.size());
    return DecodeScreenRecord(bytes.data());
}

void ReadScreenRecord(RomImage& image, std::int32_t recordOffset, const RecordByteSink& take) {
    ScreenRecord record;
    image.Seek(recordOffset);
    // The local record is discarded; only take sees the values, so a ReadByte that throws leaves
    // just the earlier bytes delivered.
    ForEachField(record, [&image, &take](RecordField field, int index, std::uint8_t& byte) {
        byte = image.ReadByte();
        take(field, index, byte);
    });
}

ScreenRecord DecodeScreenRecord(const std::uint8_t* bytes) {
    ScreenRecord record;
    // Advances the caller's pointer once per field byte, so bytes must hold at least 76.
    ForEachField(record, [&bytes](RecordField, int, std::uint8_t& byte) { byte = *bytes++; });
    return record;
}

void VisitScreenRecord(const ScreenRecord& record, const RecordByteSink& take) {
    ForEachField(record, [&take](RecordField field, int index, const std::uint8_t& byte) {
        take(field, index, byte);
    });
}

void WriteScreenRecord(RomImage& image, std::int32_t recordOffset, const ScreenRecord& record) {
    std::array<std::uint8_t, region::kRecordSize> bytes{};
    auto* next = bytes.data();
    // Fills the buffer in field order; the image then receives it in one WriteBytes.
    ForEachField(record, [&next](RecordField, int, const std::uint8_t& byte) { *next++ = byte; });
    image.Seek(recordOffset);
    image.WriteBytes(bytes.data(), bytes.size());
}
