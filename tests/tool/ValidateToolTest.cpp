/*
 * Runs the tool's validate command on the demo image and on copies damaged one field at a time,
 * then checks the exit code, the checklist line and the JSON report. Validate writes the image
 * into a fresh temporary folder and points --pictures at the shipped assets, so tile codes are
 * checked against real pictures unless a test passes its own folder. A clean image exits 0,
 * findings exit 1, and a picture folder that is not there is a usage error with exit 2.
 */
#include "DemoImage.h"
#include "TempImage.h"
#include "ToolProcess.h"
#include "rom/RegionMap.h"
#include "rules/EndScreenPatch.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Offset in the image of a field inside a screen's record: the record's start from
// region::ScreenRecordOffset plus the field's index.
std::size_t RecordByte(std::int32_t screen, std::size_t field) {
    return static_cast<std::size_t>(region::ScreenRecordOffset(screen)) + field;
}

// The last call's operand entering the start of the given record, in range or not.
void PointEndScreenAt(Bytes& image, std::int32_t screen) {
    // Turns the record's file offset into the game's address and stores it low byte first in the
    // entry address pair; the marker cases pass screens 0 and 129, which lie outside the records.
    const std::int32_t entry = region::GameAddress(region::ScreenRecordOffset(screen));
    image[region::kEntryAddressLow] = static_cast<std::uint8_t>(entry & 0xFF);
    image[region::kEntryAddressHigh] = static_cast<std::uint8_t>(entry >> 8);
}

ToolResult Validate(const Bytes& image, const QStringList& options = {}) {
    TempFolder folder;
    WriteFileBytes(folder.file("Dunmora.nes"), image);
    return RunTool(
        QStringList{"validate", Arg(folder.file("Dunmora.nes")), "--pictures", AssetsFolder()} +
        options);
}

TEST(ValidateTool, TheDemoImageIsClean) {
    // Its end screen's record holds the routine and screens 12 and 13 hold the unset position 255:
    // both are as the editor expects them.
    const auto text = Validate(demo::MakeDemoImage());
    EXPECT_EQ(text.exitCode, 0) << text.out << text.err;
    EXPECT_NE(text.out.find("Dunmora.nes: clean\n"), std::string::npos) << text.out;
    EXPECT_TRUE(text.err.empty()) << text.err;

    const auto json = Validate(demo::MakeDemoImage(), {"--json"});
    EXPECT_EQ(json.exitCode, 0);
    const QJsonObject object =
        QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_TRUE(object["clean"].toBool());
    EXPECT_TRUE(object["findings"].toArray().isEmpty());
}

// name also becomes the test's name through the suite's name generator, so it must be a valid
// gtest name, letters, digits and underscores.
struct BrokenCase {
    const char* name;
    std::function<void(Bytes&)> damage;
    // The checklist line: where, which field and its value.
    const char* line;
};

class ValidateBroken : public ::testing::TestWithParam<BrokenCase> {};

// The expected line must come after a newline and the unchecked box and be followed by a newline
// and four spaces, so it matches a whole checklist entry with its explanation below and not part
// of another line.
TEST_P(ValidateBroken, ExitsWithOneAndNamesTheFinding) {
    Bytes image = demo::MakeDemoImage();
    GetParam().damage(image);
    const auto result = Validate(image);
    EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
    EXPECT_NE(result.out.find(std::string("\n[ ] ") + GetParam().line + "\n    "),
              std::string::npos)
        << result.out;
}

