// Pictures are Windows BMP files found by a path relative to the current directory, as on
// Windows: letter case in the path does not matter (PictureLookup). A file that is missing or
// not a whole bitmap stops the caller with the user's text.
#pragma once

#include "rom/PictureLookup.h"

#include <QImage>
#include <QString>

// Throws EditorError "Cannot open file <relativePath>" when there is no such file, and
// "Bitmap image is not valid" when the file is not a complete BMP.
QImage LoadBitmapPicture(const QString& relativePath);

// While one is alive, every LoadBitmapPicture looks its path up in the one lookup it holds, so
// an operation that loads many pictures lists each picture folder once. Without one, every load
// looks up afresh, so a picture changed on disk shows at the next load. Create it once the start
// directory is current; a scope made inside another shares the outer one's lookup.
class PictureLookupScope {
public:
    PictureLookupScope();
    ~PictureLookupScope();
    PictureLookupScope(const PictureLookupScope&) = delete;
    PictureLookupScope& operator=(const PictureLookupScope&) = delete;

private:
    PictureLookup lookup_;
    // The lookup of the scope this one was made in, if any.
    PictureLookup* outer_;
};
