// The texts that handlers choose when they show them, in the Russian interface: they come from
// the translation compiled into the program, so a missing or misspelt entry shows here.
#include "EditorWindowTest.h"
#include "rom/RegionMap.h"

#include <QLabel>
#include <filesystem>

namespace {

// Each test gets a fresh demo image opened in a Russian-interface window and fails at once if
// opening shows any message.
class RussianTextsTest : public EditorWindowTest {
protected:
    void SetUp() override {
        image_ = start_.writeDemoImage();
        makeWindow(MainWindow::kRussian);
        openImage(image_);
        ASSERT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join('|').toStdString();
    }

    QString label(const char* name) const { return control<QLabel>(name)->text(); }

    std::filesystem::path image_;
};

} // namespace

// Button8 steps the item down and Button9 up. With twelve names, twelve steps down reach the first
// from any starting item, as long as a step at the first stays there. Eleven steps up then walk
// every name; the last one, "Boss trap!", has no "Вещь:" prefix.
TEST_F(RussianTextsTest, ItemNames) {
    const char* const names[] = {"Вещь: Нет",
                                 "Вещь: Life sphere",
                                 "Вещь: Magic missile +1",
                                 "Вещь: Xecrom's thunder",
                                 "Вещь: Prism cube",
                                 "Вещь: Spectral bridge",
                                 "Вещь: Levitation Y +1",
                                 "Вещь: Levitation X +1",
                                 "Вещь: Tri-caster",
                                 "Вещь: Levitation speed",
                                 "Вещь: Teleportation",
                                 "Boss trap!"};
    // The arrows step from the item loaded; twelve steps down reach the first whatever it is.
    for (int step = 0; step < 12; ++step) {
        click("Button8");
    }
    EXPECT_EQ(label("Label3"), QString::fromUtf8(names[0]));
    for (int item = 1; item <= 11; ++item) {
        click("Button9");
        EXPECT_EQ(label("Label3"), QString::fromUtf8(names[item])) << item;
    }
}

TEST_F(RussianTextsTest, PresetNamesOfLoadedPalettes) {
    const struct {
        std::uint8_t palette1;
        std::uint8_t palette2;
        const char* name;
    } cases[] = {{252, 157, "Пещера"},
                 {40, 158, "Лес 1"},
                 {84, 158, "Лес 2"},
                 {18, 158, "Замок"},
                 {1, 2, "Произвольная"}};
    // Record of the screen currently loaded, taken from the number in Edit1.
    const auto at = static_cast<std::size_t>(region::ScreenRecordOffset(text("Edit1").toInt()));
    for (const auto& c : cases) {
        auto bytes = ReadFileBytes(image_);
        // Writes the pair into bytes 74 and 75 of that record, then reloads the screen with
        // Button1. Label15 must name the matching preset, and the pair 1 and 2 matches none, so it
        // shows "Произвольная".
        bytes[at + 74] = c.palette1;
        bytes[at + 75] = c.palette2;
        WriteFileBytes(image_, bytes);
        click("Button1");
        EXPECT_EQ(label("Label15"), QString::fromUtf8(c.name)) << c.name;
    }
}

// An End screen of 0 is refused with a message. With 20, the question is asked, and answering No
// leaves the file byte for byte as before.
TEST_F(RussianTextsTest, EndScreenSaveMessageAndQuestion) {
    const auto before = ReadFileBytes(image_);
    setText("Endscreen", "0");
    click("Button40");
    EXPECT_EQ(dialogs_.messages, QStringList{"Выберите экран финиша!"});

    setText("Endscreen", "20");
    dialogs_.answers.push_back(false);
    click("Button40");
    ASSERT_EQ(dialogs_.questions.size(), 1u);
    EXPECT_EQ(dialogs_.questions[0].caption, "Внимание!");
    EXPECT_EQ(dialogs_.questions[0].text, "Эта операция поместит код окончания в экран,\n"
                                          "номер которого выбран в поле Конечный экран.\n"
                                          "При этом экран, в котором ранее находился код\n"
                                          "окончания игры, будет очищен. Продолжить?");
    EXPECT_EQ(ReadFileBytes(image_), before);
}
