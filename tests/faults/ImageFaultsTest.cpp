// The image failing under the editor: a disk that refuses a page, a file replaced or cut short
// between two operations. Each time the user sees the file error, the editor goes on, and the
// image holds what was written before the failure; a save stopped part-way is finished from the
// journal when the image is opened again.
#include "DemoImage.h"
#include "EditorWindowTest.h"
#include "FullDisk.h"
#include "rom/RegionMap.h"
#include "rom/ScreenRecord.h"

#include <unistd.h>

namespace {

class ImageFaultsTest : public EditorWindowTest {
protected:
    void SetUp() override {
        bytes_ = ReadFileBytes(start_.writeDemoImage());
        makeWindow();
    }
    void showScreen(int screen) {
        setText(QStringLiteral("Edit1"), QString::number(screen));
        click(QStringLiteral("Button1"));
    }
    // Tile 0x3C into the first cell, so that a save writes a byte the image does not hold.
    void paintFirstCell() {
        click(QStringLiteral("Image1"));
        click(QStringLiteral("Pic61"));
    }
    QString lastMessage() const {
        return dialogs_.messages.isEmpty() ? QString() : dialogs_.messages.back();
    }

    std::vector<std::uint8_t> bytes_;
};

// The first screen whose tiles run across a page boundary, away from every other region.
int ScreenWithTilesAcrossAPage(std::size_t page) {
    for (int screen = demo::kStartScreen + 1; screen <= region::kScreenCount; ++screen) {
        const auto start = static_cast<std::size_t>(region::ScreenRecordOffset(screen));
        const std::size_t boundary = (start / page + 1) * page;
        if (start < boundary && boundary < start + ScreenRecord::kTileCount) {
            return screen;
        }
    }
    return 0;
}

// A save that the disk stops part-way is kept in the journal, and the next open of the image
// writes the rest, so the image never stays half saved.
TEST_F(ImageFaultsTest, ASaveStoppedByAFullDiskIsFinishedWhenTheImageIsOpenedAgain) {
    FullDisk disk;
    if (!disk.unavailable().empty()) {
        GTEST_SKIP() << disk.unavailable();
    }
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const int screen = ScreenWithTilesAcrossAPage(page);
    ASSERT_NE(screen, 0);
    const auto record = static_cast<std::size_t>(region::ScreenRecordOffset(screen));
    const std::size_t hole = (record / page + 1) * page;
    const auto image = disk.file("Dunmora.nes");
    WriteWithHole(image, bytes_, hole);
    std::vector<std::uint8_t> onDisk = bytes_;
    std::fill(onDisk.begin() + static_cast<std::ptrdiff_t>(hole),
              onDisk.begin() + static_cast<std::ptrdiff_t>(hole + page), 0);
    ASSERT_EQ(ReadFileBytes(image), onDisk);

    openImage(image);
    showScreen(screen);
    ASSERT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join(u'\n').toStdString();
    paintFirstCell();
    const int cellInHole = static_cast<int>(hole - record);
    click(QStringLiteral("Image%1").arg(cellInHole + 1));
    click(QStringLiteral("Pic61"));
    disk.fill();
    click(QStringLiteral("Button5"));
    ASSERT_EQ(dialogs_.messages.size(), 1);
    EXPECT_TRUE(dialogs_.messages[0].startsWith(QStringLiteral("Disk full (")))
        << dialogs_.messages[0].toStdString();
    EXPECT_EQ(ReadFileBytes(image), onDisk);

    disk.free();
    openImage(image);
    ASSERT_EQ(dialogs_.messages.size(), 2);
    EXPECT_TRUE(
        dialogs_.messages[1].contains(QStringLiteral("screen %1 (dunmora-editor, ").arg(screen)))
        << dialogs_.messages[1].toStdString();
    std::vector<std::uint8_t> saved = onDisk;
    saved[record] = 0x3C;
    saved[hole] = 0x3C;
    EXPECT_EQ(ReadFileBytes(image), saved);
}

TEST_F(ImageFaultsTest, AnExportToAFullDiskKeepsTheOldFileAndLeavesNoOther) {
    FullDisk disk;
    if (!disk.unavailable().empty()) {
        GTEST_SKIP() << disk.unavailable();
    }
    openImage(start_.file("Dunmora.nes"));
    const std::vector<std::uint8_t> old{'o', 'l', 'd', '\r', '\n'};
    for (const char* button : {"Button27", "Button33"}) {
        const auto target = disk.file("screen.exchange");
        WriteFileBytes(target, old);
        disk.fill();
        dialogs_.messages.clear();
        dialogs_.files.push_back(QString::fromStdString(target.string()));
        click(QLatin1String(button));
        EXPECT_EQ(dialogs_.messages, QStringList{QStringLiteral("Disk full.")}) << button;
        EXPECT_EQ(ReadFileBytes(target), old) << button;
        disk.free();
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(target.parent_path())) {
            left.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(left, std::vector<std::string>{"screen.exchange"}) << button;
    }
    EXPECT_EQ(ReadFileBytes(start_.file("Dunmora.nes")), bytes_);
}

TEST_F(ImageFaultsTest, AnImageReplacedByAFolderIsDeniedUntilItComesBack) {
    const auto image = start_.file("Dunmora.nes");
    openImage(image);
    std::filesystem::remove(image);
    std::filesystem::create_directory(image);
    for (const char* button : {"Button1", "Button5"}) {
        dialogs_.messages.clear();
        click(QLatin1String(button));
        EXPECT_EQ(dialogs_.messages, QStringList{QStringLiteral("File access denied.")}) << button;
    }
    EXPECT_TRUE(std::filesystem::is_empty(image));

    std::filesystem::remove(image);
    WriteFileBytes(image, bytes_);
    dialogs_.messages.clear();
    click(QStringLiteral("Button1"));
    click(QStringLiteral("Button5"));
    EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join(u'\n').toStdString();
    EXPECT_EQ(ReadFileBytes(image), bytes_);
}

TEST_F(ImageFaultsTest, AnImageCutInsideTheRecordTakesTheBytesUpToItsEndAndNoMore) {
    const auto image = start_.file("Dunmora.nes");
    openImage(image);
    paintFirstCell();
    const auto record = static_cast<std::size_t>(region::ScreenRecordOffset(demo::kStartScreen));
    std::vector<std::uint8_t> cut(bytes_.begin(),
                                  bytes_.begin() + static_cast<std::ptrdiff_t>(record + 10));
    WriteFileBytes(image, cut);

    click(QStringLiteral("Button5"));
    EXPECT_EQ(dialogs_.messages, QStringList{QStringLiteral("Write beyond end of file.")});
    cut[record] = 0x3C;
    EXPECT_EQ(ReadFileBytes(image), cut);

    click(QStringLiteral("Button1"));
    EXPECT_EQ(lastMessage(), QStringLiteral("Read beyond end of file."));
    EXPECT_EQ(ReadFileBytes(image), cut);
}

} // namespace
