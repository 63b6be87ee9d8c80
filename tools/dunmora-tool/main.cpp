// dunmora-tool: the editor's reading, exchange and game-wide saves without a window, plus
// pictures of the screens, a validity check, IPS and BPS patches and test-play in an emulator,
// for scripts and version control.
#include "CommandLine.h"
#include "Commands.h"
#include "ScreenPainter.h"
#include "rom/EditorError.h"
#include "rom/RegionMap.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <array>
#include <cstring>
#include <memory>
#include <string>

namespace {

// One subcommand: the name typed after the tool, the summary line of the tool help, and the
// function that gets the arguments after that name and returns the exit status.
struct Command {
    const char* name;
    std::string summary;
    int (*run)(const QStringList&);
    // Painting text needs the GUI application; the rest starts faster without it.
    bool paints;
};

// The help lists commands in this order; FindCommand stops at the first equal name, so names must
// stay distinct.
const std::array kCommands{
    Command{"info", "Show the game-wide settings, the screens and what the editor would trip over",
            RunInfo, false},
    Command{"validate",
            "Check what would make the editor or the game trip; exit 1 when anything is found",
            RunValidate, false},
    Command{"diff", "Show which screens and game-wide settings differ between two images", RunDiff,
            false},
    Command{"export-map", "Write a screen's tiles as a map file", RunExportMap, false},
    Command{"import-map", "Save a map file's tiles into a screen", RunImportMap, false},
    Command{"export-tpie", "Write a screen's text, palettes, item and enemies as a TPIE file",
            RunExportTpie, false},
    Command{"import-tpie", "Save a TPIE file into a screen", RunImportTpie, false},
    Command{"export-all",
            "Write every screen and the game-wide settings as text files for version control",
            RunExportAll, false},
    Command{"import-all", "Save a folder written by export-all into an image, all or nothing",
            RunImportAll, false},
    Command{"merge-file",
            "Merge two versions of an exported file cell by cell, as git's merge driver",
            RunMergeFile, false},
    Command{"show-file", "Print an exported file with its grid and field names, for git diff",
            RunShowFile, false},
    Command{"git-setup", "Make a git work tree merge and show an exported folder with this tool",
            RunGitSetup, false},
    Command{"find", "List every screen and cell or slot that uses a tile, an item or an enemy",
            RunFind, false},
    Command{"history", "List the writes kept in an image's journal", RunHistory, false},
    Command{"restore", "Bring an image back to how it was before a write of its journal",
            RunRestore, false},
    Command{"set-start", "Save the start screen", RunSetStart, false},
    Command{"set-end", "Save the end screen (routine and calls)", RunSetEnd, false},
    Command{"set-ending", "Save the ending text", RunSetEnding, false},
    Command{"render", "Paint one screen with its item and enemies as a PNG", RunRender, true},
    Command{"render-world",
            "Paint all " + std::to_string(region::kScreenCount) + " screens in their " +
                std::to_string(kWorldColumns) + " x " + std::to_string(kWorldRows) +
                " arrangement as a PNG",
            RunRenderWorld, true},
    Command{"ips", "Create or apply an IPS patch", RunIps, false},
    Command{"bps", "Create or apply a BPS patch, which refuses an image it was not made for",
            RunBps, false},
    Command{"play", "Run an emulator on a copy of the image that starts on a chosen screen",
            RunPlay, false},
};

// Linear, exact and case-sensitive comparison; an unknown name gives null, which RunTool reports
// as a usage failure unless it is a help or version flag.
const Command* FindCommand(const char* name) {
    for (const Command& command : kCommands) {
        if (std::strcmp(command.name, name) == 0) {
            return &command;
        }
    }
    return nullptr;
}

std::string ToolHelp() {
    std::string text = std::string("Usage: ") + kToolName +
                       " COMMAND [ARGUMENTS]\n\nInspect, check, exchange, render, patch and "
                       "test-play Dunmora.nes "
                       "cartridge images.\n\nCommands:\n";
    for (const Command& command : kCommands) {
        std::string name = command.name;
        // Pads to 14 columns so the summaries line up; resize would cut a longer name, and the
        // longest here, render-world, has 12 characters, leaving two spaces.
        name.resize(14, ' ');
        text += "  " + name + command.summary + "\n";
    }
    text += std::string("\n") + kToolName +
            " COMMAND --help shows a command's arguments and exit statuses.\nExit status: 0 "
            "success, 1 a failed operation or findings of validate, 2 a usage error; diff exits "
            "as cmp does (0 the same, 1 different, 2 trouble), play with the emulator's "
            "status.\n";
    return text;
}

// Prints the message with a hint to the tool's help, or to the command's own help when a command
// is named (e.g. "set-start --help"), and returns the usage status 2.
int UsageFailure(const std::string& message, const char* command) {
    PrintError(std::string(kToolName) + ": " + message + "\nTry '" + kToolName +
               (command ? std::string(" ") + command : std::string()) + " --help'.\n");
    return 2;
}

// Qt's own notices (an unset runtime folder under the offscreen platform) are no business of
// someone running a command; failures reach the user through the tool's own messages.
void QuietQtNotices(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Everything below critical is dropped, so only messages that report a failure reach standard
    // error.
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        PrintError(message.toStdString() + "\n");
    }
}

