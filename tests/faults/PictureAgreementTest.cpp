// One picture folder, three programs: a screen load in the real window, the real
// `dunmora-tool validate` and the real `dunmora-tool render` give the same verdict on a folder of
// upper-case names, a cut bitmap and a missing file.
#include "DemoImage.h"
#include "EditorWindowTest.h"
#include "batch/ImageReport.h"
#include "rom/HexText.h"
#include "rom/PicturePaths.h"
#include "rules/PlaceRule.h"
#include "tool/ToolProcess.h"

#include <QImage>
#include <algorithm>
#include <cctype>
#include <functional>

namespace {

// The order of these values matters, because each verdict indexes windowSays, validateSays and
// placeholders below.
enum class Verdict { Shown, Missing, NotValid };

const char* const kObjectFolders[] = {"graph", "items", "enemyes"};

// Casting through unsigned char keeps bytes above 127 valid arguments to toupper.
std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Files are renamed first and the folder last, because the entries are iterated through the
// folder's old path.
void UpperCaseEveryName(const std::filesystem::path& start) {
    for (const char* folder : kObjectFolders) {
        for (const auto& entry : std::filesystem::directory_iterator(start / folder)) {
            std::filesystem::rename(entry.path(), entry.path().parent_path() /
                                                      UpperCase(entry.path().filename().string()));
        }
        std::filesystem::rename(start / folder, start / UpperCase(folder));
    }
}

// Both spellings are removed, since a case may have left either one, and fresh pictures are then
// copied from the asset folder. This way each case starts from the same pictures.
void PutPicturesBack(const std::filesystem::path& start) {
    for (const char* folder : kObjectFolders) {
        std::filesystem::remove_all(start / folder);
        std::filesystem::remove_all(start / UpperCase(folder));
        std::filesystem::copy(std::filesystem::path(DUNMORA_ASSETS_DIR) / folder, start / folder);
    }
}

// The first cell no marker covers, so that render shows its tile alone.
int UncoveredCell(const ScreenRecord& record) {
    // The enemy marker positions and the item position are gathered into one list, so each cell
    // can be tested against all of them.
    std::vector<std::uint8_t> positions(record.enemyPos.begin(), record.enemyPos.end());
    positions.push_back(record.itemPos);
    for (int cell = 0; cell < ScreenRecord::kTileCount; ++cell) {
        // Cells are 32-pixel squares, 8 to a row. For example, cell 10 covers x 64 to 95 and y 32
        // to 63.
        const QRect area(32 * (cell % 8), 32 * (cell / 8), 32, 32);
        if (std::none_of(positions.begin(), positions.end(), [&](std::uint8_t position) {
                // An unset position is tested as place 0, the top-left 16-pixel square. A set
                // place of 17 covers x 16 and y 16.
                const int place = position == kUnsetPosition ? 0 : position;
                return area.intersects(QRect(16 * (place % 16), 16 * (place / 16), 16, 16));
            })) {
            return cell;
        }
    }
    // The result is -1 when every cell is covered, and the test asserts against that.
    return -1;
}

TEST_F(EditorWindowTest, TheWindowValidateAndRenderAgreeOnEveryPictureFolder) {
    const auto image = start_.writeDemoImage();
    const auto record = ScreenRecordIn(ReadFileBytes(image), demo::kStartScreen);
    ASSERT_TRUE(record);
    const int cell = UncoveredCell(*record);
    ASSERT_GE(cell, 0);
    // code is the tile id in the form validate prints, and tile is the path of that tile's picture
    // under the picture folder.
    const std::string code = IntToHexText(record->tiles[static_cast<std::size_t>(cell)]);
    const std::string tile = TilePicturePath(record->tiles[static_cast<std::size_t>(cell)]);
    const struct {
        const char* name;
        std::function<void()> change;
        Verdict verdict;
    } cases[] = {
        {"upper-case names", [this] { UpperCaseEveryName(start_.path()); }, Verdict::Shown},
        {"a cut bitmap",
         [&] {
             // Halving the size cuts the bitmap short while keeping its name.
             std::filesystem::resize_file(start_.file(tile),
                                          std::filesystem::file_size(start_.file(tile)) / 2);
         },
         Verdict::NotValid},
        {"a missing file", [&] { std::filesystem::remove(start_.file(tile)); }, Verdict::Missing},
    };

    makeWindow();
    openImage(image);
    ASSERT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join(u'\n').toStdString();
    const auto rendered = start_.file("screen.png");
    // Each case changes the folder, checks all three programs, and then PutPicturesBack restores
    // the pictures before the next case.
    for (const auto& c : cases) {
        c.change();

        dialogs_.messages.clear();
        click(QStringLiteral("Button1"));
        const QStringList windowSays[] = {
            {},
            {QString::fromStdString("Cannot open file " + tile + ".")},
            {QStringLiteral("Bitmap image is not valid.")}};
        EXPECT_EQ(dialogs_.messages, windowSays[static_cast<int>(c.verdict)]) << c.name;

        // validate must exit 0 when clean and 1 on a picture fault. Its output is searched rather
        // than matched, because each line goes on with the cell number.
        const auto validate = RunTool({"validate", Arg(image), "--pictures", Arg(start_.path())});
        const std::string validateSays[] = {"Dunmora.nes: clean\n",
                                            "without a picture in graph/: " + code + " (cell ",
                                            "is not a valid bitmap: " + code + " (cell "};
        EXPECT_EQ(validate.exitCode, c.verdict == Verdict::Shown ? 0 : 1) << c.name;
        EXPECT_NE(validate.out.find(validateSays[static_cast<int>(c.verdict)]), std::string::npos)
            << c.name << ": " << validate.out;

        const auto render = RunTool({"render", Arg(image), QString::number(demo::kStartScreen),
                                     Arg(rendered), "--pictures", Arg(start_.path())});
        ASSERT_EQ(render.exitCode, 0) << c.name << ": " << render.err;
        // Samples the cell's horizontal centre, 4 pixels below its top edge. For cell 10 that is
        // the point (80, 36).
        const QColor shown =
            QImage(Arg(rendered)).pixelColor(32 * (cell % 8) + 16, 32 * (cell / 8) + 4);
        // A missing picture's placeholder, and a broken one's, red and crossed out.
        const QColor placeholders[] = {QColor(), QColor(160, 0, 120), QColor(200, 0, 0)};
        // A shown tile only has to differ from both placeholder colours, because its own colour
        // depends on the picture. placeholders[0] is an empty slot that keeps the indexes in step
        // with Verdict.
        if (c.verdict == Verdict::Shown) {
            EXPECT_NE(shown, placeholders[1]) << c.name;
            EXPECT_NE(shown, placeholders[2]) << c.name;
        } else {
            EXPECT_EQ(shown, placeholders[static_cast<int>(c.verdict)]) << c.name;
        }
        // render exits 0 even on a broken picture but warns on stderr. A missing picture gives no
        // warning.
        EXPECT_EQ(render.err.find("warning: ") != std::string::npos, c.verdict == Verdict::NotValid)
            << c.name << ": " << render.err;

        PutPicturesBack(start_.path());
    }
}

} // namespace
