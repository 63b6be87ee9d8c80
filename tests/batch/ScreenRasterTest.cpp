/*
 * Checks the screen painter. ScreenLayers turns a record into sprites placed on the screen, and
 * PaintLayers draws them into any band of rows of a pixel buffer, clipped to the band and the
 * width. IndexSprites gives the sprites palette indexes when few enough colours are used. A fake
 * art source paints each tile and marker in one colour made from its kind and code, so a single
 * pixel tells what was drawn on top there.
 */
#include "batch/ScreenRaster.h"

#include <gtest/gtest.h>
#include <map>

namespace {

Sprite Filled(int width, int height, std::uint32_t colour) {
    return {width,
            height,
            std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, colour),
            {}};
}

// Every tile is one colour per code, every marker another, so a pixel tells what lies on top.
class CodedArt : public ScreenArt {
public:
    // Tiles are 32 pixels square and markers 16. The digit 1, 2 or 3 above the low byte tells
    // tile, item and enemy apart, and the low byte holds the code.
    const Sprite& Tile(std::uint8_t code) override { return Kept(0x100000u + code, 32); }
    const Sprite& Item(std::uint8_t id) override { return Kept(0x200000u + id, 16); }
    const Sprite& Enemy(std::uint8_t id) override { return Kept(0x300000u + id, 16); }

private:
    // Builds each sprite once; std::map nodes do not move, so the references handed out stay valid
    // as long as the art object lives.
    const Sprite& Kept(std::uint32_t colour, int size) {
        auto found = sprites_.find(colour);
        if (found == sprites_.end()) {
            found = sprites_.emplace(colour, Filled(size, size, colour)).first;
        }
        return found->second;
    }
    std::map<std::uint32_t, Sprite> sprites_;
};

std::vector<std::uint32_t> PaintScreen(const ScreenRecord& record, int firstRow, int rowCount) {
    CodedArt art;
    // rowCount rows of kScreenWidth pixels, for screen rows firstRow onward.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kScreenWidth) * rowCount);
    PaintLayers(ScreenLayers(record, art),
                PixelRows<std::uint32_t>{pixels.data(), kScreenWidth, firstRow, rowCount});
    return pixels;
}

TEST(ScreenRaster, AnyRowRangeShowsTheTilesAndTheMarkersOnTop) {
    ScreenRecord record;
    for (std::size_t cell = 0; cell < record.tiles.size(); ++cell) {
        record.tiles[cell] = static_cast<std::uint8_t>(cell);
    }
    record.itemId = 7;
    record.itemPos = 17; // place (1, 1): pixels 16..31 of both axes
    record.enemyId = {1, 2, 3, 4};
    // Enemy 1 on the item's place lies above it; 255 is the top-left place; 200 names none.
    record.enemyPos = {17, 255, 200, 200};

    const auto whole = PaintScreen(record, 0, kScreenHeight);
    auto at = [&](int x, int y) { return whole[static_cast<std::size_t>(y) * kScreenWidth + x]; };
    // (20,20) lies on place (1,1), where enemy 1 covers the item, and (5,5) on the top-left place
    // of enemy 2 at 255. (40,5) is inside cell 1 (x 32..63) with no marker, and (255,191) is in
    // the last cell, 47.
    EXPECT_EQ(at(20, 20), 0x300001u);
    EXPECT_EQ(at(5, 5), 0x300002u);
    EXPECT_EQ(at(40, 5), 0x100001u);
    EXPECT_EQ(at(255, 191), 0x100000u + 47);

    // Rows 30..69 alone, as a band of a larger picture paints them.
    const auto band = PaintScreen(record, 30, 40);
    // Every pixel of the band must match the same row of the whole screen.
    for (int y = 30; y < 70; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            ASSERT_EQ(band[static_cast<std::size_t>(y - 30) * kScreenWidth + x], at(x, y))
                << x << "," << y;
        }
    }
}

TEST(ScreenRaster, LayersAreClippedToTheRowsAndTheWidth) {
    Sprite sprite = Filled(4, 4, 0xABCDEF);
    // A buffer 6 pixels wide for rows 1 and 2. The 4x4 sprite at (4,-1) covers rows -1..2 and
    // columns 4..7, so rows 1 and 2 get only columns 4 and 5.
    std::vector<std::uint32_t> pixels(6 * 2, 0);
    // Hangs over the right edge and starts above the rows.
    PaintLayers({{&sprite, 4, -1}}, PixelRows<std::uint32_t>{pixels.data(), 6, 1, 2});
    EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0, 0, 0, 0, 0xABCDEF, 0xABCDEF, //
                                                  0, 0, 0, 0, 0xABCDEF, 0xABCDEF}));
}

TEST(ScreenRaster, SpritesGetPaletteIndexesOnlyWhenAtMost256ColoursAreUsed) {
    Sprite first = Filled(2, 1, 0x000000);
    first.rgb[1] = 0xFFFFFF;
    Sprite second = Filled(1, 1, 0xFFFFFF);
    // Here black is seen first and gets 0 and white gets 1; the second sprite's white reuses 1.
    const auto palette = IndexSprites({&first, &second});
    ASSERT_TRUE(palette);
    EXPECT_EQ(*palette, (std::vector<std::uint32_t>{0x000000, 0xFFFFFF}));
    EXPECT_EQ(first.indexes, (std::vector<std::uint8_t>{0, 1}));
    EXPECT_EQ(second.indexes, (std::vector<std::uint8_t>{1}));
    std::vector<std::uint8_t> row(2);
    // An 8-bit buffer receives the indexes rather than the colours.
    PaintLayers({{&first, 0, 0}}, PixelRows<std::uint8_t>{row.data(), 2, 0, 1});
    EXPECT_EQ(row, first.indexes);

    // 256 distinct greys fit a one-byte palette. With 257, no palette is returned and the sprite
    // is left without indexes.
    for (const std::uint32_t colours : {256u, 257u}) {
        Sprite many = Filled(static_cast<int>(colours), 1, 0);
        for (std::uint32_t x = 0; x < colours; ++x) {
            many.rgb[x] = x * 0x010101u;
        }
        EXPECT_EQ(IndexSprites({&many}).has_value(), colours == 256u);
        EXPECT_EQ(many.indexes.empty(), colours == 257u);
    }
}

} // namespace
