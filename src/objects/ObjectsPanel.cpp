#include "objects/ObjectsPanel.h"

#include "document/ScreenDocument.h"
#include "rom/ScreenRecord.h"
#include "ui/PanelContext.h"

namespace {

std::array<PictureBox*, EnemySlots::kEnemyCount> EnemyMarkers(const PlacementGrid& grid) {
    std::array<PictureBox*, EnemySlots::kEnemyCount> markers{};
    for (int enemy = 0; enemy < EnemySlots::kEnemyCount; ++enemy) {
        markers[enemy] = grid.marker(enemy + 1);
    }
    return markers;
}

} // namespace

ObjectsPanel::ObjectsPanel(PanelContext& context, QObject* parent)
    : QObject(parent), document_(context.document), grid_(context),
      item_(context, grid_.marker(PlacementGrid::kItemSlot)),
      enemies_(context, EnemyMarkers(grid_)) {
    connect(&grid_, &PlacementGrid::edited, this, &ObjectsPanel::screenEdited);
    connect(&item_, &ItemSlot::edited, this, &ObjectsPanel::screenEdited);
    connect(&enemies_, &EnemySlots::edited, this, &ObjectsPanel::screenEdited);
}

void ObjectsPanel::ShowStartupEnemyPictures() {
    enemies_.ShowStartupPictures();
}

void ObjectsPanel::ShowStartupItemPictures() {
    item_.ShowStartupPictures();
}

void ObjectsPanel::PlaceMarkersAtStart() {
    grid_.PlaceMarkersAtStart();
}

void ObjectsPanel::SetLoadedByte(RecordField field, int index, std::uint8_t value) {
    switch (field) {
    case RecordField::ItemId:
        item_.SetLoadedId(value);
        break;
    case RecordField::ItemPosition:
        grid_.SetLoadedPosition(PlacementGrid::kItemSlot, value);
        break;
    case RecordField::EnemyId:
        enemies_.SetLoadedId(index, value);
        break;
    case RecordField::EnemyPosition:
        grid_.SetLoadedPosition(index + 1, value);
        break;
    default:
        break;
    }
}

void ObjectsPanel::ApplyUnsetPositionRule() {
    grid_.ApplyUnsetPositionRule();
}

void ObjectsPanel::PlaceItemMarker() {
    grid_.PlaceMarkerOf(PlacementGrid::kItemSlot);
}

void ObjectsPanel::ShowItemPicturesAndName() {
    item_.ShowPicturesAndName();
}

bool ObjectsPanel::ItemAllowsSaving() const {
    return item_.AllowsSaving();
}

void ObjectsPanel::ShowEnemyPictures() {
    enemies_.ShowPictures();
}

void ObjectsPanel::PlaceEnemyMarkers() {
    for (int enemy = 0; enemy < EnemySlots::kEnemyCount; ++enemy) {
        grid_.PlaceMarkerOf(enemy + 1);
        enemies_.ShowMarkerPicture(enemy);
    }
}

void ObjectsPanel::ShowTexts() {
    grid_.ShowTexts();
}

void ObjectsPanel::ShowScreenChanges(const ScreenDocument& shown) {
    grid_.ShowMarkers();
    if (document_.itemId() != shown.itemId() ||
        document_.view().itemName != shown.view().itemName) {
        item_.ShowItem();
    }
    for (int enemy = 0; enemy < EnemySlots::kEnemyCount; ++enemy) {
        if (document_.enemyId(enemy) != shown.enemyId(enemy)) {
            enemies_.ShowRowPictures(enemy);
        }
    }
}

void ObjectsPanel::reportWindowOrder(WindowOrder& order) const {
    grid_.reportWindowOrder(order);
    item_.reportWindowOrder(order);
    enemies_.reportWindowOrder(order);
}
