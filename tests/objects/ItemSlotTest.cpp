/*
 * Drives the item slot of the objects panel through ObjectsFixture. Button9 and Button8 step a
 * picker up and down through the item table. Each step updates the picker value in Edit4
 * (decimal), the item id in "itemnumber" (hex), the name in Label3 and the pictures in "items" and
 * "selit". Loading a record sets the item, and the arrows step on from it when it lies within the
 * picker's range.
 */
#include "ObjectsFixture.h"
#include "rom/ScreenRecord.h"
#include "ui/PictureFile.h"

#include <filesystem>

using ItemSlotTest = ObjectsFixture;

TEST_F(ItemSlotTest, StartsWithItemZero) {
    EXPECT_EQ(text("Edit4"), "0");
    EXPECT_EQ(text("itemnumber"), "0");
    EXPECT_TRUE(shows("items", "items/0.bmp"));
    EXPECT_TRUE(shows("selit", "items/0.bmp"));
    EXPECT_TRUE(shows("Enemy3", "enemyes/0.bmp"));
    EXPECT_TRUE(shows("En4", "enemyes/0.bmp"));
}

TEST_F(ItemSlotTest, IdButtonsPickNamedItemsWithinTheTable) {
    ASSERT_FALSE(LoadBitmapPicture("items/0.bmp") == LoadBitmapPicture("items/3.bmp"));
    // Three steps up from 0 give 3.
    click("Button9", 3);
    EXPECT_EQ(text("Edit4"), "3");
    EXPECT_EQ(text("itemnumber"), "3");
    EXPECT_EQ(find<QLabel>("Label3")->text(), "Item: Xecrom's thunder");
    EXPECT_TRUE(shows("items", "items/3.bmp"));
    EXPECT_TRUE(shows("selit", "items/3.bmp"));

    // Nine more steps from 3 would reach 12, but the picker stops at 11 (hex B), and a further
    // step keeps it there.
    click("Button9", 9);
    EXPECT_EQ(text("Edit4"), "11");
    EXPECT_EQ(text("itemnumber"), "B");
    EXPECT_EQ(find<QLabel>("Label3")->text(), "Boss trap!");
    click("Button9");
    EXPECT_EQ(text("Edit4"), "11");
    EXPECT_EQ(text("itemnumber"), "B");
    EXPECT_TRUE(shows("selit", "items/B.bmp"));

    // Two steps down from 11 give 9.
    click("Button8", 2);
    EXPECT_EQ(text("itemnumber"), "9");
    EXPECT_EQ(find<QLabel>("Label3")->text(), "Item: Levitation speed");
    // The label is at least as wide as its text needs, so a long name is not cut off.
    EXPECT_GE(find<QLabel>("Label3")->width(), find<QLabel>("Label3")->sizeHint().width());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The picker does not follow a loaded id: "<<<" at picker 0 brings back item 0.
// A loaded item the arrows can pick is where they step on from; a later one leaves the picker.
TEST_F(ItemSlotTest, TheArrowsStepOnFromTheLoadedItem) {
    const struct {
        std::uint8_t loaded;
        const char* up;
        const char* down;
    } cases[] = {{0, "1", "0"}, {7, "8", "6"}, {11, "B", "A"}, {0x14, "9", "8"}};
    for (const auto& c : cases) {
        ScreenRecord record;
        // Loading item 8 first moves the picker off zero. For 0x14 the picker keeps that 8, so up
        // gives 9; the reload leaves the 9 in place, so down then gives 8.
        record.itemId = 8;
        load(record);
        record.itemId = c.loaded;
        load(record);
        click("Button9");
        EXPECT_EQ(text("itemnumber"), c.up) << int{c.loaded};
        load(record);
        click("Button8");
        EXPECT_EQ(text("itemnumber"), c.down) << int{c.loaded};
    }
}

TEST_F(ItemSlotTest, PickerAtZeroShowsItemZeroOverALoadedItem) {
    ScreenRecord record;
    record.itemId = 5;
    load(record);
    ASSERT_EQ(text("itemnumber"), "5");
    // The position and the check box are set before stepping. Edit3 keeps the typed 40 even though
    // the marker is drawn hidden at position 0's point, (8, 8).
    field("Edit3")->setText("40");
    box("CheckBox1")->click();

    // Five steps down from the loaded 5 reach 0.
    click("Button8", 5);
    EXPECT_EQ(text("Edit4"), "0");
    EXPECT_EQ(text("itemnumber"), "0");
    EXPECT_EQ(find<QLabel>("Label3")->text(), "Item: None");
    EXPECT_TRUE(shows("items", "items/0.bmp"));
    EXPECT_TRUE(shows("selit", "items/0.bmp"));
    EXPECT_EQ(text("Edit3"), "40");
    EXPECT_EQ(place("selit"), QPoint(8, 8));
    EXPECT_TRUE(picture("selit")->isHidden());
}

TEST_F(ItemSlotTest, MissingPictureStepsOnlyThePicker) {
    // With picture 1 gone, the first step reports the file and moves the picker to 1, while the
    // item stays 0. The next step reaches 2, which has a picture, so the picker alone had moved.
    std::filesystem::remove(start.file("items/1.bmp"));
    click("Button9");
    EXPECT_EQ(dialogs.messages, QStringList{"Cannot open file items/1.bmp."});
    EXPECT_EQ(text("Edit4"), "1");
    EXPECT_EQ(text("itemnumber"), "0");
    EXPECT_EQ(find<QLabel>("Label3")->text(), "Item: None");
    EXPECT_TRUE(shows("items", "items/0.bmp"));
    EXPECT_TRUE(shows("selit", "items/0.bmp"));

    click("Button9");
    EXPECT_EQ(text("Edit4"), "2");
    EXPECT_EQ(text("itemnumber"), "2");
    EXPECT_EQ(find<QLabel>("Label3")->text(), "Item: Magic missile +1");
}
