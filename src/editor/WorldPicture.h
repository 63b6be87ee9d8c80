// The 128 screens as the world overview shows them, painted at one pixel per pixel into one image
// that is kept between redraws: a screen is painted again only when its record, its frame or its
// place as the shown screen changed, and each picture file is decoded once for the life of the
// picture.
#pragma once

#include "batch/ImageReport.h"
#include "pictures/WorldPictures.h"
#include "rom/ScreenRecord.h"

#include <QImage>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class ScreenDocument;

// The screen the window shows, as it stands in the window.
struct ShownScreen {
    std::int32_t number = 0;
    ScreenRecord record;
};

// What the document would give Save screen, drawn in place of the image's record of its screen:
// each number Save screen could convert is drawn as it would be saved (clamped to its field's
// range), and a position that is no number (an emptied field) keeps the image's value, so one
// unsaveable field never costs the drawing. A load that stopped part-way leaves the window showing
// parts of two screens; the image's record is drawn then. None before a load chose a record or
// when the image ends before it.
std::optional<ShownScreen> ShownScreenOf(const ScreenDocument& document, const ImageReport& image);

class WorldPicture {
public:
    // pictureFolder holds graph/, items/ and enemyes/.
    explicit WorldPicture(const QString& pictureFolder);

    // 4096 x 1536 pixels; black until the first update.
    const QImage& image() const { return image_; }

    // Paints every screen that shows something else than when it was last painted, and returns
    // their numbers in order.
    std::vector<std::int32_t> update(const ImageReport& image,
                                     const std::optional<ShownScreen>& shown);

private:
    struct Painted {
        std::optional<ScreenRecord> record;
        bool start = false;
        bool end = false;
        bool operator==(const Painted&) const = default;
    };

    void paint(const WorldScreen& screen);

    ScreenSprites sprites_;
    QImage image_;
    std::array<std::optional<Painted>, region::kScreenCount> painted_;
};
