// The whole-bitmap check against Qt's BMP decoder on every file of the bitmap corpus and every
// picture the editor ships: the check accepts a file exactly when the decoder gives an image of
// the header's size without asking for a byte past the end of the file. Where the decoder would
// fill missing rows with whatever its buffer held, the check refuses.
#include "rom/BitmapCheck.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The file's bytes, noting whether the decoder ever asked for more than the file holds.
class WatchedFile : public QIODevice {
public:
    explicit WatchedFile(QByteArray bytes) : bytes_(std::move(bytes)) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool readPastEnd() const { return readPastEnd_; }
    qint64 size() const override { return bytes_.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 count = std::clamp<qint64>(bytes_.size() - pos(), 0, maxSize);
        readPastEnd_ |= count < maxSize;
        std::memcpy(data, bytes_.constData() + pos(), static_cast<std::size_t>(count));
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    bool readPastEnd_ = false;
};

struct QtVerdict {
    bool whole = false;
    QSize size;
    std::string why;
};

QtVerdict DecodeWithQt(const QByteArray& bytes) {
    WatchedFile file(bytes);
    QImageReader reader(&file, "BMP");
    reader.setAutoDetectImageFormat(false);
    QSize header = reader.size();
    header.setHeight(std::abs(header.height()));
    const QImage image = reader.read();
    QtVerdict verdict;
    verdict.size = image.size();
    if (image.isNull()) {
        verdict.why = "Qt: " + reader.errorString().toStdString();
    } else if (image.size() != header) {
        verdict.why = "Qt decodes another size than the header's";
    } else if (file.readPastEnd()) {
        verdict.why = "Qt decodes it, reading past the end of the file";
    } else {
        verdict.whole = true;
        verdict.why = "Qt decodes it whole";
    }
    return verdict;
}

QFileInfoList FilesIn(const QString& folder) {
    return QDir(folder).entryInfoList(QDir::Files, QDir::Name);
}

void ExpectAgreement(const QByteArray& bytes, const std::string& name) {
    const auto shape = CheckWholeBitmap(std::string_view(bytes.constData(), bytes.size()));
    const QtVerdict qt = DecodeWithQt(bytes);
    EXPECT_EQ(shape.has_value(), qt.whole) << name << ": " << qt.why;
    if (shape && qt.whole) {
        EXPECT_EQ(QSize(shape->width, shape->height), qt.size) << name;
    }
}

void ExpectAgreement(const QFileInfo& info) {
    QFile file(info.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << info.filePath().toStdString();
    ExpectAgreement(file.readAll(), info.fileName().toStdString());
}

// An 8-bit run-length bitmap of any size in a few bytes: a grey palette and an end-of-bitmap
// escape at once.
QByteArray RunLengthBitmap(qint32 width, qint32 height) {
    QByteArray bytes(14 + 40 + 256 * 4, '\0');
    const auto put = [&bytes](int at, quint32 value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes[at + i] = static_cast<char>(value >> (8 * i));
        }
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(10, static_cast<quint32>(bytes.size()), 4);
    put(14, 40, 4);
    put(18, static_cast<quint32>(width), 4);
    put(22, static_cast<quint32>(height), 4);
    put(26, 1, 2);
    put(28, 8, 2);
    put(30, 1, 4);
    bytes.append("\x00\x01", 2);
    put(2, static_cast<quint32>(bytes.size()), 4);
    return bytes;
}

TEST(BitmapAgreement, CheckAndQtAgreeOnEveryCorpusFile) {
    const QFileInfoList corpus = FilesIn(QStringLiteral(DUNMORA_BITMAP_CORPUS));
    ASSERT_GE(corpus.size(), 40);
    for (const QFileInfo& info : corpus) {
        ExpectAgreement(info);
        // The names say what each file was made to be, so a corpus that drifts shows here.
        QFile file(info.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(CheckWholeBitmap(std::string_view(bytes.constData(), bytes.size())).has_value(),
                  info.fileName().startsWith(u"ok-"))
            << info.fileName().toStdString();
    }
}

// Qt refuses an image of more than 128 MiB at 4 bytes a pixel, whatever its depth.
TEST(BitmapAgreement, CheckAndQtAgreeAtQtsAllocationLimit) {
    for (const auto& [width, height] :
         {std::pair{4, 8388608}, std::pair{4, 8388609}, std::pair{4, 8388662},
          std::pair{8192, 4096}, std::pair{8193, 4096}}) {
        ExpectAgreement(RunLengthBitmap(width, height),
                        std::to_string(width) + " x " + std::to_string(height));
    }
    EXPECT_TRUE(CheckWholeBitmap(RunLengthBitmap(4, 8388608).toStdString()).has_value());
    EXPECT_FALSE(CheckWholeBitmap(RunLengthBitmap(4, 8388609).toStdString()).has_value());
}

TEST(BitmapAgreement, CheckAndQtAgreeOnEveryShippedPicture) {
    int pictures = 0;
    for (const char* folder : {"graph", "items", "enemyes", "info"}) {
        for (const QFileInfo& info : FilesIn(QStringLiteral(DUNMORA_ASSETS_DIR "/") + folder)) {
            ExpectAgreement(info);
            ++pictures;
        }
    }
    EXPECT_GT(pictures, 200);
}

} // namespace
