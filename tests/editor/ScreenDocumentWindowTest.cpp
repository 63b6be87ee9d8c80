// Sequences through the real window that once left bytes in the image that nobody chose: the
// screen lives in the document, so every save writes what the window showed and the user saved.
#include "DemoImage.h"
#include "EditorWindowTest.h"
#include "rom/EditorError.h"
#include "rom/PicturePaths.h"
#include "rom/RegionMap.h"
#include "rules/EndScreenPatch.h"
#include "ui/PictureBox.h"
#include "ui/PictureFile.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalBlocker>
#include <algorithm>
#include <filesystem>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes RecordOf(const Bytes& image, std::int32_t screen) {
    const auto start = image.begin() + region::ScreenRecordOffset(screen);
    return {start, start + 76};
}

bool HoldsRoutine(const Bytes& image, std::int32_t screen) {
    const auto routine = EndScreenPatchBytes(kEndScreenPatchHex, screen);
    const Bytes record = RecordOf(image, screen);
    return std::equal(routine.begin(), routine.end(), record.begin());
}

class ScreenDocumentWindowTest : public EditorWindowTest {
protected:
    void SetUp() override {
        image_ = start_.writeDemoImage();
        makeWindow();
        openImage(image_);
        ASSERT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join(u'\n').toStdString();
    }

    Bytes imageBytes() const { return ReadFileBytes(image_); }
    void loadScreen(int screen) {
        setText(QStringLiteral("Edit1"), QString::number(screen));
        click(QStringLiteral("Button1"));
    }
    void saveEndScreen(const QString& screen) {
        dialogs_.answers.push_back(true);
        setText(QStringLiteral("Endscreen"), screen);
        click(QStringLiteral("Button40"));
    }
    QString lastMessage() const {
        return dialogs_.messages.isEmpty() ? QString() : dialogs_.messages.back();
    }

    std::filesystem::path image_;
};

// The screen number's text names another screen than the one loaded: the routine still lands
// on the loaded record, and nothing may be saved over it until the next load.
TEST_F(ScreenDocumentWindowTest, AnEndScreenSavedOverTheLoadedScreenStopsItsSaves) {
    loadScreen(20);
    setText(QStringLiteral("Edit1"), QStringLiteral("21"));
    saveEndScreen(QStringLiteral("20"));
    ASSERT_TRUE(dialogs_.messages.isEmpty()) << lastMessage().toStdString();
    const Bytes patched = imageBytes();
    ASSERT_TRUE(HoldsRoutine(patched, 20));
    EXPECT_EQ(text(QStringLiteral("Edit1")), QStringLiteral("21")) << "no reload";
    // The cells show the routine's bytes the document took, a byte without a tile empty.
    const PictureLookupScope lookup;
    for (int cell = 1; cell <= 48; ++cell) {
        const std::uint8_t code = window_->document().tile(cell - 1);
        ASSERT_EQ(code,
                  patched[static_cast<std::size_t>(region::ScreenRecordOffset(20) + cell - 1)]);
        QImage expected;
        try {
            expected = LoadBitmapPicture(QString::fromStdString(TilePicturePath(code)));
        } catch (const EditorError&) {
        }
        EXPECT_EQ(control<PictureBox>(QStringLiteral("Image%1").arg(cell))->picture(), expected)
            << "cell " << cell;
    }

    const QString refusal =
        QStringLiteral("Экран 20 загружен не полностью и не может быть сохранён.");
    click(QStringLiteral("Button5"));
    EXPECT_EQ(lastMessage(), refusal);
    dialogs_.messages.clear();
    click(QStringLiteral("Button28")); // the import's dialog is cancelled, and it still saves
    EXPECT_EQ(dialogs_.messages.value(0), refusal);
    EXPECT_EQ(imageBytes(), patched);

    loadScreen(21);
    click(QStringLiteral("Button5"));
    EXPECT_EQ(RecordOf(imageBytes(), 20), RecordOf(patched, 20));
}

// A first load that stops at the routine's first tile learns no end screen; moving the end
// screen must still clear the routine the image's calls entered.
TEST_F(ScreenDocumentWindowTest, MovingTheEndScreenAfterAFailedFirstLoadClearsTheOldRoutine) {
    setText(QStringLiteral("Startscreen"), QString::number(demo::kEndScreen));
    click(QStringLiteral("Button37"));
    openImage(image_);
    ASSERT_TRUE(lastMessage().startsWith(QStringLiteral("Cannot open file graph/")))
        << lastMessage().toStdString();
    dialogs_.messages.clear();

    saveEndScreen(QStringLiteral("30"));
    ASSERT_TRUE(dialogs_.messages.isEmpty()) << lastMessage().toStdString();
    const Bytes after = imageBytes();
    EXPECT_TRUE(HoldsRoutine(after, 30));
    const Bytes old = RecordOf(after, demo::kEndScreen);
    EXPECT_TRUE(std::all_of(old.begin(), old.begin() + 74, [](std::uint8_t b) { return b == 0; }));
}

// Whatever the widgets show behind the document's back, Save screen writes the document.
TEST_F(ScreenDocumentWindowTest, SaveWritesTheDocumentNotTheWidgets) {
    const Bytes before = imageBytes();
    for (const char* name : {"Edit2", "Edit3", "Edit5", "pal1", "pal2"}) {
        auto* field = control<QLineEdit>(QLatin1String(name));
        const QSignalBlocker blocked(field);
        field->setText(QStringLiteral("99"));
    }
    click(QStringLiteral("Button5"));
    ASSERT_TRUE(dialogs_.messages.isEmpty()) << lastMessage().toStdString();
    EXPECT_EQ(RecordOf(imageBytes(), demo::kStartScreen), RecordOf(before, demo::kStartScreen));
}

// A pasted line break never reaches a file: every value after the message stays on its line.
TEST_F(ScreenDocumentWindowTest, APastedLineBreakStaysOutOfTheExportedMessage) {
    auto* message = control<QLineEdit>(QStringLiteral("Edit2"));
    message->setFocus();
    message->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("HI\nTHERE"));
    QTest::keyClick(message, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(message->text(), QStringLiteral("HI"));

    TempFolder files;
    const auto exported = files.file("screen.tpie");
    dialogs_.files.push_back(QString::fromStdString(exported.string()));
    click(QStringLiteral("Button33"));
    const Bytes written = ReadFileBytes(exported);
    const std::string text(written.begin(), written.end());
    EXPECT_EQ(text.substr(0, 4), "HI\r\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 13);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 13);
}

// Counts that a map file gave the table end with the screen they were imported into, and a
// file that fails gives none.
TEST_F(ScreenDocumentWindowTest, ALoadGivesTheTableItsStandardCountsAgain) {
    TempFolder files;
    for (const std::string cells : {"5\r\nZZ\r\n", "5\r\n6\r\n"}) {
        const auto map = files.file("two.map");
        const std::string text = "2\r\n1\r\n" + cells;
        WriteFileBytes(map, {text.begin(), text.end()});
        dialogs_.files.push_back(QString::fromStdString(map.string()));
        click(QStringLiteral("Button28"));
        loadScreen(3);

        const auto exported = files.file("three.map");
        dialogs_.files.push_back(QString::fromStdString(exported.string()));
        click(QStringLiteral("Button27"));
        const Bytes written = ReadFileBytes(exported);
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 50) << cells;
    }
}

} // namespace
