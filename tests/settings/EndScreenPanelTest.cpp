#include "settings/EndScreenPanel.h"

#include "EditorWindowTest.h"
#include "SettingsPanelFixture.h"
#include "rom/RegionMap.h"
#include "rom/RomImage.h"
#include "rules/EndScreenPatch.h"
#include "rules/GameSettings.h"

#include <QLabel>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr const char* kConfirmation = "This operation will write the End data\n"
                                      "in chosen End screen. The Previous End\n"
                                      "screen will is refined. Continue?";

class EndScreenPanelTest : public SettingsPanelFixture {
protected:
    EndScreenPanelTest() {
        QObject::connect(&endScreen, &EndScreenPanel::reloadRequested, [this] {
            ++reloads;
            bytesAtReload = imageBytes();
        });
    }

    // The record a load of that image would have learnt, the field left as it was.
    void rememberRecord(std::int32_t record) {
        const QString shown = endscreen->text();
        endScreen.ShowEndScreen(region::ScreenOfRecordOffset(record));
        endScreen.ForgetEndScreenRecord();
        endScreen.LearnEndScreenRecord();
        endscreen->setText(shown);
    }

    // What a screen load does with the marker and pointer bytes on disk,
    // through an image of its own so that no observer of the state's sees it.
    void loadEndScreen() {
        RomImage image;
        image.setPath(imagePath().string());
        RomSession session(image);
        const std::optional<std::int32_t> screen = ReadEndScreen(image);
        session.close();
        endScreen.ShowEndScreen(screen);
        if (screen) {
            endScreen.LearnEndScreenRecord();
        }
    }

    void saveAnsweringYes(const char* screen) {
        dialogs.answers.push_back(true);
        endscreen->setText(screen);
        click("Button40");
    }

    // The screen number the window shows.
    void showScreen(const QString& number) {
        editor.setText(DocumentText::ScreenNumber, number.toStdString());
    }

    EndScreenPanel endScreen{context};
    QLineEdit* endscreen = field("Endscreen");
    int reloads = 0;
    Bytes bytesAtReload;
};

// The image as a save of the screen should leave it: patch, index byte and calls.
void ApplyEndScreen(Bytes& bytes, std::int32_t screen) {
    const auto patch = EndScreenPatchBytes(kEndScreenPatchHex, screen);
    std::copy(patch.begin(), patch.end(), bytes.begin() + region::ScreenRecordOffset(screen));
    for (int site = 0; site < 4; ++site) {
        const auto call = TransitionCall(site, screen);
        std::copy(call.begin(), call.end(), bytes.begin() + region::kTransitionSites[site]);
    }
}

void ClearRoutine(Bytes& bytes, std::int32_t screen) {
    const auto start = bytes.begin() + region::ScreenRecordOffset(screen);
    std::fill(start, start + kEndScreenPatchLength, 0);
}

// What another tool leaves: the marker's pointer aimed into the screen's record.
void PointAt(Bytes& bytes, std::int32_t screen) {
    const std::int32_t address = EndScreenEntryAddress(screen);
    bytes[region::kEntryAddressLow] = static_cast<std::uint8_t>(address & 0xFF);
    bytes[region::kEntryAddressHigh] = static_cast<std::uint8_t>((address >> 8) & 0xFF);
}

// Another tool gives the record a real screen again: here screen 1's.
void GiveScreen(Bytes& bytes, std::int32_t screen) {
    std::copy_n(bytes.begin() + region::ScreenRecordOffset(1), kEndScreenPatchLength,
                bytes.begin() + region::ScreenRecordOffset(screen));
}

Bytes At(const Bytes& bytes, std::int32_t offset, std::int32_t count) {
    return Bytes(bytes.begin() + offset, bytes.begin() + offset + count);
}

} // namespace

