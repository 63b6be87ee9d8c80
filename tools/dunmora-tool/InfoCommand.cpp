#include "CommandLine.h"
#include "Commands.h"
#include "ReportJson.h"
#include "batch/ReportWords.h"

#include <QJsonDocument>

namespace {

ImageReport ReportOf(const QString& imagePath, const QString& pictures) {
    const std::vector<std::uint8_t> image = ReadInputFile(imagePath);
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
    std::optional<std::int32_t> screen;
    if (line.isSet(QStringLiteral("screen"))) {
        screen = ScreenArgument(line.value(QStringLiteral("screen")), QStringLiteral("--screen"));
    }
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
                                    "differ between two images, in the words of info."));
    line.addPositional(QStringLiteral("IMAGE_A"), QStringLiteral("The first image."));
    line.addPositional(QStringLiteral("IMAGE_B"), QStringLiteral("The second image."));
    if (!line.parse(arguments)) {
        return 0;
    }
    const ImageReport a = BuildImageReport(ReadInputFile(line.positional(0)), std::nullopt);
    const ImageReport b = BuildImageReport(ReadInputFile(line.positional(1)), std::nullopt);
    std::string text;
    for (const std::string& difference : DiffReports(a, b)) {
        text += difference + "\n";
    }
    PrintOut(text);
    return 0;
}
