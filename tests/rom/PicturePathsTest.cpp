/*
 * Checks the picture path builders: tile codes become upper-case hex without leading zeros under
 * graph, and the text forms insert the given text unchanged, even when it is empty or has spaces.
 */
#include "rom/PicturePaths.h"

#include <gtest/gtest.h>

TEST(PicturePaths, ATileCodesPathIsItsHexTextWithoutLeadingZeros) {
    // 175 is 0xAF and 176 is 0xB0.
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "graph/0.bmp"},   {9, "graph/9.bmp"},    {10, "graph/A.bmp"},
        {16, "graph/10.bmp"}, {175, "graph/AF.bmp"}, {176, "graph/B0.bmp"},
    };
    for (const auto& [code, path] : cases) {
        EXPECT_EQ(TilePicturePath(code), path) << code;
    }
}

TEST(PicturePaths, FieldTextsGoIntoTheNamesUnchanged) {
    EXPECT_EQ(TilePicturePathForText("af"), "graph/af.bmp");
    EXPECT_EQ(TilePicturePathForText(""), "graph/.bmp");
    EXPECT_EQ(ItemPicturePath("1A"), "items/1A.bmp");
    EXPECT_EQ(EnemyPicturePath(" 3"), "enemyes/ 3.bmp");
    EXPECT_EQ(BannerPicturePath(2), "info/info2.bmp");
}
