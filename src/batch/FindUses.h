// Where a tile, an item or an enemy is used in an image: every screen and cell or slot that holds
// its code, read from the records as the editor reads them. The record that holds the end-screen
// routine is no screen's and is skipped.
#pragma once

#include <cstdint>
#include <vector>

enum class UseKind { Tile, Item, Enemy };

struct Use {
    std::int32_t screen = 0;
    // The cell 1..48 for a tile, the enemy slot 1..4 for an enemy, 0 for the item.
    int place = 0;
    bool operator==(const Use&) const = default;
};

// In screen order, and within a screen in cell or slot order.
std::vector<Use> FindUses(const std::vector<std::uint8_t>& image, UseKind kind, std::uint8_t code);
