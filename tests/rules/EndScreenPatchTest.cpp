/*
 * Tests the end-screen patch helpers: building the 74-byte routine from its hex text with a screen
 * index at byte 4, the three-byte calls written at four transition sites, the mapping between a
 * screen and its entry address, and the check of whether a record on disk still holds the routine.
 * The last test writes changed demo images to a temporary file and reads them back through a
 * RomImage session.
 */
#include "rules/EndScreenPatch.h"

#include "DemoImage.h"
#include "TempImage.h"
#include "rom/RegionMap.h"
#include "rom/RomImage.h"

#include <filesystem>
#include <gtest/gtest.h>

using Call = std::array<std::uint8_t, 3>;

TEST(EndScreenPatch, PatchIsTheRoutineWithTheScreenIndexAtByteFour) {
    // 148 hex characters give 74 bytes; byte 4 holds the screen number minus one, so 1 gives 0x00,
    // 9 gives 0x08 and 128 gives 0x7F.
    ASSERT_EQ(kEndScreenPatchHex.size(), 148u);
    const auto patch = EndScreenPatchBytes(kEndScreenPatchHex, 9);
    ASSERT_EQ(patch.size(), 74u);
    EXPECT_EQ(patch[0], 0xE8);
    EXPECT_EQ(patch[3], 0xE0);
    EXPECT_EQ(patch[4], 0x08);
    EXPECT_EQ(patch[57], 0x4C);
    EXPECT_EQ(patch[73], 0x60);
    EXPECT_EQ(EndScreenPatchBytes(kEndScreenPatchHex, 1)[4], 0x00);
    EXPECT_EQ(EndScreenPatchBytes(kEndScreenPatchHex, 128)[4], 0x7F);
}

TEST(EndScreenPatch, CallsPointIntoTheEndScreensRecord) {
    struct Case {
        std::int32_t screen;
        Call first, third, fourth;
    };
    // The last two bytes of each call are a little-endian address inside the screen's record. For
    // screen 1 the fourth call names 0xA007, the start of the record, the first names 0xA043 and
    // the third 0xA04A. Screen 28 lies 27 * 76 = 2052 bytes further on, giving 0xA80B.
    const Case cases[] = {
        {1, {0x20, 0x43, 0xA0}, {0x20, 0x4A, 0xA0}, {0x20, 0x07, 0xA0}},
        {28, {0x20, 0x47, 0xA8}, {0x20, 0x4E, 0xA8}, {0x20, 0x0B, 0xA8}},
        {128, {0x20, 0xF7, 0xC5}, {0x20, 0xFE, 0xC5}, {0x20, 0xBB, 0xC5}},
    };
    for (const Case& c : cases) {
        // Sites 0 and 1 receive the same call.
        EXPECT_EQ(TransitionCall(0, c.screen), c.first) << c.screen;
        EXPECT_EQ(TransitionCall(1, c.screen), c.first) << c.screen;
        EXPECT_EQ(TransitionCall(2, c.screen), c.third) << c.screen;
        EXPECT_EQ(TransitionCall(3, c.screen), c.fourth) << c.screen;
    }
}

TEST(EndScreenPatch, EveryEntryAddressReadsBackAsItsScreen) {
    for (std::int32_t screen = 1; screen <= 128; ++screen) {
        EXPECT_EQ(EndScreenFromEntryAddress(EndScreenEntryAddress(screen)), screen);
    }
    // Address zero lies below every record and is not clamped, so it decodes to -538.
    EXPECT_EQ(EndScreenFromEntryAddress(0), -538);
}

namespace {

// Writes the bytes to the file, then checks the record through a fresh image whose session is
// closed before returning.
bool FileRecordHoldsRoutine(const std::filesystem::path& path,
                            const std::vector<std::uint8_t>& bytes, std::int32_t record) {
    WriteFileBytes(path, bytes);
    RomImage image;
    image.setPath(path.string());
    RomSession session(image);
    const bool holds = RecordHoldsEndScreenRoutine(image, record, kEndScreenPatchHex);
    session.close();
    return holds;
}

} // namespace

// Only the routine's own bytes count, and byte 4 may name any screen.
TEST(EndScreenPatch, RecordHoldsTheRoutineWhateverItsIndex) {
    TempFolder folder;
    const auto path = folder.file("Dunmora.nes");
    const std::int32_t record = region::ScreenRecordOffset(5);
    const auto routine = EndScreenPatchBytes(kEndScreenPatchHex, 5);
    // Byte 4 and byte 74 are ignored: the index may name any screen, and byte 74 lies past the
    // 74-byte routine. A change at byte 0, 3, 5 or 73 breaks the match.
    const struct {
        const char* what;
        int changedByte; // -1: the routine as written
        std::uint8_t value;
        bool holds;
    } cases[] = {
        {"as written", -1, 0, true},
        {"placeholder index", 4, 0x46, true},
        {"index 255", 4, 0xFF, true},
        {"record's own byte 74", 74, 0x5A, true},
        {"first byte", 0, 0xE9, false},
        {"compare opcode", 3, 0xE1, false},
        {"byte after the index", 5, 0xF1, false},
        {"last byte", 73, 0x61, false},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = demo::MakeDemoImage();
        std::copy(routine.begin(), routine.end(), bytes.begin() + record);
        if (c.changedByte >= 0) {
            bytes[static_cast<std::size_t>(record + c.changedByte)] = c.value;
        }
        EXPECT_EQ(FileRecordHoldsRoutine(path, bytes, record), c.holds) << c.what;
    }

    // A real screen, and a record already cleared, hold no routine.
    std::vector<std::uint8_t> bytes = demo::MakeDemoImage();
    EXPECT_FALSE(FileRecordHoldsRoutine(path, bytes, record));
    // A record zeroed over the routine's length is what a cleared previous end screen looks like.
    std::fill_n(bytes.begin() + record, kEndScreenPatchLength, 0);
    EXPECT_FALSE(FileRecordHoldsRoutine(path, bytes, record));
}
