// What every panel of the window shares: the panel its controls stand on, the
// one error path, the user's side of the dialogs, and the editor-wide state
// that is not kept in a control.
#pragma once

#include "rom/RomImage.h"

#include <QString>
#include <cstdint>

class ErrorGuard;
class QWidget;
class UserDialogs;

// How much of the record at currentRecordOffset the screen's fields hold. A load chooses its
// record before it reads it, so a load that stops in between leaves the offset on one screen and
// the fields on another; Save screen writes only fields that all came from their record.
enum class LoadedRecord {
    None,    // no load has chosen a record since the image was named
    Partial, // the last load chose its record and stopped before filling every field from it
    Whole,
};

struct EditorState {
    RomImage image;
    QString startDirectory;
    std::int32_t currentRecordOffset = 0;
    LoadedRecord loadedRecord = LoadedRecord::None;
    bool firstLoadDone = false;
    // 0 while no end screen has been learnt from the image or saved.
    std::int32_t endScreenRecordOffset = 0;
};

struct EditorContext {
    QWidget* panel;
    ErrorGuard& guard;
    UserDialogs& dialogs;
    EditorState& state;
};

// Every operation that reads pictures or shows a dialog starts from the start
// directory, where the picture folders lie.
void EnterStartDirectory(const EditorState& state);
// The image path as the file system wants it.
std::string ImagePathForFiles(const QString& path);
