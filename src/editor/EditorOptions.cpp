/*
 * Reads the editor's command line without Qt. The editor's own options are taken out, everything
 * else is collected in order for Qt, and a later pass picks the image from what Qt left. Parsing
 * stops at the first error, and the help text fills in its emulator and language lists at run
 * time.
 */
#include "editor/EditorOptions.h"

#include "play/EmulatorCommand.h"
#include "ui/InterfaceLanguage.h"

#include <QFile>
#include <filesystem>
#include <system_error>

namespace {

// The value of "--name VALUE" or "--name=VALUE"; none when the argument is another one.
std::optional<QString> OptionValue(const QString& name, int argc, char** argv, int& index,
                                   QString& error) {
    // Both spellings are accepted. "--emulator=x" returns "x" without touching index, while
    // "--emulator x" moves index onto "x" so the caller's loop skips it. An argument that only
    // starts with the name, as "--emulatorX", is not this option.
    const QString argument = QString::fromLocal8Bit(argv[index]);
    if (argument.startsWith(name + QLatin1Char('='))) {
        return argument.mid(name.size() + 1);
    }
    if (argument != name) {
        return std::nullopt;
    }
    // A missing value still returns an engaged optional holding an empty text, so the caller takes
    // this option's branch and the loop ends on the error instead of passing the name on to Qt.
    if (index + 1 >= argc) {
        error = QStringLiteral("%1 needs a value").arg(name);
        return QString();
    }
    return QString::fromLocal8Bit(argv[++index]);
}

} // namespace

EditorOptions ParseEditorOptions(int argc, char** argv) {
    EditorOptions options;
    // These are argv's own pointers, not copies, so they live as long as argv does; the program
    // name stays first.
    options.remaining.push_back(argv[0]);
    // The loop stops at the first error, so remaining is then cut short.
    for (int index = 1; index < argc && options.error.isEmpty(); ++index) {
        const QString argument = QString::fromLocal8Bit(argv[index]);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.help = true;
        } else if (auto emulator = OptionValue(QStringLiteral("--emulator"), argc, argv, index,
                                               options.error)) {
            options.emulator = *emulator;
        } else if (auto language = OptionValue(QStringLiteral("--language"), argc, argv, index,
                                               options.error)) {
            options.language = *language;
            // The check is skipped when OptionValue already set an error, so the message about the
            // missing value is kept rather than replaced by one about an empty language.
            if (options.error.isEmpty() && !InterfaceLanguage::available().contains(*language)) {
                options.error =
                    QStringLiteral("no translation for the language \"%1\"; there are: %2")
                        .arg(*language, InterfaceLanguage::available().join(QStringLiteral(", ")));
            }
        } else {
            // Anything not the editor's own passes through in order, Qt's options and the image
            // path alike: "dunmora-editor --language=en -platform offscreen a.nes" leaves the
            // program name, "-platform", "offscreen" and "a.nes".
            options.remaining.push_back(argv[index]);
        }
    }
    // A trailing null keeps the argv convention; it is counted in size(), so the argument count is
    // one less.
    options.remaining.push_back(nullptr);
    return options;
}

std::optional<std::string> ImageArgument(int argc, char** argv, QString& error) {
    std::optional<std::string> image;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        // Empty arguments are not images, and neither is anything starting with '-', a lone "-"
        // included.
        if (argument.empty() || argument.front() == '-') {
            continue;
        }
        if (image) {
            error = QStringLiteral("one image at a time: \"%1\" and \"%2\"")
                        .arg(QFile::decodeName(image->c_str()), QFile::decodeName(argv[index]));
            return std::nullopt;
        }
        std::error_code failed;
        const std::filesystem::path absolute = std::filesystem::absolute(argument, failed);
        // If the absolute path cannot be formed, the argument is kept as given rather than
        // failing.
        image = failed ? argument : absolute.string();
    }
    return image;
}

QString EditorHelpText() {
    // Only %1, %2 and %3 are filled by arg(); the %f in the emulator text is no numbered marker,
    // so it is printed as it stands.
    return QStringLiteral(
               "Usage: dunmora-editor [--emulator COMMAND] [--language CODE] [Qt options] "
               "[IMAGE]\n"
               "A level editor for the cartridge image Dunmora.nes. Start it in the folder that "
               "holds the picture folders graph/, items/, enemyes/ and info/. IMAGE is opened at "
               "start-up as Open ROM opens a chosen file.\n"
               "\n"
               "Options:\n"
               "  --emulator COMMAND  The emulator for test-play (F5), e.g. \"my-emulator "
               "--fullscreen %f\"; %f stands for the image's path, which is otherwise added last; "
               "put a program or argument with spaces in double quotes. Without it the "
               "environment variable %1, then the first of %2 found on PATH.\n"
               "  --language CODE     The interface language: %3 (en: the design texts). "
               "Default: ru, whatever the environment says.\n"
               "  -h, --help          Show this text and exit.\n"
               "Other arguments go to Qt (-platform, -style, ...).\n"
               "\n"
               "Keys (anywhere in the editor):\n"
               "  F2                  World overview: all 128 screens; a click loads one.\n"
               "  F5                  Test-play: the shown screen in the emulator, on a "
               "temporary copy of the image that starts there; the image is not written.\n"
               "  F8                  Problems: what 'dunmora-tool validate' finds in the image; "
               "double-click or Enter loads a finding's screen.\n"
               "  F9                  History: the writes kept in the image's journal; Restore "
               "brings the image back to before one.\n"
               "  Ctrl+Z              Undo the last edit of the shown screen.\n"
               "  Ctrl+Shift+Z, Ctrl+Y  Redo.\n"
               "  Ctrl+Shift+C        Copy the whole shown screen (its map file, then its "
               "T/P/I/E file, as text).\n"
               "  Ctrl+Shift+V        Paste a whole screen over the shown one, checked as an "
               "import; Save screen writes it.\n"
               "\n"
               "The screen grid (a cell clicked gives it the focus):\n"
               "  drag, Shift+click   Select the rectangle between two cells; a picker paints "
               "it all.\n"
               "  arrows, Shift+arrows  Move the selected cell, extend the selection.\n"
               "  Ctrl+A, Esc         Select all 48 cells; back to one.\n"
               "  Ctrl+click, Ctrl+drag  Paint with the brush: the tile of the picker clicked "
               "last.\n"
               "  Ctrl+Shift+click    Fill the cells 4-connected to the clicked one that hold "
               "its tile.\n"
               "  right click         Take the cell's tile as the brush.\n"
               "  Ctrl+C, Ctrl+X      Copy, cut the selection as text: rows of hex codes.\n"
               "  Ctrl+V, Delete      Paste at the selected cell; clear the selection to "
               "tile 0.\n"
               "  U (in the overview) Mark every screen that uses the brush tile.\n"
               "\n"
               "Exit status: 0, or 2 for a command line that cannot be followed.\n")
        .arg(QLatin1String(kEmulatorVariable), KnownEmulators().join(QStringLiteral(", ")),
             InterfaceLanguage::available().join(QStringLiteral(", ")));
}