TEST_F(EndScreenPanelTest, ControlsStandAtTheirPlacesAndThePatchIsHidden) {
    EXPECT_EQ(endscreen->text(), "0");
    EXPECT_EQ(endscreen->geometry(), QRect(743, 423, 41, 21));
    // The field's own limit: Qt's would also cut what the program writes.
    EXPECT_EQ(endscreen->property("maxLength").toInt(), 3);
    EXPECT_EQ(control<QLabel>("Label17")->text(), "    End screen");
    EXPECT_EQ(control<QLabel>("Label17")->pos(), QPoint(718, 409));
    const struct {
        const char* name;
        const char* text;
        QRect geometry;
    } buttons[] = {{"Button40", "Save", {624, 423, 83, 25}},
                   {"Button38", "<", {712, 423, 25, 25}},
                   {"Button39", ">", {790, 423, 25, 25}}};
    for (const auto& b : buttons) {
        QPushButton* button = control<QPushButton>(b.name);
        EXPECT_EQ(button->text(), b.text) << b.name;
        EXPECT_EQ(button->geometry(), b.geometry) << b.name;
        EXPECT_FALSE(button->isEnabled()) << b.name;
    }
}

TEST_F(EndScreenPanelTest, SaveWritesPatchIndexAndCallsThatLoadBack) {
    const struct {
        const char* screen;
        std::int32_t record;
        std::uint8_t index;
        Bytes first, third, fourth;
    } cases[] = {
        {"1", 8215, 0x00, {0x20, 0x43, 0xA0}, {0x20, 0x4A, 0xA0}, {0x20, 0x07, 0xA0}},
        {"28", 10267, 0x1B, {0x20, 0x47, 0xA8}, {0x20, 0x4E, 0xA8}, {0x20, 0x0B, 0xA8}},
        {"128", 17867, 0x7F, {0x20, 0xF7, 0xC5}, {0x20, 0xFE, 0xC5}, {0x20, 0xBB, 0xC5}},
    };
    for (const auto& c : cases) {
        demo::WriteDemoImage(imagePath().string());
        endScreen.ForgetEndScreenRecord();
        const Bytes before = imageBytes();
        saveAnsweringYes(c.screen);

        const Bytes after = imageBytes();
        Bytes routine = At(after, c.record, kEndScreenPatchLength);
        EXPECT_EQ(routine[4], c.index) << c.screen;
        routine[4] = 0x46;
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(routine.data()), routine.size())
                      .toHex()
                      .toUpper()
                      .toStdString(),
                  kEndScreenPatchHex)
            << c.screen;
        EXPECT_EQ(At(after, c.record + 74, 2), At(before, c.record + 74, 2)) << c.screen;
        EXPECT_EQ(At(after, 506, 3), c.first) << c.screen;
        EXPECT_EQ(At(after, 543, 3), c.first) << c.screen;
        EXPECT_EQ(At(after, 581, 3), c.third) << c.screen;
        EXPECT_EQ(At(after, 617, 3), c.fourth) << c.screen;
        // No end screen was remembered: the one the image's calls entered is cleared.
        Bytes expected = before;
        ApplyEndScreen(expected, std::stoi(c.screen));
        ClearRoutine(expected, demo::kEndScreen);
        EXPECT_EQ(after, expected) << c.screen;
        EXPECT_EQ(endScreen.endScreenRecordOffset(), c.record) << c.screen;
        EXPECT_FALSE(image.isOpen());

        endscreen->setText("0");
        loadEndScreen();
        EXPECT_EQ(endscreen->text(), c.screen);
    }
    ASSERT_EQ(dialogs.questions.size(), 3u);
    EXPECT_EQ(dialogs.questions[0].caption, "Attention!");
    EXPECT_EQ(dialogs.questions[0].text, kConfirmation);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(EndScreenPanelTest, MovingTheEndScreenClearsOnlyThePreviousRoutine) {
    loadEndScreen();
    ASSERT_EQ(endscreen->text(), QString::number(demo::kEndScreen));
    saveAnsweringYes("5");
    Bytes expected = imageBytes();

    std::vector<RomAccess> accesses;
    image.setObserver([&](const RomAccess& access) { accesses.push_back(access); });
    saveAnsweringYes("9");

    ClearRoutine(expected, 5);
    ApplyEndScreen(expected, 9);
    const Bytes after = imageBytes();
    EXPECT_EQ(after, expected);
    EXPECT_EQ(after[8827], 0x08);
    EXPECT_EQ(At(after, 8519, 74), Bytes(74, 0));
    EXPECT_EQ(endScreen.endScreenRecordOffset(), 8823);

    // The remembered record checked, then routine, index byte, the four calls, then the old
    // record read whole again before it is cleared: one open, one close.
    std::vector<RomAccess> order{{RomAccess::Kind::Open, 0}, {RomAccess::Kind::Seek, 8519}};
    const auto run = [&order](RomAccess::Kind kind, std::int32_t from, int count) {
        for (int i = 0; i < count; ++i) {
            order.push_back({kind, from + i});
        }
    };
    run(RomAccess::Kind::Read, 8519, 74);
    order.push_back({RomAccess::Kind::Seek, 8823});
    run(RomAccess::Kind::Write, 8823, 74);
    order.push_back({RomAccess::Kind::Seek, 8827});
    run(RomAccess::Kind::Write, 8827, 1);
    for (const std::int32_t site : region::kTransitionSites) {
        order.push_back({RomAccess::Kind::Seek, site});
        run(RomAccess::Kind::Write, site, 3);
    }
    order.push_back({RomAccess::Kind::Seek, 8519});
    run(RomAccess::Kind::Read, 8519, 74);
    order.push_back({RomAccess::Kind::Seek, 8519});
    run(RomAccess::Kind::Write, 8519, 74);
    order.push_back({RomAccess::Kind::Close, 0});
    EXPECT_EQ(accesses, order);
}

