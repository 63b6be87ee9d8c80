/*
 * Exercises the editor's test play end to end: F5 puts a copy of the open image, with the shown
 * screen as the start screen, into TMPDIR and starts an external emulator on it. The fixture
 * points TMPDIR at a fresh folder, unsets DUNMORA_EMULATOR and opens a demo image in an active
 * window. It keeps the image's bytes so a test can show that playing saved nothing. Emulators are
 * shell scripts written into bin_ that record their own name and copy the file they receive to
 * seen_. That lets a test read what was played after gameEnded fires, and see that the copy in
 * TMPDIR lasts only while the game runs.
 */
#include "editor/TestPlay.h"

#include "EditorWindowTest.h"
#include "rom/RegionMap.h"
#include "rom/RomImage.h"
#include "rom/ScreenRecord.h"
#include "rules/StartScreenByte.h"

#include <QSignalSpy>
#include <csignal>
#include <fstream>

namespace {

// An environment variable set for one test and put back afterwards.
class ScopedVariable {
public:
    // The old value is read before the new one is set, so the destructor can restore it. An empty
    // old_ means the variable was unset, and it is unset again, which keeps "unset" apart from
    // "empty".
    ScopedVariable(const char* name, const std::optional<QByteArray>& value)
        : name_(name),
          old_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {
        set(value);
    }
    ~ScopedVariable() { set(old_); }
    // A copy would restore the old value a second time when it is destroyed.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void set(const std::optional<QByteArray>& value) const {
        // An empty optional unsets the variable rather than setting it to an empty string.
        value ? qputenv(name_, *value) : qunsetenv(name_);
    }
    const char* name_;
    std::optional<QByteArray> old_;
};

// Gives the path's native narrow string as the bytes qputenv and QString::arg take.
QByteArray Local(const std::filesystem::path& path) {
    return QByteArray::fromStdString(path.string());
}

class TestPlayTest : public EditorWindowTest {
protected:
    // Both folders must exist before a script is written or a copy is made. bytes_ is read before
    // the window opens the image, so any later write to it shows.
    void SetUp() override {
        std::filesystem::create_directories(temp_);
        std::filesystem::create_directories(bin_);
        image_ = start_.writeDemoImage();
        bytes_ = ReadFileBytes(image_);
        ASSERT_TRUE(showActiveWindow());
        openImage(image_);
    }

    // A stand-in emulator: records its name and a copy of the file it was given, then exits or,
    // with wait, sleeps until it is stopped.
    std::filesystem::path writeEmulator(const std::string& name, bool wait = false) const {
        // The name is echoed from the last part of $0, so a script found through PATH records just
        // 'fceux'. The first argument is the file it copies.
        const std::filesystem::path script = bin_ / name;
        std::ofstream(script) << "#!/bin/sh\n"
                              << "echo \"${0##*/}\" > '" << folder_.file("name").string() << "'\n"
                              << "/bin/cp \"$1\" '" << seen_.string() << "'\n"
                              << (wait ? "exec /bin/sleep 600\n" : "exit 0\n");
        // owner_all includes execute permission, without which the script could not be started.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        return script;
    }
    void useEmulator(const std::filesystem::path& script) const {
        // The double quotes keep a script path with spaces, like the ones these tests write, as
        // one word. The %f after it is where the script's first argument comes from.
        window_->testPlay().setEmulatorOption(QStringLiteral("\"%1\" %f").arg(Local(script)));
    }
    // Where the focus is, as the user presses it.
    static void pressF5() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5); }
    // Taken from the document's record offset, not from Edit1's text, because one test empties
    // Edit1 before playing.
    std::int32_t shownScreen() const {
        return region::ScreenOfRecordOffset(window_->document().recordOffset());
    }

    // Declaration order matters. The paths are built from folder_, and tmpdir_ reads temp_, so
    // each must follow what it uses. The ScopedVariables are also destroyed before folder_.
    TempFolder folder_;
    std::filesystem::path temp_ = folder_.file("play tmp");
    std::filesystem::path bin_ = folder_.file("bin");
    std::filesystem::path seen_ = folder_.file("seen.nes");
    ScopedVariable tmpdir_{"TMPDIR", Local(temp_)};
    // Unset for every test, so only the option or PATH that a test sets decides the emulator.
    ScopedVariable variable_{"DUNMORA_EMULATOR", std::nullopt};
    std::filesystem::path image_;
    std::vector<std::uint8_t> bytes_;
};

