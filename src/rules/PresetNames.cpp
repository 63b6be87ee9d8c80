/*
 * Maps a preset index to its English name through a table laid out as the palette presets are, at
 * slot index minus kFirstPreset.
 */
#include "rules/PresetNames.h"

#include "rules/PalettePresets.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

constexpr std::array<std::string_view, kLastPreset> kPresetNames{"Cave", "Forest 1", "Forest 2",
                                                                 "Castle"};

} // namespace

std::string_view PresetName(int index) {
    // kNoPreset (0) throws here rather than giving kManualPresetName.
    if (index < kFirstPreset || index > kLastPreset) {
        throw std::out_of_range("palette preset index " + std::to_string(index));
    }
    return kPresetNames[static_cast<std::size_t>(index - kFirstPreset)];
}
