// The whole-bitmap check on any bytes, then Qt's decoder on what it accepts: a file the check
// passes must decode to the size its header gives, or validate would call clean a picture the
// window refuses.
#include "rom/BitmapCheck.h"

#include <QBuffer>
#include <QImageReader>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto shape =
        CheckWholeBitmap(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!shape) {
        return 0;
    }
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    reader.setAutoDetectImageFormat(false);
    if (reader.read().size() != QSize(shape->width, shape->height)) {
        std::abort();
    }
    return 0;
}
