// The game stands the item and the enemies on 16 x 12 places, numbered row by row from 0 at the
// top left; one position byte names a place, and the bytes past the last place name none.
#pragma once

#include "rom/NumberFieldRule.h"

#include <cstdint>

inline constexpr int kPlaceColumns = 16;
inline constexpr std::int32_t kTopLeftPlace = 0;
inline constexpr std::int32_t kLastPlace = kPositionRule.high;
// What the game stores for an object that was never placed.
inline constexpr std::int32_t kUnsetPosition = 255;

inline constexpr bool NamesPlace(std::int32_t position) {
    return position >= kTopLeftPlace && position <= kLastPlace;
}
