/*
 * Tests the game-settings reads and writes on the image file: the start-screen byte, the 116-code
 * ending text, and the end-screen marker with its pointer, together with the save that moves the
 * patch. Each step runs through inSession, which clears the recorded accesses and wraps the step
 * in a RomSession. inner() then compares the exact seeks, reads and writes made between Open and
 * Close. File contents are checked byte for byte against the demo image with the expected changes
 * applied.
 */
#include "rules/GameSettings.h"

#include "DemoImage.h"
#include "TempImage.h"
#include "rom/EditorError.h"
#include "rom/RegionMap.h"
#include "rom/RomImage.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Kind = RomAccess::Kind;

// Each step runs in a session of its own on the image file, as the editor's
// operations do, and records the accesses it makes.
class GameSettingsTest : public ::testing::Test {
protected:
    // The observer is set once; accesses_ keeps growing until inSession clears it.
    GameSettingsTest() {
        WriteFileBytes(path_, demo::MakeDemoImage());
        image_.setPath(path_.string());
        image_.setObserver([this](const RomAccess& access) { accesses_.push_back(access); });
    }

    template <typename Step> auto inSession(Step&& step) {
        accesses_.clear();
        RomSession session(image_);
        // if constexpr lets the same helper return the step's result, or nothing for void steps;
        // either way the session is closed before returning.
        if constexpr (std::is_void_v<decltype(step(image_))>) {
            step(image_);
            session.close();
        } else {
            auto result = step(image_);
            session.close();
            return result;
        }
    }
    // The accesses between Open and Close.
    std::vector<RomAccess> inner() const {
        // Drops the first and last recorded access, so it relies on the session having recorded at
        // least an Open and a Close.
        return std::vector<RomAccess>(accesses_.begin() + 1, accesses_.end() - 1);
    }
    Bytes bytes() const { return ReadFileBytes(path_); }
    void setBytes(const Bytes& bytes) { WriteFileBytes(path_, bytes); }

    TempFolder folder_;
    std::filesystem::path path_ = folder_.file("Dunmora.nes");
    RomImage image_;
    std::vector<RomAccess> accesses_;
};

// A run of count consecutive accesses of one kind, starting at from.
std::vector<RomAccess> Accesses(Kind kind, std::int32_t from, int count) {
    std::vector<RomAccess> run;
    for (int i = 0; i < count; ++i) {
        run.push_back({kind, from + i});
    }
    return run;
}

void Put(Bytes& bytes, std::int32_t offset, const Bytes& values) {
    std::copy(values.begin(), values.end(), bytes.begin() + offset);
}

} // namespace

TEST_F(GameSettingsTest, StartScreenIsOneByteWrittenAndReadBack) {
    const struct {
        std::int32_t screen;
        std::uint8_t byte;
    } cases[] = {{1, 0xDA}, {38, 0xFF}, {39, 0x00}, {128, 0x59}};
    for (const auto& c : cases) {
        Bytes expected = bytes();
        inSession([&](RomImage& image) { WriteStartScreen(image, c.screen); });
        EXPECT_EQ(inner(), (std::vector<RomAccess>{{Kind::Seek, 505}, {Kind::Write, 505}}));
        expected[505] = c.byte;
        EXPECT_EQ(bytes(), expected) << c.screen;
        EXPECT_EQ(inSession(ReadStartScreen), c.screen);
        EXPECT_EQ(inner(), (std::vector<RomAccess>{{Kind::Seek, 505}, {Kind::Read, 505}}));
    }
    Bytes unnamed = bytes();
    // 0x5A lies in the gap 0x5A-0xD9 that names no screen, so the read yields nullopt.
    unnamed[505] = 0x5A;
    setBytes(unnamed);
    EXPECT_EQ(inSession(ReadStartScreen), std::nullopt);
}

TEST_F(GameSettingsTest, EndingTextWritesEveryPositionAndReadsCodeByCode) {
    const struct {
        std::u32string text;
        Bytes start; // the rest of the 116 codes are spaces
    } cases[] = {
        {U"", {}},
        {U" HI", {0x00, 0x48, 0x49}},
        {U"a?", {0x41, 0x3F}},
        {std::u32string(200, U'A'), Bytes(116, 0x41)},
    };
    // Text longer than 116 codes is cut. "a" is written as the same code 0x41 as "A", and unused
    // positions are padded with the space code 0x00.
    for (const auto& c : cases) {
        Bytes expected = bytes();
        inSession([&](RomImage& image) { WriteEndingText(image, c.text); });
        Bytes codes = c.start;
        codes.resize(116, 0x00);
        Put(expected, region::kEndingText, codes);
        EXPECT_EQ(bytes(), expected);
        // One seek to 29932 is followed by all 116 writes, even for empty text.
        std::vector<RomAccess> writes{{Kind::Seek, 29932}};
        const auto run = Accesses(Kind::Write, 29932, 116);
        writes.insert(writes.end(), run.begin(), run.end());
        EXPECT_EQ(inner(), writes);

        Bytes read;
        inSession([&](RomImage& image) {
            ReadEndingText(image, [&read](std::uint8_t code) { read.push_back(code); });
        });
        EXPECT_EQ(read, codes);
    }
}

