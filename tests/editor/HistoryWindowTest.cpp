// The journal from the window: Save screen stopped at any of its writes is whole once the image
// is opened again, and History (F9) lists the writes and restores the image to before one.
#include "editor/HistoryWindow.h"

#include "EditorWindowTest.h"
#include "journal/DurableWrites.h"
#include "journal/JournaledWrite.h"
#include "rom/RegionMap.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each test starts with a fresh demo image open and screen 5 loaded through Edit1 and Reload
// screen, with no message shown. TearDown passes 0 to FailDurableCall, which makes no call fail,
// so an injected failure cannot reach the next test.
class HistoryWindowTest : public EditorWindowTest {
protected:
    void SetUp() override {
        image_ = start_.writeDemoImage();
        ASSERT_TRUE(showActiveWindow());
        openImage(image_);
        setText(QStringLiteral("Edit1"), QStringLiteral("5"));
        click(QStringLiteral("Button1"));
        ASSERT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join('\n').toStdString();
    }
    void TearDown() override { FailDurableCall(0); }

    // Clicks the cell first (cells are numbered from 1 in the names, so cell 0 is Image1) and then
    // the picker; the tests rely on this putting the picker's tile into that cell.
    void paint(int cell, const QString& picker) {
        click(QStringLiteral("Image%1").arg(cell + 1));
        click(picker);
    }
    QTreeWidget* list() const { return window_->journalHistory().list(); }

    std::filesystem::path image_;
    // Offset of screen 5's record, the screen SetUp loads; cell n of that screen is the byte at
    // record_ + n.
    const std::size_t record_ = static_cast<std::size_t>(region::ScreenRecordOffset(5));
};

// One clean save gives the target bytes. The same save is then run once more with counting on to
// learn how many durable calls it makes. Each of those calls is failed in turn, and the file, once
// recovered, must equal the old or the new bytes and never a mix. If the save makes 4 calls, the
// loop fails call 1, then 2, 3 and 4.
TEST_F(HistoryWindowTest, ASaveStoppedAtAnyWriteIsWholeOnceTheImageIsOpenedAgain) {
    paint(0, QStringLiteral("Pic61"));
    paint(30, QStringLiteral("Pic62"));
    const Bytes before = ReadFileBytes(image_);
    click(QStringLiteral("Button5"));
    const Bytes after = ReadFileBytes(image_);
    // Without a real change, before and after would match and any outcome would pass.
    ASSERT_NE(before, after);
    WriteFileBytes(image_, before);
    FailDurableCall(0);
    click(QStringLiteral("Button5"));
    const int calls = DurableCallsSince();
    ASSERT_EQ(ReadFileBytes(image_), after);
    for (int failing = 1; failing <= calls; ++failing) {
        WriteFileBytes(image_, before);
        dialogs_.messages.clear();
        FailDurableCall(failing);
        click(QStringLiteral("Button5"));
        // Failure injection is switched off before recovery, so FinishInterruptedWrite itself runs
        // without an injected failure.
        FailDurableCall(0);
        EXPECT_EQ(dialogs_.messages.size(), 1) << failing;
        FinishInterruptedWrite(image_.string());
        const Bytes now = ReadFileBytes(image_);
        EXPECT_TRUE(now == before || now == after) << "failing call " << failing;
    }
}

TEST_F(HistoryWindowTest, F9ListsTheWritesAndARestoreLoadsTheShownScreenAgain) {
    const Bytes demo = ReadFileBytes(image_);
    paint(0, QStringLiteral("Pic61"));
    click(QStringLiteral("Button5"));
    const Bytes first = ReadFileBytes(image_);
    paint(1, QStringLiteral("Pic62"));
    click(QStringLiteral("Button5"));

    // F9 is sent to whichever widget has focus; the history window must open from there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_->journalHistory()));
    ASSERT_EQ(list()->topLevelItemCount(), 2);
    // Newest first.
    EXPECT_EQ(list()->topLevelItem(0)->text(0), QStringLiteral("2"));
    // Column 0 is the entry number, 2 the writing program and 4 what was written.
    EXPECT_EQ(list()->topLevelItem(0)->text(2), QStringLiteral("dunmora-editor"));
    EXPECT_EQ(list()->topLevelItem(0)->text(4), QStringLiteral("screen 5"));

    // Asked first; No writes nothing.
    list()->setCurrentItem(list()->topLevelItem(0));
    // The single answer No ends the restore after its one question: the list stays at two entries,
    // so nothing was written or journaled.
    dialogs_.answers = {false};
    window_->journalHistory().restoreButton()->click();
    EXPECT_EQ(dialogs_.questions.size(), 1u);
    EXPECT_EQ(list()->topLevelItemCount(), 2);

    dialogs_.answers = {true};
    list()->setCurrentItem(list()->topLevelItem(0));
    window_->journalHistory().restoreButton()->click();
    // Restoring entry 2 brings back the bytes from before the second save, which are the bytes
    // after the first. Cell 1 returns to the demo byte while cell 0 keeps the first save's tile,
    // and the open document is reloaded to match.
    EXPECT_EQ(ReadFileBytes(image_), first);
    EXPECT_EQ(window_->document().tile(1), demo[record_ + 1]);
    EXPECT_EQ(window_->document().tile(0), first[record_]);
    // The restore is journaled too, as a new newest entry.
    ASSERT_EQ(list()->topLevelItemCount(), 3);
    EXPECT_EQ(list()->topLevelItem(0)->text(4), QStringLiteral("restore to before entry 2"));

    // A byte changed by another program since is asked about, and kept on No.
    Bytes changed = ReadFileBytes(image_);
    // Cell 0's byte is changed outside the editor. Restoring the oldest entry, now third in the
    // list, would overwrite it, so a second question naming the byte's offset follows the
    // confirmation. With answers Yes then No the file keeps the outside change; with Yes and Yes
    // it returns to the demo bytes.
    changed[record_] = 0x01;
    WriteFileBytes(image_, changed);
    dialogs_.questions.clear();
    dialogs_.answers = {true, false};
    list()->setCurrentItem(list()->topLevelItem(2));
    window_->journalHistory().restoreButton()->click();
    ASSERT_EQ(dialogs_.questions.size(), 2u);
    EXPECT_TRUE(dialogs_.questions[1].text.contains(QString::number(record_)));
    EXPECT_EQ(ReadFileBytes(image_), changed);
    dialogs_.answers = {true, true};
    list()->setCurrentItem(list()->topLevelItem(2));
    window_->journalHistory().restoreButton()->click();
    EXPECT_EQ(ReadFileBytes(image_), demo);
    EXPECT_EQ(window_->document().tile(0), demo[record_]);
    EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join('\n').toStdString();
}

} // namespace
