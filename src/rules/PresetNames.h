// The English names of the four palette presets and of a pair that matches none, in one table
// that the preset label and the programs without a window (which have no translator) share.
#pragma once

#include <string_view>

inline constexpr std::string_view kManualPresetName = "Manual";

// index is kFirstPreset..kLastPreset: "Cave", "Forest 1", "Forest 2", "Castle".
std::string_view PresetName(int index);
