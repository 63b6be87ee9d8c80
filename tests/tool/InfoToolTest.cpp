/*
 * Runs the built tool's info and diff commands as child processes on demo images in temporary
 * folders, then checks what they print and how they exit. InfoJson parses the --json output into
 * an object, so the tests can read nested fields. The text tests search the raw output for fixed
 * phrases. The diff tests rely on cmp-style exit codes and on one output line per difference.
 */
#include "DemoImage.h"
#include "TempImage.h"
#include "ToolProcess.h"
#include "rom/RegionMap.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Puts info --json before the caller's arguments. A non-zero exit is recorded as a failure along
// with the tool's error text, but parsing still goes ahead. Output that is not a JSON document
// gives an empty object, so the field checks that follow fail too.
QJsonObject InfoJson(const QStringList& arguments) {
    const auto result = RunTool(QStringList{"info", "--json"} + arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).object();
}

TEST(InfoTool, ReportsTheGameWideSettingsAndEveryScreen) {
    TempFolder folder;
    const QString image = Arg(folder.file("Dunmora.nes"));
    demo::WriteDemoImage(image.toStdString());
    const QJsonObject info = InfoJson({image, "--pictures", AssetsFolder()});
    EXPECT_EQ(info["startScreen"].toInt(), demo::kStartScreen);
    EXPECT_EQ(info["endScreen"]["screen"].toInt(), demo::kEndScreen);
    EXPECT_TRUE(info["endScreen"]["agrees"].toBool());
    EXPECT_TRUE(info["endingText"].toString().startsWith("CONGRATULATIONS!"));
    const QJsonArray screens = info["screens"].toArray();
    // ASSERT ends the test on a wrong count, so the fixed indexes used below stay in range.
    ASSERT_EQ(screens.size(), 128);
    // Index 4 holds screen 5, because the array holds screens in order starting from screen 1.
    const QJsonObject five = screens[4].toObject();
    EXPECT_EQ(five["tiles"].toArray().size(), 48);
    EXPECT_EQ(five["item"]["name"].toString(), "Item: Spectral bridge");
    EXPECT_EQ(five["preset"].toString(), "Cave");
    // The - 1 turns a screen number into its array index. The position of this screen's item is
    // reported through the unset flag rather than as a place.
    EXPECT_TRUE(screens[demo::kScreenWithItemAt255 - 1]["item"]["position"]["unset"].toBool());
    const QJsonArray findings = info["findings"].toArray();
    // The demo image is expected to have exactly one finding, and it lies on the end screen.
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings[0]["screen"].toInt(), demo::kEndScreen);
}

TEST(InfoTool, ReportsAShortImageWithoutFailing) {
    TempFolder folder;
    auto bytes = demo::MakeDemoImage();
    // Cutting the demo image to 12000 bytes puts later screen records and the ending text past the
    // end. The tool must report these rather than fail.
    bytes.resize(12000);
    WriteFileBytes(folder.file("short.nes"), bytes);
    const auto result = RunTool(
        {"info", Arg(folder.file("short.nes")), "--screen", "60", "--pictures", AssetsFolder()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("screen 60\n  record: past the end of the image"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("ending text: unreadable"), std::string::npos);
    EXPECT_NE(result.out.find("image: the image is 12000 bytes long, shorter than the 30048"),
              std::string::npos)
        << result.out;
    // With --screen 60 only that screen is reported, so no later screen may appear.
    EXPECT_EQ(result.out.find("screen 61"), std::string::npos);
}

TEST(InfoTool, DiffNamesWhatChangedInTheWordsOfInfo) {
    TempFolder folder;
    const auto a = folder.file("a.nes");
    const auto b = folder.file("b.nes");
    demo::WriteDemoImage(a.string());
    demo::WriteDemoImage(b.string());
    // This moves the start screen of b from 7 to 9, which is the first line checked below.
    ASSERT_EQ(RunTool({"set-start", Arg(b), "9"}).exitCode, 0);
    auto bytes = ReadFileBytes(b);
    // Byte 49 of screen 3's record is what diff reports as the item position, and 200 is a value
    // the tool says names no place.
    bytes[static_cast<std::size_t>(region::ScreenRecordOffset(3) + 49)] = 200;
    WriteFileBytes(b, bytes);

    const auto result = RunTool({"diff", Arg(a), Arg(b)});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.out.find("start screen: 7 -> 9\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("screen 3: item position: "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(" -> 200 (names no place)\n"), std::string::npos) << result.out;
    // Exactly two lines are expected: the start screen and the item position. No byte-level lines
    // are printed beside the named fields.
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 2);
}

// As cmp: 0 the same, 1 different (also where no field differs), 2 trouble.
TEST(InfoTool, DiffSaysEveryDifferenceAndExitsAsCmp) {
    TempFolder folder;
    const auto a = folder.file("a.nes");
    const auto b = folder.file("b.nes");
    demo::WriteDemoImage(a.string());
    auto bytes = demo::MakeDemoImage();
    // 'X' is 0x58, so the first line must show the old byte 0 in hex going to 58.
    bytes[0] = 'X';
    // Inverting every bit of the last byte makes sure it differs, so the last offset must be named
    // too.
    bytes.back() = static_cast<std::uint8_t>(~bytes.back());
    WriteFileBytes(b, bytes);

    const auto different = RunTool({"diff", Arg(a), Arg(b)});
    EXPECT_EQ(different.exitCode, 1) << different.err;
    EXPECT_EQ(different.out.substr(0, different.out.find('\n') + 1), "byte 0: 4E -> 58\n")
        << different.out;
    EXPECT_NE(different.out.find("byte " + std::to_string(bytes.size() - 1) + ": "),
              std::string::npos)
        << different.out;

    const auto same = RunTool({"diff", Arg(a), Arg(a)});
    EXPECT_EQ(same.exitCode, 0) << same.err;
    EXPECT_EQ(same.out, "");

    const auto missing = RunTool({"diff", Arg(a), Arg(folder.file("none.nes"))});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("none.nes: File not found"), std::string::npos) << missing.err;
    // Giving only one image is a usage error, which exits with 2 as cmp does for trouble.
    EXPECT_EQ(RunTool({"diff", Arg(a)}).exitCode, 2);
}

} // namespace
