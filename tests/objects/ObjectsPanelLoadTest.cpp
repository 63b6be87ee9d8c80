/*
 * Checks what loading a screen record does to the objects panel, and how the document turns the
 * fields back into bytes on save. An item or enemy position of 255 shows as 0 at position 0's
 * point. A position outside the grid is kept as text, while its marker stays where it was. Item
 * ids are named only within the table, and saving is allowed up to id 20.
 */
#include "ObjectsFixture.h"
#include "rom/EditorError.h"
#include "rom/ScreenRecord.h"

#include <QTest>
#include <filesystem>

namespace {

ScreenRecord Record(std::uint8_t itemId, std::uint8_t itemPos, std::array<std::uint8_t, 4> enemyIds,
                    std::array<std::uint8_t, 4> enemyPos) {
    ScreenRecord record;
    record.itemId = itemId;
    record.itemPos = itemPos;
    record.enemyId = enemyIds;
    record.enemyPos = enemyPos;
    return record;
}

} // namespace

using ObjectsLoad = ObjectsFixture;

TEST_F(ObjectsLoad, FillsSlotsPlacesMarkersAndShowsUnsetPositionsAsZero) {
    // The first load puts every marker at position 34, (41, 41), so a later position that names no
    // place shows whether a marker moved.
    load(Record(3, 34, {0, 0, 0, 0}, {34, 34, 34, 34}));
    for (const char* marker : {"selit", "En1", "En2", "En3", "En4"}) {
        ASSERT_EQ(place(marker), QPoint(41, 41)) << marker;
    }

    // 255 reads as unset and shows as 0 at (8, 8); 200 lies outside the grid, so it is kept as
    // typed and En3 stays at (41, 41) from the first load.
    load(Record(10, 255, {0x1A, 3, 0, 15}, {17, 255, 200, 191}));
    const struct {
        const char* field;
        const char* text;
        const char* marker;
        QPoint place;
    } cases[] = {
        {"Edit3", "0", "selit", {8, 8}},     {"Edit5", "17", "En1", {24, 24}},
        {"Edit6", "0", "En2", {8, 8}},       {"Edit7", "200", "En3", {41, 41}},
        {"Edit8", "191", "En4", {255, 189}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(c.field), c.text) << c.field;
        EXPECT_EQ(place(c.marker), c.place) << c.marker;
    }
    EXPECT_EQ(text("itemnumber"), "A");
    EXPECT_EQ(find<QLabel>("Label3")->text(), "Item: Teleportation");
    EXPECT_TRUE(shows("items", "items/A.bmp"));
    EXPECT_TRUE(shows("selit", "items/A.bmp"));
    EXPECT_EQ(text("Edit4"), "10") << "the arrows step on from the item loaded";
    const char* ids[] = {"1A", "3", "0", "F"};
    const char* pictures[] = {"enemyes/1A.bmp", "enemyes/3.bmp", "enemyes/0.bmp", "enemyes/F.bmp"};
    const char* big[] = {"Enemy1", "Enemy2", "Enemy3", "Enemy4"};
    const char* small[] = {"En1", "En2", "En3", "En4"};
    const char* idFields[] = {"ene1", "ene2", "ene3", "ene4"};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(text(idFields[j]), ids[j]);
        EXPECT_TRUE(shows(big[j], pictures[j])) << big[j];
        EXPECT_TRUE(shows(small[j], pictures[j])) << small[j];
    }

    // Moving the mouse over Edit7 turns its text into 191, yet En3 stays where it was and no
    // message is shown.
    QTest::mouseMove(field("Edit7"), QPoint(4, 4));
    EXPECT_EQ(text("Edit7"), "191");
    EXPECT_EQ(place("En3"), QPoint(41, 41));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ObjectsLoad, NamesOnlyTableIdsAndAllowsSavingUpToTwenty) {
    const struct {
        std::uint8_t itemId;
        const char* picture;
        const char* label;
        bool allowsSaving;
    } cases[] = {
        {1, "items/1.bmp", "Item: Life sphere", true},
        {12, "items/C.bmp", "Item: Life sphere", true},
        {11, "items/B.bmp", "Boss trap!", true},
        {20, "items/14.bmp", "Boss trap!", true},
        {21, "items/15.bmp", "Boss trap!", false},
        {0, "items/0.bmp", "Item: None", true},
        {255, "items/FF.bmp", "Item: None", false},
    };
    for (const auto& c : cases) {
        // Position 0 and empty enemy arrays, so only the item id varies.
        load(Record(c.itemId, 0, {}, {}));
        EXPECT_TRUE(shows("items", c.picture)) << c.picture;
        EXPECT_TRUE(shows("selit", c.picture)) << c.picture;
        EXPECT_EQ(find<QLabel>("Label3")->text(), c.label) << c.picture;
        EXPECT_EQ(objects->ItemAllowsSaving(), c.allowsSaving) << c.picture;
    }
}