// The first save after opening the demo image replaces the routine it learnt.
TEST_F(EndScreenPanelTest, FirstSaveClearsTheRoutineFoundOnLoad) {
    loadEndScreen();
    Bytes expected = imageBytes();
    saveAnsweringYes("3");
    ClearRoutine(expected, demo::kEndScreen);
    ApplyEndScreen(expected, 3);
    EXPECT_EQ(imageBytes(), expected);
}

TEST_F(EndScreenPanelTest, SavingTheRecordedEndScreenAgainKeepsItsPatch) {
    loadEndScreen();
    const Bytes loaded = imageBytes();
    saveAnsweringYes("100");
    EXPECT_EQ(imageBytes(), loaded);
    saveAnsweringYes("9");
    const Bytes first = imageBytes();
    saveAnsweringYes("9");
    EXPECT_EQ(imageBytes(), first);
    EXPECT_EQ(endScreen.endScreenRecordOffset(), region::ScreenRecordOffset(9));
}

// A pointer this editor did not write can name a record outside the 128 screens:
// nothing there is cleared, and Save clamps the field to a real screen.
TEST_F(EndScreenPanelTest, ForeignPointerNeverClearsOutsideTheScreenRecords) {
    const struct {
        std::int32_t pointedScreen;
        const char* shown;
        const char* saved;
    } cases[] = {{200, "200", "128"}, {129, "129", "128"}, {0, "0", "7"}, {-5, "-5", "1"}};
    for (const auto& c : cases) {
        demo::WriteDemoImage(imagePath().string());
        Bytes bytes = imageBytes();
        PointAt(bytes, c.pointedScreen);
        WriteFileBytes(imagePath(), bytes);
        endScreen.ForgetEndScreenRecord();
        loadEndScreen();
        EXPECT_EQ(endscreen->text(), c.shown);
        EXPECT_EQ(endScreen.endScreenRecordOffset(), region::ScreenRecordOffset(c.pointedScreen));

        if (QString(c.shown) == "0") {
            endscreen->setText(c.saved);
        }
        dialogs.answers.push_back(true);
        click("Button40");
        EXPECT_EQ(endscreen->text(), c.saved) << c.pointedScreen;
        Bytes expected = bytes;
        ApplyEndScreen(expected, std::stoi(c.saved));
        EXPECT_EQ(imageBytes(), expected) << c.pointedScreen;
    }
}

