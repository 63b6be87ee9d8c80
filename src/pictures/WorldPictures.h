// The pictures of screens as the tool draws them: the sprites the screens are made of, found and
// checked as the editor finds and checks its pictures, and the layers of one screen of the world
// or of all of them. A picture that is missing is drawn as a placeholder showing its code, so one
// gap never costs the picture. The tool streams these layers into PNGs; the editor's world
// overview paints them into its own image, one screen at a time.
#pragma once

#include "batch/ImageReport.h"
#include "batch/ScreenRaster.h"
#include "rom/PictureLookup.h"
#include "rom/RegionMap.h"

#include <QColor>
#include <QString>
#include <string>
#include <unordered_map>
#include <vector>

inline constexpr int kWorldColumns = 16;
inline constexpr int kWorldRows = region::kScreenCount / kWorldColumns;
// The frames of the start and end screens, in every picture of the world.
inline constexpr QColor kStartFrame(40, 220, 40);
inline constexpr QColor kEndFrame(235, 40, 40);

// Reads each picture file once, however many cells show it, and makes each label once.
class ScreenSprites : public ScreenArt {
public:
    explicit ScreenSprites(const QString& folder);

    const Sprite& Tile(std::uint8_t code) override;
    const Sprite& Item(std::uint8_t id) override;
    const Sprite& Enemy(std::uint8_t id) override;

    // White text on a box of the fill colour, 15 pixels high.
    const Sprite& Label(const QString& text, const QColor& fill);
    const Sprite& Solid(int width, int height, const QColor& colour);
    // A screen whose record is not in the image.
    const Sprite& MissingScreen();

    // Every sprite made so far, for IndexSprites.
    std::vector<Sprite*> All();
    // The files of the pictures asked for so far that are there but cut short, empty or no
    // bitmap, in the order first asked for: their placeholders are crossed out, so that they are
    // not taken for pictures that were never made.
    const std::vector<std::string>& brokenFiles() const { return brokenFiles_; }

private:
    const Sprite& Picture(const std::string& relativePath, const QString& code, int size);

    PictureLookup lookup_;
    // Keyed by what the sprite shows; the map keeps each sprite where it is as it grows.
    std::unordered_map<std::string, Sprite> sprites_;
    std::vector<std::string> brokenFiles_;
};

// One screen of the world: its number, its record (none when the image ends before it) and
// whether the start byte or the end-screen call names it.
struct WorldScreen {
    std::int32_t number = 0;
    const ScreenRecord* record = nullptr;
    bool start = false;
    bool end = false;
};

// Where screen N stands in the world: column (N - 1) mod 16 and row (N - 1) div 16, so that the
// neighbours up, down, left and right (N - 16, N + 16, N - 1, N + 1) touch.
int WorldScreenLeft(std::int32_t number);
int WorldScreenTop(std::int32_t number);

// The screen's layers at its own top-left corner: its pictures, its number in a corner, and the
// frame of the start or the end screen.
std::vector<PlacedSprite> WorldScreenLayers(const WorldScreen& screen, ScreenSprites& sprites);

// Screen N of the image as the world shows it.
WorldScreen WorldScreenOf(const ImageReport& report, const ScreenReport& screen);

// All 128 screens, each at its place in the world. 4096 x 1536 pixels.
std::vector<PlacedSprite> WorldLayers(const ImageReport& report, ScreenSprites& sprites);
