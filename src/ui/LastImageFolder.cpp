/*
 * Stores and reads the folder of the last opened image in the user's native settings under one
 * key, kept as the path's raw bytes.
 */
#include "ui/LastImageFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <filesystem>
#include <system_error>

namespace {

const QString kKey = QStringLiteral("open/lastImageFolder");

QSettings EditorSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                     QStringLiteral("dunmora-editor"), QStringLiteral("dunmora-editor"));
}

} // namespace

namespace LastImageFolder {

QString Load() {
    const QByteArray stored = EditorSettings().value(kKey).toByteArray();
    // A missing key reads as an empty byte array, so on a first run Load returns an empty string.
    if (stored.isEmpty()) {
        return {};
    }
    const QString folder = QFile::decodeName(stored);
    // A folder removed or renamed since it was stored gives an empty result rather than a path
    // that no longer exists.
    return QDir(folder).exists() ? folder : QString();
}

void Remember(const std::string& imagePath) {
    std::error_code error;
    // The error_code overload does not throw. If it fails, the folder stored before stays as it
    // was.
    const std::filesystem::path absolute = std::filesystem::absolute(imagePath, error);
    if (error) {
        return;
    }
    // A relative path such as hacks/game.nes is first made absolute against the current folder,
    // and its parent folder, not the file, is stored.
    const std::string folder = absolute.parent_path().string();
    EditorSettings().setValue(kKey,
                              QByteArray(folder.data(), static_cast<qsizetype>(folder.size())));
}

} // namespace LastImageFolder
