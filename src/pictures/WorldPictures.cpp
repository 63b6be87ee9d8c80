/*
 * Builds and caches the sprites that screen pictures are made of, and lays out the sprite layers
 * of one screen or of the whole world. ScreenSprites reads each tile, item and enemy bitmap
 * through its lookup, draws a placeholder when it gets no picture, scales the result to the tile
 * or marker size and stores it under a text key, so later requests return the same reference.
 * WorldScreenOf marks a screen as start or end, WorldScreenLayers stacks its pictures, frames and
 * labels at the screen's own corner, and WorldLayers moves each screen's layers to its place in
 * the grid. Layers hold pointers into the cache, so the ScreenSprites must outlive them.
 */
#include "pictures/WorldPictures.h"

#include "rom/HexText.h"
#include "rom/PicturePaths.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

// Tiles are drawn 32 pixels square and items and enemies 16; a picture of any other size is scaled
// to these.
constexpr int kTileSize = 32;
constexpr int kMarkerSize = 16;
// Every label box is this tall, and the END label sits this far above the screen's bottom edge.
constexpr int kLabelHeight = 15;
constexpr int kFrameWidth = 4;
// The first fill is for a picture that gave no image, the second for one found but unreadable, the
// third for the screen number's label.
const QColor kPlaceholderFill(160, 0, 120);
const QColor kBrokenFill(200, 0, 0);
const QColor kNumberFill(0, 0, 0);

// Converts to 32-bit RGB first so that each scan line can be read as an array of QRgb, then masks
// off the alpha byte, leaving 0xRRGGBB per pixel in row order; the last two Sprite fields stay
// empty.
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

// A square in the placeholder fill with a white outline and the code centred; a broken one is red
// and crossed by both diagonals. The text is 12 pixels high on a 32-pixel tile and 8 on a 16-pixel
// marker.
QImage Placeholder(int size, const QString& code, bool broken) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(broken ? kBrokenFill : kPlaceholderFill);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    // Size minus one keeps the outline on the image's last row and column.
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
    // Solid caches by size and colour, so every frame of one colour shares two sprites; the
    // vertical sides overlap the horizontal ones at the corners.
    const Sprite& across = sprites.Solid(kScreenWidth, kFrameWidth, colour);
    const Sprite& down = sprites.Solid(kFrameWidth, kScreenHeight, colour);
    layers.push_back({&across, left, top});
    layers.push_back({&across, left, top + kScreenHeight - kFrameWidth});
    layers.push_back({&down, left, top});
    layers.push_back({&down, left + kScreenWidth - kFrameWidth, top});
}

} // namespace

ScreenSprites::ScreenSprites(const QString& folder)
    : lookup_(QFile::encodeName(folder).toStdString()) {}

// The tile code as hex text names the picture file and is also the placeholder's text.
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

