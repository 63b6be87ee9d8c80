/*
 * Runs the tool's render and render-world subcommands and checks the PNG files they produce pixel
 * by pixel. A single screen is 256 × 192 pixels, a grid of 8 × 6 cells of 32 pixels. The world
 * image is 16 screens wide and 8 high, with screens numbered from 1. UncoveredCell finds a cell
 * that no item or enemy marker touches, so a test can compare that cell directly with its tile
 * picture. Other tests cover placeholders for missing or cut pictures, refusal of truncated
 * images, the PNG colour type, and a write that fails half-way.
 */
#include "DemoImage.h"
#include "TempImage.h"
#include "ToolProcess.h"
#include "batch/ImageReport.h"
#include "rom/PicturePaths.h"

#include <QImage>
#include <QProcess>
#include <QRect>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// A cell that no marker of the record covers, so its pixels are the tile's alone.
int UncoveredCell(const ScreenRecord& record, int firstCell = 0) {
    // The markers are the enemy positions plus the item position. Each position is a 16 × 16
    // square in a grid 16 squares wide.
    std::vector<std::uint8_t> positions(record.enemyPos.begin(), record.enemyPos.end());
    positions.push_back(record.itemPos);
    for (int cell = firstCell; cell < 48; ++cell) {
        // The cell's 32-pixel square: cell 13 spans x 160..191 and y 32..63, since 32 * (13 % 8) =
        // 160 and 32 * (13 / 8) = 32.
        const QRect area(32 * (cell % 8), 32 * (cell / 8), 32, 32);
        bool covered = false;
        for (const std::uint8_t position : positions) {
            // A position of 255 is tested as position 0, the top-left square. Position 35, for
            // example, is the square at (48, 32).
            const int place = position == 255 ? 0 : position;
            covered |= area.intersects(QRect(16 * (place % 16), 16 * (place / 16), 16, 16));
        }
        if (!covered) {
            return cell;
        }
    }
    // -1 when all 48 cells are touched by some marker.
    return -1;
}

// Each test gets a fresh folder with the demo image written as Dunmora.nes. out.png is only the
// target path; SetUp does not create it.
class RenderTool : public ::testing::Test {
protected:
    void SetUp() override { demo::WriteDemoImage(image_.string()); }

    TempFolder folder_;
    std::filesystem::path image_ = folder_.file("Dunmora.nes");
    std::filesystem::path out_ = folder_.file("out.png");
};

// Compares one uncovered cell with its tile picture. Both images are converted to RGB32, so the
// comparison ignores the formats the files were saved in.
TEST_F(RenderTool, ScreenIsDrawnFromItsTilePictures) {
    const auto result =
        RunTool({"render", Arg(image_), "5", Arg(out_), "--pictures", AssetsFolder()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const QImage picture(Arg(out_));
    ASSERT_EQ(picture.size(), QSize(256, 192));

    const ScreenRecord record = *ScreenRecordIn(demo::MakeDemoImage(), 5);
    const int cell = UncoveredCell(record);
    ASSERT_GE(cell, 0);
    const QImage tile = QImage(AssetsFolder() + "/" +
                               QString::fromStdString(
                                   TilePicturePath(record.tiles[static_cast<std::size_t>(cell)])))
                            .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32)
                  .copy(32 * (cell % 8), 32 * (cell / 8), 32, 32),
              tile);
}

