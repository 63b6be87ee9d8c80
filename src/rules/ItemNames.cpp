/*
 * Maps an item id to its English label through a fixed table indexed by the id itself. The table's
 * size comes from kLastNamedItem, so the table and the range check stay in step.
 */
#include "rules/ItemNames.h"

#include "rules/ItemIdRule.h"

#include <array>

namespace {

constexpr std::array<std::string_view, kLastNamedItem + 1> kItemNames{
    "Item: None",
    "Item: Life sphere",
    "Item: Magic missile +1",
    "Item: Xecrom's thunder",
    "Item: Prism cube",
    "Item: Spectral bridge",
    "Item: Levitation Y +1",
    "Item: Levitation X +1",
    "Item: Tri-caster",
    "Item: Levitation speed",
    "Item: Teleportation",
    "Boss trap!",
};

} // namespace

std::optional<std::string_view> ItemName(std::int32_t itemId) {
    // Ids outside 0..11, such as 12 or -1, give nothing rather than reading past the table.
    if (itemId < 0 || itemId > kLastNamedItem) {
        return std::nullopt;
    }
    return kItemNames[static_cast<std::size_t>(itemId)];
}
