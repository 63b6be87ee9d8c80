#include "DemoImage.h"
#include "TempImage.h"
#include "ToolProcess.h"
#include "rom/RegionMap.h"
#include "rules/StartScreenByte.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The emulator stands in as a shell script that records the arguments it was given and a copy of
// every file among them, then exits with STANDIN_STATUS.
class PlayTool : public ::testing::Test {
protected:
    void SetUp() override {
        demo::WriteDemoImage(image_.string());
        // A space in the copy's folder shows whether the path reaches the emulator as one argument.
        std::filesystem::create_directories(temp_);
        std::ofstream script(script_);
        script << "#!/bin/sh\n"
               << "printf '%s\\n' \"$@\" > '" << folder_.file("args").string() << "'\n"
               << "for a do if [ -f \"$a\" ]; then cp \"$a\" '" << seen_.string() << "'; fi; done\n"
               << "exit \"${STANDIN_STATUS:-0}\"\n";
        script.close();
        std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DUNMORA_EMULATOR");
        environment.insert("TMPDIR", Arg(temp_));
        return environment;
    }

    // One line per argument the emulator was given; empty when it never ran.
    QStringList emulatorArguments() const {
        QFile file(Arg(folder_.file("args")));
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    QString emulator() const { return "\"" + Arg(script_) + "\""; }

    bool tempFolderIsEmpty() const { return std::filesystem::is_empty(temp_); }

    TempFolder folder_;
    std::filesystem::path image_ = folder_.file("Dunmora.nes");
    std::filesystem::path temp_ = folder_.file("play tmp");
    // Emulators often live under a folder name with a space; the command must quote it.
    std::filesystem::path script_ = folder_.file("stand-in emulator.sh");
    std::filesystem::path seen_ = folder_.file("seen.nes");
};

TEST_F(PlayTool, TheEmulatorGetsACopyThatStartsOnTheChosenScreen) {
    auto environment = this->environment();
    // --emulator comes before the variable.
    environment.insert("DUNMORA_EMULATOR", "/no/such/emulator");
    environment.insert("STANDIN_STATUS", "5");
    const auto result = RunTool({"play", Arg(image_), "--screen", "42", "--emulator",
                                 emulator() + " --rom=%f %f --fullscreen"},
                                environment);
    EXPECT_EQ(result.exitCode, 5) << result.err;

    const QStringList arguments = emulatorArguments();
    ASSERT_EQ(arguments.size(), 3) << arguments.join(' ').toStdString();
    const QString copy = arguments[1];
    EXPECT_EQ(arguments[0], "--rom=" + copy);
    EXPECT_EQ(arguments[2], "--fullscreen");
    EXPECT_TRUE(copy.startsWith(Arg(temp_) + "/")) << copy.toStdString();
    EXPECT_TRUE(copy.endsWith("/Dunmora.nes")) << copy.toStdString();

    Bytes expected = demo::MakeDemoImage();
    expected[region::kStartScreen] = EncodeStartScreen(42);
    EXPECT_EQ(ReadFileBytes(seen_), expected);
    EXPECT_EQ(ReadFileBytes(image_), demo::MakeDemoImage());
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(tempFolderIsEmpty());
}

TEST_F(PlayTool, TheVariableNamesTheEmulatorAndKeepLeavesTheCopy) {
    auto environment = this->environment();
    environment.insert("DUNMORA_EMULATOR", emulator());
    const auto result = RunTool({"play", Arg(image_), "--keep"}, environment);
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const QStringList arguments = emulatorArguments();
    ASSERT_EQ(arguments.size(), 1);
    EXPECT_EQ(result.err, arguments[0].toStdString() + "\n");
    EXPECT_EQ(result.out, "");
    // Without --screen the copy keeps the image's own start screen.
    EXPECT_EQ(ReadFileBytes(seen_), demo::MakeDemoImage());
    EXPECT_EQ(ReadFileBytes(arguments[0].toStdString()), demo::MakeDemoImage());
}

TEST_F(PlayTool, WithoutAnEmulatorItSaysHowToSetOne) {
    auto environment = this->environment();
    environment.insert("PATH", Arg(folder_.path()));
    for (const bool emptyVariable : {false, true}) {
        if (emptyVariable) {
            environment.insert("DUNMORA_EMULATOR", "");
        }
        const auto result = RunTool({"play", Arg(image_), "--screen", "3"}, environment);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find("no emulator configured: give --emulator COMMAND or set the "
                                  "environment variable DUNMORA_EMULATOR"),
                  std::string::npos)
            << result.err;
    }
    EXPECT_TRUE(tempFolderIsEmpty());
}