TEST_F(TestPlayTest, TheCopyStartsOnTheShownScreenAsSaveScreenWouldWriteIt) {
    useEmulator(writeEmulator("stand-in emulator.sh"));
    click(QStringLiteral("Button4"));
    // 300 does not fit a byte. The played copy must hold 255, as the clamp for saving gives, while
    // the field still shows 300 afterwards.
    setText(QStringLiteral("pal1"), QStringLiteral("300"));
    setText(QStringLiteral("Edit2"), QStringLiteral("hello"));
    // The expected record is taken before Edit1 is emptied, clamped the way Save screen clamps.
    ScreenDocument expected = window_->document();
    expected.clampNumbersForSave();
    // F5 runs no field's key-down check: an emptied number field shows no message.
    control<QLineEdit>(QStringLiteral("Edit1"))->setFocus();
    setText(QStringLiteral("Edit1"), QString());

    QSignalSpy ended(&window_->testPlay(), &TestPlay::gameEnded);
    pressF5();
    // The script exits right after copying, which ends the game.
    ASSERT_TRUE(ended.wait());

    EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join('\n').toStdString();
    RomImage copy;
    copy.setPath(seen_.string());
    RomSession session(copy);
    const std::int32_t screen = shownScreen();
    EXPECT_EQ(ReadScreenRecord(copy, region::ScreenRecordOffset(screen)).palette1, 255);
    EXPECT_EQ(ReadScreenRecord(copy, region::ScreenRecordOffset(screen)), expected.recordToSave());
    // The copy's start-screen byte must hold the shown screen, encoded by EncodeStartScreen.
    copy.Seek(region::kStartScreen);
    EXPECT_EQ(copy.ReadByte(), EncodeStartScreen(screen));
    // Nothing was saved: neither the image nor the window changed.
    EXPECT_EQ(ReadFileBytes(image_), bytes_);
    EXPECT_EQ(text(QStringLiteral("pal1")), QStringLiteral("300"));
    // The file handed to the emulator is gone from TMPDIR once the game has ended.
    EXPECT_TRUE(std::filesystem::is_empty(temp_));
}

TEST_F(TestPlayTest, WithoutOptionOrVariableTheFirstKnownEmulatorOnPathPlays) {
    writeEmulator("nestopia");
    writeEmulator("fceux");
    // PATH holds only bin_ for this test, so no emulator installed on the machine can be found.
    const ScopedVariable path("PATH", Local(bin_));
    QSignalSpy ended(&window_->testPlay(), &TestPlay::gameEnded);
    pressF5();
    ASSERT_TRUE(ended.wait());
    std::ifstream name(folder_.file("name"));
    // 'fceux' is run although 'nestopia' was written first and both are on PATH.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(name), {}), "fceux\n");
}

TEST_F(TestPlayTest, AKilledEmulatorOrAClosedEditorLeavesNoCopyAndNoGame) {
    useEmulator(writeEmulator("waiting emulator.sh", true));
    QSignalSpy ended(&window_->testPlay(), &TestPlay::gameEnded);
    pressF5();
    // A positive id right after the key press shows the emulator already runs when F5 returns.
    const qint64 killed = window_->testPlay().processId();
    ASSERT_GT(killed, 0);
    ::kill(static_cast<pid_t>(killed), SIGKILL);
    // A SIGKILL still ends the game and removes the copy from TMPDIR.
    ASSERT_TRUE(ended.wait());
    EXPECT_TRUE(std::filesystem::is_empty(temp_));

    pressF5();
    const qint64 running = window_->testPlay().processId();
    ASSERT_GT(running, 0);
    EXPECT_FALSE(std::filesystem::is_empty(temp_));
    // Destroying the window must stop the running emulator, so signal 0 to its id then fails. It
    // must also remove the copy and leave the image unwritten.
    window_.reset();
    EXPECT_EQ(::kill(static_cast<pid_t>(running), 0), -1);
    EXPECT_TRUE(std::filesystem::is_empty(temp_));
    EXPECT_EQ(ReadFileBytes(image_), bytes_);
}

TEST_F(TestPlayTest, RefusesAsSaveScreenRefusesAndSaysHowToNameAnEmulator) {
    useEmulator(writeEmulator("stand-in emulator.sh"));
    setText(QStringLiteral("pal2"), QString());
    click(QStringLiteral("Button5"));
    // Save screen and F5 each refuse the empty palette 2 field with the same message, so two equal
    // entries are expected.
    pressF5();
    ASSERT_EQ(dialogs_.messages.size(), 2);
    EXPECT_EQ(dialogs_.messages[1], dialogs_.messages[0]);

    dialogs_.messages.clear();
    // With the option cleared and PATH holding only bin_, whose one script has no emulator name F5
    // looks for, the refusal must name both ways of giving one.
    window_->testPlay().setEmulatorOption(std::nullopt);
    setText(QStringLiteral("pal2"), QStringLiteral("1"));
    const ScopedVariable path("PATH", Local(bin_));
    pressF5();
    ASSERT_EQ(dialogs_.messages.size(), 1);
    EXPECT_TRUE(dialogs_.messages[0].contains(QStringLiteral("--emulator")));
    EXPECT_TRUE(dialogs_.messages[0].contains(QStringLiteral("DUNMORA_EMULATOR")));
    // No emulator ran, so nothing reached seen_.
    EXPECT_FALSE(std::filesystem::exists(seen_));
    EXPECT_EQ(ReadFileBytes(image_), bytes_);
}

} // namespace
