// A screen as the game lays it out (8 x 6 tiles of 32 x 32 pixels, the item and the four enemies
// as 16 x 16 markers on the 16 x 12 places), painted into rows of pixels that the caller owns.
// Any range of rows can be painted on its own, so a picture of many screens never needs to be
// held whole: the world picture streams one row of screens at a time, and an overview can paint
// its screens into its own buffer.
#pragma once

#include "rom/ScreenRecord.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

inline constexpr int kScreenWidth = 256;
inline constexpr int kScreenHeight = 192;

// A picture ready to be copied: its colours as 0xRRGGBB, row by row, and the same pixels as
// palette indexes once a palette holds every colour of the pictures painted together.
struct Sprite {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
    std::vector<std::uint8_t> indexes;
};

struct PlacedSprite {
    const Sprite* sprite;
    int left;
    int top;
};

// The pictures a screen is made of, each found however the caller finds pictures (a missing one
// is the caller's placeholder).
class ScreenArt {
public:
    virtual ~ScreenArt() = default;
    virtual const Sprite& Tile(std::uint8_t code) = 0;
    virtual const Sprite& Item(std::uint8_t id) = 0;
    virtual const Sprite& Enemy(std::uint8_t id) = 0;
};

// The screen's pictures at their places, lowest first: the 48 tiles, the item, then the enemies
// (enemy 4 on top, as the editor stacks its markers). A position that names no place shows no
// marker; an unset one (255) shows it on the top-left place.
std::vector<PlacedSprite> ScreenLayers(const ScreenRecord& record, ScreenArt& art);

// Rows [firstRow, firstRow + rowCount) of a picture, in a buffer whose first pixel is column 0 of
// firstRow and whose rows lie stride pixels apart.
template <typename Pixel> struct PixelRows {
    Pixel* pixels;
    std::size_t stride;
    int firstRow;
    int rowCount;
};

// Copies the parts of the layers that fall into the rows, in order, clipped to the rows and to
// the stride. The indexed form needs every sprite indexed (IndexSprites).
void PaintLayers(const std::vector<PlacedSprite>& layers, PixelRows<std::uint32_t> rows);
void PaintLayers(const std::vector<PlacedSprite>& layers, PixelRows<std::uint8_t> rows);

// The colours of the sprites when there are at most 256 of them, in the order first met, with
// each sprite's indexes filled; nothing (and the sprites untouched) when there are more.
std::optional<std::vector<std::uint32_t>> IndexSprites(const std::vector<Sprite*>& sprites);
