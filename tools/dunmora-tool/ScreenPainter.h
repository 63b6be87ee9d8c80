// Screens as the game lays them out: 8 x 6 tiles of 32 x 32 pixels without the editor's gaps,
// with the item and the four enemies as 16 x 16 markers on the 16 x 12 places. A picture that
// is missing is drawn as a placeholder showing its code, so one gap never costs the picture; a
// broken one as the same placeholder crossed out.
#pragma once

#include "batch/ImageReport.h"
#include "rom/PictureLookup.h"
#include "rom/RegionMap.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QString>
#include <string>
#include <vector>

inline constexpr int kScreenWidth = 256;
inline constexpr int kScreenHeight = 192;
inline constexpr int kWorldColumns = 16;
inline constexpr int kWorldRows = region::kScreenCount / kWorldColumns;

struct CachedPicture {
    // Null when the file is missing or not a whole bitmap.
    QImage image;
    // The file is there but cut short, empty or no bitmap: its placeholder is crossed out, so
    // that it is not taken for a picture that was never made.
    bool broken = false;
};

// Loads each picture file once, however many cells show it, found and checked as the editor
// finds and checks it.
class PictureCache {
public:
    explicit PictureCache(const QString& folder);

    const CachedPicture& picture(const std::string& relativePath);
    // The files of the broken pictures asked for so far, in the order first asked for.
    const std::vector<std::string>& brokenFiles() const { return brokenFiles_; }

private:
    PictureLookup lookup_;
    QHash<QString, CachedPicture> pictures_;
    std::vector<std::string> brokenFiles_;
};

// Paints the screen at the painter's origin, 256 x 192.
void PaintScreen(QPainter& painter, const ScreenRecord& record, PictureCache& pictures);
// A screen whose record is not in the image.
void PaintMissingScreen(QPainter& painter);

QImage RenderScreen(const ScreenRecord& record, PictureCache& pictures);
// All 128 screens, screen N at column (N - 1) mod 16 and row (N - 1) div 16, so that the
// neighbours up, down, left and right (N - 16, N + 16, N - 1, N + 1) touch; each screen's number
// in its corner and the start and end screens framed.
QImage RenderWorld(const ImageReport& report, PictureCache& pictures);

// Whole pixels only: the tiles stay sharp.
QImage Scaled(const QImage& image, int scale);
