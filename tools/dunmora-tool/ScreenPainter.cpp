#include "ScreenPainter.h"

#include "PngWriter.h"
#include "rom/HexText.h"
#include "rom/PicturePaths.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <optional>

namespace {

constexpr int kTileSize = 32;
constexpr int kMarkerSize = 16;
constexpr int kLabelHeight = 15;
constexpr int kFrameWidth = 4;
const QColor kPlaceholderFill(160, 0, 120);
const QColor kBrokenFill(200, 0, 0);
const QColor kStartFrame(40, 220, 40);
const QColor kEndFrame(235, 40, 40);
const QColor kNumberFill(0, 0, 0);

Sprite SpriteOf(const QImage& image) {
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    Sprite sprite{pixels.width(), pixels.height(), {}, {}};
    sprite.rgb.reserve(static_cast<std::size_t>(sprite.width) * sprite.height);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            sprite.rgb.push_back(line[x] & 0xFFFFFFu);
        }
    }
    return sprite;
}

// Text in whole pixels: smoothed edges would give every label and placeholder its own shades,
// and the pictures would lose their palette.
QFont SharpFont() {
    QFont font;
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QImage Placeholder(int size, const QString& code, bool broken) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(broken ? kBrokenFill : kPlaceholderFill);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.drawRect(0, 0, size - 1, size - 1);
    if (broken) {
        painter.drawLine(0, 0, size - 1, size - 1);
        painter.drawLine(size - 1, 0, 0, size - 1);
    }
    QFont font = SharpFont();
    font.setPixelSize(size >= kTileSize ? 12 : 8);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, code);
    return image;
}

QFont LabelFont() {
    QFont font = SharpFont();
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

// The frame's four sides inside the screen's edge.
void AddFrame(std::vector<PlacedSprite>& layers, ScreenSprites& sprites, int left, int top,
              const QColor& colour) {
    const Sprite& across = sprites.Solid(kScreenWidth, kFrameWidth, colour);
    const Sprite& down = sprites.Solid(kFrameWidth, kScreenHeight, colour);
    layers.push_back({&across, left, top});
    layers.push_back({&across, left, top + kScreenHeight - kFrameWidth});
    layers.push_back({&down, left, top});
    layers.push_back({&down, left + kScreenWidth - kFrameWidth, top});
}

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
        const auto bandPixels = static_cast<std::size_t>(width) * kScreenHeight;
        if (indexed_) {
            indexes_.resize(bandPixels);
        } else {
            rgb_.resize(bandPixels);
        }
    }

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
                out = std::fill_n(out, scale_, indexes_[offset + x]);
            }
        } else {
            for (int x = 0; x < width_; ++x) {
                const std::uint32_t colour = rgb_[offset + x];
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
    int band_ = -1;
    int lineRow_ = -1;
};

} // namespace

ScreenSprites::ScreenSprites(const QString& folder)
    : lookup_(QFile::encodeName(folder).toStdString()) {}

const Sprite& ScreenSprites::Tile(std::uint8_t code) {
    return Picture(TilePicturePath(code), QString::fromStdString(IntToHexText(code)), kTileSize);
}

const Sprite& ScreenSprites::Item(std::uint8_t id) {
    const std::string code = IntToHexText(id);
    return Picture(ItemPicturePath(code), QString::fromStdString(code), kMarkerSize);
}

const Sprite& ScreenSprites::Enemy(std::uint8_t id) {
    const std::string code = IntToHexText(id);
    return Picture(EnemyPicturePath(code), QString::fromStdString(code), kMarkerSize);
}

const Sprite& ScreenSprites::Picture(const std::string& relativePath, const QString& code,
                                     int size) {
    const std::string key = "picture " + std::to_string(size) + " " + relativePath;
    auto found = sprites_.find(key);
    if (found == sprites_.end()) {
        QImage picture;
        const PictureRead read = lookup_.TryRead(relativePath);
        if (read.fault == PictureFault::None) {
            picture = QImage::fromData(QByteArray::fromStdString(read.bytes), "BMP");
        }
        const bool broken = read.fault == PictureFault::NotValid ||
                            (read.fault == PictureFault::None && picture.isNull());
        if (broken) {
            const auto file = lookup_.Find(relativePath);
            brokenFiles_.push_back(file ? file->string() : relativePath);
        }
        if (picture.isNull()) {
            picture = Placeholder(size, code, broken);
        } else if (picture.size() != QSize(size, size)) {
            picture = picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        }
        found = sprites_.emplace(key, SpriteOf(picture)).first;
    }
    return found->second;
}

