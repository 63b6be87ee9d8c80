// Numbers that nobody chose never reach the image: a typed number that no byte holds is saved
// as the nearest one the field allows, while every byte 0..255 is saved as it stands; and a
// start screen learnt from another image is never written into this one.
#include "DemoImage.h"
#include "EditorWindowTest.h"
#include "rom/RegionMap.h"

namespace {

class SaveClampTest : public EditorWindowTest {
protected:
    void SetUp() override {
        image_ = start_.writeDemoImage();
        makeWindow();
        openImage(image_);
        ASSERT_TRUE(dialogs_.messages.isEmpty());
    }

    std::uint8_t savedByte(int field) const {
        return ReadFileBytes(image_).at(
            static_cast<std::size_t>(region::ScreenRecordOffset(demo::kStartScreen) + field));
    }

    std::filesystem::path image_;
};

TEST_F(SaveClampTest, SaveBringsEachNumberIntoItsFieldsRange) {
    const struct {
        const char* field;
        int byte;
        const char* typed;
        int stored;
        const char* shown;
    } cases[] = {
        {"Edit3", 49, "300", 191, "191"}, {"Edit5", 70, "250", 250, "250"},
        {"Edit8", 73, "191", 191, "191"}, {"pal1", 74, "999", 255, "255"},
        {"pal2", 75, "250", 250, "250"},  {"Edit6", 71, "007", 7, "007"},
    };
    for (const auto& c : cases) {
        setText(QLatin1String(c.field), QLatin1String(c.typed));
        click(QStringLiteral("Button5"));
        EXPECT_TRUE(dialogs_.messages.isEmpty()) << c.field;
        EXPECT_EQ(savedByte(c.byte), c.stored) << c.field << " " << c.typed;
        EXPECT_EQ(text(QLatin1String(c.field)), QLatin1String(c.shown)) << c.field;
    }

    const auto before = ReadFileBytes(image_);
    setText(QStringLiteral("pal2"), QString());
    setText(QStringLiteral("Edit3"), QStringLiteral("400"));
    click(QStringLiteral("Button5"));
    EXPECT_EQ(dialogs_.messages, QStringList{QStringLiteral("'' is not a valid integer value.")});
    EXPECT_EQ(ReadFileBytes(image_), before);
    EXPECT_EQ(text(QStringLiteral("Edit3")), QStringLiteral("400"))
        << "a refused save changes no field";
}

// The second image's start byte names no screen: its start field is empty, so Save start screen
// refuses instead of writing the first image's start screen.
TEST_F(SaveClampTest, AStartScreenFromAnotherImageIsNeverWritten) {
    setText(QStringLiteral("Startscreen"), QStringLiteral("55"));
    click(QStringLiteral("Button37"));
    openImage(image_);
    ASSERT_EQ(text(QStringLiteral("Startscreen")), QStringLiteral("55"));

    const auto other = start_.writeDemoImage("Other.nes");
    auto bytes = ReadFileBytes(other);
    bytes[region::kStartScreen] = 0x90;
    WriteFileBytes(other, bytes);
    dialogs_.messages.clear();
    openImage(other);
    EXPECT_EQ(text(QStringLiteral("Startscreen")), QString());
    EXPECT_TRUE(dialogs_.messages.isEmpty()) << "the screen shown before is loaded";
    click(QStringLiteral("Button37"));
    EXPECT_EQ(dialogs_.messages.value(0), QStringLiteral("'' is not a valid integer value."));
    EXPECT_EQ(ReadFileBytes(other)[region::kStartScreen], 0x90);
}

} // namespace

// Positions that are no place, loaded and saved without an edit, come back as they were.
TEST_F(SaveClampTest, AnUntouchedLoadAndSaveKeepsEveryByte) {
    auto bytes = ReadFileBytes(image_);
    const auto record = static_cast<std::size_t>(region::ScreenRecordOffset(demo::kStartScreen));
    bytes[record + 49] = 200;
    bytes[record + 72] = 230;
    WriteFileBytes(image_, bytes);
    openImage(image_);
    click(QStringLiteral("Button5"));
    EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join(u'\n').toStdString();
    EXPECT_EQ(ReadFileBytes(image_), bytes);
}
