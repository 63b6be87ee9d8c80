#include "ui/SaveRefusal.h"

#include "document/ScreenDocument.h"
#include "rom/EditorError.h"
#include "rom/RegionMap.h"

#include <QCoreApplication>

void RefuseUnlessSaveable(const ScreenDocument& document) {
    switch (document.loadedRecord()) {
    case LoadedRecord::None:
        // Before a load has chosen a record of this image the offset names none of its screens.
        throw EditorError(QCoreApplication::translate(
                              "ScreenSaver", "No screen has been loaded from this image yet")
                              .toStdString());
    case LoadedRecord::Partial:
        throw EditorError(QCoreApplication::translate(
                              "ScreenSaver", "Screen %1 was only partly loaded and cannot be saved")
                              .arg(region::ScreenOfRecordOffset(document.recordOffset()))
                              .toStdString());
    case LoadedRecord::Whole:
        break;
    }
}
