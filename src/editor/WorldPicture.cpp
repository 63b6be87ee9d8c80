/*
 * Builds the record the window would save for the shown screen and draws the world into one kept
 * RGB32 image. For each screen, update compares the record and frame flags with those of its last
 * painting and repaints only the screens that differ. Painting writes the layers directly into the
 * image's rows.
 */
#include "editor/WorldPicture.h"

#include "document/ScreenDocument.h"
#include "rom/DecimalText.h"
#include "rom/RegionMap.h"

namespace {

// Format_RGB32 expects 0xFF in the top byte of every pixel.
constexpr QRgb kOpaque = 0xFF000000u;

// The image's value of each number field, in record order.
std::array<std::uint8_t, 1 + ScreenRecord::kEnemyCount + 2>
SavedNumbers(const ScreenRecord& record) {
    // Same order as the field list in ShownScreenOf, so that index i pairs a field with its saved
    // value.
    return {record.itemPos,     record.enemyPos[0], record.enemyPos[1], record.enemyPos[2],
            record.enemyPos[3], record.palette1,    record.palette2};
}

} // namespace

std::optional<ShownScreen> ShownScreenOf(const ScreenDocument& document, const ImageReport& image) {
    // No record loaded yet, so nothing replaces the image's record.
    if (document.loadedRecord() == LoadedRecord::None) {
        return std::nullopt;
    }
    const std::int32_t number = region::ScreenOfRecordOffset(document.recordOffset());
    // An offset that maps to no screen number draws nothing in place of the image.
    if (number < 1 || number > region::kScreenCount) {
        return std::nullopt;
    }
    const auto& saved = image.screens[static_cast<std::size_t>(number - 1)].record;
    // Empty when the image ends before this screen's record.
    if (!saved) {
        return std::nullopt;
    }
    if (document.loadedRecord() == LoadedRecord::Partial) {
        return ShownScreen{number, *saved};
    }
    // A copy, so the window's own document keeps the user's text.
    ScreenDocument converted = document;
    const std::array numberTexts{DocumentText::ItemPosition,   DocumentText::Enemy1Position,
                                 DocumentText::Enemy2Position, DocumentText::Enemy3Position,
                                 DocumentText::Enemy4Position, DocumentText::Palette1,
                                 DocumentText::Palette2};
    const auto savedNumbers = SavedNumbers(*saved);
    for (std::size_t field = 0; field < numberTexts.size(); ++field) {
        // A field that is no decimal number, such as an emptied one, takes the saved value.
        if (!TryDecimalTextToInt(converted.text(numberTexts[field]))) {
            converted.setText(numberTexts[field], IntToDecimalText(savedNumbers[field]));
        }
    }
    // Numbers out of range are clamped as Save screen would, then converted.
    converted.clampNumbersForSave();
    return ShownScreen{number, converted.recordToSave()};
}

WorldPicture::WorldPicture(const QString& pictureFolder)
    : sprites_(pictureFolder),
      image_(kScreenWidth * kWorldColumns, kScreenHeight * kWorldRows, QImage::Format_RGB32) {
    // Black until update paints each screen.
    image_.fill(Qt::black);
}

std::vector<std::int32_t> WorldPicture::update(const ImageReport& image,
                                               const std::optional<ShownScreen>& shown) {
    std::vector<std::int32_t> painted;
    for (const ScreenReport& screen : image.screens) {
        WorldScreen world = WorldScreenOf(image, screen);
        if (shown && shown->number == screen.number) {
            // The pointer refers to shown, which outlives this iteration.
            world.record = &shown->record;
        }
        // Copies the record, so that the next comparison does not depend on the report living on.
        Painted now{world.record ? std::optional(*world.record) : std::nullopt, world.start,
                    world.end};
        // at() throws for a number outside 1..kScreenCount.
        auto& before = painted_.at(static_cast<std::size_t>(screen.number - 1));
        // A slot never painted holds nullopt, so the first update paints every screen.
        if (before == now) {
            continue;
        }
        paint(world);
        before = std::move(now);
        painted.push_back(screen.number);
    }
    return painted;
}

void WorldPicture::paint(const WorldScreen& screen) {
    const int left = WorldScreenLeft(screen.number);
    const int top = WorldScreenTop(screen.number);
    // The stride is counted in pixels, not bytes, for the pointer arithmetic below.
    const auto stride = static_cast<std::size_t>(image_.bytesPerLine()) / sizeof(QRgb);
    auto* corner = reinterpret_cast<QRgb*>(image_.scanLine(top)) + left;
    // The layers stand at the screen's own corner and inside its width, so a row of the image
    // serves as the screen's row with the image's stride.
    for (int y = 0; y < kScreenHeight; ++y) {
        // Opaque black under the layers, so parts they leave empty show black.
        std::fill_n(corner + y * stride, kScreenWidth, kOpaque);
    }
    PaintLayers(WorldScreenLayers(screen, sprites_),
                PixelRows<std::uint32_t>{corner, stride, 0, kScreenHeight});
    // The sprites hold colours without alpha; the image's pixels must stay opaque.
    for (int y = 0; y < kScreenHeight; ++y) {
        QRgb* row = corner + y * stride;
        for (int x = 0; x < kScreenWidth; ++x) {
            // Sets the alpha byte back after the layers' colours have cleared it.
            row[x] |= kOpaque;
        }
    }
}