// The remembered record is cleared only while it still holds the routine: a
// pointer of another tool may name a real screen, and another tool may have
// moved the patch and given the record its screen back since it was learnt.
TEST_F(EndScreenPanelTest, ARecordWithoutTheRoutineIsNeverCleared) {
    const struct {
        const char* what;
        std::int32_t pointedScreen; // 0: the demo's own pointer
        std::int32_t movedTo;       // 0: the image is not patched again after the load
        std::int32_t learnt;
    } cases[] = {
        {"foreign pointer to a real screen", 5, 0, 5},
        {"patch moved after the load", 0, 20, demo::kEndScreen},
    };
    // A remembered record that lost the routine gives way to the one the calls now enter.
    for (const auto& c : cases) {
        Bytes bytes = demo::MakeDemoImage();
        if (c.pointedScreen != 0) {
            PointAt(bytes, c.pointedScreen);
        }
        WriteFileBytes(imagePath(), bytes);
        endScreen.ForgetEndScreenRecord();
        loadEndScreen();
        ASSERT_EQ(endScreen.endScreenRecordOffset(), region::ScreenRecordOffset(c.learnt))
            << c.what;
        if (c.movedTo != 0) {
            ApplyEndScreen(bytes, c.movedTo);
            GiveScreen(bytes, c.learnt);
            WriteFileBytes(imagePath(), bytes);
        }
        saveAnsweringYes("9");
        ApplyEndScreen(bytes, 9);
        if (c.movedTo != 0) {
            ClearRoutine(bytes, c.movedTo);
        }
        EXPECT_EQ(imageBytes(), bytes) << c.what;
        EXPECT_EQ(endScreen.endScreenRecordOffset(), region::ScreenRecordOffset(9)) << c.what;
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(EndScreenPanelTest, AnsweringNoWritesNothingAndDoesNotReload) {
    const Bytes before = imageBytes();
    rememberRecord(region::ScreenRecordOffset(5));
    showScreen("9");
    dialogs.answers.push_back(false);
    endscreen->setText("9");
    click("Button40");
    EXPECT_EQ(imageBytes(), before);
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(endScreen.endScreenRecordOffset(), region::ScreenRecordOffset(5));
}

TEST_F(EndScreenPanelTest, ZeroAsksToSelectAScreenAndWritesNothing) {
    const Bytes before = imageBytes();
    std::vector<RomAccess> accesses;
    image.setObserver([&](const RomAccess& access) { accesses.push_back(access); });
    click("Button40");
    EXPECT_EQ(dialogs.messages, QStringList({"Select End screen!"}));
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_TRUE(accesses.empty());
    EXPECT_EQ(imageBytes(), before);
    EXPECT_EQ(reloads, 0);
    // The reload check still runs after the message.
    showScreen("0");
    click("Button40");
    EXPECT_EQ(reloads, 1);
}

TEST_F(EndScreenPanelTest, ReloadsOnlyWhenTheEndScreenIsTheScreenShown) {
    showScreen("9");
    saveAnsweringYes("10");
    EXPECT_EQ(reloads, 0);
    saveAnsweringYes("9");
    ASSERT_EQ(reloads, 1);
    // The reload reads the image that the save has already written and closed.
    EXPECT_EQ(bytesAtReload, imageBytes());
    EXPECT_EQ(At(bytesAtReload, 617, 3), Bytes({0x20, 0x67, 0xA2}));
    // Texts are compared, not numbers.
    showScreen("009");
    saveAnsweringYes("9");
    EXPECT_EQ(reloads, 1);
}

// The image ends where a step of Save needs it, or is cut short by another
// program while the old routine is being cleared. Whatever step fails, the
// calls enter a whole routine, and the remembered record stays.
TEST_F(EndScreenPanelTest, FailedSaveNeverLeavesTheCallsOnZeros) {
    const struct {
        const char* what;
        std::int32_t previous;
        std::int32_t saved;
        std::int32_t fileEnd;   // within a record: ten of its bytes fit
        bool cutWhileClearing;  // the file is cut at the first zero written
        void (*landed)(Bytes&); // what reaches the image before the failure
        const char* message;
    } cases[] = {
        {"new routine", 5, 128, region::ScreenRecordOffset(128) + 10, false,
         [](Bytes& bytes) {
             const auto patch = EndScreenPatchBytes(kEndScreenPatchHex, 128);
             std::copy_n(patch.begin(), 10, bytes.begin() + region::ScreenRecordOffset(128));
         },
         "Write beyond end of file."},
        {"reading the old routine", 128, 9, region::ScreenRecordOffset(128) + 10, false,
         [](Bytes&) {}, "Read beyond end of file."},
        {"clearing the old routine", 128, 9, region::ScreenRecordOffset(128) + 10, true,
         [](Bytes& bytes) {
             ApplyEndScreen(bytes, 9);
             std::fill_n(bytes.begin() + region::ScreenRecordOffset(128), 10, 0);
         },
         "Write beyond end of file."},
    };
    for (const auto& c : cases) {
        Bytes bytes = demo::MakeDemoImage();
        ApplyEndScreen(bytes, c.previous);
        const std::int32_t previousRecord = region::ScreenRecordOffset(c.previous);
        rememberRecord(previousRecord);
        if (!c.cutWhileClearing) {
            bytes.resize(static_cast<std::size_t>(c.fileEnd));
        }
        WriteFileBytes(imagePath(), bytes);
        image.setObserver([&](const RomAccess& access) {
            if (c.cutWhileClearing && access == RomAccess{RomAccess::Kind::Write, previousRecord}) {
                std::filesystem::resize_file(imagePath(), c.fileEnd);
            }
        });
        dialogs.messages.clear();
        reloads = 0;
        showScreen(QString::number(c.saved));
        saveAnsweringYes(std::to_string(c.saved).c_str());

        bytes.resize(static_cast<std::size_t>(c.fileEnd));
        c.landed(bytes);
        EXPECT_EQ(imageBytes(), bytes) << c.what;
        EXPECT_EQ(dialogs.messages, QStringList({c.message})) << c.what;
        EXPECT_EQ(endScreen.endScreenRecordOffset(), previousRecord) << c.what;
        EXPECT_EQ(reloads, 0) << c.what;
        EXPECT_FALSE(image.isOpen()) << c.what;
    }
    image.setObserver(nullptr);

    std::filesystem::remove(imagePath());
    saveAnsweringYes("3");
    EXPECT_EQ(dialogs.messages.last(), "File not found.");
    EXPECT_EQ(endScreen.endScreenRecordOffset(), region::ScreenRecordOffset(128));
}

TEST_F(EndScreenPanelTest, StepButtonsAndClampsKeepZeroOnlyWhereTheyShould) {
    const struct {
        const char* button;
        const char* before;
        const char* after;
    } steps[] = {{"Button38", "0", "1"},     {"Button38", "1", "1"}, {"Button38", "9", "8"},
                 {"Button38", "999", "998"}, {"Button39", "0", "1"}, {"Button39", "128", "128"},
                 {"Button39", "500", "128"}, {"Button39", "9", "10"}};
    for (const auto& c : steps) {
        endscreen->setText(c.before);
        click(c.button);
        EXPECT_EQ(endscreen->text(), c.after) << c.button << " on " << c.before;
    }

    showPanel();
    endscreen->setFocus();
    const struct {
        const char* before;
        const char* afterMove;
        const char* afterKey;
    } clamps[] = {{"0", "0", "1"}, {"200", "128", "128"}, {"-5", "1", "1"}, {"77", "77", "77"}};
    int x = 5;
    for (const auto& c : clamps) {
        endscreen->setText(c.before);
        // A move to where the mouse already is would be no move at all.
        QTest::mouseMove(endscreen, QPoint(++x, 5));
        EXPECT_EQ(endscreen->text(), c.afterMove) << c.before;
        endscreen->setText(c.before);
        QTest::keyClick(endscreen, Qt::Key_Right);
        EXPECT_EQ(endscreen->text(), c.afterKey) << c.before;
    }
    endscreen->setText("1");
    QTest::keyClick(endscreen, Qt::Key_End);
    QTest::keyClicks(endscreen, "x2");
    QTest::keyClick(endscreen, Qt::Key_Backspace);
    EXPECT_EQ(endscreen->text(), "12");
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // An empty field: the mouse passes over it, a key and Save report it.
    endscreen->setText("");
    QTest::mouseMove(endscreen, QPoint(++x, 6));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    QTest::keyClick(endscreen, Qt::Key_Right);
    const Bytes before = imageBytes();
    dialogs.answers.push_back(true);
    click("Button40");
    EXPECT_EQ(dialogs.messages, QStringList({"'' is not a valid integer value.",
                                             "'' is not a valid integer value."}));
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(imageBytes(), before);
}

namespace {
class EndScreenLoadTest : public EditorWindowTest {};
} // namespace

// A pointer of zero (another tool's reset) decodes below every screen; the
// field shows the number whole although the user could type only three digits.
TEST_F(EndScreenLoadTest, ZeroPointerShowsMinus538AfterOpeningTheImage) {
    const auto image = start_.writeDemoImage();
    Bytes bytes = ReadFileBytes(image);
    bytes[region::kEntryAddressLow] = 0;
    bytes[region::kEntryAddressHigh] = 0;
    WriteFileBytes(image, bytes);
    makeWindow();
    openImage(image);
    EXPECT_TRUE(dialogs_.messages.isEmpty());
    EXPECT_EQ(text("Endscreen"), "-538");
}