const Sprite& ScreenSprites::Label(const QString& text, const QColor& fill) {
    const std::string key = "label " + fill.name().toStdString() + " " + text.toStdString();
    auto found = sprites_.find(key);
    if (found == sprites_.end()) {
        const QFont font = LabelFont();
        QImage image(QFontMetrics(font).horizontalAdvance(text) + 6, kLabelHeight,
                     QImage::Format_RGB32);
        image.fill(fill);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(image.rect(), Qt::AlignCenter, text);
        painter.end();
        found = sprites_.emplace(key, SpriteOf(image)).first;
    }
    return found->second;
}

const Sprite& ScreenSprites::Solid(int width, int height, const QColor& colour) {
    const std::string key = "solid " + std::to_string(width) + "x" + std::to_string(height) + " " +
                            colour.name().toStdString();
    auto found = sprites_.find(key);
    if (found == sprites_.end()) {
        const auto rgb = static_cast<std::uint32_t>(colour.rgb()) & 0xFFFFFFu;
        found = sprites_
                    .emplace(key, Sprite{width,
                                         height,
                                         std::vector<std::uint32_t>(
                                             static_cast<std::size_t>(width) * height, rgb),
                                         {}})
                    .first;
    }
    return found->second;
}

const Sprite& ScreenSprites::MissingScreen() {
    const std::string key = "missing screen";
    auto found = sprites_.find(key);
    if (found == sprites_.end()) {
        QImage image(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
        image.fill(Qt::darkGray);
        QPainter painter(&image);
        painter.setFont(SharpFont());
        painter.setPen(Qt::white);
        painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("no record"));
        painter.end();
        found = sprites_.emplace(key, SpriteOf(image)).first;
    }
    return found->second;
}

std::vector<Sprite*> ScreenSprites::All() {
    std::vector<Sprite*> all;
    all.reserve(sprites_.size());
    for (auto& [key, sprite] : sprites_) {
        all.push_back(&sprite);
    }
    return all;
}

std::vector<PlacedSprite> WorldLayers(const ImageReport& report, ScreenSprites& sprites) {
    std::vector<PlacedSprite> layers;
    const auto start = StartScreenOf(report);
    const std::int32_t end =
        report.endScreen && report.endScreen->set ? report.endScreen->screen : 0;
    for (const ScreenReport& screen : report.screens) {
        const int left = kScreenWidth * ((screen.number - 1) % kWorldColumns);
        const int top = kScreenHeight * ((screen.number - 1) / kWorldColumns);
        if (screen.record) {
            for (PlacedSprite layer : ScreenLayers(*screen.record, sprites)) {
                layer.left += left;
                layer.top += top;
                layers.push_back(layer);
            }
        } else {
            layers.push_back({&sprites.MissingScreen(), left, top});
        }
        const int right = left + kScreenWidth;
        if (start && *start == screen.number) {
            AddFrame(layers, sprites, left, top, kStartFrame);
            const Sprite& label = sprites.Label(QStringLiteral("START"), kStartFrame);
            layers.push_back({&label, right - label.width, top});
        }
        if (end == screen.number) {
            AddFrame(layers, sprites, left, top, kEndFrame);
            const Sprite& label = sprites.Label(QStringLiteral("END"), kEndFrame);
            layers.push_back({&label, right - label.width, top + kScreenHeight - kLabelHeight});
        }
        layers.push_back({&sprites.Label(QString::number(screen.number), kNumberFill), left, top});
    }
    return layers;
}

void WriteLayersPng(const std::vector<PlacedSprite>& layers, int width, int height, int scale,
                    ScreenSprites& sprites, const ByteSink& sink) {
    // Black shows wherever no layer reaches, so it belongs to the palette too.
    const Sprite& background = sprites.Solid(1, 1, Qt::black);
    PngPicture picture;
    picture.width = width * scale;
    picture.height = height * scale;
    std::optional<std::uint8_t> backgroundIndex;
    if (auto palette = IndexSprites(sprites.All())) {
        picture.palette = std::move(*palette);
        backgroundIndex = background.indexes.front();
    }
    ScaledRows rows(layers, width, scale, backgroundIndex);
    picture.row = [&rows](int y) { return rows.Row(y); };
    WritePng(picture, sink);
}
