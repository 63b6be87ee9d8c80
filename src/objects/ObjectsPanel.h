// The item and the four enemies of the screen as one part of the window: the placement grid
// with its markers, the item slot and the enemy slots. The window's creation, the screen loader
// and Save screen reach them only through the steps below, which they call in their own order.
#pragma once

#include "document/DocumentChange.h"
#include "objects/EnemySlots.h"
#include "objects/ItemSlot.h"
#include "objects/PlacementGrid.h"

#include <QObject>

struct PanelContext;
enum class RecordField;
class ScreenEditor;
class WindowOrder;

class ObjectsPanel : public QObject, private DocumentObserver {
    Q_OBJECT

public:
    explicit ObjectsPanel(PanelContext& context, QObject* parent = nullptr);
    ~ObjectsPanel() override;

    // Window creation.
    void ShowStartupEnemyPictures();
    void ShowStartupItemPictures();
    void PlaceMarkersAtStart();

    // Screen loader.
    // Takes the item and enemy bytes of the record as the loader reads them; others pass by.
    void SetLoadedByte(RecordField field, int index, std::uint8_t value);
    void ApplyUnsetPositionRule();
    void PlaceItemMarker();
    void ShowItemPicturesAndName();
    bool ItemAllowsSaving() const;
    void ShowEnemyPictures();
    void PlaceEnemyMarkers();

    // After the document's screen was put back from an edit's step: pictures whose ids differ
    // from the screen shown are read, and the item's name and the markers follow the document.
    void ShowScreenChanges(const ScreenDocument& shown);

    // The boxes that show the item and the enemies, for an import that shows pictures it
    // has already read.
    PictureBox* itemPicture() const { return item_.picture(); }
    PictureBox* itemMarker() const { return grid_.marker(PlacementGrid::kItemSlot); }
    PictureBox* enemyPicture(int enemy) const { return enemies_.picture(enemy); }
    PictureBox* enemyMarker(int enemy) const { return grid_.marker(enemy + 1); }

private:
    // Only what nothing drew yet: a step undone or redone, a record written over.
    void documentChanged(const DocumentChange& change) override;

    ScreenEditor& editor_;
    PlacementGrid grid_;
    ItemSlot item_;
    EnemySlots enemies_;

public:
    void reportWindowOrder(WindowOrder& order) const;
};
