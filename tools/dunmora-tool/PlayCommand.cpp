#include "CommandLine.h"
#include "Commands.h"
#include "rom/RomImage.h"
#include "settings/GameSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

namespace {

const char* const kEmulatorVariable = "DUNMORA_EMULATOR";

QStringList EmulatorCommand(const CommandLine& line) {
    const QStringList parts = QProcess::splitCommand(line.isSet(QStringLiteral("emulator"))
                                                         ? line.value(QStringLiteral("emulator"))
                                                         : qEnvironmentVariable(kEmulatorVariable));
    if (parts.isEmpty()) {
        throw UsageError(std::string("no emulator configured: give --emulator COMMAND or set the "
                                     "environment variable ") +
                         kEmulatorVariable + " (%f in the command stands for the image's path)");
    }
    return parts;
}

// The program and its arguments, with the copy's path in place of every %f, or after the last
// argument when there is none.
QStringList WithImage(QStringList parts, const QString& copy) {
    bool placed = false;
    for (QString& part : parts) {
        if (part.contains(QLatin1String("%f"))) {
            part.replace(QLatin1String("%f"), copy);
            placed = true;
        }
    }
    if (!placed) {
        parts.append(copy);
    }
    return parts;
}

// Ctrl+C in the terminal reaches the emulator too; the tool outlives it, as a shell running a
// command does, so that the copy is still removed.
class IgnoreInterrupts {
public:
    IgnoreInterrupts()
        : interrupt_(std::signal(SIGINT, SIG_IGN)), quit_(std::signal(SIGQUIT, SIG_IGN)) {}
    ~IgnoreInterrupts() {
        std::signal(SIGINT, interrupt_);
        std::signal(SIGQUIT, quit_);
    }
    IgnoreInterrupts(const IgnoreInterrupts&) = delete;
    IgnoreInterrupts& operator=(const IgnoreInterrupts&) = delete;

private:
    void (*interrupt_)(int);
    void (*quit_)(int);
};

int RunEmulator(const QStringList& command) {
    QProcess emulator;
    emulator.setProcessChannelMode(QProcess::ForwardedChannels);
    emulator.setInputChannelMode(QProcess::ForwardedInputChannel);
    emulator.start(command.first(), command.mid(1));
    if (!emulator.waitForStarted(-1)) {
        throw EditorError("could not start the emulator \"" + command.first().toStdString() +
                          "\": " + emulator.errorString().toStdString());
    }
    const IgnoreInterrupts interrupts;
    emulator.waitForFinished(-1);
    if (emulator.exitStatus() != QProcess::NormalExit) {
        PrintError(std::string(kToolName) + " play: the emulator \"" +
                   command.first().toStdString() + "\" stopped abnormally\n");
        return 1;
    }
    return emulator.exitCode();
}

} // namespace

int RunPlay(const QStringList& arguments) {
    CommandLine line(
        QStringLiteral("play"),
        QStringLiteral("Run an emulator on a temporary copy of the image whose start screen is N, "
                       "so that the game begins on the screen being edited. The image itself is "
                       "never written; the copy is removed when the emulator exits.\n\n"
                       "The emulator command comes from --emulator or the environment variable "
                       "DUNMORA_EMULATOR; %f in it stands for the copy's path, which is otherwise "
                       "added as the last argument. Put a program or argument that holds spaces in "
                       "double quotes."));
    line.setExitStatus(QStringLiteral("the emulator's; 1 when the copy cannot be made or the "
                                      "emulator cannot start or stops abnormally, 2 a usage error "
                                      "(also no emulator configured)."));
    line.addPositional(QStringLiteral("IMAGE"), QStringLiteral("The cartridge image."));
    line.addOption({QStringLiteral("screen"),
                    QStringLiteral("Start on screen N (%1); without it the image's own start "
                                   "screen.")
                        .arg(ScreenRangeText()),
                    QStringLiteral("N")});
    line.addOption({QStringLiteral("emulator"),
                    QStringLiteral("The emulator command, e.g. \"my-emulator --fullscreen %f\"."),
                    QStringLiteral("COMMAND")});
    line.addOption({QStringLiteral("keep"),
                    QStringLiteral("Keep the copy after the emulator exits and print its path.")});
    if (!line.parse(arguments)) {
        return 0;
    }
    std::optional<std::int32_t> screen;
    if (line.isSet(QStringLiteral("screen"))) {
        screen = ScreenArgument(line.value(QStringLiteral("screen")), QStringLiteral("--screen"));
    }
    const QStringList command = EmulatorCommand(line);
    const QString imagePath = line.positional(0);
    const std::vector<std::uint8_t> bytes = ReadInputFile(imagePath);

    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/dunmora-play-XXXXXX"));
    if (!folder.isValid()) {
        throw EditorError("cannot make a folder for the copy: " +
                          folder.errorString().toStdString());
    }
    // Emulators tell the game by the file's name and extension, so the copy keeps them.
    const QString copy = folder.filePath(QFileInfo(imagePath).fileName());
    WriteOutputFile(copy, bytes);
    if (screen) {
        OnFile(imagePath, [&] {
            RomImage image;
            image.setPath(LocalPath(copy));
            RomSession session(image);
            WriteStartScreen(image, *screen);
        });
    }
    const int status = RunEmulator(WithImage(command, copy));
    if (line.isSet(QStringLiteral("keep"))) {
        folder.setAutoRemove(false);
        PrintOut(copy.toStdString() + "\n");
    }
    return status;
}
