/*
 * Makes a temporary folder that holds a copy of an image under the image's file name, then writes
 * or edits that copy. The QTemporaryDir removes the folder when this object is destroyed unless
 * keep was called.
 */
#include "play/PlayCopy.h"

#include "rom/EditorError.h"
#include "rom/RomImage.h"
#include "rom/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

std::string LocalFileName(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

PlayCopy::PlayCopy(const QString& imagePath)
    : folder_(QDir::tempPath() + QStringLiteral("/dunmora-play-XXXXXX")) {
    if (!folder_.isValid()) {
        throw EditorError("cannot make a folder for the copy: " +
                          folder_.errorString().toStdString());
    }
    path_ = folder_.filePath(QFileInfo(imagePath).fileName());
}

void PlayCopy::write(const std::vector<std::uint8_t>& bytes) const {
    WriteWholeFile(LocalFileName(path_),
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The edit runs on a RomImage pointed at the copy, inside a RomSession that is closed once the
// edit returns.
void PlayCopy::change(const std::function<void(RomImage&)>& edit) const {
    RomImage image;
    image.setPath(LocalFileName(path_));
    RomSession session(image);
    edit(image);
    session.close();
}