// Each code reaches the caller before the next is read, so an image that ends
// inside the text has delivered what lies before its end.
TEST_F(GameSettingsTest, EndingTextReadThatFailsHasHandedOverTheCodesBeforeIt) {
    Bytes image = bytes();
    // The file ends ten codes into the text, so exactly those ten reach the callback before the
    // read throws.
    image.resize(static_cast<std::size_t>(region::kEndingText + 10));
    setBytes(image);
    Bytes read;
    RomSession session(image_);
    try {
        ReadEndingText(image_, [&read](std::uint8_t code) { read.push_back(code); });
        ADD_FAILURE() << "the read past the end succeeded";
    } catch (const EditorError& error) {
        EXPECT_STREQ(error.what(), "Read beyond end of file");
    }
    EXPECT_EQ(read, Bytes(image.begin() + region::kEndingText, image.end()));
}

TEST_F(GameSettingsTest, EndScreenReadsTheMarkerAndThenThePointerHighByteFirst) {
    const std::vector<RomAccess> marker{{Kind::Seek, 617}, {Kind::Read, 617}};
    // The marker at 617 is read first. Only when it is found is the pointer read, the high byte at
    // 619 before the low byte at 618.
    const std::vector<RomAccess> pointer{{Kind::Seek, 617}, {Kind::Read, 617}, {Kind::Seek, 619},
                                         {Kind::Read, 619}, {Kind::Seek, 618}, {Kind::Read, 618}};
    const struct {
        const char* what;
        Bytes atMarker; // 617, 618, 619
        std::optional<std::int32_t> screen;
        const std::vector<RomAccess>& accesses;
    } cases[] = {
        {"demo", {0x20, 0x6B, 0xBD}, demo::kEndScreen, pointer},
        {"screen 1", {0x20, 0x07, 0xA0}, 1, pointer},
        {"screen 28", {0x20, 0x0B, 0xA8}, 28, pointer},
        {"screen 128", {0x20, 0xBB, 0xC5}, 128, pointer},
        // Another tool's pointer is shown as what it names.
        {"past the last screen", {0x20, 0x07, 0xC6}, 129, pointer},
        {"zero pointer", {0x20, 0x00, 0x00}, -538, pointer},
        {"no marker", {0x4C, 0x07, 0xA0}, std::nullopt, marker},
    };
    // 0xC607 lies 9728 = 128 * 76 bytes past 0xA007, one record beyond screen 128, so it decodes
    // to 129. Without the marker the pointer is never read.
    for (const auto& c : cases) {
        Bytes image = demo::MakeDemoImage();
        Put(image, 617, c.atMarker);
        setBytes(image);
        EXPECT_EQ(inSession(ReadEndScreen), c.screen) << c.what;
        EXPECT_EQ(inner(), c.accesses) << c.what;
        EXPECT_EQ(inSession(ReadEndScreenMarker), c.screen.has_value()) << c.what;
        EXPECT_EQ(inner(), marker) << c.what;
    }
}

// The routine and its calls always land; the previous record is cleared only
// when it is another real screen's and still holds the routine.
TEST_F(GameSettingsTest, EndScreenSaveClearsOnlyAPreviousRecordThatHoldsTheRoutine) {
    // Builds the expected image: the routine in the saved screen's record and a call at each of
    // the four transition sites.
    const auto apply = [](Bytes& image, std::int32_t screen) {
        Put(image, region::ScreenRecordOffset(screen),
            EndScreenPatchBytes(kEndScreenPatchHex, screen));
        for (int site = 0; site < 4; ++site) {
            const auto call = TransitionCall(site, screen);
            Put(image, region::kTransitionSites[site], Bytes(call.begin(), call.end()));
        }
    };
    const struct {
        const char* what;
        std::int32_t previous; // a record offset
        std::int32_t saved;
        bool cleared;
    } cases[] = {
        {"none known", 0, 9, false},
        {"the demo's routine", region::ScreenRecordOffset(demo::kEndScreen), 9, true},
        {"the same screen again", region::ScreenRecordOffset(demo::kEndScreen), demo::kEndScreen,
         false},
        {"a real screen without the routine", region::ScreenRecordOffset(5), 9, false},
        {"outside the screen records", region::ScreenRecordOffset(129), 1, false},
    };
    // previous 0 means no record is known. The same screen and a record outside the 128 screens
    // are never cleared, and a real screen is cleared only if it holds the routine.
    for (const auto& c : cases) {
        const Bytes before = demo::MakeDemoImage();
        setBytes(before);
        const std::int32_t record =
            inSession([&](RomImage& image) { return WriteEndScreen(image, c.saved, c.previous); });
        // WriteEndScreen returns the new record offset, which a caller can keep as the next
        // previous record.
        EXPECT_EQ(record, region::ScreenRecordOffset(c.saved)) << c.what;

        Bytes expected = before;
        if (c.cleared) {
            Put(expected, c.previous, Bytes(kEndScreenPatchLength, 0));
        }
        apply(expected, c.saved);
        EXPECT_EQ(bytes(), expected) << c.what;
        // The fourth call lands on the marker and pointer at 617, so ReadEndScreen reports the
        // saved screen.
        EXPECT_EQ(inSession(ReadEndScreen), c.saved) << c.what;
    }
}
