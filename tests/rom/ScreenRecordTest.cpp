/*
 * Checks how 76-byte screen records are located, read, written and streamed in the image file. The
 * fixture writes the demo image to a temporary folder and points a RomImage at it. Each test opens
 * and closes the image itself, sometimes through RomSession. An observer on the image records
 * every Open, Seek, Read, Write and Close, so tests can assert the exact access order and compare
 * the file byte for byte afterwards.
 */
#include "rom/ScreenRecord.h"

#include "DemoImage.h"
#include "TempImage.h"
#include "rom/DecimalText.h"
#include "rom/EditorError.h"
#include "rom/GameText.h"
#include "rom/HexText.h"
#include "rom/RegionMap.h"
#include "rom/RomImage.h"

#include <gtest/gtest.h>

namespace {

class ScreenRecordTest : public ::testing::Test {
protected:
    // SetUp only sets the path and does not open the image, so each test decides when Open and
    // Close happen and what the observer sees.
    void SetUp() override {
        path_ = folder_.file("game.nes");
        WriteFileBytes(path_, demo::MakeDemoImage());
        image_.setPath(path_.string());
    }

    TempFolder folder_;
    std::filesystem::path path_;
    RomImage image_;
};

// The window holds every field as text; this is the same trip through the
// text forms, with a position of 255 shown as "0".
ScreenRecord ThroughWindowTexts(const ScreenRecord& record) {
    // Hex text of a byte reads back as the same byte; the & 0xFF keeps the parsed value in byte
    // range before the cast.
    auto viaHex = [](std::uint8_t byte) {
        return static_cast<std::uint8_t>(HexTextToInt(IntToHexText(byte)) & 0xFF);
    };
    // A position of 255 becomes the text "0" and so reads back as 0, not 255; every other value
    // reads back unchanged.
    auto viaPosition = [](std::uint8_t byte) {
        const std::string text = byte == 255 ? "0" : IntToDecimalText(byte);
        return static_cast<std::uint8_t>(DecimalTextToInt(text) & 0xFF);
    };
    ScreenRecord result = record;
    for (auto& tile : result.tiles) {
        tile = viaHex(tile);
    }
    result.itemId = viaHex(record.itemId);
    result.itemPos = viaPosition(record.itemPos);
    // The 16 message codes are decoded to text and encoded back to exactly 16 codes, so the copy
    // below fills the whole message array.
    const auto codes =
        EncodeGameText(DecodeGameText({record.message.begin(), record.message.end()}), 16);
    std::copy(codes.begin(), codes.end(), result.message.begin());
    for (int j = 0; j < 4; ++j) {
        result.enemyId[j] = viaHex(record.enemyId[j]);
        result.enemyPos[j] = viaPosition(record.enemyPos[j]);
    }
    return result;
}

} // namespace

TEST_F(ScreenRecordTest, RecordOffsetsCoverTheTable) {
    // Records start at 8215 and lie 76 bytes apart, so record n begins at 8215 + 76 * (n - 1). The
    // 128th record ends at 8215 + 9728 - 1 = 17942. File offset 8215 maps to game address 0xA007.
    EXPECT_EQ(region::ScreenRecordOffset(1), 8215);
    EXPECT_EQ(region::ScreenRecordOffset(128) + region::kRecordSize - 1, 17942);
    EXPECT_EQ(region::GameAddress(region::ScreenRecordOffset(1)), 0xA007);
}

TEST_F(ScreenRecordTest, FieldsAreReadInRecordOrderAfterOneSeek) {
    const auto bytes = ReadFileBytes(path_);
    const std::int32_t at = region::ScreenRecordOffset(5);
    std::vector<RomAccess> accesses;
    image_.setObserver([&accesses](const RomAccess& access) { accesses.push_back(access); });
    image_.Open();
    const ScreenRecord record = ReadScreenRecord(image_, at);
    image_.Close();

    // One Open, one Seek, 76 single-byte Reads and one Close: the read seeks once and then
    // advances byte by byte.
    ASSERT_EQ(accesses.size(), 1u + 1u + 76u + 1u);
    EXPECT_EQ(accesses[1], (RomAccess{RomAccess::Kind::Seek, at}));
    for (int i = 0; i < 76; ++i) {
        EXPECT_EQ(accesses[2 + i], (RomAccess{RomAccess::Kind::Read, at + i}));
    }
    // Record layout as traced by these offsets: tiles 0-47, item id 48, item position 49, message
    // 50-65, enemy ids 66-69, enemy positions 70-73, and the palettes at 74 and 75.
    EXPECT_EQ(record.tiles[0], bytes[at]);
    EXPECT_EQ(record.tiles[47], bytes[at + 47]);
    EXPECT_EQ(record.itemId, bytes[at + 48]);
    EXPECT_EQ(record.itemPos, bytes[at + 49]);
    EXPECT_EQ(record.message[0], bytes[at + 50]);
    EXPECT_EQ(record.enemyId[0], bytes[at + 66]);
    EXPECT_EQ(record.enemyPos[3], bytes[at + 73]);
    EXPECT_EQ(record.palette1, bytes[at + 74]);
    EXPECT_EQ(record.palette2, bytes[at + 75]);
}

