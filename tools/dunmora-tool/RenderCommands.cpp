#include "CommandLine.h"
#include "Commands.h"
#include "ScreenPainter.h"
#include "rom/FileErrorText.h"

#include <QSaveFile>
#include <cerrno>

namespace {

constexpr int kMaxScale = 8;

QCommandLineOption ScaleOption() {
    return QCommandLineOption(QStringLiteral("scale"),
                              QStringLiteral("Enlarge every pixel K times (1..8, default 1)."),
                              QStringLiteral("K"), QStringLiteral("1"));
}

[[noreturn]] void FileFailed(const QString& path, const QSaveFile& file) {
    throw EditorError(path.toStdString() + ": " + file.errorString().toStdString());
}

void SavePng(const QString& path, const std::vector<PlacedSprite>& layers, int width, int height,
             int scale, ScreenSprites& sprites) {
    QSaveFile file(path);
    // Unbuffered, so that a failing write says why at once; libpng hands over large blocks.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        FileFailed(path, file);
    }
    OnFile(path, [&] {
        WriteLayersPng(layers, width, height, scale, sprites,
                       [&file](const unsigned char* bytes, std::size_t size) {
                           errno = 0;
                           if (file.write(reinterpret_cast<const char*>(bytes),
                                          static_cast<qint64>(size)) != static_cast<qint64>(size)) {
                               // Qt keeps no reason for a failed write; the system's is the one
                               // the editor shows for its own files.
                               throw EditorError(errno != 0 ? FileErrorText(errno)
                                                            : file.errorString().toStdString());
                           }
                       });
    });
    if (!file.commit()) {
        FileFailed(path, file);
    }
}

} // namespace

int RunRender(const QStringList& arguments) {
    CommandLine line(QStringLiteral("render"),
                     QStringLiteral("Paint screen N as 256 x 192 pixels from its tile pictures, "
                                    "with the item and enemy markers at their places. A missing "
                                    "picture shows as a placeholder with its code."));
    line.addPositional(QStringLiteral("IMAGE"), QStringLiteral("The cartridge image."));
    line.addPositional(QStringLiteral("N"), QStringLiteral("The screen, 1..128."));
    line.addPositional(QStringLiteral("OUT.png"), QStringLiteral("The picture to write."));
    line.addOption(PicturesOption());
    line.addOption(ScaleOption());
    if (!line.parse(arguments)) {
        return 0;
    }
    const std::int32_t screen = ScreenArgument(line.positional(1), QStringLiteral("N"));
    const int scale = NumberArgument(line.value(QStringLiteral("scale")), QStringLiteral("--scale"),
                                     1, kMaxScale);
    const auto image = ReadInputFile(line.positional(0));
    const auto record = ScreenRecordIn(image, screen);
    if (!record) {
        throw EditorError(line.positional(0).toStdString() + ": the image ends before the " +
                          "record of screen " + std::to_string(screen));
    }
    ScreenSprites sprites(PicturesFolder(line));
    SavePng(line.positional(2), ScreenLayers(*record, sprites), kScreenWidth, kScreenHeight, scale,
            sprites);
    return 0;
}

int RunRenderWorld(const QStringList& arguments) {
    CommandLine line(QStringLiteral("render-world"),
                     QStringLiteral("Paint all 128 screens as 16 x 8 screens, each beside its "
                                    "neighbours (up N-16, down N+16, left N-1, right N+1), with "
                                    "its number in a corner and the start and end screens "
                                    "framed."));
    line.addPositional(QStringLiteral("IMAGE"), QStringLiteral("The cartridge image."));
    line.addPositional(QStringLiteral("OUT.png"), QStringLiteral("The picture to write."));
    line.addOption(PicturesOption());
    line.addOption(ScaleOption());
    if (!line.parse(arguments)) {
        return 0;
    }
    const int scale = NumberArgument(line.value(QStringLiteral("scale")), QStringLiteral("--scale"),
                                     1, kMaxScale);
    const ImageReport report = BuildImageReport(ReadInputFile(line.positional(0)), std::nullopt);
    ScreenSprites sprites(PicturesFolder(line));
    SavePng(line.positional(1), WorldLayers(report, sprites), kScreenWidth * kWorldColumns,
            kScreenHeight * kWorldRows, scale, sprites);
    return 0;
}
