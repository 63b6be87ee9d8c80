// The copy of the image a game is played on: in a temporary folder of its own, under the image's
// own file name (emulators tell the game by the name and extension), removed with this object
// unless kept. The image itself is only read.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <vector>

class RomImage;

class PlayCopy {
public:
    // Makes the folder; EditorError when it cannot.
    explicit PlayCopy(const QString& imagePath);

    const QString& path() const { return path_; }
    // Writes the image's bytes as the copy; EditorError with the file error texts.
    void write(const std::vector<std::uint8_t>& bytes) const;
    // Changes the copy through the same byte access that changes an image in place.
    void change(const std::function<void(RomImage&)>& edit) const;
    // Leaves the copy on disk after this object.
    void keep() { folder_.setAutoRemove(false); }
    void remove() { folder_.remove(); }

private:
    QTemporaryDir folder_;
    QString path_;
};