// The whole run but for the close of standard output.
int RunTool(int argc, char* argv[]) {
    // Installed before any application object exists, so notices from its construction are
    // filtered too.
    qInstallMessageHandler(QuietQtNotices);
    // The command is looked up in argv before Qt starts, because whether it paints decides which
    // application class is built.
    const Command* command = argc > 1 ? FindCommand(argv[1]) : nullptr;
    std::unique_ptr<QCoreApplication> application;
    if (command && command->paints) {
        // Fonts need a platform; a tool must not need a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        // Only painting commands get the GUI application; every other command runs on
        // QCoreApplication.
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QString::fromLatin1(kToolName));
    QCoreApplication::setApplicationVersion(QStringLiteral(DUNMORA_TOOL_VERSION));

    // Not QCoreApplication::arguments(): it replaces bytes that are no UTF-8 in a file's name.
    QStringList arguments;
    // Starts at 1 to skip the program name; the command name stays first until it is removed
    // below.
    for (int index = 1; index < argc; ++index) {
        arguments << ArgumentText(argv[index]);
    }
    // No command here means either nothing after the tool name or a name not in the table; only
    // --help, -h, --version and -v are accepted instead.
    if (!command) {
        if (arguments.isEmpty()) {
            return UsageFailure("no command given", nullptr);
        }
        const QString first = arguments.first();
        if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
            PrintOut(ToolHelp());
            return 0;
        }
        if (first == QLatin1String("--version") || first == QLatin1String("-v")) {
            PrintOut(std::string(kToolName) + " " + DUNMORA_TOOL_VERSION + "\n");
            return 0;
        }
        return UsageFailure("unknown command \"" + first.toStdString() + "\"", nullptr);
    }
    // Drops the command name so each Run function sees only its own arguments.
    arguments.removeFirst();
    try {
        return command->run(arguments);
    } catch (const UsageError& error) {
        // A usage error exits 2 with a hint to this command's help; an editor error exits 1 with
        // the command's name before the message.
        return UsageFailure(error.what(), command->name);
    } catch (const EditorError& error) {
        PrintError(std::string(kToolName) + " " + command->name + ": " + error.what() + "\n");
        return 1;
    }
}

} // namespace

// Every status, success or failure, passes through CloseStandardOutput before the process ends.
int main(int argc, char* argv[]) {
    int status = 0;
    try {
        status = RunTool(argc, argv);
    } catch (const EditorError& error) {
        // Only the tool's own help and version come this far: a command's failures stop in
        // RunTool with the command's name.
        PrintError(std::string(kToolName) + ": " + error.what() + "\n");
        status = 1;
    }
    return CloseStandardOutput(status);
}
