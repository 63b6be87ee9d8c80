/*
 * Backs the render and render-world commands, which paint one screen or the whole world of screens
 * into a PNG. Each parses its arguments, checks --scale against 1..kMaxScale, picks the pictures
 * folder, reads the image and refuses one that ends before a needed screen record. A ScreenSprites
 * built from the folder supplies the pictures for the layers, each broken picture file gets a
 * warning through PrintError, and SavePng then streams the layers through WriteLayersPng into the
 * output file.
 */
#include "CommandLine.h"
#include "Commands.h"
#include "ScreenPainter.h"
#include "rom/RegionMap.h"
#include "rom/WholeFile.h"

namespace {

// Upper bound of --scale; NumberArgument checks the value against 1 and this.
constexpr int kMaxScale = 8;

// Shared by both commands; the option carries the default "1".
QCommandLineOption ScaleOption() {
    return QCommandLineOption(QStringLiteral("scale"),
                              QStringLiteral("Enlarge every pixel K times (1..8, default 1)."),
                              QStringLiteral("K"), QStringLiteral("1"));
}

// The rows go to the output writer as libpng hands them over, so that only the writer meets the
// disk and its failures, and the world picture is never held whole.
void SavePng(const QString& path, const std::vector<PlacedSprite>& layers, int width, int height,
             int scale, ScreenSprites& sprites) {
    // WriteOutput owns the file; the lambda only appends each chunk libpng produces, viewed as
    // chars through a string_view over the same bytes.
    WriteOutput(path, [&](OutputFile& out) {
        WriteLayersPng(layers, width, height, scale, sprites,
                       [&out](const unsigned char* bytes, std::size_t size) {
                           out.write(std::string_view(reinterpret_cast<const char*>(bytes), size));
                       });
    });
}

void WarnOfBrokenPictures(const char* command, const ScreenSprites& sprites) {
    // One warning per file that ScreenSprites lists as broken; drawing still goes ahead with the
    // placeholder.
    for (const std::string& file : sprites.brokenFiles()) {
        PrintError(std::string(kToolName) + " " + command + ": warning: " + file +
                   " is not a whole bitmap (cut short, empty or another format): drawn as a "
                   "crossed-out placeholder\n");
    }
}

// A picture of 128 "no record" panels would pass for a world; render refuses a missing record
// too.
void RequireEveryRecord(const QString& imagePath, const ImageReport& report) {
    // Stops at the first screen without a record, e.g. "IMG: the image is 20000 bytes long and
    // ends before the record of screen 97".
    for (const ScreenReport& screen : report.screens) {
        if (!screen.record) {
            throw EditorError(ShownPath(imagePath) + ": the image is " +
                              std::to_string(report.imageSize) +
                              " bytes long and ends before the record of screen " +
                              std::to_string(screen.number));
        }
    }
}

} // namespace

int RunRender(const QStringList& arguments) {
    CommandLine line(QStringLiteral("render"),
                     QStringLiteral("Paint screen N as %1 x %2 pixels from its tile pictures, "
                                    "with the item and enemy markers at their places. A missing "
                                    "picture shows as a placeholder with its code.")
                         .arg(kScreenWidth)
                         .arg(kScreenHeight));
    line.addPositional(QStringLiteral("IMAGE"), QStringLiteral("The cartridge image."));
    line.addPositional(QStringLiteral("N"),
                       QStringLiteral("The screen, %1.").arg(ScreenRangeText()));
    line.addPositional(QStringLiteral("OUT.png"), QStringLiteral("The picture to write."));
    line.addOption(PicturesOption());
    line.addOption(ScaleOption());
    if (!line.parse(arguments)) {
        return 0;
    }
    // Screen and scale are checked before the image is read, so bad arguments fail without opening
    // a file.
    const std::int32_t screen = ScreenArgument(line.positional(1), QStringLiteral("N"));
    const int scale = NumberArgument(line.value(QStringLiteral("scale")), QStringLiteral("--scale"),
                                     1, kMaxScale);
    const QString folder = PicturesFolder(line);
    const auto image = ReadImageInput(line.positional(0));
    const auto record = ScreenRecordIn(image, screen);
    // ScreenRecordIn yields nothing when the image is too short for that record; this message
    // names the path as given, where render-world uses ShownPath.
    if (!record) {
        throw EditorError(line.positional(0).toStdString() + ": the image ends before the " +
                          "record of screen " + std::to_string(screen));
    }
    ScreenSprites sprites(folder);
    const auto layers = ScreenLayers(*record, sprites);
    WarnOfBrokenPictures("render", sprites);
    // The picture is kScreenWidth x kScreenHeight before --scale enlarges it.
    SavePng(line.positional(2), layers, kScreenWidth, kScreenHeight, scale, sprites);
    return 0;
}

int RunRenderWorld(const QStringList& arguments) {
    CommandLine line(QStringLiteral("render-world"),
                     QStringLiteral("Paint all %1 screens as %2 x %3 screens, each beside its "
                                    "neighbours (up N-%2, down N+%2, left N-1, right N+1), with "
                                    "its number in a corner and the start and end screens "
                                    "framed.")
                         .arg(region::kScreenCount)
                         .arg(kWorldColumns)
                         .arg(kWorldRows));
    line.addPositional(QStringLiteral("IMAGE"), QStringLiteral("The cartridge image."));
    line.addPositional(QStringLiteral("OUT.png"), QStringLiteral("The picture to write."));
    line.addOption(PicturesOption());
    line.addOption(ScaleOption());
    if (!line.parse(arguments)) {
        return 0;
    }
    const int scale = NumberArgument(line.value(QStringLiteral("scale")), QStringLiteral("--scale"),
                                     1, kMaxScale);
    const QString folder = PicturesFolder(line);
    // The whole image is reported before any picture is made, so a missing record is refused
    // before the output is opened.
    const ImageReport report = BuildImageReport(ReadImageInput(line.positional(0)), std::nullopt);
    RequireEveryRecord(line.positional(0), report);
    ScreenSprites sprites(folder);
    const auto layers = WorldLayers(report, sprites);
    WarnOfBrokenPictures("render-world", sprites);
    // The world is the screen size times kWorldColumns across and kWorldRows down, before --scale
    // enlarges it.
    SavePng(line.positional(1), layers, kScreenWidth * kWorldColumns, kScreenHeight * kWorldRows,
            scale, sprites);
    return 0;
}