TEST_F(ObjectsLoad, MissingItemPictureStopsAtTheMarker) {
    std::filesystem::remove(start.file("items/7.bmp"));
    // The loader's steps run by hand so that the exception from ShowItemPicturesAndName reaches
    // the test. The marker is already at position 20's point, (74, 24), while the picture and name
    // keep item 0.
    VisitScreenRecord(Record(7, 20, {}, {}),
                      [this](RecordField field, int index, std::uint8_t value) {
                          objects->SetLoadedByte(field, index, value);
                      });
    objects->ApplyUnsetPositionRule();
    objects->PlaceItemMarker();
    try {
        objects->ShowItemPicturesAndName();
        FAIL() << "no error";
    } catch (const EditorError& error) {
        EXPECT_STREQ(error.what(), "Cannot open file items/7.bmp");
    }
    EXPECT_EQ(place("selit"), QPoint(74, 24));
    EXPECT_TRUE(shows("items", "items/0.bmp"));
    EXPECT_EQ(find<QLabel>("Label3")->text(), "Item: None");
}

TEST_F(ObjectsLoad, TheSavedRecordTakesTheObjectsBackAsBytes) {
    // Item position 255 and enemy position 255 are saved as 0, while 191 and 254 are kept; ids are
    // kept as loaded, 0xFF included.
    const ScreenRecord loaded = Record(0x14, 255, {0x1A, 0xFF, 0, 9}, {0, 191, 254, 255});
    load(loaded);
    ScreenRecord stored = document.recordToSave();
    EXPECT_EQ(stored.itemId, loaded.itemId);
    EXPECT_EQ(stored.itemPos, 0);
    EXPECT_EQ(stored.enemyId, loaded.enemyId);
    EXPECT_EQ(stored.enemyPos, (std::array<std::uint8_t, 4>{0, 191, 254, 0}));

    // 300 is saved as its low byte, 44, and the field keeps the typed text.
    field("Edit5")->setText("300");
    stored = document.recordToSave();
    EXPECT_EQ(stored.enemyPos[0], 300 & 0xFF);
    EXPECT_EQ(text("Edit5"), "300") << "saving does not clamp";
}

TEST_F(ObjectsLoad, StoreStopsAtTheFirstPositionWithoutNumber) {
    load(Record(4, 16, {1, 2, 3, 4}, {5, 6, 7, 8}));
    // Edit6 is empty and Edit7 is no number; the error names the empty field, which comes first,
    // and both fields stay as typed.
    field("Edit6")->setText("");
    field("Edit7")->setText("x");
    try {
        (void)document.recordToSave();
        FAIL() << "no error";
    } catch (const EditorError& error) {
        EXPECT_STREQ(error.what(), "'' is not a valid integer value");
    }
    EXPECT_EQ(text("Edit6"), "");
    EXPECT_EQ(text("Edit7"), "x");
}
