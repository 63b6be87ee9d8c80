// The editor's own field and check box behaviour, on the real window with its Russian captions.
#include "EditorWindowTest.h"
#include "ui/TextField.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

class WindowControlsTest : public EditorWindowTest {
protected:
    // Each test stops at once if the window cannot be shown, since the clicks and key presses
    // below need it.
    void SetUp() override { ASSERT_TRUE(showActiveWindow()); }
};

} // namespace

// Every text is one character longer than the field's maximum length, so it proves that a program
// write is not cut.
TEST_F(WindowControlsTest, ProgramWritesStandWholeInFieldsWithAMaximumLength) {
    const struct {
        const char* field;
        int maxLength;
        const char* text;
    } cases[] = {
        {"Edit2", 16, "TWENTY CHARACTERS..."},
        {"Edit1", 3, "1234"},
        {"Endscreen", 3, "-538"},
        {"pal2", 3, "1000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(control(c.field)->property("maxLength").toInt(), c.maxLength) << c.field;
        setText(c.field, c.text);
        EXPECT_EQ(text(c.field), c.text) << c.field;
    }
}

TEST_F(WindowControlsTest, EveryOneLineFieldKeepsTheFirstLineOfWhatTheUserPutsIn) {
    // The number fields and the message.
    const char* sample[] = {"Edit1", "Edit2", "pal1", "Edit8", "Endscreen"};
    for (const char* name : sample) {
        // Checks that the named fields exist, so the loop below cannot pass by finding no fields
        // at all.
        ASSERT_NE(window_->panel()->findChild<QLineEdit*>(name), nullptr) << name;
    }
    // Every QLineEdit on the panel must be a TextField, not only the sample.
    for (const QLineEdit* field : window_->panel()->findChildren<QLineEdit*>()) {
        EXPECT_NE(qobject_cast<const TextField*>(field), nullptr)
            << field->objectName().toStdString();
    }

    auto* message = control<QLineEdit>("Edit2");
    message->setFocus();
    QApplication::clipboard()->setText("HI\nTHERE");
    // Pasting "HI", a line break and "THERE" leaves only the first line.
    QTest::keyClick(message, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(message->text(), "HI");
}

TEST_F(WindowControlsTest, ACheckBoxTogglesOnAClickRightOfItsCaption) {
    const struct {
        const char* box;
        const char* marker;
    } cases[] = {{"CheckBox1", "selit"}, {"CheckBox2", "En1"}, {"CheckBox3", "En2"},
                 {"CheckBox4", "En3"},   {"CheckBox5", "En4"}, {"CheckBox6", "En4"}};
    for (const auto& c : cases) {
        auto* box = control<QCheckBox>(c.box);
        // Two pixels from the right edge lies past the caption. The assert makes sure the style's
        // own click area does not reach there, so a toggle there comes from the box itself.
        const QPoint pastCaption(box->width() - 2, box->height() / 2);
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        ASSERT_FALSE(box->style()
                         ->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box)
                         .contains(pastCaption))
            << c.box;

        // The first click unchecks the box and hides its marker, so every box starts checked.
        // CheckBox5 and CheckBox6 share the En4 marker.
        QTest::mouseClick(box, Qt::LeftButton, {}, pastCaption);
        EXPECT_FALSE(box->isChecked()) << c.box;
        EXPECT_TRUE(control(c.marker)->isHidden()) << c.box;
        QTest::mouseClick(box, Qt::LeftButton, {}, pastCaption);
        EXPECT_TRUE(box->isChecked()) << c.box;
        EXPECT_FALSE(control(c.marker)->isHidden()) << c.box;
    }
}

// Before an image is open the image buttons are disabled, so the focus skips them.
TEST_F(WindowControlsTest, TabAndShiftTabLeaveAnEmptiedNumberFieldWithoutAnError) {
    const struct {
        const char* field;
        const char* next;
        const char* previous;
    } cases[] = {
        {"Edit1", "Edit2", "Button2"},
        {"Edit3", "Button7", "Button6"},
        {"Startscreen", "Endscreen", "SpinButton1"},
    };
    for (const auto& c : cases) {
        for (const bool forward : {true, false}) {
            auto* field = control<QLineEdit>(c.field);
            field->setFocus();
            // An emptied field must be left without an error message and without being filled back
            // in.
            field->clear();
            if (forward) {
                QTest::keyClick(field, Qt::Key_Tab);
            } else {
                QTest::keyClick(field, Qt::Key_Backtab, Qt::ShiftModifier);
            }
            EXPECT_EQ(QApplication::focusWidget(), control(forward ? c.next : c.previous))
                << c.field << (forward ? " Tab" : " Shift+Tab");
            EXPECT_EQ(field->text(), "") << c.field;
        }
    }
    // The collected messages are joined into the failure output, so any unexpected dialog is
    // named.
    EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join('|').toStdString();
}
