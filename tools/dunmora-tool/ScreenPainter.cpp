/*
 * Writes layers of sprites as a PNG enlarged by a whole factor, painting one band of kScreenHeight
 * source rows at a time rather than the whole picture. WriteLayersPng adds a black 1 x 1 sprite
 * and tries to index all sprites into one palette: on success rows carry palette indexes,
 * otherwise three RGB bytes per pixel. WritePng pulls rows through a callback into ScaledRows,
 * which repaints its band only when the requested row lies in another band, so rows asked for in
 * rising order paint each band once.
 */
#include "ScreenPainter.h"

#include "PngWriter.h"

#include <QColor>
#include <algorithm>
#include <optional>

namespace {

// Enlarges painted rows into the rows the PNG asks for, painting the next row of screens only
// when the rows above are written.
class ScaledRows {
public:
    // Without a background index, rows are painted in colours.
    ScaledRows(const std::vector<PlacedSprite>& layers, int width, int scale,
               std::optional<std::uint8_t> backgroundIndex)
        : layers_(layers), width_(width), scale_(scale), indexed_(backgroundIndex.has_value()),
          backgroundIndex_(backgroundIndex.value_or(0)),
          line_(static_cast<std::size_t>(width) * scale * (indexed_ ? 1 : 3)) {
        // Only the buffer of the chosen mode is sized, one band of source pixels; line_ holds one
        // enlarged row, e.g. width 256 at scale 2 in colour is 256 * 2 * 3 = 1536 bytes.
        const auto bandPixels = static_cast<std::size_t>(width) * kScreenHeight;
        if (indexed_) {
            indexes_.resize(bandPixels);
        } else {
            rgb_.resize(bandPixels);
        }
    }

    // Output row y comes from source row y / scale_, so at scale 3 rows 6, 7 and 8 share source
    // row 2 and the line built once; the pointer stays good until a later call builds another
    // line.
    const unsigned char* Row(int y) {
        const int sourceRow = y / scale_;
        if (sourceRow != lineRow_) {
            MakeLine(sourceRow);
        }
        return line_.data();
    }

private:
    void MakeLine(int sourceRow) {
        const int band = sourceRow / kScreenHeight;
        if (band != band_) {
            band_ = band;
            if (indexed_) {
                // Pixels no layer reaches keep the background index; in colour they stay 0, which
                // is black.
                std::fill(indexes_.begin(), indexes_.end(), backgroundIndex_);
                PaintLayers(layers_, PixelRows<std::uint8_t>{indexes_.data(),
                                                             static_cast<std::size_t>(width_),
                                                             band * kScreenHeight, kScreenHeight});
            } else {
                std::fill(rgb_.begin(), rgb_.end(), 0);
                PaintLayers(layers_,
                            PixelRows<std::uint32_t>{rgb_.data(), static_cast<std::size_t>(width_),
                                                     band * kScreenHeight, kScreenHeight});
            }
        }
        const auto offset = static_cast<std::size_t>(sourceRow - band * kScreenHeight) * width_;
        unsigned char* out = line_.data();
        if (indexed_) {
            for (int x = 0; x < width_; ++x) {
                // fill_n returns the end of what it wrote, so out moves on scale_ bytes per pixel.
                out = std::fill_n(out, scale_, indexes_[offset + x]);
            }
        } else {
            for (int x = 0; x < width_; ++x) {
                const std::uint32_t colour = rgb_[offset + x];
                // Each copy writes the low three bytes of the colour, highest first, as red, green
                // and blue.
                for (int copy = 0; copy < scale_; ++copy) {
                    *out++ = static_cast<unsigned char>(colour >> 16);
                    *out++ = static_cast<unsigned char>(colour >> 8);
                    *out++ = static_cast<unsigned char>(colour);
                }
            }
        }
        lineRow_ = sourceRow;
    }

    const std::vector<PlacedSprite>& layers_;
    int width_;
    int scale_;
    bool indexed_;
    std::uint8_t backgroundIndex_;
    std::vector<std::uint8_t> indexes_;
    std::vector<std::uint32_t> rgb_;
    std::vector<unsigned char> line_;
    // -1 matches no band or row, so the first Row call always paints.
    int band_ = -1;
    int lineRow_ = -1;
};

} // namespace

void WriteLayersPng(const std::vector<PlacedSprite>& layers, int width, int height, int scale,
                    ScreenSprites& sprites, const ByteSink& sink) {
    // Black shows wherever no layer reaches, so it belongs to the palette too.
    const Sprite& background = sprites.Solid(1, 1, Qt::black);
    PngPicture picture;
    picture.width = width * scale;
    picture.height = height * scale;
    std::optional<std::uint8_t> backgroundIndex;
    // The black sprite is among All, so its first index is the background's; when no palette comes
    // back, backgroundIndex stays empty and the rows are painted in colour.
    if (auto palette = IndexSprites(sprites.All())) {
        picture.palette = std::move(*palette);
        backgroundIndex = background.indexes.front();
    }
    ScaledRows rows(layers, width, scale, backgroundIndex);
    // The lambda holds rows by reference, which holds because WritePng returns before rows goes
    // out of scope.
    picture.row = [&rows](int y) { return rows.Row(y); };
    WritePng(picture, sink);
}
