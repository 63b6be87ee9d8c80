// Which item ids the editor can name and pick, and which it lets the user save: the game knows
// twelve items, and a screen whose id lies past kLastSavableItemId is kept from being written
// back.
#pragma once

#include <cstdint>

// The item picker steps within 0..11; these are the ids with a name.
inline constexpr int kLastNamedItem = 11;
// 0x14: the highest item id that Save screen still writes.
inline constexpr std::int32_t kLastSavableItemId = 20;

bool ItemIdAllowsSaving(std::int32_t itemId);
