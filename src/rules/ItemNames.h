// The English names of the twelve items the game knows, in one table that the item slot's label
// and the programs without a window (which have no translator) share.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// "Item: None" for 0 .. "Item: Teleportation" for 10, "Boss trap!" for 11; nothing for the ids
// the game gives no name.
std::optional<std::string_view> ItemName(std::int32_t itemId);
