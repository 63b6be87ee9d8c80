/*
 * Implements the four commands that move one screen's record between an image and a map or TPIE
 * file. ParseScreenCommand builds the shared IMAGE N FILE parser and yields nothing when help was
 * shown. Export reads the image, finishing any interrupted write, takes out the record and writes
 * its formatted text. Import reads the image to edit and refuses a screen that holds the
 * end-screen routine. It then converts the whole file against the current record and only after
 * that writes through the journal, so a file that fails to convert leaves the image untouched.
 */
#include "CommandLine.h"
#include "Commands.h"
#include "batch/ImageFile.h"
#include "batch/ImageReport.h"
#include "formats/ScreenExchange.h"
#include "formats/TextLines.h"
#include "formats/TpieFile.h"
#include "rom/RegionMap.h"
#include "rom/RomImage.h"
#include "rom/ScreenRecord.h"

namespace {

struct ScreenTarget {
    QString imagePath;
    std::int32_t screen;
    QString filePath;
};

std::optional<ScreenTarget> ParseScreenCommand(const QString& command, const QString& description,
                                               const QString& fileDescription,
                                               const QStringList& arguments) {
    CommandLine line(command, description);
    line.addPositional(QStringLiteral("IMAGE"), QStringLiteral("The cartridge image."));
    line.addPositional(QStringLiteral("N"),
                       QStringLiteral("The screen, %1.").arg(ScreenRangeText()));
    line.addPositional(QStringLiteral("FILE"), fileDescription);
    if (!line.parse(arguments)) {
        return std::nullopt;
    }
    // The screen is checked only after parse succeeds, and a bad value raises a UsageError that
    // names the argument N.
    return ScreenTarget{line.positional(0), ScreenArgument(line.positional(1), QStringLiteral("N")),
                        line.positional(2)};
}

ScreenRecord RecordOf(const std::vector<std::uint8_t>& image, const ScreenTarget& target) {
    // Empty when the image is too short to hold this screen's record; the message then gives the
    // image's length.
    const auto record = ScreenRecordIn(image, target.screen);
    if (!record) {
        throw EditorError(ShownPath(target.imagePath) + ": the image is " +
                          std::to_string(image.size()) + " bytes long and ends before the record " +
                          "of screen " + std::to_string(target.screen));
    }
    return *record;
}

// The record is formatted completely before WriteOutputFile opens the target, so a bad image
// leaves an existing output file as it was.
int Export(const ScreenTarget& target, std::string (*format)(const ScreenRecord&)) {
    const ScreenRecord record = RecordOf(ReadImageInput(target.imagePath), target);
    WriteOutputFile(target.filePath, format(record));
    return 0;
}

int Import(const char* command, const ScreenTarget& target,
           ScreenRecord (*convert)(const ScreenRecord&, std::string_view)) {
    const std::vector<std::uint8_t> image = ReadImageToEdit(target.imagePath);
    const ScreenRecord current = RecordOf(image, target);
    // The patch occupies the end screen's record, so an import into that screen would destroy the
    // routine.
    if (HoldsEndScreenRoutine(current)) {
        throw EditorError(ShownPath(target.imagePath) + ": screen " +
                          std::to_string(target.screen) +
                          " holds the end-screen routine, which an import would overwrite; "
                          "move the end screen first (set-end)");
    }
    const std::string file = ReadImportFile(target.filePath);
    // Conversion failures get the file's path in front of them, and they happen before EditImage,
    // so a rejected file never touches the image.
    const ScreenRecord record = OnFile(target.filePath, [&] { return convert(current, file); });
    EditImage(target.imagePath,
              std::string(command) + " of " + LocalPath(target.filePath) + " into screen " +
                  std::to_string(target.screen),
              [&](RomImage& rom) {
                  // Writes at the same offset from which ScreenRecordIn read the current record.
                  WriteScreenRecord(rom, region::ScreenRecordOffset(target.screen), record);
              });
    return 0;
}

// The window takes a file cut short, its missing fields empty; a script's file that lost lines
// has lost data.
ScreenRecord ImportWholeTpie(const ScreenRecord& current, std::string_view bytes) {
    // Each check returns an empty string when the bytes pass it, and the first non-empty problem
    // is thrown before any conversion.
    for (const std::string& problem : {Utf16Problem(bytes), TpieCutShortProblem(bytes)}) {
        if (!problem.empty()) {
            throw EditorError(problem);
        }
    }
    return ImportScreenTpie(current, bytes);
}

} // namespace

int RunExportMap(const QStringList& arguments) {
    const auto target = ParseScreenCommand(
        QStringLiteral("export-map"),
        QStringLiteral("Write screen N's %1 tile codes as a map file, as Export map does.")
            .arg(ScreenRecord::kTileCount),
        QStringLiteral("The map file to write (replaced whole); - for standard output."),
        arguments);
    // An empty target means help was shown, which exits with 0.
    return target ? Export(*target, ExportScreenMap) : 0;
}

int RunImportMap(const QStringList& arguments) {
    const auto target = ParseScreenCommand(
        QStringLiteral("import-map"),
        QStringLiteral("Save a map file's tile codes into screen N, as Import map does. Every "
                       "cell is converted first: a bad file changes nothing."),
        QStringLiteral("The map file to read; - for standard input."), arguments);
    return target ? Import("import-map", *target, ImportScreenMap) : 0;
}

int RunExportTpie(const QStringList& arguments) {
    const auto target = ParseScreenCommand(
        QStringLiteral("export-tpie"),
        QStringLiteral("Write screen N's message, palettes, item and enemies as a TPIE file, as "
                       "Export T/P/I/E does."),
        QStringLiteral("The TPIE file to write (replaced whole); - for standard output."),
        arguments);
    return target ? Export(*target, ExportScreenTpie) : 0;
}

int RunImportTpie(const QStringList& arguments) {
    const auto target = ParseScreenCommand(
        QStringLiteral("import-tpie"),
        QStringLiteral("Save a TPIE file into screen N, as Import T/P/I/E does. Every field is "
                       "converted first: a bad file changes nothing."),
        QStringLiteral("The TPIE file to read; - for standard input."), arguments);
    return target ? Import("import-tpie", *target, ImportWholeTpie) : 0;
}