// The temporary folder holds no tile pictures, so every tile becomes a placeholder. At scale 2 a
// cell is 64 pixels wide, and the pixel 6 in from its corner must have the placeholder colour
// (160, 0, 120).
TEST_F(RenderTool, MissingPicturesBecomePlaceholdersAndScaleEnlarges) {
    const auto result = RunTool(
        {"render", Arg(image_), "5", Arg(out_), "--pictures", Arg(folder_.path()), "--scale", "2"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const QImage picture(Arg(out_));
    ASSERT_EQ(picture.size(), QSize(512, 384));
    const int cell = UncoveredCell(*ScreenRecordIn(demo::MakeDemoImage(), 5));
    EXPECT_EQ(picture.pixelColor(64 * (cell % 8) + 6, 64 * (cell / 8) + 6), QColor(160, 0, 120));
}

// Halving one tile's file makes it an incomplete bitmap. The tool must still succeed, print
// exactly one warning naming the file, and draw a crossed-out placeholder in that cell. An emptied
// file is then checked for the same warning.
TEST_F(RenderTool, CutPicturesAreCrossedOutAndWarnedOf) {
    const ScreenRecord record = *ScreenRecordIn(demo::MakeDemoImage(), 5);
    const int cell = UncoveredCell(record);
    const auto pictures = folder_.file("pictures");
    std::filesystem::copy(AssetsFolder().toStdString(), pictures,
                          std::filesystem::copy_options::recursive);
    const auto tile = pictures / TilePicturePath(record.tiles[static_cast<std::size_t>(cell)]);
    std::filesystem::resize_file(tile, std::filesystem::file_size(tile) / 2);

    const auto result =
        RunTool({"render", Arg(image_), "5", Arg(out_), "--pictures", Arg(pictures)});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "dunmora-tool render: warning: " + tile.string() +
                              " is not a whole bitmap (cut short, empty or another format): "
                              "drawn as a crossed-out placeholder\n");
    const QImage picture(Arg(out_));
    const QPoint corner(32 * (cell % 8), 32 * (cell / 8));
    // Near the top middle of the cell the placeholder's red shows, while (6, 6) lies on the white
    // cross.
    EXPECT_EQ(picture.pixelColor(corner + QPoint(16, 4)), QColor(200, 0, 0));
    EXPECT_EQ(picture.pixelColor(corner + QPoint(6, 6)), QColor(Qt::white)) << "the cross";

    std::filesystem::resize_file(tile, 0);
    const auto empty =
        RunTool({"render", Arg(image_), "5", Arg(out_), "--pictures", Arg(pictures)});
    EXPECT_NE(empty.err.find("warning: " + tile.string()), std::string::npos) << empty.err;
}

TEST_F(RenderTool, WorldOfAnImageWithoutEveryRecordIsRefused) {
    // Sizes 0, 100 and 17000 all end before some screen's record, so render-world must exit 1 with
    // that message and write no PNG.
    for (const std::size_t size : {std::size_t{0}, std::size_t{100}, std::size_t{17000}}) {
        auto bytes = demo::MakeDemoImage();
        bytes.resize(size);
        WriteFileBytes(image_, bytes);
        const auto result =
            RunTool({"render-world", Arg(image_), Arg(out_), "--pictures", AssetsFolder()});
        EXPECT_EQ(result.exitCode, 1) << size;
        EXPECT_NE(result.err.find("ends before the record of screen"), std::string::npos)
            << result.err;
        EXPECT_FALSE(std::filesystem::exists(out_)) << size;
    }
}

TEST_F(RenderTool, WorldLaysOutAllScreensAndMarksStartAndEnd) {
    const auto result =
        RunTool({"render-world", Arg(image_), Arg(out_), "--pictures", AssetsFolder()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const QImage world(Arg(out_));
    ASSERT_EQ(world.size(), QSize(4096, 1536));
    // Screens are numbered from 1 and laid out 16 per row. Screen 20 is at column 19 % 16 = 3 and
    // row 19 / 16 = 1, so its origin is (768, 192).
    auto origin = [](int screen) {
        return QPoint(256 * ((screen - 1) % 16), 192 * ((screen - 1) / 16));
    };
    // At x 1 of the start and end screens, the frame colours show: green for the start, red for
    // the end.
    EXPECT_EQ(world.pixelColor(origin(demo::kStartScreen) + QPoint(1, 100)), QColor(40, 220, 40));
    EXPECT_EQ(world.pixelColor(origin(demo::kEndScreen) + QPoint(1, 100)), QColor(235, 40, 40));

    // Cell 1 carries the screen's number.
    const ScreenRecord record = *ScreenRecordIn(demo::MakeDemoImage(), 20);
    const int cell = UncoveredCell(record, 1);
    ASSERT_GE(cell, 1);
    const QImage tile = QImage(AssetsFolder() + "/" +
                               QString::fromStdString(
                                   TilePicturePath(record.tiles[static_cast<std::size_t>(cell)])))
                            .convertToFormat(QImage::Format_RGB32);
    // The cell's corner is the screen's origin plus 32 pixels for each column and row inside that
    // screen.
    const QPoint corner = origin(20) + QPoint(32 * (cell % 8), 32 * (cell / 8));
    EXPECT_EQ(world.convertToFormat(QImage::Format_RGB32).copy(QRect(corner, QSize(32, 32))), tile);
}

// Byte 25 of a PNG file: 2 for red, green and blue, 3 for palette indexes.
int PngColourType(const std::filesystem::path& path) {
    // Index 25 comes after the 8-byte signature, the IHDR chunk's length and type, the 4-byte
    // width, the 4-byte height and the 1-byte bit depth. at() throws on a shorter file, which
    // fails the test.
    return ReadFileBytes(path).at(25);
}

// Placeholders alone must give an indexed PNG (type 3), and the real pictures a truecolour one
// (type 2). The truecolour image is checked at scale 2, where each source pixel must fill a 2 × 2
// block.
TEST_F(RenderTool, WorldIsIndexedWhenItHasAtMost256Colours) {
    // Placeholders, labels and frames only: a few dozen colours.
    auto result =
        RunTool({"render-world", Arg(image_), Arg(out_), "--pictures", Arg(folder_.path())});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(PngColourType(out_), 3);
    const QImage indexed(Arg(out_));
    EXPECT_EQ(indexed.size(), QSize(4096, 1536));
    const int startLeft = 256 * ((demo::kStartScreen - 1) % 16);
    EXPECT_EQ(indexed.pixelColor(startLeft + 1, 100), QColor(40, 220, 40));

    // The demo's pictures have thousands of colours between them; enlarged, each pixel is a
    // square of scale x scale.
    result = RunTool(
        {"render-world", Arg(image_), Arg(out_), "--pictures", AssetsFolder(), "--scale", "2"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(PngColourType(out_), 2);
    const QImage enlarged(Arg(out_));
    ASSERT_EQ(enlarged.size(), QSize(8192, 3072));
    EXPECT_EQ(enlarged.pixelColor(2 * (startLeft + 1), 200), QColor(40, 220, 40));
    // The sample points include (4095, 1535), the last pixel of the unscaled world, so the checked
    // block at (8190, 3070) sits on the bottom-right edge.
    for (const QPoint& point : {QPoint(300, 90), QPoint(2001, 1333), QPoint(4095, 1535)}) {
        const QColor colour = enlarged.pixelColor(2 * point);
        EXPECT_EQ(enlarged.pixelColor(2 * point + QPoint(1, 1)), colour);
        EXPECT_EQ(enlarged.pixelColor(2 * point + QPoint(1, 0)), colour);
    }
}

// The picture is written through libpng a row at a time; a write that fails half-way (here the
// file size limit) reaches the user as the file's reason and leaves the old picture.
TEST_F(RenderTool, AFailedWriteNamesTheReasonAndKeepsTheOldPicture) {
    // Three known bytes stand in for the previous picture; after the failed write, out.png must
    // still hold exactly these bytes.
    const std::vector<std::uint8_t> old = {'o', 'l', 'd'};
    WriteFileBytes(out_, old);
    QProcess tool;
    // The modifier runs in the child process before the tool starts, so the 100000-byte file size
    // limit applies to the tool and not to the test.
    tool.setChildProcessModifier([] {
        const rlimit limit{100000, 100000};
        setrlimit(RLIMIT_FSIZE, &limit);
        // Otherwise the write past the limit kills the tool instead of failing.
        std::signal(SIGXFSZ, SIG_IGN);
    });
    tool.start(DUNMORA_TOOL_PATH,
               {"render-world", Arg(image_), Arg(out_), "--pictures", AssetsFolder()});
    ASSERT_TRUE(tool.waitForFinished(-1));
    const std::string err = tool.readAllStandardError().toStdString();
    EXPECT_EQ(tool.exitCode(), 1) << err;
    EXPECT_NE(err.find("out.png: Disk full"), std::string::npos) << err;
    // The reason must reach the user in the system's words, with no libpng text in the message.
    EXPECT_EQ(err.find("libpng"), std::string::npos) << err;
    EXPECT_EQ(ReadFileBytes(out_), old);
}

} // namespace
