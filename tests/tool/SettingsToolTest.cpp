/*
 * Runs the tool's set-start, set-ending and set-end subcommands on the demo image. It compares
 * each written file with bytes built by the same encoders the program uses. The checks cover the
 * start byte and the encoded ending text, a warning for a character outside the game's table,
 * moving the end-screen routine, and a refused write past the end of a short file.
 */
#include "DemoImage.h"
#include "TempImage.h"
#include "ToolProcess.h"
#include "rom/GameText.h"
#include "rom/RegionMap.h"
#include "rom/RomImage.h"
#include "rules/EndScreenPatch.h"
#include "rules/GameSettings.h"

#include <gtest/gtest.h>

namespace {

class SettingsTool : public ::testing::Test {
protected:
    void SetUp() override { demo::WriteDemoImage(path_.string()); }

    TempFolder folder_;
    std::filesystem::path path_ = folder_.file("Dunmora.nes");
};

TEST_F(SettingsTool, SavesTheStartScreenAndTheEndingText) {
    ASSERT_EQ(RunTool({"set-start", Arg(path_), "1"}).exitCode, 0);
    const auto ending = RunTool({"set-ending", Arg(path_), "the end, at last!"});
    ASSERT_EQ(ending.exitCode, 0) << ending.err;
    // A clean run prints nothing on standard error.
    EXPECT_TRUE(ending.err.empty()) << ending.err;

    auto expected = demo::MakeDemoImage();
    expected[region::kStartScreen] = 0xDA;
    // The text is passed in lower case but expected as the encoding of its upper-case form, so
    // set-ending changes the case before encoding.
    const auto codes = EncodeGameText(U"THE END, AT LAST!", region::kEndingTextLength);
    std::copy(codes.begin(), codes.end(), expected.begin() + region::kEndingText);
    EXPECT_EQ(ReadFileBytes(path_), expected);
}

TEST_F(SettingsTool, EndingCharactersTheGameCannotShowAreWarnedAbout) {
    const auto result = RunTool({"set-ending", Arg(path_), "A_B"});
    EXPECT_EQ(result.exitCode, 0);
    // Characters are counted from 1: in "A_B" the underscore is character 2. The warning does not
    // fail the command.
    EXPECT_NE(result.err.find("character 2 is not in the game's character table"),
              std::string::npos)
        << result.err;
}

// The routine built for screen 9 must sit at screen 9's record. The kEndScreenPatchLength bytes at
// the old end screen's record must be zeros. Reading the file back through RomImage must report
// screen 9.
TEST_F(SettingsTool, MovingTheEndScreenClearsThePreviousRoutine) {
    const auto result = RunTool({"set-end", Arg(path_), "9"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto bytes = ReadFileBytes(path_);
    const auto routine = EndScreenPatchBytes(kEndScreenPatchHex, 9);
    EXPECT_TRUE(
        std::equal(routine.begin(), routine.end(), bytes.begin() + region::ScreenRecordOffset(9)));
    const auto old = bytes.begin() + region::ScreenRecordOffset(demo::kEndScreen);
    EXPECT_TRUE(std::all_of(old, old + kEndScreenPatchLength, [](auto b) { return b == 0; }));

    RomImage image;
    image.setPath(path_.string());
    RomSession session(image);
    EXPECT_EQ(ReadEndScreen(image), 9);
}

// The file is cut 10 bytes after the start of the ending text, so writing the text runs past the
// end. The tool must exit 1 and leave every byte as it was.
TEST_F(SettingsTool, AWriteBeyondTheEndChangesNothing) {
    auto bytes = demo::MakeDemoImage();
    bytes.resize(region::kEndingText + 10);
    WriteFileBytes(path_, bytes);
    const auto result = RunTool({"set-ending", Arg(path_), "HELLO"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("Write beyond end of file"), std::string::npos) << result.err;
    EXPECT_EQ(ReadFileBytes(path_), bytes);
}

} // namespace
