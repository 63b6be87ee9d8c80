/*
 * Drives the real tool through export-all, which writes an image as a folder of per-screen .map
 * and .tpie files plus settings.txt, and import-all, which reads such a folder back into an image.
 * The fixture starts source and target as demo images, and WriteRandomImage fills the regions the
 * editor changes so a round trip carries real data. The tests check byte-exact round trips,
 * exports that rewrite only changed files, and imports that name each problem by file and line, in
 * folder order, and then write nothing. They also cover screens without files, --check, end
 * screens a folder cannot describe, and links and pipes.
 */
#include "DemoImage.h"
#include "TempImage.h"
#include "ToolProcess.h"
#include "batch/ImageReport.h"
#include "rom/RegionMap.h"
#include "rom/RomImage.h"
#include "rules/GameSettings.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Writes the string's bytes unchanged, so any mix of CRLF, LF or lone CR in a test's text reaches
// the file as given.
void WriteText(const fs::path& path, const std::string& text) {
    WriteFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Reads the file as raw bytes, so line endings come back exactly as stored.
std::string FileText(const fs::path& path) {
    const auto bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// The demo image with every region the editor changes filled at random: every record byte, any
// start byte (also those that name no screen), any ending code (also those outside the game's
// table), and an end screen saved as the editor saves it.
void WriteRandomImage(const fs::path& path, unsigned seed) {
    // A fixed seed makes each image reproducible: the same seed always gives the same bytes, so a
    // failure can be rerun.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    auto bytes = demo::MakeDemoImage();
    // Covers the bytes from record 1's offset up to where a record kScreenCount + 1 would start,
    // that is, every screen record.
    for (std::int32_t at = region::ScreenRecordOffset(1);
         at < region::ScreenRecordOffset(region::kScreenCount + 1); ++at) {
        bytes[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(byte(random));
    }
    // Any of the 256 values, so the start byte may also name no screen.
    bytes[region::kStartScreen] = static_cast<std::uint8_t>(byte(random));
    for (std::int32_t i = 0; i < region::kEndingTextLength; ++i) {
        bytes[static_cast<std::size_t>(region::kEndingText + i)] =
            static_cast<std::uint8_t>(byte(random));
    }
    WriteFileBytes(path, bytes);
    RomImage image;
    image.setPath(path.string());
    RomSession session(image);
    // Picks the end screen uniformly from 1 to kScreenCount and writes it through a RomSession
    // after the raw bytes. Any bytes WriteEndScreen sets are therefore the editor's own, not
    // random ones.
    WriteEndScreen(image, std::uniform_int_distribution<int>(1, region::kScreenCount)(random), 0);
    session.close();
}

// Fresh demo images for source and target in every test. folder_ is only a path; export-all
// creates it.
class FolderTool : public ::testing::Test {
protected:
    void SetUp() override {
        demo::WriteDemoImage(source_.string());
        demo::WriteDemoImage(target_.string());
    }

    // Exports the given image into folder_.
    ToolResult exportAll(const fs::path& image) {
        return RunTool({"export-all", Arg(image), Arg(folder_)});
    }
    // Imports folder_ into target_, with extra options such as --check placed after the two paths.
    ToolResult importAll(const QStringList& options = {}) {
        return RunTool(QStringList{"import-all", Arg(folder_), Arg(target_)} + options);
    }

    TempFolder temp_;
    fs::path source_ = temp_.file("source.nes");
    fs::path target_ = temp_.file("target.nes");
    fs::path folder_ = temp_.file("hack");
};

// Both images differ from the demo only in the regions the editor changes, so the whole files
// must agree.
TEST_F(FolderTool, ARoundTripGivesBackEveryByteTheEditorChanges) {
    // Seed 0 keeps the source as the demo image itself. The target is randomized with seed + 100,
    // so it starts out different from the source in the editable regions.
    for (const unsigned seed : {0U, 1U, 2U, 3U}) {
        const std::string trace =
            "round trip, seed " + std::to_string(seed) + " (0: the demo image)";
        // Printed as well as traced, so the seed shows in the log even when the round trip passes.
        std::printf("%s\n", trace.c_str());
        SCOPED_TRACE(trace);
        if (seed != 0) {
            WriteRandomImage(source_, seed);
        }
        WriteRandomImage(target_, seed + 100);
        const auto exported = exportAll(source_);
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
        const auto imported = importAll();
        ASSERT_EQ(imported.exitCode, 0) << imported.err;
        // 127 screens: with the end screen at one of the 128 screens, that screen gets no files of
        // its own to write.
        EXPECT_NE(imported.out.find("wrote 127 screens, the end screen"), std::string::npos)
            << imported.out;
        // The whole files must match, so bytes outside the editable regions must be left alone as
        // well.
        EXPECT_EQ(ReadFileBytes(target_), ReadFileBytes(source_));
    }
}

TEST_F(FolderTool, ExportingAgainWritesOnlyWhatChanged) {
    // The first export creates every file; the second must find all 256 unchanged and write none.
    ASSERT_EQ(exportAll(source_).exitCode, 0);
    EXPECT_EQ(exportAll(source_).out,
              Arg(folder_).toStdString() + ": 0 files written, 256 unchanged\n");
    // Kept so the end of the test can show that settings.txt is rewritten once its content
    // changes.
    const auto settings = fs::last_write_time(folder_ / "settings.txt");
    // The screens folder carries a .gitattributes line that hands .map files to the merge and diff
    // drivers named dunmora.
    EXPECT_NE(
        FileText(folder_ / "screens/.gitattributes").find("*.map -text merge=dunmora diff=dunmora"),
        std::string::npos);

    // Moving the end screen gives screen 100 its files back and takes screen 9's away.
    ASSERT_EQ(RunTool({"set-end", Arg(source_), "9"}).exitCode, 0);
    // 3 written are settings.txt and screen 100's .map and .tpie; 2 removed are screen 9's pair;
    // 253 + 3 keeps the total at 256.
    const auto moved = exportAll(source_);
    EXPECT_EQ(moved.out,
              Arg(folder_).toStdString() + ": 3 files written, 253 unchanged, 2 removed\n");
    EXPECT_FALSE(fs::exists(folder_ / "screens/009.map"));
    EXPECT_TRUE(fs::exists(folder_ / "screens/100.tpie"));
    EXPECT_NE(fs::last_write_time(folder_ / "settings.txt"), settings);
}

// The exported files must hold each stored byte and the exact settings text.
TEST_F(FolderTool, FilesKeepEveryByteAsStored) {
    ASSERT_EQ(exportAll(source_).exitCode, 0);
    // The item of screen 12 stands at 255 (line 4), which the window's export writes as 0.
    const std::string tpie = FileText(folder_ / "screens/012.tpie");
    std::size_t line4 = 0;
    for (int line = 1; line < 4; ++line) {
        line4 = tpie.find("\r\n", line4) + 2;
    }
    // Five characters, "255" plus CRLF: the raw value with its line ending.
    EXPECT_EQ(tpie.substr(line4, 5), "255\r\n") << tpie;
    // Screen 100 is the demo's end screen, so it has no .map file.
    EXPECT_FALSE(fs::exists(folder_ / "screens/100.map"));
    // The ending text comes as quoted lines with their trailing spaces kept, so the padding
    // survives a round trip.
    EXPECT_EQ(FileText(folder_ / "settings.txt"),
              "# Game-wide settings; the syntax: dunmora-tool import-all --help\n"
              "start-screen 7\n"
              "end-screen 100\n"
              "end-screen-palettes 18 158\n"
              "ending-text\n"
              "\"CONGRATULATIONS!                \"\n"
              "\"THE CASTLE IS FREE AGAIN.       \"\n"
              "\"THANK YOU FOR PLAYING:          \"\n"
              "\"DUNMORA             \"\n");
}

// Line n (from 1) of a file, given without its line end, which stays as it was.
void ReplaceLine(const fs::path& path, int line, const std::string& text) {
    // Line starts are found by '\n' alone, so LF and CRLF files both work. The replacement stops
    // at the first '\r' or '\n', which keeps the line's own ending.
    std::string content = FileText(path);
    std::size_t start = 0;
    for (int n = 1; n < line; ++n) {
        start = content.find('\n', start) + 1;
    }
    content.replace(start, content.find_first_of("\r\n", start) - start, text);
    WriteText(path, content);
}

// Each damaged folder names the file and line, and leaves the image as it was.
TEST_F(FolderTool, AProblemAnywhereWritesNothing) {
    // One damaged file per case, with the text expected in the error output.
    struct Case {
        std::string file;
        int line; // 0: the whole file
        std::string text;
        std::string named;
    };
    // The cases: an item position above 255, a cell that is not hex, a column count that is not a
    // number, a start screen below 1, a file name outside the three-digit pattern, and a map file
    // for the end screen.
    const std::vector<Case> cases{
        {"screens/005.tpie", 4, "300",
         "screens/005.tpie: TPIE line 4 (item position) holds \"300\", which is no byte"},
        {"screens/006.map", 4, "G1", "screens/006.map: Map file line 4 (cell 2) holds \"G1\""},
        {"screens/006.map", 1, "x",
         "screens/006.map: Map file line 1 (the column count) is no whole number"},
        {"settings.txt", 2, "start-screen 0",
         "settings.txt: line 2: start-screen takes a whole number from 1 to 128, not \"0\""},
        {"screens/5.map", 0, "", "screens/5.map: no file of the folder's screens"},
        {"screens/100.map", 0, "1\r\n1\r\n0\r\n", "screens/100.map: screen 100 is the end screen"},
    };
    // Exported once from the demo and copied in fresh for each case, so no case sees another's
    // damage.
    const fs::path pristine = temp_.file("pristine");
    ASSERT_EQ(RunTool({"export-all", Arg(source_), Arg(pristine)}).exitCode, 0);
    // A random target differs from the demo, so any write, even a partial one, would change its
    // bytes against before.
    WriteRandomImage(target_, 7);
    const auto before = ReadFileBytes(target_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + c.text);
        fs::remove_all(folder_);
        fs::copy(pristine, folder_, fs::copy_options::recursive);
        // A good file that came first would show a partial write.
        ReplaceLine(folder_ / "screens/001.tpie", 1, "CHANGED");
        if (c.line == 0) {
            WriteText(folder_ / c.file, c.text);
        } else {
            ReplaceLine(folder_ / c.file, c.line, c.text);
        }
        // The real import and --check must report alike, with the target untouched both times.
        for (const QStringList& options : {QStringList{}, QStringList{"--check"}}) {
            const auto result = importAll(options);
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
            // The count of problems is part of the message; one damaged file gives "1 problem".
            EXPECT_NE(result.err.find("1 problem; nothing was written"), std::string::npos)
                << result.err;
            EXPECT_EQ(ReadFileBytes(target_), before);
        }
    }
}

// Two problems in two files are both reported, and the count says 2.
TEST_F(FolderTool, EveryProblemIsNamed) {
    ASSERT_EQ(exportAll(source_).exitCode, 0);
    ReplaceLine(folder_ / "screens/002.tpie", 2, "far");
    WriteText(folder_ / "settings.txt", "start-screen 7\nend-screen 100\n");
    const auto result = importAll();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("screens/002.tpie: TPIE line 2 (palette 1) holds \"far\""),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("settings.txt: line 2: the file ends without ending-text"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("2 problems; nothing was written"), std::string::npos);
}

// The files are read side by side; the problems still come in the folder's order.
TEST_F(FolderTool, ProblemsComeInTheFolderOrder) {
    ASSERT_EQ(exportAll(source_).exitCode, 0);
    std::vector<std::string> broken;
    // Every ninth screen from 3 (3, 12, 21 and on up to kScreenCount). A file is broken only if it
    // exists, so the end screen's absent .map is skipped.
    for (std::int32_t screen = 3; screen <= region::kScreenCount; screen += 9) {
        char stem[16];
        std::snprintf(stem, sizeof stem, "screens/%03d", static_cast<int>(screen));
        for (const char* extension : {".map", ".tpie"}) {
            const std::string name = std::string(stem) + extension;
            if (fs::exists(folder_ / name)) {
                ReplaceLine(folder_ / name, 3, "zz");
                broken.push_back(name + ": ");
            }
        }
    }
    const auto result = importAll();
    EXPECT_EQ(result.exitCode, 1);
    // Each name must first appear after the previous one, so the output keeps the folder's order
    // even though the files are read side by side.
    std::size_t previous = 0;
    for (const std::string& name : broken) {
        const std::size_t at = result.err.find(name);
        ASSERT_NE(at, std::string::npos) << name << "\n" << result.err;
        EXPECT_GT(at, previous) << name << "\n" << result.err;
        previous = at;
    }
    // One problem per broken file, so the total equals broken.size().
    EXPECT_NE(result.err.find(std::to_string(broken.size()) + " problems; nothing was written"),
              std::string::npos)
        << result.err;
}

TEST_F(FolderTool, MissingScreensChangeOnlyWhatTheirFilesHold) {
    // Different random images, so for each field one can tell whether the target kept its own
    // value or took the source's.
    WriteRandomImage(source_, 11);
    WriteRandomImage(target_, 12);
    const auto target = ReadFileBytes(target_);
    ASSERT_EQ(exportAll(source_).exitCode, 0);
    // The first three screens with a .map file; checking for the .map skips the end screen, which
    // has none.
    std::int32_t missing[3]{};
    for (std::int32_t screen = 1, found = 0; found < 3; ++screen) {
        char stem[16];
        std::snprintf(stem, sizeof stem, "%03d", screen);
        if (fs::exists(folder_ / "screens" / (std::string(stem) + ".map"))) {
            missing[found++] = screen;
        }
    }
    const auto name = [](std::int32_t screen, const char* extension) {
        char text[32];
        std::snprintf(text, sizeof text, "screens/%03d.%s", screen, extension);
        return std::string(text);
    };
    // Screen missing[0] loses its map, missing[1] its tpie, and missing[2] both.
    fs::remove(folder_ / name(missing[0], "map"));
    fs::remove(folder_ / name(missing[1], "tpie"));
    fs::remove(folder_ / name(missing[2], "map"));
    fs::remove(folder_ / name(missing[2], "tpie"));

    const auto result = importAll();
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // 126 of the 127 screens with files: only missing[2] has neither file left.
    EXPECT_NE(result.out.find("wrote 126 screens"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("screens without files stay as they were"), std::string::npos);

    const auto source = ReadFileBytes(source_);
    const auto after = ReadFileBytes(target_);
    // Dereferences at once; every screen asked for here lies in the image.
    const auto record = [](const std::vector<std::uint8_t>& image, std::int32_t screen) {
        return *ScreenRecordIn(image, screen);
    };
    // With only its tpie left, a screen takes every field from the source except its tiles, which
    // stay as the target had them.
    ScreenRecord onlyTpie = record(source, missing[0]);
    onlyTpie.tiles = record(target, missing[0]).tiles;
    EXPECT_EQ(record(after, missing[0]), onlyTpie);
    // With only its map left, the screen takes only its tiles from the source; all else stays as
    // the target had it.
    ScreenRecord onlyMap = record(target, missing[1]);
    onlyMap.tiles = record(source, missing[1]).tiles;
    EXPECT_EQ(record(after, missing[1]), onlyMap);
    // Without either file, the screen's record is left as it was.
    EXPECT_EQ(record(after, missing[2]), record(target, missing[2]));
}

TEST_F(FolderTool, CheckWritesNothing) {
    WriteRandomImage(source_, 21);
    ASSERT_EQ(exportAll(source_).exitCode, 0);
    const auto result = importAll({"--check"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Reports what a real import would do: 127 screens, as for the demo.
    EXPECT_NE(result.out.find("no problems; import-all would write 127 screens"), std::string::npos)
        << result.out;
    // The target is still the demo image, byte for byte.
    EXPECT_EQ(ReadFileBytes(target_), demo::MakeDemoImage());
}

// A folder describes an end screen only as set-end writes it, and cannot take one out.
TEST_F(FolderTool, EndScreensAFolderCannotHold) {
    auto bytes = demo::MakeDemoImage();
    // With this byte at the end-screen marker, export writes "end-screen none" yet still writes
    // screen 100's map.
    bytes[region::kEndScreenMarker] = 0xEA;
    WriteFileBytes(source_, bytes);
    ASSERT_EQ(exportAll(source_).exitCode, 0);
    EXPECT_NE(FileText(folder_ / "settings.txt").find("\nend-screen none\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(folder_ / "screens/100.map"));
    // The demo target has an end screen that settings.txt does not describe, so import refuses and
    // writes nothing.
    const auto refused = importAll();
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("the image has an end screen, which settings.txt does not"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(ReadFileBytes(target_), demo::MakeDemoImage());

    bytes = demo::MakeDemoImage();
    // This entry address points outside every screen record, so export fails on the source.
    bytes[region::kEntryAddressHigh] = 0xF0;
    WriteFileBytes(source_, bytes);
    const auto foreign = exportAll(source_);
    EXPECT_EQ(foreign.exitCode, 1);
    EXPECT_NE(foreign.err.find("which lies in no screen record"), std::string::npos) << foreign.err;
}

// An image too short for the ending text is named once, by both commands.
TEST_F(FolderTool, AShortImageIsNamedOnce) {
    ASSERT_EQ(exportAll(source_).exitCode, 0);
    auto bytes = ReadFileBytes(target_);
    // Cut to 1000 bytes, short of the ending text.
    bytes.resize(1000);
    WriteFileBytes(target_, bytes);
    const std::string reason = Arg(target_).toStdString() +
                               ": the image is 1000 bytes long and ends before the ending text";
    // Export reads target_ as its image and import writes into it; both must stop on it.
    for (const ToolResult& result : {exportAll(target_), importAll()}) {
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find(reason), std::string::npos) << result.err;
        // The reason is given once, not with its prefix repeated.
        EXPECT_EQ(result.err.find("the image: the image"), std::string::npos) << result.err;
    }
}

TEST_F(FolderTool, UsageErrorsExitWith2) {
    // Export without a folder, import with an option it does not take: both are usage errors.
    EXPECT_EQ(RunTool({"export-all", Arg(source_)}).exitCode, 2);
    EXPECT_EQ(RunTool({"import-all", Arg(folder_), Arg(target_), "--force"}).exitCode, 2);
    // Help exits 0, and it documents the settings syntax, including end-screen-palettes.
    const auto help = RunTool({"import-all", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("end-screen-palettes P Q"), std::string::npos);
}

} // namespace

namespace {

// Adds the text to the end of the file as raw bytes.
void AppendText(const fs::path& path, const std::string& text) {
    std::string bytes = FileText(path);
    bytes += text;
    WriteText(path, bytes);
}

} // namespace

// Files the import would quietly drop or misread: each a problem with its file and line, and
// nothing written.
TEST_F(FolderTool, WhatAFileHoldsBeyondItsFieldsIsAProblem) {
    // Each case names itself, damages a freshly exported folder, and gives the expected error.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        const char* named;
    } cases[] = {
        {"conflict markers after a T/P/I/E file",
         [](const fs::path& folder) {
             AppendText(folder / "screens/005.tpie", "<<<<<<< ours\r\n=======\r\n");
         },
         "screens/005.tpie: line 14 is a merge conflict marker"},
        {"a second copy after a map's cells",
         [](const fs::path& folder) { AppendText(folder / "screens/005.map", "14\r\n14\r\n"); },
         "screens/005.map: line 51 follows the last field (line 50)"},
        {"a marker after blank lines of either ending",
         [](const fs::path& folder) {
             AppendText(folder / "screens/005.map", "\r\n\n\r>>>>>>> theirs\r\n");
         },
         "screens/005.map: line 54 is a merge conflict marker, after the last field (line 50)"},
        {"a T/P/I/E file of 12 lines",
         [](const fs::path& folder) {
             const std::string text = FileText(folder / "screens/005.tpie");
             WriteText(folder / "screens/005.tpie",
                       text.substr(0, text.rfind("\r\n", text.size() - 3) + 2));
         },
         "screens/005.tpie: the file is cut short after line 12"},
        {"a message with characters the game cannot show",
         [](const fs::path& folder) {
             // ';' is the second character and the first one outside the game's table, so it alone
             // is named.
             ReplaceLine(folder / "screens/005.tpie", 1, "a;safe<room>{}~");
         },
         "screens/005.tpie: line 1 (message): character 2 (\";\") is not in the game's "
         "character table"},
        {"a message that is not UTF-8",
         [](const fs::path& folder) { ReplaceLine(folder / "screens/005.tpie", 1, "ROOM \xff"); },
         "screens/005.tpie: line 1 (message) is not UTF-8"},
        {"a message of 29 characters",
         [](const fs::path& folder) {
             ReplaceLine(folder / "screens/005.tpie", 1, "TWENTY NINE CHARACTERS LONG!!");
         },
         "screens/005.tpie: line 1 (message) holds 29 characters"},
        {"no screens folder", [](const fs::path& folder) { fs::remove_all(folder / "screens"); },
         "screens: no such folder"},
        {"screens as a file",
         [](const fs::path& folder) {
             fs::remove_all(folder / "screens");
             WriteText(folder / "screens", "");
         },
         "screens: is a file, not a folder"},
    };
    // A fresh export for each case, damaged and then checked first with --check and then with a
    // real import.
    for (const auto& c : cases) {
        fs::remove_all(folder_);
        ASSERT_EQ(exportAll(source_).exitCode, 0);
        c.spoil(folder_);
        const auto before = ReadFileBytes(target_);
        const ToolResult result = importAll({"--check"});
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_NE(result.err.find(c.named), std::string::npos) << c.name << ": " << result.err;
        EXPECT_EQ(importAll().exitCode, 1) << c.name;
        EXPECT_EQ(ReadFileBytes(target_), before) << c.name;
    }
}

// An editor's blank lines after the last field hold nothing, and blank lines before a map's
// counts move its cells down without making the last of them "lines after": all still import.
TEST_F(FolderTool, BlankLinesAroundTheFieldsPass) {
    ASSERT_EQ(exportAll(source_).exitCode, 0);
    // Blank lines after a map's last cell, ended by CRLF, LF and a lone CR.
    AppendText(folder_ / "screens/005.map", "\r\n\n\r");
    // A blank line before the counts, which pushes every line of screen 6's map down by one.
    WriteText(folder_ / "screens/006.map", "\r\n" + FileText(folder_ / "screens/006.map"));
    // LF blank lines after a tpie's last field.
    AppendText(folder_ / "screens/005.tpie", "\n\n");
    const ToolResult result = importAll();
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

// A cloned hack may hold links and pipes: neither export-all nor import-all follows one out of
// the folder, opens one or waits on it, and the image itself must be a regular file.
TEST_F(FolderTool, LinksAndPipesAreRefusedWithoutFollowingOrWaiting) {
    ASSERT_EQ(exportAll(source_).exitCode, 0);
    const fs::path victim = temp_.file("victim.txt");
    WriteText(victim, "secret\n");
    // 005.map becomes a symlink to a file outside the folder.
    fs::remove(folder_ / "screens/005.map");
    fs::create_symlink(victim, folder_ / "screens/005.map");
    const auto settings = FileText(folder_ / "settings.txt");
    // A change only an export would undo; finding it still there shows the export stopped before
    // writing.
    WriteText(folder_ / "settings.txt", settings + "# changed\n");

    const ToolResult exported = exportAll(source_);
    EXPECT_EQ(exported.exitCode, 1);
    EXPECT_NE(exported.err.find("screens/005.map: is a symbolic link"), std::string::npos)
        << exported.err;
    // The link target is not written through.
    EXPECT_EQ(FileText(victim), "secret\n");
    EXPECT_EQ(FileText(folder_ / "settings.txt"), settings + "# changed\n") << "nothing written";

    const ToolResult imported = importAll({"--check"});
    EXPECT_EQ(imported.exitCode, 1);
    EXPECT_NE(imported.err.find("screens/005.map: is a symbolic link"), std::string::npos)
        << imported.err;
    // The link target's content never reaches the error output.
    EXPECT_EQ(imported.err.find("secret"), std::string::npos) << imported.err;

    fs::remove(folder_ / "screens/005.map");
    // A FIFO in 005.map's place: opening it for reading would wait for a writer, so exit 1 shows
    // the tool refused without opening it.
    ASSERT_EQ(::mkfifo((folder_ / "screens/005.map").c_str(), 0600), 0);
    EXPECT_EQ(exportAll(source_).exitCode, 1);
    const ToolResult fifo = importAll({"--check"});
    EXPECT_EQ(fifo.exitCode, 1);
    EXPECT_NE(fifo.err.find("screens/005.map: is no regular file"), std::string::npos) << fifo.err;

    fs::remove(folder_ / "screens/005.map");
    // With the FIFO gone, export restores 005.map.
    ASSERT_EQ(exportAll(source_).exitCode, 0);
    const fs::path pipeImage = temp_.file("image.fifo");
    // The image itself is a FIFO, refused by both the real import and --check.
    ASSERT_EQ(::mkfifo(pipeImage.c_str(), 0600), 0);
    for (const QStringList& arguments :
         {QStringList{"import-all", Arg(folder_), Arg(pipeImage)},
          QStringList{"import-all", "--check", Arg(folder_), Arg(pipeImage)}}) {
        const ToolResult refused = RunTool(arguments);
        EXPECT_EQ(refused.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_NE(refused.err.find("Not a regular file"), std::string::npos) << refused.err;
    }
}