// The first request for a path at a size reads and decodes the file, and the result, a placeholder
// if need be, is cached; later requests return the cached sprite without reading again.
const Sprite& ScreenSprites::Picture(const std::string& relativePath, const QString& code,
                                     int size) {
    // The size is part of the key, so one path asked for at two sizes gives two sprites.
    const std::string key = "picture " + std::to_string(size) + " " + relativePath;
    auto found = sprites_.find(key);
    if (found == sprites_.end()) {
        QImage picture;
        const PictureRead read = lookup_.TryRead(relativePath);
        if (read.fault == PictureFault::None) {
            picture = QImage::fromData(QByteArray::fromStdString(read.bytes), "BMP");
        }
        // Broken means the lookup called the file not valid, or it read the bytes but Qt could not
        // decode them as BMP; any other fault gives the unbroken placeholder.
        const bool broken = read.fault == PictureFault::NotValid ||
                            (read.fault == PictureFault::None && picture.isNull());
        if (broken) {
            // Records the full path when the lookup finds the file, else the relative one; this
            // runs once per key, since later requests hit the cache.
            const auto file = lookup_.Find(relativePath);
            brokenFiles_.push_back(file ? file->string() : relativePath);
        }
        if (picture.isNull()) {
            picture = Placeholder(size, code, broken);
        } else if (picture.size() != QSize(size, size)) {
            // Nearest-neighbour scaling adds no blended colours.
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
        // The box is the text's advance plus 6 pixels, leaving 3 on each side once centred.
        QImage image(QFontMetrics(font).horizontalAdvance(text) + 6, kLabelHeight,
                     QImage::Format_RGB32);
        image.fill(fill);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(image.rect(), Qt::AlignCenter, text);
        // Painting ends before SpriteOf copies the pixels.
        painter.end();
        found = sprites_.emplace(key, SpriteOf(image)).first;
    }
    return found->second;
}

const Sprite& ScreenSprites::Solid(int width, int height, const QColor& colour) {
    // The colour's name is its #rrggbb text, so two colours that differ only in alpha share one
    // sprite.
    const std::string key = "solid " + std::to_string(width) + "x" + std::to_string(height) + " " +
                            colour.name().toStdString();
    auto found = sprites_.find(key);
    if (found == sprites_.end()) {
        // No image is drawn; the pixel vector is filled with the colour, alpha masked off as
        // SpriteOf does.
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

// The pointers stay valid while this object lives, since map nodes do not move; the order is the
// map's own.
std::vector<Sprite*> ScreenSprites::All() {
    std::vector<Sprite*> all;
    all.reserve(sprites_.size());
    for (auto& [key, sprite] : sprites_) {
        all.push_back(&sprite);
    }
    return all;
}

int WorldScreenLeft(std::int32_t number) {
    // Screen 1 gives column 0, screen 16 column 15, screen 17 column 0 again, one row down.
    return kScreenWidth * ((number - 1) % kWorldColumns);
}

int WorldScreenTop(std::int32_t number) {
    return kScreenHeight * ((number - 1) / kWorldColumns);
}

// Layers are pushed in this order: the record's pictures or the missing-screen sprite, the start
// frame and its label, the end frame and its label, and the number last. START sits at the top
// right, END at the bottom right and the number at the top left.
std::vector<PlacedSprite> WorldScreenLayers(const WorldScreen& screen, ScreenSprites& sprites) {
    std::vector<PlacedSprite> layers;
    if (screen.record) {
        layers = ScreenLayers(*screen.record, sprites);
    } else {
        layers.push_back({&sprites.MissingScreen(), 0, 0});
    }
    if (screen.start) {
        AddFrame(layers, sprites, 0, 0, kStartFrame);
        const Sprite& label = sprites.Label(QStringLiteral("START"), kStartFrame);
        layers.push_back({&label, kScreenWidth - label.width, 0});
    }
    if (screen.end) {
        AddFrame(layers, sprites, 0, 0, kEndFrame);
        const Sprite& label = sprites.Label(QStringLiteral("END"), kEndFrame);
        layers.push_back({&label, kScreenWidth - label.width, kScreenHeight - kLabelHeight});
    }
    layers.push_back({&sprites.Label(QString::number(screen.number), kNumberFill), 0, 0});
    return layers;
}

WorldScreen WorldScreenOf(const ImageReport& report, const ScreenReport& screen) {
    const auto start = StartScreenOf(report);
    // End is 0 when the report has no end screen or it is not set, so then it matches only a
    // screen numbered 0.
    const std::int32_t end =
        report.endScreen && report.endScreen->set ? report.endScreen->screen : 0;
    // The record pointer points into the report, which must outlive the result.
    return {screen.number, screen.record ? &*screen.record : nullptr,
            start && *start == screen.number, end == screen.number};
}

std::vector<PlacedSprite> WorldLayers(const ImageReport& report, ScreenSprites& sprites) {
    std::vector<PlacedSprite> layers;
    for (const ScreenReport& screen : report.screens) {
        const int left = WorldScreenLeft(screen.number);
        const int top = WorldScreenTop(screen.number);
        // Each screen's layers come at its own origin and are shifted by its grid place; for
        // screen 18 that is one screen width right and one screen height down.
        for (PlacedSprite layer : WorldScreenLayers(WorldScreenOf(report, screen), sprites)) {
            layer.left += left;
            layer.top += top;
            layers.push_back(layer);
        }
    }
    return layers;
}
