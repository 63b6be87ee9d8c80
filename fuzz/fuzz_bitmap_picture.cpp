// The picture check and decode on any file content, read from a real file as the editor reads
// it: it either refuses with its message or gives a picture with pixels.
#include "rom/EditorError.h"
#include "ui/PictureFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The current directory is left alone, because libFuzzer writes its corpus relative to it.
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("fuzz.bmp"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size)) {
        std::abort();
    }
    file.close();
    try {
        if (LoadBitmapPicture(path).isNull()) {
            std::abort();
        }
    } catch (const EditorError&) {
    }
    return 0;
}
