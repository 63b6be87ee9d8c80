/*
 * Lays a screen's pictures out as layers and copies them into pixel rows the caller owns.
 * ScreenLayers turns a ScreenRecord into sprites at pixel offsets. PaintLayers copies the layers
 * in order, so later ones cover earlier ones. IndexSprites gives the sprites shared palette
 * indexes so the same layers can be painted as 8-bit pixels, with PixelsOf choosing rgb or indexes
 * for the one Paint template.
 */
#include "batch/ScreenRaster.h"

#include "rules/PlaceRule.h"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr int kTileSize = 32;
constexpr int kMarkerSize = 16;
constexpr int kGridColumns = ScreenRecord::kTileColumns;
constexpr std::size_t kMaxPaletteSize = 256;

// Places are 16 pixels apart: with 16 place columns, position 17 lands at left 16, top 16. An
// unset position takes (0, 0), and one past kLastPlace adds no layer.
void PlaceMarker(std::vector<PlacedSprite>& layers, std::uint8_t position, const Sprite& sprite) {
    if (position == kUnsetPosition) {
        layers.push_back({&sprite, 0, 0});
    } else if (position <= kLastPlace) {
        layers.push_back({&sprite, kMarkerSize * (position % kPlaceColumns),
                          kMarkerSize * (position / kPlaceColumns)});
    }
}

template <typename Pixel> const std::vector<Pixel>& PixelsOf(const Sprite& sprite);
template <> const std::vector<std::uint32_t>& PixelsOf(const Sprite& sprite) {
    return sprite.rgb;
}
template <> const std::vector<std::uint8_t>& PixelsOf(const Sprite& sprite) {
    return sprite.indexes;
}

template <typename Pixel>
void Paint(const std::vector<PlacedSprite>& layers, PixelRows<Pixel> rows) {
    const int width = static_cast<int>(rows.stride);
    const int lastRow = rows.firstRow + rows.rowCount;
    for (const PlacedSprite& layer : layers) {
        const Sprite& sprite = *layer.sprite;
        const std::vector<Pixel>& pixels = PixelsOf<Pixel>(sprite);
        // Each layer is clipped to [firstRow, firstRow + rowCount) and [0, stride). A tile at top
        // 96 and 32 high, painted into rows 100..149, copies its own rows 4..31 into buffer rows
        // 0..27.
        const int top = std::max(layer.top, rows.firstRow);
        const int bottom = std::min(layer.top + sprite.height, lastRow);
        const int left = std::max(layer.left, 0);
        const int right = std::min(layer.left + sprite.width, width);
        if (top >= bottom || left >= right) {
            continue;
        }
        for (int y = top; y < bottom; ++y) {
            const auto from = pixels.begin() +
                              static_cast<std::ptrdiff_t>((y - layer.top) * sprite.width) +
                              (left - layer.left);
            // Pixels are copied whole, with no transparent colour, so a marker covers the tile
            // beneath it across its full square.
            std::copy(from, from + (right - left),
                      rows.pixels + static_cast<std::ptrdiff_t>(y - rows.firstRow) * width + left);
        }
    }
}

} // namespace

// The layers point at the sprites that art returns, and Paint dereferences those pointers, so the
// sprites must outlive the layers.
std::vector<PlacedSprite> ScreenLayers(const ScreenRecord& record, ScreenArt& art) {
    std::vector<PlacedSprite> layers;
    layers.reserve(ScreenRecord::kTileCount + 1 + ScreenRecord::kEnemyCount);
    for (int cell = 0; cell < ScreenRecord::kTileCount; ++cell) {
        // Cell n sits at 32 * (n % 8), 32 * (n / 8); for example, cell 9 sits at left 32, top 32.
        layers.push_back({&art.Tile(record.tiles[static_cast<std::size_t>(cell)]),
                          kTileSize * (cell % kGridColumns), kTileSize * (cell / kGridColumns)});
    }
    PlaceMarker(layers, record.itemPos, art.Item(record.itemId));
    for (std::size_t enemy = 0; enemy < ScreenRecord::kEnemyCount; ++enemy) {
        PlaceMarker(layers, record.enemyPos[enemy], art.Enemy(record.enemyId[enemy]));
    }
    return layers;
}

void PaintLayers(const std::vector<PlacedSprite>& layers, PixelRows<std::uint32_t> rows) {
    Paint(layers, rows);
}

void PaintLayers(const std::vector<PlacedSprite>& layers, PixelRows<std::uint8_t> rows) {
    Paint(layers, rows);
}

std::optional<std::vector<std::uint32_t>> IndexSprites(const std::vector<Sprite*>& sprites) {
    std::unordered_map<std::uint32_t, std::uint8_t> indexOf;
    std::vector<std::uint32_t> palette;
    for (const Sprite* sprite : sprites) {
        // Every colour is gathered before any index is written, so a 257th colour returns nothing
        // and leaves all the sprites unchanged.
        for (const std::uint32_t colour : sprite->rgb) {
            if (indexOf.count(colour) == 0) {
                if (palette.size() == kMaxPaletteSize) {
                    return std::nullopt;
                }
                // The index is the palette size before the push, at most 255, so it fits in a
                // byte.
                indexOf.emplace(colour, static_cast<std::uint8_t>(palette.size()));
                palette.push_back(colour);
            }
        }
    }
    for (Sprite* sprite : sprites) {
        sprite->indexes.resize(sprite->rgb.size());
        std::transform(sprite->rgb.begin(), sprite->rgb.end(), sprite->indexes.begin(),
                       [&](std::uint32_t colour) { return indexOf.at(colour); });
    }
    return palette;
}
