// Picture files broken or gone under a running editor: the load stops with the picture's own
// message, the image is left alone, and once the picture is back the next load runs clean.
#include "DemoImage.h"
#include "EditorWindowTest.h"
#include "rom/HexText.h"
#include "rom/RegionMap.h"

#include <QBuffer>
#include <QImage>
#include <functional>

namespace {

// These are byte offsets inside a screen record, for the item id and the first enemy id. Together
// with the record start they name the pictures the start screen loads.
constexpr int kItemIdField = 48;
constexpr int kFirstEnemyIdField = 66;

// Builds a real 32 by 32 blue PNG, so that a .bmp name holding it tests the content rather than
// the name.
std::vector<std::uint8_t> PngBytes() {
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return {png.begin(), png.end()};
}

TEST_F(EditorWindowTest, ABrokenOrMissingPictureStopsTheLoadAndTheNextLoadRecovers) {
    const auto image = start_.writeDemoImage();
    const auto bytes = ReadFileBytes(image);
    const auto record = static_cast<std::size_t>(region::ScreenRecordOffset(demo::kStartScreen));
    // Paths follow the form folder/hexid.bmp and are built from the start screen's own bytes, so
    // the damage hits a picture the load really reads.
    const std::string tile = "graph/" + IntToHexText(bytes[record]) + ".bmp";
    const std::string item = "items/" + IntToHexText(bytes[record + kItemIdField]) + ".bmp";
    const std::string enemy =
        "enemyes/" + IntToHexText(bytes[record + kFirstEnemyIdField]) + ".bmp";
    const auto cutShort = [this](const std::string& picture) {
        const auto path = start_.file(picture);
        std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    };
    const auto pngNamedBmp = [this](const std::string& picture) {
        WriteFileBytes(start_.file(picture), PngBytes());
    };
    // Removes the whole folder that holds the picture, not just the file.
    const auto folderMissing = [this](const std::string& picture) {
        std::filesystem::remove_all(start_.file(picture).parent_path());
    };
    struct Case {
        const char* name;
        std::string picture;
        std::function<void(const std::string&)> damage;
        QString message;
    };
    const std::vector<Case> cases{
        {"tile folder missing", tile, folderMissing,
         QString::fromStdString("Cannot open file " + tile + ".")},
        {"enemy folder missing", enemy, folderMissing,
         QString::fromStdString("Cannot open file " + enemy + ".")},
        {"tile cut short", tile, cutShort, QStringLiteral("Bitmap image is not valid.")},
        {"item cut short", item, cutShort, QStringLiteral("Bitmap image is not valid.")},
        {"PNG named .bmp", tile, pngNamedBmp, QStringLiteral("Bitmap image is not valid.")},
    };

    makeWindow();
    openImage(image);
    ASSERT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join(u'\n').toStdString();
    for (const Case& c : cases) {
        // The picture's folder is copied to kept before the damage and renamed back afterwards, so
        // one case's damage does not carry into the next.
        const auto folder = start_.file(c.picture).parent_path();
        const auto keep = start_.file("kept");
        // A recursive copy is needed to copy the folder's contents. kept does not exist at this
        // point, because the rename at the end of the previous case moved it away.
        std::filesystem::copy(folder, keep, std::filesystem::copy_options::recursive);
        c.damage(c.picture);
        dialogs_.messages.clear();
        click(QStringLiteral("Button1"));
        EXPECT_EQ(dialogs_.messages, QStringList{c.message}) << c.name;
        // A failed load must leave the image's bytes unchanged.
        EXPECT_EQ(ReadFileBytes(image), bytes) << c.name;

        // The folder is removed first because a rename onto a non-empty folder fails. remove_all
        // also accepts a folder that a case has already deleted.
        std::filesystem::remove_all(folder);
        std::filesystem::rename(keep, folder);
        dialogs_.messages.clear();
        // The second load must run clean in the same window, with no restart.
        click(QStringLiteral("Button1"));
        EXPECT_TRUE(dialogs_.messages.isEmpty())
            << c.name << ": " << dialogs_.messages.join(u'\n').toStdString();
    }
}

} // namespace
