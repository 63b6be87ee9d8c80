/*
 * Checks TextField, the one-line field built by MakeTextField and MakeNumberField, against every
 * way text can reach it. The ways are a key carrying text, Ctrl+V, Shift+Insert, the context
 * menu's Paste, a drag and drop, and an input-method commit. kWaysIn lists them so a test can run
 * each against a fresh FieldOnScreen, a shown window with the field focused and the cursor at the
 * end. The tests check that typed text stops at the maximum length even after a longer program
 * write, and that every way keeps only the first line and cuts it to what fits. They also check a
 * lone line break, a number field's digit filter and a drop on a full field.
 */
#include "ui/TextField.h"

#include "ScriptedDialogs.h"
#include "ui/Controls.h"
#include "ui/ErrorGuard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string_view>

namespace {

// Every message field in these tests takes this same geometry.
const QRect kMessagePlace(96, 244, 176, 21);

void PasteWithKeys(TextField* field, Qt::Key key, Qt::KeyboardModifiers modifiers,
                   const QString& text) {
    // The clipboard is filled first because the key event pastes from it.
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, key, modifiers);
}

void PasteFromContextMenu(TextField* field, const QString& text) {
    QApplication::clipboard()->setText(text);
    // The keyboard reason opens the menu as the menu key would. The menu must still be open when
    // sendEvent returns for activePopupWidget to find it.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(2, 2),
                              field->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(field, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    const auto paste = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
        // Compared with QLineEdit's own translated caption, and by prefix, so a suffix after the
        // caption does not stop the match.
        return action->text().startsWith(QLineEdit::tr("&Paste"));
    });
    ASSERT_NE(paste, actions.end());
    (*paste)->trigger();
    // Closed so that no popup is left for the next case to find.
    menu->close();
}

