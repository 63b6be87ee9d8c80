#include "ScreenPainter.h"

#include "objects/PlaceRule.h"
#include "rom/HexText.h"
#include "rom/PicturePaths.h"

#include <QFile>

namespace {

constexpr int kTileSize = 32;
constexpr int kMarkerSize = 16;
constexpr int kGridColumns = 8;
const QColor kPlaceholderFill(160, 0, 120);
const QColor kBrokenFill(200, 0, 0);
const QColor kStartFrame(40, 220, 40);
const QColor kEndFrame(235, 40, 40);

void PaintPlaceholder(QPainter& painter, const QRect& area, const QString& code, bool broken) {
    painter.fillRect(area, broken ? kBrokenFill : kPlaceholderFill);
    painter.setPen(Qt::white);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    if (broken) {
        const QRect inside = area.adjusted(0, 0, -1, -1);
        painter.drawLine(inside.topLeft(), inside.bottomRight());
        painter.drawLine(inside.topRight(), inside.bottomLeft());
    }
    QFont font = painter.font();
    font.setPixelSize(area.height() >= kTileSize ? 12 : 8);
    painter.setFont(font);
    painter.drawText(area, Qt::AlignCenter, code);
}

void PaintPicture(QPainter& painter, const QRect& area, const CachedPicture& picture,
                  const QString& code) {
    if (picture.image.isNull()) {
        PaintPlaceholder(painter, area, code, picture.broken);
    } else {
        painter.drawImage(area, picture.image);
    }
}

// Where a position byte puts its marker: a place, the top-left place for an unset object, and
// nowhere for the values that name no place.
std::optional<QPoint> MarkerPlace(std::uint8_t position) {
    if (position == kUnsetPosition) {
        return QPoint(0, 0);
    }
    if (position > kLastPlace) {
        return std::nullopt;
    }
    return QPoint(kMarkerSize * (position % kPlaceColumns),
                  kMarkerSize * (position / kPlaceColumns));
}

void PaintMarker(QPainter& painter, std::uint8_t position, const std::string& path,
                 const QString& code, PictureCache& pictures) {
    if (const auto place = MarkerPlace(position)) {
        PaintPicture(painter, QRect(*place, QSize(kMarkerSize, kMarkerSize)),
                     pictures.picture(path), code);
    }
}

void PaintLabel(QPainter& painter, const QPoint& corner, const QString& text, const QColor& fill,
                Qt::Alignment side) {
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    const int width = painter.fontMetrics().horizontalAdvance(text) + 6;
    const QRect box(side == Qt::AlignLeft ? corner.x() : corner.x() - width, corner.y(), width, 15);
    painter.fillRect(box, fill);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, text);
}

void PaintFrame(QPainter& painter, const QRect& area, const QColor& colour) {
    painter.setPen(QPen(colour, 4));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(2, 2, -2, -2));
}

} // namespace

PictureCache::PictureCache(const QString& folder)
    : lookup_(QFile::encodeName(folder).toStdString()) {}

const CachedPicture& PictureCache::picture(const std::string& relativePath) {
    const QString key = QString::fromStdString(relativePath);
    auto found = pictures_.find(key);
    if (found == pictures_.end()) {
        CachedPicture loaded;
        const PictureRead read = lookup_.TryRead(relativePath);
        if (read.fault == PictureFault::None) {
            loaded.image = QImage::fromData(QByteArray::fromStdString(read.bytes), "BMP");
        }
        loaded.broken = read.fault == PictureFault::NotValid ||
                        (read.fault == PictureFault::None && loaded.image.isNull());
        if (loaded.broken) {
            const auto file = lookup_.Find(relativePath);
            brokenFiles_.push_back(file ? file->string() : relativePath);
        }
        found = pictures_.insert(key, loaded);
    }
    return *found;
}

void PaintScreen(QPainter& painter, const ScreenRecord& record, PictureCache& pictures) {
    for (int cell = 0; cell < ScreenRecord::kTileCount; ++cell) {
        const std::uint8_t code = record.tiles[static_cast<std::size_t>(cell)];
        const QRect area(kTileSize * (cell % kGridColumns), kTileSize * (cell / kGridColumns),
                         kTileSize, kTileSize);
        PaintPicture(painter, area, pictures.picture(TilePicturePath(code)),
                     QString::fromStdString(IntToHexText(code)));
    }
    // The item lies lowest and enemy 4 on top, as the editor stacks its markers.
    const std::string item = IntToHexText(record.itemId);
    PaintMarker(painter, record.itemPos, ItemPicturePath(item), QString::fromStdString(item),
                pictures);
    for (std::size_t enemy = 0; enemy < ScreenRecord::kEnemyCount; ++enemy) {
        const std::string id = IntToHexText(record.enemyId[enemy]);
        PaintMarker(painter, record.enemyPos[enemy], EnemyPicturePath(id),
                    QString::fromStdString(id), pictures);
    }
}

void PaintMissingScreen(QPainter& painter) {
    const QRect area(0, 0, kScreenWidth, kScreenHeight);
    painter.fillRect(area, Qt::darkGray);
    painter.setPen(Qt::white);
    painter.drawText(area, Qt::AlignCenter, QStringLiteral("no record"));
}

QImage RenderScreen(const ScreenRecord& record, PictureCache& pictures) {
    QImage image(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    PaintScreen(painter, record, pictures);
    return image;
}

QImage RenderWorld(const ImageReport& report, PictureCache& pictures) {
    QImage image(kScreenWidth * kWorldColumns, kScreenHeight * kWorldRows, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const auto start = StartScreenOf(report);
    const std::int32_t end =
        report.endScreen && report.endScreen->set ? report.endScreen->screen : 0;
    for (const ScreenReport& screen : report.screens) {
        const QPoint origin(kScreenWidth * ((screen.number - 1) % kWorldColumns),
                            kScreenHeight * ((screen.number - 1) / kWorldColumns));
        painter.save();
        painter.translate(origin);
        if (screen.record) {
            PaintScreen(painter, *screen.record, pictures);
        } else {
            PaintMissingScreen(painter);
        }
        const QRect area(0, 0, kScreenWidth, kScreenHeight);
        if (start && *start == screen.number) {
            PaintFrame(painter, area, kStartFrame);
            PaintLabel(painter, QPoint(kScreenWidth, 0), QStringLiteral("START"), kStartFrame,
                       Qt::AlignRight);
        }
        if (end == screen.number) {
            PaintFrame(painter, area, kEndFrame);
            PaintLabel(painter, QPoint(kScreenWidth, kScreenHeight - 15), QStringLiteral("END"),
                       kEndFrame, Qt::AlignRight);
        }
        PaintLabel(painter, QPoint(0, 0), QString::number(screen.number), QColor(0, 0, 0, 200),
                   Qt::AlignLeft);
        painter.restore();
    }
    return image;
}

QImage Scaled(const QImage& image, int scale) {
    if (scale == 1) {
        return image;
    }
    return image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}
