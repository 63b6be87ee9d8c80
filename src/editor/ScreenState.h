// What the screen editor knows beyond its controls: which record the fields came from, and how
// much of it. Only the loader, Save screen and Open ROM use it.
#pragma once

#include <cstdint>

// How much of the record at currentRecordOffset the screen's fields hold. A load chooses its
// record before it reads it, so a load that stops in between leaves the offset on one screen and
// the fields on another; Save screen writes only fields that all came from their record.
enum class LoadedRecord {
    None,    // no load has chosen a record since the image was named
    Partial, // the last load chose its record and stopped before filling every field from it
    Whole,
};

struct ScreenState {
    std::int32_t currentRecordOffset = 0;
    LoadedRecord loadedRecord = LoadedRecord::None;
    // Open ROM's first load shows the start screen; later loads the number in the field.
    bool firstLoadDone = false;
};