// As F5 does: with neither the option nor the variable, the first known emulator on PATH.
TEST_F(PlayTool, WithoutAConfiguredEmulatorOneOnThePathPlays) {
    const std::filesystem::path bin = folder_.file("bin");
    std::filesystem::create_directories(bin);
    std::filesystem::copy_file(script_, bin / "mednafen");
    std::filesystem::permissions(bin / "mednafen", std::filesystem::perms::owner_all);
    auto environment = this->environment();
    environment.insert("PATH", Arg(bin) + ":/usr/bin:/bin");
    const auto result = RunTool({"play", Arg(image_), "--screen", "7"}, environment);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(emulatorArguments().size(), 1) << emulatorArguments().join(' ').toStdString();
}

TEST_F(PlayTool, AFailureBeforeTheEmulatorRunsLeavesNoCopy) {
    Bytes tooShort(region::kStartScreen, 0);
    WriteFileBytes(folder_.file("short.nes"), tooShort);
    const std::vector<std::pair<QStringList, std::string>> cases = {
        {{"play", Arg(image_), "--emulator", Arg(folder_.file("missing.sh"))},
         "could not start the emulator"},
        {{"play", Arg(folder_.file("short.nes")), "--screen", "9", "--emulator", emulator()},
         "short.nes: Write beyond end of file"},
        {{"play", Arg(folder_.file("absent.nes")), "--keep", "--emulator", emulator()},
         "absent.nes: "},
    };
    for (const auto& [arguments, message] : cases) {
        const auto result = RunTool(arguments, environment());
        EXPECT_EQ(result.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
        EXPECT_TRUE(tempFolderIsEmpty()) << arguments.join(' ').toStdString();
    }
    EXPECT_TRUE(emulatorArguments().isEmpty());
    EXPECT_EQ(ReadFileBytes(folder_.file("short.nes")), tooShort);
    EXPECT_EQ(ReadFileBytes(image_), demo::MakeDemoImage());
}

// A signal to the tool stops the emulator (killed when it does not listen) and removes the copy,
// and the tool dies of the same signal. The stand-in emulator tells its process id through a
// FIFO once it runs, so the signal is sent exactly then.
TEST_F(PlayTool, AStopSignalStopsTheEmulatorRemovesTheCopyAndEndsTheTool) {
    const std::filesystem::path ready = folder_.file("ready");
    const std::filesystem::path waiting = folder_.file("waiting emulator.sh");
    {
        std::ofstream script(waiting);
        script << "#!/bin/sh\n"
               << "if [ -n \"$IGNORE_STOP\" ]; then trap '' TERM HUP INT; fi\n"
               << "echo $$ > '" << ready.string() << "'\n"
               << "exec tail -f /dev/null\n";
    }
    std::filesystem::permissions(waiting, std::filesystem::perms::owner_all);
    for (const auto& [signal, ignoring] :
         {std::pair{SIGTERM, false}, std::pair{SIGHUP, true}, std::pair{SIGINT, false}}) {
        SCOPED_TRACE(signal);
        ASSERT_EQ(mkfifo(ready.c_str(), 0600), 0);
        auto environment = this->environment();
        if (ignoring) {
            environment.insert("IGNORE_STOP", "1");
        }
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start(DUNMORA_TOOL_PATH, {"play", Arg(image_), "--screen", "9", "--emulator",
                                       "\"" + Arg(waiting) + "\""});
        ASSERT_TRUE(tool.waitForStarted(-1));
        pid_t emulatorPid = 0;
        std::ifstream(ready) >> emulatorPid;
        ASSERT_GT(emulatorPid, 0);

        ASSERT_EQ(kill(static_cast<pid_t>(tool.processId()), signal), 0);
        ASSERT_TRUE(tool.waitForFinished(-1));
        EXPECT_EQ(tool.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(tool.exitCode(), signal);
        // Reaped by the tool, not left running for init.
        EXPECT_EQ(kill(emulatorPid, 0), -1);
        EXPECT_EQ(errno, ESRCH);
        std::filesystem::remove(ready);
        EXPECT_TRUE(tempFolderIsEmpty());
    }
    EXPECT_EQ(ReadFileBytes(image_), demo::MakeDemoImage());
}

} // namespace
