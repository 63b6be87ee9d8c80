/*
 * Joins the placement grid, the item slot and the enemy slots into one panel. It forwards the
 * window's and the loader's calls to the part that owns each field. Enemy n (0..3) uses grid slot
 * n + 1, and slot 0 is the item. The panel observes the editor from construction to destruction.
 * It redraws only after undo, redo or an overwritten record, using the screen that was shown
 * before the change to skip pictures that still match.
 */
#include "objects/ObjectsPanel.h"

#include "document/ScreenEditor.h"
#include "rom/ScreenRecord.h"
#include "ui/PanelContext.h"

namespace {

// The enemy slots get grid markers 1..4, one per enemy 0..3.
std::array<PictureBox*, EnemySlots::kEnemyCount> EnemyMarkers(const PlacementGrid& grid) {
    std::array<PictureBox*, EnemySlots::kEnemyCount> markers{};
    for (int enemy = 0; enemy < EnemySlots::kEnemyCount; ++enemy) {
        markers[enemy] = grid.marker(enemy + 1);
    }
    return markers;
}

} // namespace

// The initialisers rely on grid_ being declared before item_ and enemies_, so the grid's markers
// exist when the slots receive them.
ObjectsPanel::ObjectsPanel(PanelContext& context, QObject* parent)
    : QObject(parent), editor_(context.editor), grid_(context),
      item_(context, grid_.marker(PlacementGrid::kItemSlot)),
      enemies_(context, EnemyMarkers(grid_)) {
    editor_.attach(*this);
}

ObjectsPanel::~ObjectsPanel() {
    editor_.detach(*this);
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

// For enemy fields the index is the enemy number. For example, EnemyPosition with index 2 goes to
// grid slot 3. Any other field is ignored.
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
    // Each enemy's marker is moved to its place and then given its picture.
    for (int enemy = 0; enemy < EnemySlots::kEnemyCount; ++enemy) {
        grid_.PlaceMarkerOf(enemy + 1);
        enemies_.ShowMarkerPicture(enemy);
    }
}

void ObjectsPanel::ShowScreenChanges(const ScreenDocument& shown) {
    const ScreenDocument& document = editor_.document();
    // Markers are always redrawn from the view. Pictures are read again only where the id, or the
    // item's name, differs from the screen shown before.
    grid_.ShowMarkers();
    if (document.itemId() != shown.itemId() || document.view().itemName != shown.view().itemName) {
        item_.ShowItem();
    }
    for (int enemy = 0; enemy < EnemySlots::kEnemyCount; ++enemy) {
        if (document.enemyId(enemy) != shown.enemyId(enemy)) {
            enemies_.ShowRowPictures(enemy);
        }
    }
}

void ObjectsPanel::documentChanged(const DocumentChange& change) {
    switch (change.cause) {
    case ChangeCause::Undo:
    case ChangeCause::Redo:
    case ChangeCause::RecordOverwritten:
        // change.before is the screen as it stood before the step, which is what the window still
        // shows.
        ShowScreenChanges(change.before);
        break;
    default:
        break;
    }
}

void ObjectsPanel::reportWindowOrder(WindowOrder& order) const {
    // The grid, then the item, then the enemies report their tab stops and pictures.
    grid_.reportWindowOrder(order);
    item_.reportWindowOrder(order);
    enemies_.reportWindowOrder(order);
}
