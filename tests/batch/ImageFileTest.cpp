/*
 * Checks EditImageFile on a demo image in a temporary folder. A finished edit lands in the file
 * and the file keeps its permission bits. An edit that throws part way leaves the file unchanged,
 * and a missing file gives an error. Counting the folder's entries shows that no extra file is
 * left beside the image.
 */
#include "batch/ImageFile.h"

#include "DemoImage.h"
#include "ErrorOf.h"
#include "TempImage.h"
#include "rom/RomImage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Counts every entry directly in the folder, files and subfolders alike.
std::size_t EntriesIn(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

TEST(EditImageFile, WritesTheEditsAndKeepsThePermissions) {
    TempFolder folder;
    const auto path = folder.file("game.nes");
    demo::WriteDemoImage(path.string());
    ::chmod(path.c_str(), 0640);
    EditImageFile(path.string(), [](RomImage& image) {
        image.Seek(100);
        image.WriteByte(0x5A);
    });
    auto expected = demo::MakeDemoImage();
    expected[100] = 0x5A;
    EXPECT_EQ(ReadFileBytes(path), expected);
    struct stat status {};
    ::stat(path.c_str(), &status);
    // Masks to the permission, set-id and sticky bits, dropping the file-type bits of st_mode.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(EditImageFile, AnEditThatStopsPartWayChangesNothing) {
    TempFolder folder;
    const auto path = folder.file("game.nes");
    demo::WriteDemoImage(path.string());
    const auto size = static_cast<std::int32_t>(demo::kImageSize);
    const std::string error = ErrorOf([&] {
        EditImageFile(path.string(), [size](RomImage& image) {
            // Two bytes before the end: the first two writes fit and the third runs past the end
            // and throws, after part of the edit was made.
            image.Seek(size - 2);
            for (int i = 0; i < 4; ++i) {
                image.WriteByte(0xEE);
            }
        });
    });
    EXPECT_EQ(error, "Write beyond end of file");
    EXPECT_EQ(ReadFileBytes(path), demo::MakeDemoImage());
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(EditImageFile, MissingImageIsReported) {
    TempFolder folder;
    EXPECT_EQ(ErrorOf([&] { EditImageFile(folder.file("none.nes").string(), [](RomImage&) {}); }),
              "File not found");
}

} // namespace