TEST_F(ScreenRecordTest, WritingARecordTouchesItsBytesAndNoOthers) {
    const auto before = ReadFileBytes(path_);
    ScreenRecord record;
    record.tiles.fill(0xEE);
    record.itemId = 1;
    record.itemPos = 2;
    record.message.fill(0x41);
    record.enemyId = {3, 4, 5, 6};
    record.enemyPos = {7, 8, 9, 10};
    record.palette1 = 11;
    record.palette2 = 12;
    const std::int32_t at = region::ScreenRecordOffset(77);
    image_.Open();
    WriteScreenRecord(image_, at, record);
    image_.Close();

    const auto after = ReadFileBytes(path_);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Only bytes at through at + 75 may change; every byte outside them must match the file
        // before the write.
        const bool inRecord = i >= std::size_t(at) && i < std::size_t(at + 76);
        if (!inRecord) {
            ASSERT_EQ(after[i], before[i]) << "byte " << i;
        }
    }
    image_.Open();
    EXPECT_EQ(ReadScreenRecord(image_, at), record);
    image_.Close();
}

TEST_F(ScreenRecordTest, EveryRecordSurvivesTheTripThroughTheWindowTexts) {
    const auto before = ReadFileBytes(path_);
    std::vector<std::size_t> unsetPositions;
    image_.Open();
    for (std::int32_t screen = 1; screen <= region::kScreenCount; ++screen) {
        const std::int32_t at = region::ScreenRecordOffset(screen);
        const ScreenRecord record = ReadScreenRecord(image_, at);
        // Positions of 255 come back as 0 from the window texts, so their file offsets are
        // collected: 49 for the item, 70 to 73 for the enemies.
        if (record.itemPos == 255) {
            unsetPositions.push_back(at + 49);
        }
        for (int j = 0; j < 4; ++j) {
            if (record.enemyPos[j] == 255) {
                unsetPositions.push_back(at + 70 + j);
            }
        }
        WriteScreenRecord(image_, at, ThroughWindowTexts(record));
    }
    image_.Close();

    auto expected = before;
    for (const std::size_t offset : unsetPositions) {
        expected[offset] = 0;
    }
    // The demo image must contain at least two unset positions so the 255 case is really
    // exercised; every other byte must come back unchanged.
    EXPECT_GE(unsetPositions.size(), 2u);
    EXPECT_EQ(ReadFileBytes(path_), expected);
}

TEST_F(ScreenRecordTest, ARecordReadHandsOverEachFieldAsItIsRead) {
    const std::int32_t at = region::ScreenRecordOffset(9);
    // The session keeps the image open across both reads below.
    RomSession whole(image_);
    const ScreenRecord expected = ReadScreenRecord(image_, at);
    // Each byte as "field/index=value".
    const auto recordInto = [](std::vector<std::string>& into) {
        return [&into](RecordField field, int index, std::uint8_t value) {
            into.push_back(std::to_string(static_cast<int>(field)) + "/" + std::to_string(index) +
                           "=" + std::to_string(value));
        };
    };
    std::vector<std::string> handed;
    std::vector<std::string> visited;
    // take refers to handed, so clearing handed later and passing take again collects the second
    // read afresh.
    const RecordByteSink take = recordInto(handed);
    VisitScreenRecord(expected, recordInto(visited));
    ReadScreenRecord(image_, at, take);
    whole.close();
    ASSERT_EQ(visited.size(), 76u);
    EXPECT_EQ(handed, visited);
    // Byte 48 is field 1, index 0 (the item id); byte 75 is field 7, index 0 (palette2).
    EXPECT_EQ(visited[48], "1/0=" + std::to_string(expected.itemId));
    EXPECT_EQ(visited[75], "7/0=" + std::to_string(expected.palette2));

    // The image ends after the item position: the bytes before the end are handed over.
    auto bytes = demo::MakeDemoImage();
    // Cutting the file at at + 50 keeps the tiles, item id and item position; the read throws on
    // byte 50 but has already handed over the first 50 values.
    bytes.resize(static_cast<std::size_t>(at + 50));
    WriteFileBytes(path_, bytes);
    handed.clear();
    // whole was closed first, so the file is rewritten while the image is closed; this new session
    // opens the cut file.
    RomSession cut(image_);
    EXPECT_THROW(ReadScreenRecord(image_, at, take), EditorError);
    EXPECT_EQ(handed, std::vector<std::string>(visited.begin(), visited.begin() + 50));
}
