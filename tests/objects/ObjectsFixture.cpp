/*
 * Builds the objects panel the way the window does at creation: pictures shown, markers placed,
 * panel shown and waited for. load replays a ScreenRecord by passing each byte to SetLoadedByte,
 * then runs the loader's remaining steps.
 */
#include "ObjectsFixture.h"

#include "rom/ScreenRecord.h"
#include "ui/PictureFile.h"

#include <QTest>

ObjectsFixture::ObjectsFixture() {
    panel.resize(825, 580);
    objects = std::make_unique<ObjectsPanel>(context);
    objects->ShowStartupEnemyPictures();
    objects->ShowStartupItemPictures();
    objects->PlaceMarkersAtStart();
    panel.show();
    // Tests check widget places, so the panel must be exposed; a failure here is reported but does
    // not stop the test.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
}

void ObjectsFixture::click(const char* button, int times) const {
    for (int i = 0; i < times; ++i) {
        find<QPushButton>(button)->click();
    }
}

bool ObjectsFixture::shows(const char* box, const char* file) const {
    // Whole pictures are compared, so a box showing any other file fails.
    return picture(box)->picture() == LoadBitmapPicture(QString::fromLatin1(file));
}

void ObjectsFixture::load(const ScreenRecord& record) {
    VisitScreenRecord(record, [this](RecordField field, int index, std::uint8_t value) {
        objects->SetLoadedByte(field, index, value);
    });
    // The same order as the loader: unset positions are resolved before markers are placed, and
    // the item comes before the enemies.
    objects->ApplyUnsetPositionRule();
    objects->PlaceItemMarker();
    objects->ShowItemPicturesAndName();
    objects->ShowEnemyPictures();
    objects->PlaceEnemyMarkers();
}