// Qt delivers a drop only to the widget that a drag has entered.
bool Drop(TextField* field, const QString& text, QPoint place, Qt::DropAction action) {
    // The events keep a pointer to this data, so it must outlive both sends.
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(place, action, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QDropEvent drop(place, action, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
    // The return tells whether the field took the drop; the refusal cases test it.
    return drop.isAccepted();
}

void DropAtTheEnd(TextField* field, const QString& text) {
    // A point near the right edge puts the drop after the existing text, so "ab" stays in front.
    Drop(field, text, QPoint(field->width() - 2, field->height() / 2), Qt::CopyAction);
}

void CommitFromInputMethod(TextField* field, const QString& text) {
    // A commit string with no preedit inserts the text as if typed through an input method.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field, &commit);
}

// One key that types several characters, as a compose sequence or a keyboard macro does.
void TypeInOneKey(TextField* field, const QString& text) {
    // Key code 0 carries the text with no key, so no shortcut can match and the text arrives as
    // typed input.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(field, &press);
}

// The name appears in failure messages and picks out the one-key case to skip.
struct WayIn {
    const char* name;
    std::function<void(TextField*, const QString&)> insert;
};

const WayIn kWaysIn[] = {
    {"one key", TypeInOneKey},
    {"Ctrl+V",
     [](TextField* field, const QString& text) {
         PasteWithKeys(field, Qt::Key_V, Qt::ControlModifier, text);
     }},
    {"Shift+Insert",
     [](TextField* field, const QString& text) {
         PasteWithKeys(field, Qt::Key_Insert, Qt::ShiftModifier, text);
     }},
    {"context menu", PasteFromContextMenu},
    {"drop", DropAtTheEnd},
    {"input method", CommitFromInputMethod},
};

// A field in a shown window, with the cursor at the end of its text.
class FieldOnScreen {
public:
    // field is declared after window, so window is already built when it becomes the field's
    // parent here.
    FieldOnScreen(const QString& text, int maxLength)
        : field(MakeTextField(&window, "Edit2", text, kMessagePlace, maxLength)) {
        window.show();
        // Focus and the drop positions need a window that is mapped on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        field->setFocus();
        // Moves the cursor to the end without selecting, so insertions append.
        field->end(false);
    }

    QWidget window;
    TextField* field;
};

} // namespace

TEST(TextField, TypingStopsAtTheLimitEvenAfterALongerProgramWrite) {
    QWidget window;
    ScriptedDialogs dialogs;
    ErrorGuard guard(&window, dialogs);
    // Typing stops at three digits, and replacing a full selection is still allowed.
    QLineEdit* number = MakeNumberField(&window, "Edit1", "", 199, 544, guard, nullptr);
    QTest::keyClicks(number, "1234");
    EXPECT_EQ(number->text(), "123");
    number->selectAll();
    QTest::keyClicks(number, "98");
    EXPECT_EQ(number->text(), "98");

    TextField* message = MakeTextField(&window, "Edit2", "", kMessagePlace, 16);
    QTest::keyClicks(message, "ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(message->text(), "ABCDEFGHIJKLMNOP");

    // A program write of 20 characters stands whole past the limit of 16. Typing adds nothing, and
    // Backspace still removes.
    message->setText("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(message->text(), "ABCDEFGHIJKLMNOPQRST");
    QTest::keyClick(message, Qt::Key_U);
    EXPECT_EQ(message->text(), "ABCDEFGHIJKLMNOPQRST");
    QTest::keyClick(message, Qt::Key_Backspace);
    EXPECT_EQ(message->text(), "ABCDEFGHIJKLMNOPQRS");
    // Replacing a selection may bring the text back up to the limit, not beyond it.
    message->setSelection(0, 5);
    // After removing 5 of 19 characters, 14 remain, so only "xy" of "xyz" fits into the 16.
    QTest::keyClicks(message, "xyz");
    EXPECT_EQ(message->text(), "xyFGHIJKLMNOPQRS");
    // No error dialog may appear for any of the cut insertions.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST(TextField, EveryWayOfPastingIsCutToWhatFits) {
    const struct {
        const char* inserted;
        const char* result;
    } cases[] = {{"12", "ab12"}, {"12345", "ab123"}, {"", "ab"}};
    for (const auto& way : kWaysIn) {
        for (const auto& c : cases) {
            // A key that types nothing is no insertion at all.
            if (*c.inserted == '\0' && way.name == std::string_view("one key")) {
                continue;
            }
            FieldOnScreen screen("ab", 5);
            way.insert(screen.field, QString::fromLatin1(c.inserted));
            EXPECT_EQ(screen.field->text(), c.result) << way.name << " " << c.inserted;
        }
    }
}

TEST(TextField, EveryWayInKeepsOnlyTheFirstLineAndThenWhatFits) {
    // Covers LF, CR, the CR LF pair and both Unicode separators.
    const QString breaks[] = {"\n", "\r", "\r\n", QString(QChar::LineSeparator),
                              QString(QChar::ParagraphSeparator)};
    const struct {
        const char* before;
        const char* after;
        int maxLength;
        const char* result;
    } cases[] = {
        {"HI", "THERE", 16, "abHI"},
        {"1234", "5", 5, "ab123"},
        {"", "THERE", 16, "ab"},
    };
    for (const auto& way : kWaysIn) {
        for (const QString& lineBreak : breaks) {
            for (const auto& c : cases) {
                FieldOnScreen screen("ab", c.maxLength);
                // For example, "1234", a break and "5" with a limit of 5 keeps the first line
                // "1234" and then only "123".
                const QString inserted = c.before + lineBreak + c.after;
                way.insert(screen.field, inserted);
                EXPECT_EQ(screen.field->text(), c.result)
                    << way.name << " " << inserted.toUtf8().toHex().constData();
            }
        }
    }
}

TEST(TextField, ALineBreakAloneReplacesNoSelectionWhenTypedButEmptiesItWhenPasted) {
    const QString lineBreak(QChar::LineSeparator);
    FieldOnScreen typed("abc", 16);
    typed.field->setSelection(0, 2);
    // A typed lone separator changes nothing, and the selection survives.
    TypeInOneKey(typed.field, lineBreak);
    EXPECT_EQ(typed.field->text(), "abc");
    EXPECT_EQ(typed.field->selectedText(), "ab");

    FieldOnScreen pasted("abc", 16);
    pasted.field->setSelection(0, 2);
    // The pasted first line is empty, yet it still replaces the selection, leaving "c".
    PasteWithKeys(pasted.field, Qt::Key_V, Qt::ControlModifier, lineBreak + "X");
    EXPECT_EQ(pasted.field->text(), "c");

    FieldOnScreen dropped("abc", 16);
    // A drop whose first line is empty is refused outright.
    EXPECT_FALSE(Drop(dropped.field, "\nX", QPoint(2, 2), Qt::CopyAction));
    EXPECT_EQ(dropped.field->text(), "abc");
}

TEST(TextField, ANumberFieldKeepsItsDigitFilterAndLimitAfterTheCut) {
    QWidget window;
    ScriptedDialogs dialogs;
    ErrorGuard guard(&window, dialogs);
    TextField* number = MakeNumberField(&window, "pal1", "", 92, 282, guard, nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    number->setFocus();

    TypeInOneKey(number, "1\n2");
    EXPECT_EQ(number->text(), "") << "a line break is no digit, so the key types nothing";
    PasteWithKeys(number, Qt::Key_V, Qt::ControlModifier, "7\n8");
    EXPECT_EQ(number->text(), "") << "Ctrl+V types a control character, which the filter drops";
    // The first line "1234" is cut to the field's three characters.
    PasteFromContextMenu(number, "1234\r\n5");
    EXPECT_EQ(number->text(), "123");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST(TextField, AFullFieldRefusesADropAndKeepsItsText) {
    QWidget window;
    TextField* field = MakeTextField(&window, "Edit2", "abcde", kMessagePlace, 5);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A full field refuses even a move drop, and keeps its text.
    EXPECT_FALSE(Drop(field, "1", QPoint(2, 2), Qt::MoveAction));
    EXPECT_EQ(field->text(), "abcde");
}
