// What every panel of the window shares: the panel its controls stand on, the one error path,
// the user's side of the dialogs, the image, the start directory where the picture folders
// lie, and the edit path, the only way to the document. Everything else a panel needs it keeps
// itself.
#pragma once

#include <QString>
#include <string>

class ErrorGuard;
class ImageWrites;
class ScreenEditor;
class QWidget;
class RomImage;
class UserDialogs;

// Pictures are found relative to the directory the editor started in, so every operation that
// reads pictures or shows a dialog makes it current again first.
class StartFolder {
public:
    // The current directory at window creation.
    void Remember();
    void Enter() const;
    const QString& path() const { return path_; }

private:
    QString path_;
};

struct PanelContext {
    QWidget* panel;
    ErrorGuard& guard;
    UserDialogs& dialogs;
    RomImage& image;
    StartFolder& startFolder;
    ScreenEditor& editor;
    ImageWrites& writes;
};

// A path from a dialog as the file system wants it.
std::string PathForFiles(const QString& path);
