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

namespace {

const QRect kMessagePlace(96, 244, 176, 21);

void PasteWithKeys(TextField* field, Qt::Key key, Qt::KeyboardModifiers modifiers,
                   const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, key, modifiers);
}

void PasteFromContextMenu(TextField* field, const QString& text) {
    QApplication::clipboard()->setText(text);
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(2, 2),
                              field->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(field, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    const auto paste = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
        return action->text().startsWith(QLineEdit::tr("&Paste"));
    });
    ASSERT_NE(paste, actions.end());
    (*paste)->trigger();
    menu->close();
}

// Qt delivers a drop only to the widget that a drag has entered.
bool Drop(TextField* field, const QString& text, QPoint place, Qt::DropAction action) {
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(place, action, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QDropEvent drop(place, action, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
    return drop.isAccepted();
}

void DropAtTheEnd(TextField* field, const QString& text) {
    Drop(field, text, QPoint(field->width() - 2, field->height() / 2), Qt::CopyAction);
}

void CommitFromInputMethod(TextField* field, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field, &commit);
}

} // namespace

TEST(TextField, TypingStopsAtTheLimitEvenAfterALongerProgramWrite) {
    QWidget window;
    ScriptedDialogs dialogs;
    ErrorGuard guard(&window, dialogs);
    QLineEdit* number = MakeNumberField(&window, "Edit1", "", 199, 544, guard, nullptr);
    QTest::keyClicks(number, "1234");
    EXPECT_EQ(number->text(), "123");
    number->selectAll();
    QTest::keyClicks(number, "98");
    EXPECT_EQ(number->text(), "98");

    TextField* message = MakeTextField(&window, "Edit2", "", kMessagePlace, 16);
    QTest::keyClicks(message, "ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(message->text(), "ABCDEFGHIJKLMNOP");

    message->setText("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(message->text(), "ABCDEFGHIJKLMNOPQRST");
    QTest::keyClick(message, Qt::Key_U);
    EXPECT_EQ(message->text(), "ABCDEFGHIJKLMNOPQRST");
    QTest::keyClick(message, Qt::Key_Backspace);
    EXPECT_EQ(message->text(), "ABCDEFGHIJKLMNOPQRS");
    // Replacing a selection may bring the text back up to the limit, not beyond it.
    message->setSelection(0, 5);
    QTest::keyClicks(message, "xyz");
    EXPECT_EQ(message->text(), "xyFGHIJKLMNOPQRS");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST(TextField, EveryWayOfPastingIsCutToWhatFits) {
    const struct {
        const char* name;
        std::function<void(TextField*, const QString&)> insert;
    } ways[] = {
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
    const struct {
        const char* inserted;
        const char* result;
    } cases[] = {{"12", "ab12"}, {"12345", "ab123"}, {"", "ab"}};
    for (const auto& way : ways) {
        for (const auto& c : cases) {
            QWidget window;
            TextField* field = MakeTextField(&window, "Edit2", "ab", kMessagePlace, 5);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            field->setFocus();
            field->end(false);
            way.insert(field, QString::fromLatin1(c.inserted));
            EXPECT_EQ(field->text(), c.result) << way.name << " " << c.inserted;
        }
    }
}

TEST(TextField, AFullFieldRefusesADropAndKeepsItsText) {
    QWidget window;
    TextField* field = MakeTextField(&window, "Edit2", "abcde", kMessagePlace, 5);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(Drop(field, "1", QPoint(2, 2), Qt::MoveAction));
    EXPECT_EQ(field->text(), "abcde");
}
