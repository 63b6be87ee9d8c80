/*
 * Implements export-all and import-all, which copy a cartridge image into a folder of text files
 * and back. Export builds the folder contents with GameFolderOf, then refuses if git shows
 * uncommitted changes in files it would change, unless --force is given. WriteGameFolder then
 * writes the files and reports counts of written, unchanged and removed files. Import reads the
 * whole folder and checks it against the image, gathering every problem before refusing. When
 * there are none, it applies everything through a single EditImage call. Both commands share the
 * folder-layout and settings help texts and a guard against a folder given where the image
 * belongs.
 */
#include "CommandLine.h"
#include "Commands.h"
#include "GitProcess.h"
#include "batch/GameFolder.h"
#include "batch/ImageFile.h"
#include "rom/RomImage.h"

#include <QDir>
#include <filesystem>
#include <optional>

namespace {

// Shared by the help of both commands, so the layout is described once; it must stay in step with
// what GameFolderOf and ReadGameFolder actually write and read.
const char* const kFolderLayout =
    "The folder: screens/001.map and screens/001.tpie to screens/128.map and screens/128.tpie "
    "(the map and TPIE formats of export-map and export-tpie, CR LF line ends, every byte as "
    "stored: a position 255 stays 255), screens/.gitattributes (*.map -text, *.tpie -text) and "
    "settings.txt. The end screen has no screen files: its record holds the end-screen routine.";

// Appended to both commands' help after the layout text. The newlines and leading spaces are kept
// as written, to lay the items out as columns.
const char* const kSettingsSyntax =
    "settings.txt, one item to a line, each once, in any order (blank lines and lines\n"
    "starting with # are skipped; numbers are decimal; LF, CR LF or CR line ends):\n"
    "  start-screen N           the start screen, 1..128\n"
    "  start-byte B             instead: the start byte 0..255 as stored, when it names\n"
    "                           no screen\n"
    "  end-screen N             the end screen, 1..128\n"
    "  end-screen none          no end screen is set\n"
    "  end-screen-palettes P Q  bytes 74 and 75 of the end screen's record (0..255 each),\n"
    "                           which the routine leaves; with end-screen N only, and\n"
    "                           required there\n"
    "  ending-text              then four lines of the ending text, each between double\n"
    "                           quotes, of exactly 32, 32, 32 and 20 characters: every\n"
    "                           character inside the quotes counts, trailing blanks and\n"
    "                           double quotes too; a code outside the game's table is\n"
    "                           its Braille stand-in U+2800 + code, a lower-case letter\n"
    "                           is read as its capital";

// Picks the singular only for exactly one: Plural(1, "file") gives "1 file", while Plural(0,
// "file") gives "0 files".
std::string Plural(int count, const std::string& word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// The two commands take the image and the folder in opposite orders; a folder where the image
// stands is most likely that mix-up, which a usage error says.
void RefuseFolderAsImage(const QString& command, const QString& image, const char* order) {
    // The error_code form of is_directory does not throw. A path that cannot be checked is not
    // refused here, and is left to the image read that follows.
    std::error_code error;
    if (std::filesystem::is_directory(LocalPath(image), error)) {
        throw UsageError(ShownPath(image) + ": is a folder where the image should stand; " +
                         command.toStdString() + " takes " + order);
    }
}

// A file of the folder that git holds with changes not yet committed may be a hand edit, which
// the export would replace without a trace.
void RefuseToOverwriteHandEdits(const QString& folder, const GameFolderExport& contents) {
    // If the folder does not exist yet, it has no files that could hold hand edits.
    const QDir dir(folder);
    if (!dir.exists()) {
        return;
    }
    // nullopt means the folder is in no git work tree, so there is nothing in git that could be
    // lost.
    const std::optional<QStringList> uncommitted = UncommittedFiles(folder);
    if (!uncommitted) {
        return;
    }
    // Every clash is printed before the single throw, so the user sees all the files to commit or
    // stash at once. The names from FilesAnExportChanges are matched as strings against git's
    // paths relative to the folder, so both must use the same relative form.
    int kept = 0;
    for (const std::string& name : FilesAnExportChanges(LocalPath(folder), contents)) {
        if (uncommitted->contains(QString::fromStdString(name))) {
            PrintError(std::string(kToolName) +
                       " export-all: " + dir.filePath(QString::fromStdString(name)).toStdString() +
                       ": has uncommitted changes, which the export would overwrite\n");
            ++kept;
        }
    }
    // The throw comes before WriteGameFolder is reached, which is why the message can promise that
    // nothing was written.
    if (kept > 0) {
        throw EditorError(Plural(kept, "file") +
                          " with uncommitted changes; nothing was written (commit or stash "
                          "them, or export with --force)");
    }
}

} // namespace

int RunExportAll(const QStringList& arguments) {
    CommandLine line(
        QStringLiteral("export-all"),
        QStringLiteral("Write every screen of the image and its game-wide settings "
                       "into a folder of text files, for version control. Files "
                       "are written whole and only when their bytes change, so "
                       "exporting twice changes nothing.\n\n%1\n\n%2")
            .arg(QString::fromLatin1(kFolderLayout), QString::fromLatin1(kSettingsSyntax)));
    line.addPositional(QStringLiteral("IMAGE"), QStringLiteral("The cartridge image."));
    line.addPositional(QStringLiteral("DIR"),
                       QStringLiteral("The folder to write (created when missing)."));
    line.addOption({QStringLiteral("force"),
                    QStringLiteral("Overwrite files that have uncommitted changes in git too.")});
    if (!line.parse(arguments)) {
        return 0;
    }
    const QString imagePath = line.positional(0);
    // The guard runs before the image is read, so swapped arguments give a usage error that names
    // the right order instead of a read failure.
    RefuseFolderAsImage(QStringLiteral("export-all"), imagePath, "IMAGE DIR, the image first");
    const std::vector<std::uint8_t> image = ReadImageInput(imagePath);
    const GameFolderExport contents = OnFile(imagePath, [&] { return GameFolderOf(image); });
    // --force skips the git check completely, so git is not run at all.
    if (!line.isSet(QStringLiteral("force"))) {
        RefuseToOverwriteHandEdits(line.positional(1), contents);
    }
    const FolderWriteCount count = WriteGameFolder(LocalPath(line.positional(1)), contents);
    // The removed count appears only when it is above zero. A typical line reads "out: 3 files
    // written, 253 unchanged".
    PrintOut(ShownPath(line.positional(1)) + ": " + Plural(count.written, "file") + " written, " +
             std::to_string(count.unchanged) + " unchanged" +
             (count.removed > 0 ? ", " + std::to_string(count.removed) + " removed" : "") + "\n");
    return 0;
}

int RunImportAll(const QStringList& arguments) {
    CommandLine line(
        QStringLiteral("import-all"),
        QStringLiteral(
            "Save a folder written by export-all into the image. Every file is read and "
            "checked first, with the readers and range checks of import-map and import-tpie; "
            "every problem is named with its file and line, and then nothing is written. "
            "Otherwise the end screen is saved first (as set-end does), then each screen's "
            "files, then the start screen and the ending text, all in one write of the image. "
            "A screen with only one of its two files changes only what that file holds; a "
            "screen with neither stays as it is.\n\n%1\n\n%2")
            .arg(QString::fromLatin1(kFolderLayout), QString::fromLatin1(kSettingsSyntax)));
    line.addPositional(QStringLiteral("DIR"), QStringLiteral("The folder to read."));
    line.addPositional(QStringLiteral("IMAGE"), QStringLiteral("The cartridge image."));
    line.addOption({QStringLiteral("check"),
                    QStringLiteral("Read and check everything, write nothing (for pre-commit "
                                   "hooks and CI).")});
    line.setExitStatus(QStringLiteral("0 success (with --check: no problem found), 1 a problem "
                                      "in the folder or the image (nothing written), a failed "
                                      "write, or a report that could not be printed after the "
                                      "image was written (the message says so), 2 a usage "
                                      "error."));
    if (!line.parse(arguments)) {
        return 0;
    }
    const QString folderPath = line.positional(0);
    const QString imagePath = line.positional(1);
    // Here the folder comes first, the opposite of export-all, so the order hint names DIR before
    // IMAGE.
    RefuseFolderAsImage(QStringLiteral("import-all"), imagePath, "DIR IMAGE, the folder first");
    GameFolderImport folder = ReadGameFolder(LocalPath(folderPath));
    const std::vector<std::uint8_t> image = ReadImageToEdit(imagePath);
    // Problems found by checking the folder against the image are added after the folder's own
    // problems, so the report lists file problems first.
    for (std::string& problem : ImageProblems(folder, image, imagePath.toStdString())) {
        folder.problems.push_back(std::move(problem));
    }
    // All problems are printed, then one EditorError carries their count. EditImage is never
    // reached, so the image stays untouched.
    if (!folder.problems.empty()) {
        for (const std::string& problem : folder.problems) {
            PrintError(std::string(kToolName) + " import-all: " + problem + "\n");
        }
        throw EditorError(Plural(static_cast<int>(folder.problems.size()), "problem") +
                          "; nothing was written");
    }
    // The summary is built once and used both by the --check report and by the report after
    // writing, so the two always describe the same work.
    const int screens = folder.screensWithFiles();
    const std::string what = Plural(screens, "screen") +
                             (folder.settings->endScreen ? ", the end screen" : "") +
                             ", the start screen and the ending text";
    // --check stops after every read and check has passed, so it can be used as a gate that
    // reports exactly what a real import would write.
    if (line.isSet(QStringLiteral("check"))) {
        PrintOut(ShownPath(folderPath) + ": no problems; import-all would write " + what + "\n");
        return 0;
    }
    // All screens and settings are applied inside one EditImage call, so the image is written
    // once. The order of end screen, screens, then start screen and text is set by
    // ApplyGameFolder.
    EditImage(imagePath, "import-all of " + LocalPath(folderPath),
              [&](RomImage& rom) { ApplyGameFolder(rom, folder); });
    // The end screen has no screen files, so it is subtracted from region::kScreenCount before
    // comparing. With an end screen set, the note is added only when fewer than kScreenCount − 1
    // screens had files.
    const std::string report =
        ShownPath(imagePath) + ": wrote " + what +
        (screens < region::kScreenCount - (folder.settings->endScreen ? 1 : 0)
             ? "; screens without files stay as they were"
             : "") +
        "\n";
    // The image has already been written at this point. Per the exit-status help, a report that
    // fails to print still gives status 1, with a message saying the write happened.
    PrintWrittenReport(report);
    return 0;
}
