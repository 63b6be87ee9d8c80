/*
 * Allows saving any item id up to kLastSavableItemId, negatives included.
 */
#include "rules/ItemIdRule.h"

bool ItemIdAllowsSaving(std::int32_t itemId) {
    return itemId <= kLastSavableItemId;
}
