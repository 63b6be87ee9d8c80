#include "CommandLine.h"
#include "Commands.h"
#include "play/EmulatorCommand.h"
#include "play/PlayCopy.h"
#include "rom/RomImage.h"
#include "rules/GameSettings.h"

#include <QEventLoop>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QStringList EmulatorCommand(const CommandLine& line) {
    const QString option = QStringLiteral("emulator");
    const QStringList parts = ChosenEmulator(
        line.isSet(option) ? std::optional<QString>(line.value(option)) : std::nullopt);
    if (parts.isEmpty()) {
        throw UsageError(std::string("no emulator configured: give --emulator COMMAND or set the "
                                     "environment variable ") +
                         kEmulatorVariable +
                         " (%f in the command stands for the image's path), or install one of: " +
                         KnownEmulators().join(QStringLiteral(", ")).toStdString());
    }
    return parts;
}

// Ctrl+\ in the terminal reaches the emulator too; the tool outlives it, as a shell running a
// command does, so that the copy is still removed. Ignored only once the emulator runs: an
// ignored signal stays ignored across exec.
class IgnoreQuit {
public:
    IgnoreQuit() : quit_(std::signal(SIGQUIT, SIG_IGN)) {}
    ~IgnoreQuit() { std::signal(SIGQUIT, quit_); }
    IgnoreQuit(const IgnoreQuit&) = delete;
    IgnoreQuit& operator=(const IgnoreQuit&) = delete;

private:
    void (*quit_)(int);
};

volatile std::sig_atomic_t gEmulatorPid = 0;
volatile std::sig_atomic_t gStopSignal = 0;
int gStopPipe[2] = {-1, -1};

void ForwardStop(int signal) {
    const int savedErrno = errno;
    gStopSignal = signal;
    if (gEmulatorPid > 0) {
        kill(gEmulatorPid, signal);
    }
    const char wake = 0;
    [[maybe_unused]] const auto written = write(gStopPipe[1], &wake, 1);
    errno = savedErrno;
}

// SIGTERM, SIGHUP (a logout, a closed terminal) and SIGINT (Ctrl+C, which in a terminal reaches
// the emulator as well, or sent to the tool alone) stop the emulator too, and the tool waits for
// it, so that neither an orphaned emulator nor the copy outlives the tool. Handlers, unlike
// ignored signals, fall back to the default at exec, so the emulator starts with the default.
class StopSignals {
public:
    StopSignals() {
        if (pipe2(gStopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
            throw EditorError(std::string("cannot watch for signals: ") + std::strerror(errno));
        }
        struct sigaction action {};
        action.sa_handler = ForwardStop;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, &term_);
        sigaction(SIGHUP, &action, &hangUp_);
        sigaction(SIGINT, &action, &interrupt_);
    }
    ~StopSignals() {
        sigaction(SIGTERM, &term_, nullptr);
        sigaction(SIGHUP, &hangUp_, nullptr);
        sigaction(SIGINT, &interrupt_, nullptr);
        gEmulatorPid = 0;
        close(gStopPipe[0]);
        close(gStopPipe[1]);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    int readFd() const { return gStopPipe[0]; }
    // The signal that asked the tool to stop, 0 for none.
    int received() const { return gStopSignal; }

private:
    struct sigaction term_ {};
    struct sigaction hangUp_ {};
    struct sigaction interrupt_ {};
};

// Dies of the signal, with its default action, so that whoever started the tool sees it.
[[noreturn]] void DieOf(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
}

int RunEmulator(const QStringList& command, const StopSignals& stop) {
    QProcess emulator;
    emulator.setProcessChannelMode(QProcess::ForwardedChannels);
    emulator.setInputChannelMode(QProcess::ForwardedInputChannel);
    emulator.start(command.first(), command.mid(1));
    if (!emulator.waitForStarted(-1)) {
        throw EditorError("could not start the emulator \"" + command.first().toStdString() +
                          "\": " + emulator.errorString().toStdString());
    }
    gEmulatorPid = static_cast<std::sig_atomic_t>(emulator.processId());
    const IgnoreQuit quit;

    QEventLoop loop;
    QObject::connect(&emulator, &QProcess::finished, &loop, &QEventLoop::quit);
    QSocketNotifier stopNotifier(stop.readFd(), QSocketNotifier::Read);
    QTimer killTimer;
    killTimer.setSingleShot(true);
    QObject::connect(&killTimer, &QTimer::timeout, [&emulator] { emulator.kill(); });
    const auto onStop = [&] {
        char drained[16];
        while (read(stop.readFd(), drained, sizeof drained) > 0) {
        }
        // Also a signal that came before the emulator's process id was known reaches it.
        kill(static_cast<pid_t>(emulator.processId()), stop.received());
        if (!killTimer.isActive()) {
            killTimer.start(kStopGraceMilliseconds);
        }
    };
    QObject::connect(&stopNotifier, &QSocketNotifier::activated, onStop);
    if (stop.received() != 0) {
        onStop();
    }
    if (emulator.state() != QProcess::NotRunning) {
        loop.exec();
    }
    gEmulatorPid = 0;
    if (stop.received() != 0) {
        return 0;
    }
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
                       "DUNMORA_EMULATOR, else, as the editor's F5 finds it, the first of "
                       "mednafen, fceux and nestopia on PATH; %f in it stands for the copy's "
                       "path, which is otherwise added as the last argument. Put a program or "
                       "argument that holds spaces in double quotes."));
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
                    QStringLiteral("Keep the copy after the emulator exits; its path is printed "
                                   "on standard error before the emulator starts.")});
    if (!line.parse(arguments)) {
        return 0;
    }
    std::optional<std::int32_t> screen;
    if (line.isSet(QStringLiteral("screen"))) {
        screen = ScreenArgument(line.value(QStringLiteral("screen")), QStringLiteral("--screen"));
    }
    const QStringList command = EmulatorCommand(line);
    const QString imagePath = line.positional(0);
    const StopSignals stop;
    const std::vector<std::uint8_t> bytes = ReadImageInput(imagePath);

    PlayCopy copy(imagePath);
    OnFile(copy.path(), [&] { copy.write(bytes); });
    if (screen) {
        OnFile(imagePath,
               [&] { copy.change([&](RomImage& image) { WriteStartScreen(image, *screen); }); });
    }
    const bool keep = line.isSet(QStringLiteral("keep"));
    if (keep) {
        copy.keep();
        // Said before the game starts: the emulator may run for hours, and the tool may not
        // outlive it.
        PrintError(copy.path().toStdString() + "\n");
    }
    const int status =
        stop.received() != 0 ? 0 : RunEmulator(WithImage(command, copy.path()), stop);
    if (const int signal = stop.received(); signal != 0) {
        // Dying skips the destructors, which would remove it.
        if (!keep) {
            copy.remove();
        }
        DieOf(signal);
    }
    return status;
}
