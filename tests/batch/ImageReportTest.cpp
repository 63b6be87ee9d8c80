/*
 * Checks BuildImageReport, which reads a whole image and lists findings by screen, using screen 0
 * for findings about the image as a whole. It also checks the wording helpers for diffs and
 * positions. The unchanged demo image gives a baseline with one finding. Parameterised cases
 * damage one byte or the length and look for the words that name that damage. Other cases build
 * picture folders to see how missing, broken or differently cased pictures are found.
 */
#include "batch/ImageReport.h"

#include "DemoImage.h"
#include "TempImage.h"
#include "batch/ReportWords.h"
#include "rom/RegionMap.h"
#include "rom/RomImage.h"

#include <gtest/gtest.h>

namespace {

// Picture root holding the graph/, items/ and enemyes/ folders that the later cases copy.
const std::filesystem::path kAssets = DUNMORA_ASSETS_DIR;

// Image offset of one byte of a screen's record: the record's start plus the field index. In these
// cases 0..47 are cells, 48 is the item id and 49 the item position.
std::size_t RecordByte(std::int32_t screen, std::size_t field) {
    return static_cast<std::size_t>(region::ScreenRecordOffset(screen)) + field;
}

// "screen N: text" for every finding, so a failing expectation shows them all.
std::string FindingsOf(const ImageReport& report) {
    std::string text;
    for (const Finding& finding : report.findings) {
        text += std::to_string(finding.screen) + ": " + finding.text + "\n";
    }
    return text;
}

// Matches part of a finding's text on that screen, so a case can quote a piece of a longer
// sentence.
bool HasFinding(const ImageReport& report, std::int32_t screen, const std::string& words) {
    for (const Finding& finding : report.findings) {
        if (finding.screen == screen && finding.text.find(words) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(ImageReport, ReadsEveryRecordAsTheEditorsReaderDoes) {
    TempFolder folder;
    const auto path = folder.file("game.nes");
    demo::WriteDemoImage(path.string());
    const auto bytes = demo::MakeDemoImage();
    RomImage image;
    image.setPath(path.string());
    RomSession session(image);
    // Screens count from 1; reading straight from the bytes must give the same record as the
    // editor's reader working through a RomImage on the same file.
    for (std::int32_t screen = 1; screen <= region::kScreenCount; ++screen) {
        EXPECT_EQ(ScreenRecordIn(bytes, screen),
                  ReadScreenRecord(image, region::ScreenRecordOffset(screen)))
            << "screen " << screen;
    }
}

TEST(ImageReport, TheDemoImageTripsTheEditorOnlyAtItsEndScreen) {
    // The undamaged demo image: its start screen, a set end screen on which both readers agree,
    // and exactly one finding.
    const ImageReport report = BuildImageReport(demo::MakeDemoImage(), kAssets);
    EXPECT_EQ(StartScreenOf(report), demo::kStartScreen);
    ASSERT_TRUE(report.endScreen);
    EXPECT_TRUE(report.endScreen->set);
    EXPECT_EQ(report.endScreen->screen, demo::kEndScreen);
    EXPECT_TRUE(report.endScreen->disagreements.empty());
    ASSERT_EQ(report.findings.size(), 1u) << FindingsOf(report);
    EXPECT_TRUE(HasFinding(report, demo::kEndScreen, "stops at cell 1, tile E8"));
    // The routine belongs there: validate passes it.
    EXPECT_FALSE(report.findings[0].trips);
    EXPECT_TRUE(report.screens[demo::kEndScreen - 1].holdsEndScreenRoutine);
}

// One parameterised case: its test name, a change to the bytes, the screen the finding should
// name, and words the finding should contain.
struct FaultCase {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    std::int32_t screen;
    const char* words;
};

class ImageReportFindings : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ImageReportFindings, NamesWhatTheEditorWouldTripOver) {
    auto image = demo::MakeDemoImage();
    // Each case changes a fresh copy, so no case sees another's damage.
    GetParam().damage(image);
    const ImageReport report = BuildImageReport(image, kAssets);
    EXPECT_TRUE(HasFinding(report, GetParam().screen, GetParam().words)) << FindingsOf(report);
}

// Traces: 21 is printed as hex 15 and then decimal, against the limit 14 (20). Cutting the image
// to 30000 bytes falls short of the 30048 needed, and cutting to 10000 leaves screen 24's record
// past the end. The lambda turns each case's name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Faults, ImageReportFindings,
    ::testing::Values(
        FaultCase{"ItemIdAbove20", [](auto& b) { b[RecordByte(3, 48)] = 21; }, 3,
                  "item id 15 (21) is above 14 (20)"},
        FaultCase{"PositionNamingNoPlace", [](auto& b) { b[RecordByte(4, 71)] = 200; }, 4,
                  "enemy 2 position 200 names no place"},
        FaultCase{"TileWithoutPicture", [](auto& b) { b[RecordByte(6, 9)] = 0xB5; }, 6,
                  "without a picture in graph/: B5 (cell 10)"},
        FaultCase{"MessageByteOutsideTheTable", [](auto& b) { b[RecordByte(5, 52)] = 0x20; }, 5,
                  "outside the game character table: 20 at character 3"},
        FaultCase{"EndingByteOutsideTheTable", [](auto& b) { b[region::kEndingText + 115] = 0x7F; },
                  0,
                  "ending text holds bytes outside the game character table: 7F at character 116"},
        FaultCase{"StartByteNamingNoScreen", [](auto& b) { b[region::kStartScreen] = 0x5A; }, 0,
                  "start-screen byte is 5A, which names no screen"},
        FaultCase{"CallNotEnteringTheRoutine", [](auto& b) { b[544] = 0; }, 0,
                  "the call at 543 is 20 00 BD where 20 A7 BD"},
        FaultCase{"RoutineOverwritten", [](auto& b) { b[RecordByte(demo::kEndScreen, 20)] = 0; }, 0,
                  "screen 100's record does not hold the end-screen routine"},
        FaultCase{"ShortImage", [](auto& b) { b.resize(30000); }, 0,
                  "30000 bytes long, shorter than the 30048"},
        FaultCase{"RecordPastTheEnd", [](auto& b) { b.resize(10000); }, 24,
                  "its record lies past the end of the image"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageReport, TileCodesWithoutPictureAreListedOncePerScreen) {
    TempFolder pictures;
    for (const char* folder : {"graph", "items", "enemyes"}) {
        std::filesystem::create_directories(pictures.path() / folder);
    }
    auto image = demo::MakeDemoImage();
    for (std::size_t cell = 0; cell < 48; ++cell) {
        // Empty picture folders: cells 0..19 hold 1F and 20..47 hold A. Each missing code is named
        // once at its first cell, counted from 1 (1F at cell 1, A at cell 21), and the load stops
        // at the first.
        image[RecordByte(1, cell)] = cell < 20 ? 0x1F : 0xA;
    }
    const ImageReport report = BuildImageReport(image, pictures.path());
    EXPECT_TRUE(HasFinding(report, 1,
                           "without a picture in graph/: 1F (cell 1), A (cell 21); the editor's "
                           "load stops at cell 1"))
        << FindingsOf(report);
    EXPECT_TRUE(HasFinding(report, 1, "has no picture items/")) << FindingsOf(report);
}

TEST(ImageReport, PicturesAreFoundAndCheckedAsTheWindowDoes) {
    TempFolder pictures;
    for (const char* folder : {"graph", "items", "enemyes"}) {
        std::filesystem::copy(kAssets / folder, pictures.path() / folder);
    }
    auto image = demo::MakeDemoImage();
    for (std::size_t cell = 0; cell < 48; ++cell) {
        // Counted from 1, cells 1..5 hold code 1, 6..30 hold 1F and 31..48 hold B0. 1F's picture
        // is cut by one byte, so it is no valid bitmap, while B0 has no picture. The load stops at
        // cell 6, the first bad cell.
        image[RecordByte(1, cell)] = cell < 5 ? 0x1 : cell < 30 ? 0x1F : 0xB0;
    }
    const auto cut = pictures.path() / "graph/1F.bmp";
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) - 1);
    std::filesystem::rename(pictures.path() / "items", pictures.path() / "ITEMS");
    const ImageReport report = BuildImageReport(image, pictures.path());
    EXPECT_TRUE(HasFinding(report, 1,
                           "tile codes without a picture in graph/: B0 (cell 31); tile codes whose "
                           "picture in graph/ is not a valid bitmap: 1F (cell 6); the editor's "
                           "load stops at cell 6"))
        << FindingsOf(report);
    // With items/ renamed to ITEMS, no finding speaks of the item id, so the item picture is still
    // found.
    EXPECT_FALSE(HasFinding(report, 1, "item id")) << FindingsOf(report);
}

TEST(ImageReport, MissingPictureFolderIsOneFinding) {
    TempFolder empty;
    // With no picture folders, each of the three folders gives one finding; none trips the editor
    // and screen 1 gets no picture finding.
    const ImageReport report = BuildImageReport(demo::MakeDemoImage(), empty.path());
    const auto folderFindings =
        std::count_if(report.findings.begin(), report.findings.end(), [](const Finding& finding) {
            return finding.text.find("no picture folder") != std::string::npos;
        });
    EXPECT_EQ(folderFindings, 3) << FindingsOf(report);
    EXPECT_TRUE(std::none_of(report.findings.begin(), report.findings.end(),
                             [](const Finding& finding) { return finding.trips; }));
    EXPECT_FALSE(HasFinding(report, 1, "picture")) << FindingsOf(report);
}

TEST(ReportWords, DiffSpeaksFieldByFieldInTheWordsOfInfo) {
    auto a = demo::MakeDemoImage();
    auto b = a;
    b[region::kStartScreen] = 0x5A;
    b[RecordByte(2, 4)] = 0x0A;
    b[RecordByte(2, 48)] = 11;
    b[RecordByte(2, 74)] = 40;
    b[RecordByte(2, 75)] = 158;
    // Both reports are built with no picture folder given.
    const ImageReport left = BuildImageReport(a, std::nullopt);
    const ImageReport right = BuildImageReport(b, std::nullopt);
    const auto lines = DiffReports(left, right);
    const ScreenRecord before = *ScreenRecordIn(a, 2);
    // Four changed fields give four lines, here the start screen first and then screen 2's fields.
    // Field 4 shows as cell 5, and the item and the palette pair each come with their names.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "start screen: 7 -> none (byte 5A names no screen)");
    EXPECT_EQ(lines[1], "screen 2: cell 5: " + ScreenFields(left.screens[1])[4].value + " -> A");
    EXPECT_EQ(lines[2], "screen 2: item: " + ItemText(before.itemId) + " -> B (Boss trap!)");
    EXPECT_EQ(lines[3], "screen 2: palettes: " + PresetText(before.palette1, before.palette2) +
                            " -> 40 158 (Forest 1)");
    EXPECT_TRUE(DiffReports(left, left).empty());
}

TEST(ReportWords, PositionsSayWhereTheMarkerStands) {
    // Places run 16 to a row: 34 = 2*16 + 2 and 191 = 11*16 + 15, the last of 12 rows. 192 lies
    // past them, and 255 is drawn as 0.
    EXPECT_EQ(PositionText(34), "34 (column 2, row 2)");
    EXPECT_EQ(PositionText(191), "191 (column 15, row 11)");
    EXPECT_EQ(PositionText(192), "192 (names no place)");
    EXPECT_EQ(PositionText(255), "255 (unset: shown as 0, the top-left place)");
}

} // namespace
