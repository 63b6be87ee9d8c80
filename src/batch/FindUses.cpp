/*
 * Reads each screen's record from the image, in screen order, and collects every tile cell, item
 * or enemy slot whose byte equals the code. A screen that gives no record, or whose record holds
 * the end-screen routine, adds nothing.
 */
#include "batch/FindUses.h"

#include "batch/ImageReport.h"
#include "rom/RegionMap.h"

std::vector<Use> FindUses(const std::vector<std::uint8_t>& image, UseKind kind, std::uint8_t code) {
    std::vector<Use> uses;
    for (std::int32_t screen = 1; screen <= region::kScreenCount; ++screen) {
        const std::optional<ScreenRecord> record = ScreenRecordIn(image, screen);
        if (!record || HoldsEndScreenRoutine(*record)) {
            continue;
        }
        switch (kind) {
        case UseKind::Tile:
            for (int cell = 0; cell < ScreenRecord::kTileCount; ++cell) {
                if (record->tiles[static_cast<std::size_t>(cell)] == code) {
                    // Places are 1-based in a Use, which leaves 0 for the item: cell index 0 is
                    // reported as place 1.
                    uses.push_back({screen, cell + 1});
                }
            }
            break;
        case UseKind::Item:
            if (record->itemId == code) {
                uses.push_back({screen, 0});
            }
            break;
        case UseKind::Enemy:
            for (int slot = 0; slot < ScreenRecord::kEnemyCount; ++slot) {
                // Every matching slot is listed, so an enemy in slots 1 and 3 of one screen gives
                // two uses.
                if (record->enemyId[static_cast<std::size_t>(slot)] == code) {
                    uses.push_back({screen, slot + 1});
                }
            }
            break;
        }
    }
    return uses;
}
