/*
 * Builds a demo cartridge image that comes out the same on every run, and saves it to a file. A
 * fixed-seed Noise fills the whole buffer, then the header is copied over its start, then these
 * are written at their region offsets: the start-screen byte, one record per screen, the
 * end-screen patch with its transition calls, and the ending text. Every write goes through Put,
 * so an offset past the image throws instead of writing out of bounds. The bytes depend on the
 * order in which Noise is drawn from, so adding, dropping or reordering one draw changes every
 * byte after it.
 */
#include "DemoImage.h"

#include "rom/GameText.h"
#include "rom/RegionMap.h"
#include "rom/ScreenRecord.h"
#include "rules/EndScreenPatch.h"
#include "rules/ItemIdRule.h"
#include "rules/PalettePresets.h"
#include "rules/PlaceRule.h"
#include "rules/StartScreenByte.h"

#include <array>
#include <fstream>
#include <stdexcept>

namespace demo {
namespace {

// A small linear congruential generator: the same image on every machine.
class Noise {
public:
    // Multiplies and adds modulo 2^32 through unsigned wraparound, then drops the low 8 bits,
    // whose cycles are short in such a generator, so results run 0..2^24-1.
    std::uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    // Reduces by modulo, so bound must be nonzero, and it must not exceed 256 for the result to
    // fit the byte: below(256) gives 0..255 and below(0xB0) gives 0..175.
    std::uint8_t below(std::uint32_t bound) { return static_cast<std::uint8_t>(next() % bound); }

private:
    std::uint32_t state_ = 0x0D0A2026u;
};

constexpr std::array<const char32_t*, 8> kMessages{
    U"WELCOME HERO",   U"BEWARE THE BATS", U"FIND THE KEY!",   U"THE OLD WELL",
    U"CAVE OF ECHOES", U"WHO GOES THERE?", U"DON'T LOOK DOWN", U"A \"SAFE\" ROOM+-"};

// Pairs that match no preset; a screen gets one of the presets or one of these.
constexpr std::array<PalettePair, 3> kUnnamedPalettes{{{40, 157}, {7, 200}, {0, 0}}};

PalettePair DemoPalettes(Noise& noise) {
    constexpr int kPresetCount = kLastPreset - kFirstPreset + 1;
    // Draws over presets and unnamed pairs together: with five presets, for instance, choice runs
    // 0..7, 0..4 picking a preset and 5..7 an unnamed pair.
    const int choice = noise.below(kPresetCount + kUnnamedPalettes.size());
    return choice < kPresetCount
               ? PresetPair(kFirstPreset + choice)
               : kUnnamedPalettes[static_cast<std::size_t>(choice - kPresetCount)];
}

// std::vector::at throws std::out_of_range for an offset past the image, and a negative offset
// becomes a huge size_t, which also throws.
void Put(std::vector<std::uint8_t>& image, std::int32_t offset, std::uint8_t value) {
    image.at(static_cast<std::size_t>(offset)) = value;
}

// Writes the fields in record order: tiles, item, item place, message codes, enemy kinds, enemy
// places and two palettes. Each Put advances at, so this order must match ScreenRecord's layout.
// The floor and wall draws are shared by every cell of the screen.
void WriteRecord(std::vector<std::uint8_t>& image, Noise& noise, std::int32_t screen) {
    std::int32_t at = region::ScreenRecordOffset(screen);
    const std::uint8_t floor = noise.below(0xB0);
    const std::uint8_t wall = noise.below(0xB0);
    for (int cell = 0; cell < ScreenRecord::kTileCount; ++cell) {
        const int column = cell % 8;
        const int row = cell / 8;
        // Columns 0 and 7 and rows 0 and 5 form the border and take the wall code, the others the
        // floor code, unless a one-in-six draw makes the cell a random decoration.
        const bool edge = row == 0 || row == 5 || column == 0 || column == 7;
        const bool decoration = noise.below(6) == 0;
        Put(image, at++, decoration ? noise.below(0xB0) : edge ? wall : floor);
    }
    Put(image, at++, noise.below(kLastNamedItem + 1));
    Put(image, at++, screen == kScreenWithItemAt255 ? kUnsetPosition : noise.below(kLastPlace + 1));
    const auto codes =
        EncodeGameText(kMessages[noise.below(kMessages.size())], ScreenRecord::kMessageLength);
    for (const std::uint8_t code : codes) {
        Put(image, at++, code);
    }
    for (int enemy = 0; enemy < ScreenRecord::kEnemyCount; ++enemy) {
        Put(image, at++, noise.below(16));
    }
    for (int enemy = 0; enemy < ScreenRecord::kEnemyCount; ++enemy) {
        // One chosen screen has its third enemy place unset, as kScreenWithItemAt255 has its item
        // place, so the image holds both unset cases.
        const bool unset = screen == kScreenWithEnemy3At255 && enemy == 2;
        Put(image, at++, unset ? kUnsetPosition : noise.below(kLastPlace + 1));
    }
    const PalettePair palette = DemoPalettes(noise);
    Put(image, at++, palette.palette1);
    Put(image, at++, palette.palette2);
}

// Must run after every WriteRecord, because it overwrites kEndScreen's record with the patch
// bytes; it then writes a 3-byte call at each transition site.
void WriteEndScreenPatch(std::vector<std::uint8_t>& image) {
    const auto patch = EndScreenPatchBytes(kEndScreenPatchHex, kEndScreen);
    std::int32_t at = region::ScreenRecordOffset(kEndScreen);
    for (const std::uint8_t byte : patch) {
        Put(image, at++, byte);
    }
    for (int site = 0; site < static_cast<int>(region::kTransitionSites.size()); ++site) {
        const auto call = TransitionCall(site, kEndScreen);
        for (int i = 0; i < 3; ++i) {
            Put(image, region::kTransitionSites[site] + i, call[i]);
        }
    }
}

} // namespace

std::vector<std::uint8_t> MakeDemoImage() {
    std::vector<std::uint8_t> image(kImageSize, 0);
    Noise noise;
    // Code and graphics banks: plausible noise, then the header over it.
    for (auto& byte : image) {
        byte = noise.below(256);
    }
    constexpr std::array<std::uint8_t, 16> kHeader{'N', 'E', 'S', 0x1A, 2, 1, 0, 0,
                                                   0,   0,   0,   0,    0, 0, 0, 0};
    // Overwrites the first 16 noise bytes with a 16-byte iNES header declaring two program banks
    // and one graphics bank.
    std::copy(kHeader.begin(), kHeader.end(), image.begin());

    Put(image, region::kStartScreen, EncodeStartScreen(kStartScreen));
    for (std::int32_t screen = 1; screen <= region::kScreenCount; ++screen) {
        WriteRecord(image, noise, screen);
    }
    WriteEndScreenPatch(image);
    // Widens each char of kEndingText to a char32_t before encoding it into kEndingTextLength
    // codes.
    const auto ending = EncodeGameText(
        std::u32string(kEndingText, kEndingText + std::char_traits<char>::length(kEndingText)),
        region::kEndingTextLength);
    for (int i = 0; i < region::kEndingTextLength; ++i) {
        Put(image, region::kEndingText + i, ending[static_cast<std::size_t>(i)]);
    }
    return image;
}

void WriteDemoImage(const std::string& path) {
    const auto image = MakeDemoImage();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
    // Checked after the write: an open that failed leaves the stream failed and the write does
    // nothing, so this single check catches both the failed open and the failed write.
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace demo