// Each case damages one byte or the size. Some values show hex before decimal, as the item id 21
// appears as 15 (21). Resizing to one below region::kMinimumImageSize must report 30047 bytes, so
// that constant is 30048.
INSTANTIATE_TEST_SUITE_P(
    Faults, ValidateBroken,
    ::testing::Values(
        BrokenCase{"TileWithoutPicture", [](Bytes& b) { b[RecordByte(6, 9)] = 0xB5; },
                   "screen 6: tiles = B5 (cell 10)"},
        BrokenCase{"ItemIdAbove20", [](Bytes& b) { b[RecordByte(3, 48)] = 21; },
                   "screen 3: item id = 15 (21)"},
        BrokenCase{"Position192", [](Bytes& b) { b[RecordByte(4, 71)] = 192; },
                   "screen 4: enemy 2 position = 192"},
        BrokenCase{"Position254", [](Bytes& b) { b[RecordByte(12, 49)] = 254; },
                   "screen 12: item position = 254"},
        BrokenCase{"MessageByteOutsideTheTable", [](Bytes& b) { b[RecordByte(5, 52)] = 0x20; },
                   "screen 5: message = 20 at character 3"},
        BrokenCase{"EndingByteOutsideTheTable",
                   [](Bytes& b) { b[region::kEndingText + 115] = 0x7F; },
                   "image: ending text = 7F at character 116"},
        BrokenCase{"CallNotEnteringTheRoutine", [](Bytes& b) { b[544] = 0; },
                   "image: end-screen call at 543 = 20 00 BD"},
        BrokenCase{"RoutineIndexForAnotherScreen",
                   [](Bytes& b) { b[RecordByte(demo::kEndScreen, kEndScreenIndexByte)] = 4; },
                   "image: end-screen routine = compares with screen 5"},
        BrokenCase{"MarkerBeforeTheFirstRecord", [](Bytes& b) { PointEndScreenAt(b, 0); },
                   "image: end-screen pointer = 9FBB (screen 0)"},
        BrokenCase{"MarkerAfterTheLastRecord", [](Bytes& b) { PointEndScreenAt(b, 129); },
                   "image: end-screen pointer = C607 (screen 129)"},
        BrokenCase{"RoutineLeftInAnotherRecord",
                   [](Bytes& b) {
                       // EndScreenPatchBytes is called with 9 as its second argument, and the
                       // result is copied over record 9 from its first byte, leaving a routine in
                       // a record that is not the end screen.
                       const auto routine = EndScreenPatchBytes(kEndScreenPatchHex, 9);
                       std::copy(routine.begin(), routine.end(), b.begin() + RecordByte(9, 0));
                   },
                   "screen 9: record = the end-screen routine"},
        BrokenCase{"StartByteNamingNoScreen", [](Bytes& b) { b[region::kStartScreen] = 0x5A; },
                   "image: start-screen byte = 5A"},
        BrokenCase{"OneByteShort", [](Bytes& b) { b.resize(region::kMinimumImageSize - 1); },
                   "image: image size = 30047 bytes"},
        BrokenCase{"NoCartridgeHeader", [](Bytes& b) { b[3] = 0x1B; },
                   "image: header = 4E 45 53 1B"},
        BrokenCase{"HeaderBanksLongerThanTheFile", [](Bytes& b) { b[4] = 3; },
                   "image: header banks = 3 x 16 KiB program, 1 x 8 KiB graphics"},
        BrokenCase{"TrainerTheFileDoesNotHold", [](Bytes& b) { b[6] = 0x04; },
                   "image: header banks = 2 x 16 KiB program, 1 x 8 KiB graphics, a trainer"},
        BrokenCase{"FileLongerThanItsBanks", [](Bytes& b) { b.push_back(0); },
                   "image: header banks = 2 x 16 KiB program, 1 x 8 KiB graphics"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValidateTool, JsonGivesEveryFindingAsScreenFieldValueAndWhy) {
    Bytes image = demo::MakeDemoImage();
    image[RecordByte(3, 48)] = 21;
    image[region::kStartScreen] = 0x5A;
    const auto result = Validate(image, {"--json"});
    EXPECT_EQ(result.exitCode, 1);
    const QJsonObject object =
        QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).object();
    EXPECT_FALSE(object["clean"].toBool());
    const QJsonArray findings = object["findings"].toArray();
    // The two findings come in this order: the image-wide start-screen byte, reported as screen 0,
    // then screen 3's item id, even though the item byte was damaged first.
    ASSERT_EQ(findings.size(), 2) << result.out;
    EXPECT_EQ(findings[0]["screen"].toInt(), 0);
    EXPECT_EQ(findings[0]["field"].toString(), "start-screen byte");
    EXPECT_EQ(findings[1]["screen"].toInt(), 3);
    EXPECT_EQ(findings[1]["value"].toString(), "15 (21)");
    EXPECT_TRUE(findings[1]["text"].toString().contains("disables Save screen"));
}

TEST(ValidateTool, PictureFoldersThatCannotBeCheckedAreToldButDoNotFail) {
    TempFolder folder;
    demo::WriteDemoImage(folder.file("Dunmora.nes").string());
    const QString image = Arg(folder.file("Dunmora.nes"));
    // The temporary folder holds no graph subfolder, so tile codes cannot be checked. That is told
    // as a note, not a finding, and the exit code stays 0.
    const auto unchecked = RunTool({"validate", image, "--pictures", Arg(folder.path())});
    EXPECT_EQ(unchecked.exitCode, 0) << unchecked.out;
    // The word clean must not appear at all, since a partly checked image is not reported as
    // clean.
    EXPECT_EQ(unchecked.out.find("clean"), std::string::npos) << unchecked.out;
    EXPECT_NE(unchecked.out.find("Dunmora.nes: no findings, but not everything was checked\n"
                                 "    no picture folder " +
                                 folder.file("graph").string() +
                                 ": tile codes were not checked against their pictures\n"),
              std::string::npos)
        << unchecked.out;

    const auto json = RunTool({"validate", image, "--json", "--pictures", Arg(folder.path())});
    const QJsonObject object =
        QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_FALSE(object["picturesChecked"].toBool()) << json.out;
    // The JSON report carries three notes, while the text output is checked only for the note
    // about the graph folder.
    EXPECT_EQ(object["notes"].toArray().size(), 3);

    // A mistyped folder would leave every tile unchecked on every run.
    const auto mistyped = RunTool({"validate", image, "--pictures", Arg(folder.file("nope"))});
    EXPECT_EQ(mistyped.exitCode, 2);
    EXPECT_TRUE(mistyped.out.empty()) << mistyped.out;
}

} // namespace
