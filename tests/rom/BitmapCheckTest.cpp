/*
 * Runs CheckWholeBitmap over a corpus of BMP files whose folder is set at build time. Files named
 * ok- must pass and report their width, height, bit depth and compression, every shorter prefix of
 * them must fail, and files named bad- must fail. Corpus reads one file whole; if the file cannot
 * be opened, it records a failure and returns an empty string.
 */
#include "rom/BitmapCheck.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

const std::filesystem::path kCorpus = DUNMORA_BITMAP_CORPUS;

std::string Corpus(const std::string& name) {
    std::ifstream file(kCorpus / (name + ".bmp"), std::ios::binary);
    EXPECT_TRUE(file) << name;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The compression codes are those of the BMP format: 0 is none, 1 is RLE8, 2 is RLE4 and 3 is bit
// fields. The top-down file expects height 2, the row count rather than the negative value stored
// for top-down rows.
TEST(BitmapCheck, GivesTheShapeOfEveryHeaderKindDepthAndCompression) {
    const struct {
        const char* name;
        std::int32_t width;
        std::int32_t height;
        int bits;
        std::uint32_t compression;
    } cases[] = {
        {"ok-1bit", 9, 3, 1, 0},
        {"ok-4bit-odd-width", 5, 3, 4, 0},
        {"ok-8bit-top-down", 3, 2, 8, 0},
        {"ok-core-4bit", 3, 2, 4, 0},
        {"ok-os2-8bit", 3, 2, 8, 0},
        {"ok-v5-24bit", 3, 2, 24, 0},
        {"ok-16bit-bitfields-565", 3, 2, 16, 3},
        {"ok-v4-32bit-alpha", 2, 2, 32, 3},
        {"ok-rle8-absolute-and-delta", 4, 2, 8, 1},
        {"ok-rle4", 4, 2, 4, 2},
    };
    for (const auto& c : cases) {
        const auto shape = CheckWholeBitmap(Corpus(c.name));
        ASSERT_TRUE(shape) << c.name;
        EXPECT_EQ(shape->width, c.width) << c.name;
        EXPECT_EQ(shape->height, c.height) << c.name;
        EXPECT_EQ(shape->bitsPerPixel, c.bits) << c.name;
        EXPECT_EQ(shape->compression, c.compression) << c.name;
    }
}

// Wherever a file is cut, the decoder would miss a byte it reads: a header field, a colour,
// a pixel row or the rest of a run-length stream.
TEST(BitmapCheck, RefusesEveryWellFormedFileCutAnywhere) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
        const std::string name = entry.path().stem().string();
        // Only ok- files are cut, and those marked trailing are skipped. Each remaining file must
        // pass whole and fail at every shorter length, 0 included.
        if (name.rfind("ok-", 0) != 0 || name.find("trailing") != std::string::npos) {
            continue;
        }
        const std::string bytes = Corpus(name);
        ASSERT_TRUE(CheckWholeBitmap(bytes)) << name;
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            EXPECT_FALSE(CheckWholeBitmap(std::string_view(bytes).substr(0, length)))
                << name << " cut to " << length << " bytes";
        }
        ++files;
    }
    // Guards against a corpus too thin for the cut test to mean much.
    EXPECT_GE(files, 15);
}

TEST(BitmapCheck, RefusesWhatTheDecoderRefusesOrWouldFillWithGarbage) {
    for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
        const std::string name = entry.path().stem().string();
        if (name.rfind("bad-", 0) == 0) {
            EXPECT_FALSE(CheckWholeBitmap(Corpus(name))) << name;
        }
    }
}

} // namespace
