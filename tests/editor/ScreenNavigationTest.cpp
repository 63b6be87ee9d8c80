/*
 * Drives the screen-number field Edit1 of a shown editor window with real key and mouse events.
 * The tests check that only digits stay in it, and that its value is clamped to 1 through 128 only
 * when a key goes down or the pointer moves, not as each character is typed. Key events go to the
 * focused widget, so each test shows the window and focuses Edit1 first. An empty
 * dialogs_.messages means the window reported nothing.
 */
#include "EditorWindowTest.h"

#include <QTest>

namespace {

class ScreenNavigationTest : public EditorWindowTest {
protected:
    void SetUp() override { makeWindow(); }

    QLineEdit* edit1() const { return control<QLineEdit>("Edit1"); }
    // Moving to Button2 first makes the pointer arrive at Edit1 from elsewhere, so the second move
    // is a real change of position over the field.
    void moveMouseOverEdit1() const {
        QTest::mouseMove(control("Button2"));
        QTest::mouseMove(edit1());
    }
};

} // namespace

TEST_F(ScreenNavigationTest, OnlyDigitsReachTheScreenNumber) {
    window_->show();
    edit1()->setFocus();
    edit1()->setText("5");
    edit1()->end(false);
    // After four non-digit keys and a Backspace the field must still read '5'. Home then Delete
    // removes that digit, and an emptied field raises no message while typing.
    QTest::keyClicks(edit1(), "a-+ ");
    QTest::keyClick(edit1(), Qt::Key_Backspace);
    EXPECT_EQ(edit1()->text(), "5");
    QTest::keyClick(edit1(), Qt::Key_Home);
    QTest::keyClick(edit1(), Qt::Key_Delete);
    EXPECT_EQ(edit1()->text(), "");
    EXPECT_TRUE(dialogs_.messages.isEmpty());
}

TEST_F(ScreenNavigationTest, TheFieldIsClampedOnlyWhenAKeyGoesDownOrTheMouseMoves) {
    window_->show();
    edit1()->setFocus();
    edit1()->selectAll();
    // Typing does not clamp, so '999' stands until the pointer moves over the field and turns it
    // into 128.
    QTest::keyClicks(edit1(), "999");
    EXPECT_EQ(edit1()->text(), "999");
    moveMouseOverEdit1();
    EXPECT_EQ(edit1()->text(), "128");

    edit1()->setText("0");
    edit1()->end(false);
    // Left types no character, but as a key going down it still clamps '0' up to 1.
    QTest::keyClick(edit1(), Qt::Key_Left);
    EXPECT_EQ(edit1()->text(), "1");
    EXPECT_TRUE(dialogs_.messages.isEmpty());
}

// The pointer leaves an empty field as it stands; a key reports it and still types its digit.
TEST_F(ScreenNavigationTest, AnEmptyFieldReportsAtEveryKeyClampAndStillTakesADigit) {
    window_->show();
    edit1()->setFocus();
    edit1()->clear();
    moveMouseOverEdit1();
    EXPECT_TRUE(dialogs_.messages.isEmpty());
    // The key reports the empty value and then still inserts its digit, so the text read
    // afterwards is '7'.
    QTest::keyClick(edit1(), Qt::Key_7);
    EXPECT_EQ(dialogs_.messages, QStringList{"'' is not a valid integer value."});
    EXPECT_EQ(edit1()->text(), "7");
}
