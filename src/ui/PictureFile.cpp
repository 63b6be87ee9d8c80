#include "ui/PictureFile.h"

#include "rom/EditorError.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// The outermost live scope's lookup; none outside every scope.
PictureLookup* activeLookup = nullptr;

} // namespace

PictureLookupScope::PictureLookupScope() : lookup_("."), outer_(activeLookup) {
    if (!outer_) {
        activeLookup = &lookup_;
    }
}

PictureLookupScope::~PictureLookupScope() {
    if (!outer_) {
        activeLookup = nullptr;
    }
}

QImage LoadBitmapPicture(const QString& relativePath) {
    const std::string path = relativePath.toStdString();
    std::string bytes;
    if (activeLookup) {
        bytes = activeLookup->Read(path);
    } else {
        PictureLookup lookup(".");
        bytes = lookup.Read(path);
    }
    // The reader only reads, so it may read the bytes where they are.
    QBuffer buffer;
    buffer.setData(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull()) {
        throw EditorError("Bitmap image is not valid");
    }
    return image;
}
