/*
 * Implements info and diff, the two read-only commands. info reads one image and builds an
 * ImageReport using the pictures folder. It prints the report as text or JSON, optionally for a
 * single screen. diff reads two images and prints each difference that DiffImages finds on its own
 * line. Its exit status follows cmp, and its own error handling keeps trouble apart from
 * "different".
 */
#include "CommandLine.h"
#include "Commands.h"
#include "ReportJson.h"
#include "batch/ImageDiff.h"
#include "batch/ReportWords.h"

#include <QJsonDocument>

namespace {

// The pictures folder is converted to a local filesystem path before BuildImageReport sees it.
ImageReport ReportOf(const QString& imagePath, const QString& pictures) {
    const std::vector<std::uint8_t> image = ReadImageInput(imagePath);
    return BuildImageReport(image, std::filesystem::path(LocalPath(pictures)));
}

} // namespace

int RunInfo(const QStringList& arguments) {
    CommandLine line(QStringLiteral("info"),
                     QStringLiteral("Show the start screen, the end screen, the ending text and "
                                    "every screen's tiles, item, enemies, message and palettes, "
                                    "then what the editor would trip over."));
    line.addPositional(QStringLiteral("IMAGE"), QStringLiteral("The cartridge image."));
    line.addOption({QStringLiteral("screen"),
                    QStringLiteral("Show only screen N (%1).").arg(ScreenRangeText()),
                    QStringLiteral("N")});
    line.addOption({QStringLiteral("json"), QStringLiteral("Write JSON instead of text.")});
    line.addOption(PicturesOption());
    if (!line.parse(arguments)) {
        return 0;
    }
    // Left empty, it means every screen. ScreenArgument checks the value against the screen range
    // before the image is read.
    std::optional<std::int32_t> screen;
    if (line.isSet(QStringLiteral("screen"))) {
        screen = ScreenArgument(line.value(QStringLiteral("screen")), QStringLiteral("--screen"));
    }
    // The same report serves both outputs. The screen filter is applied by ReportJson or
    // ReportText, not when the report is built.
    const ImageReport report = ReportOf(line.positional(0), PicturesFolder(line));
    if (line.isSet(QStringLiteral("json"))) {
        PrintOut(QJsonDocument(ReportJson(report, screen)).toJson().toStdString());
    } else {
        PrintOut(ReportText(report, screen));
    }
    return 0;
}

int RunDiff(const QStringList& arguments) {
    CommandLine line(QStringLiteral("diff"),
                     QStringLiteral("Show, field by field, which game-wide settings and screens "
                                    "differ between two images, in the words of info, then every "
                                    "other differing byte as a range (the header, code, bytes "
                                    "only one image has)."));
    line.setExitStatus(QStringLiteral("as cmp's: 0 the same, 1 different, 2 trouble (a usage "
                                      "error or a file that cannot be read)."));
    line.addPositional(QStringLiteral("IMAGE_A"), QStringLiteral("The first image."));
    line.addPositional(QStringLiteral("IMAGE_B"), QStringLiteral("The second image."));
    if (!line.parse(arguments)) {
        return 0;
    }
    try {
        // Both images are read inside the try, so an unreadable file ends with 2 and not with an
        // uncaught error.
        const std::vector<std::string> differences =
            DiffImages(ReadImageInput(line.positional(0)), ReadImageInput(line.positional(1)));
        std::string text;
        for (const std::string& difference : differences) {
            text += difference + "\n";
        }
        PrintOut(text);
        // With no differences nothing is printed, so empty output and status 0 go together.
        return differences.empty() ? 0 : 1;
    } catch (const EditorError& error) {
        // 1 means "different" here, as for cmp, so trouble must not look like it.
        PrintError(std::string(kToolName) + " diff: " + error.what() + "\n");
        return 2;
    }
}
