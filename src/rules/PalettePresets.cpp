/*
 * Holds the four preset palette pairs in a table whose slot is the preset index minus
 * kFirstPreset. It gives lookup, matching against the fields' text, and clamped stepping between
 * indices. MatchPreset goes through PresetPair, so both share one bounds check.
 */
#include "rules/PalettePresets.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

constexpr std::array<PalettePair, kLastPreset> kPresets = {{
    {252, 157},
    {40, 158},
    {84, 158},
    {18, 158},
}};

} // namespace

PalettePair PresetPair(int index) {
    if (index < kFirstPreset || index > kLastPreset) {
        throw std::out_of_range("palette preset index " + std::to_string(index));
    }
    // Index 1 reads slot 0 and index 4 reads slot 3.
    return kPresets[static_cast<std::size_t>(index - kFirstPreset)];
}

std::optional<int> MatchPreset(std::string_view palette1Text, std::string_view palette2Text) {
    for (int index = kFirstPreset; index <= kLastPreset; ++index) {
        const PalettePair pair = PresetPair(index);
        // The comparison is of text, so "040" would not match 40.
        if (palette1Text == std::to_string(pair.palette1) &&
            palette2Text == std::to_string(pair.palette2)) {
            return index;
        }
    }
    return std::nullopt;
}

// Index 4 stays at 4, and kNoPreset (0) becomes 1.
int NextPresetIndex(int index) {
    return index < kLastPreset ? index + 1 : index;
}

int PreviousPresetIndex(int index) {
    // Index 0 (kNoPreset), or anything lower, gives kFirstPreset.
    if (index > kFirstPreset) {
        return index - 1;
    }
    return kFirstPreset;
}
