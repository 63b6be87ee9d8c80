/*
 * Builds a temporary folder of copies of one valid bitmap under mixed-case names and checks how
 * PictureLookup turns a requested path into a real one. An exact name wins; otherwise the first
 * match in byte order is taken, with only ASCII letters folded, after '.', '..' and doubled
 * slashes are resolved. A lookup lists each folder once and keeps that listing. Read refuses
 * missing, cut and oversized files with EditorError texts.
 */
#include "rom/PictureLookup.h"

#include "TempImage.h"
#include "rom/EditorError.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// The corpus location comes from a compile-time definition.
const std::filesystem::path kCorpus = DUNMORA_BITMAP_CORPUS;

void Copy(const std::string& corpusName, const std::filesystem::path& to) {
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(kCorpus / (corpusName + ".bmp"), to,
                               std::filesystem::copy_options::overwrite_existing);
}

class PictureLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Three names in graph differ only in letter case, to test which one a folded match picks.
        for (const char* name : {"graph/1F.bmp", "graph/ab.bmp", "graph/AB.bmp", "graph/Ab.bmp",
                                 "ITEMS/0.BMP", "Enemyes/\xC3\xA9.bmp"}) {
            Copy("ok-24bit", folder_.file(name));
        }
    }

    // Returns Read's failure text, or "no failure", so an unexpected success shows up in the
    // comparison.
    std::string error(PictureLookup& lookup, const std::string& path) {
        try {
            lookup.Read(path);
        } catch (const EditorError& failure) {
            return failure.what();
        }
        return "no failure";
    }

    TempFolder folder_;
};

TEST_F(PictureLookupTest, ExactNameFirstElseFirstInNameOrderUnderAsciiFolding) {
    const struct {
        const char* path;
        const char* found;
    } cases[] = {
        {"graph/1F.bmp", "graph/1F.bmp"},
        {"graph/1f.BMP", "graph/1F.bmp"},
        {"GRAPH//1f.bmp", "graph/1F.bmp"},
        {"graph/ab.bmp", "graph/ab.bmp"},
        {"graph/Ab.bmp", "graph/Ab.bmp"},
        // "AB.bmp" < "Ab.bmp" < "ab.bmp" byte by byte.
        {"graph/aB.bmp", "graph/AB.bmp"},
        {"items/0.bmp", "ITEMS/0.BMP"},
        {"./Items/../items/0.bmp", "ITEMS/0.BMP"},
        {"enemyes/\xC3\xA9.bmp", "Enemyes/\xC3\xA9.bmp"},
        // Only ASCII letters fold: the bytes of "É" differ from those of "é".
        {"enemyes/\xC3\x89.bmp", nullptr},
        {"graph/2.bmp", nullptr},
        {"nowhere/1F.bmp", nullptr},
        {"graph/1F.bmp/x", nullptr},
        {"", nullptr},
        {"graph", "graph"},
    };
    // A folder path such as "graph" resolves too, while "graph/1F.bmp/x" does not, because a file
    // has no entries.
    PictureLookup lookup(folder_.path());
    for (const auto& c : cases) {
        const auto found = lookup.Find(c.path);
        if (c.found == nullptr) {
            // found->string() is only streamed when the expectation fails, that is, when something
            // was found.
            EXPECT_FALSE(found) << c.path << " found " << found->string();
        } else {
            ASSERT_TRUE(found) << c.path;
            EXPECT_EQ(*found, folder_.path() / c.found) << c.path;
        }
    }
}

TEST_F(PictureLookupTest, ListsEachFolderOnceInItsLifetime) {
    PictureLookup lookup(folder_.path());
    ASSERT_TRUE(lookup.Find("items/0.bmp"));
    Copy("ok-24bit", folder_.file("ITEMS/1.BMP"));
    // The file added after the first listing of ITEMS stays unseen by this lookup, while a new
    // lookup lists the folder afresh and finds it.
    EXPECT_FALSE(lookup.Find("items/1.bmp"));
    EXPECT_TRUE(PictureLookup(folder_.path()).Find("items/1.bmp"));
}

TEST_F(PictureLookupTest, ReadRefusesMissingFoldersCutAndHugeFiles) {
    Copy("bad-24bit-cut-in-half", folder_.file("graph/cut.bmp"));
    Copy("ok-24bit", folder_.file("graph/huge.bmp"));
    // One byte over the picture size limit; the bytes past the copied bitmap read as zero.
    std::filesystem::resize_file(folder_.file("graph/huge.bmp"), kMaxPictureFileSize + 1);
    const struct {
        const char* path;
        const char* error;
    } cases[] = {
        {"graph/B0.bmp", "Cannot open file graph/B0.bmp"},
        {"Graph", "Cannot open file Graph"},
        {"graph", "Cannot open file graph"},
        {"nowhere/x.bmp", "Cannot open file nowhere/x.bmp"},
        {"graph/CUT.bmp", "Bitmap image is not valid"},
        {"graph/huge.bmp", "Bitmap image is not valid"},
    };
    PictureLookup lookup(folder_.path());
    for (const auto& c : cases) {
        EXPECT_EQ(error(lookup, c.path), c.error) << c.path;
    }
    // A folded name reads the real file whole, with a byte count equal to its size on disk.
    EXPECT_EQ(lookup.Read("graph/1f.bmp").size(),
              std::filesystem::file_size(folder_.file("graph/1F.bmp")));
}

} // namespace
