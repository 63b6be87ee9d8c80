// Text committed by an input method (a dead key and a letter, a composed syllable) never passes
// through the key filters: the fields hold it to the same rules as typed keys.
#include "EditorWindowTest.h"

#include <QInputMethodEvent>
#include <QPlainTextEdit>

namespace {

// commit sends a QInputMethodEvent holding only a commit string straight to the field, the way an
// input method delivers composed text, so no key event is involved.
class InputMethodTest : public EditorWindowTest {
protected:
    void SetUp() override { makeWindow(); }

    static void commit(QWidget* field, const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(field, &event);
    }
};

// Each case puts the cursor at the end of the old text and commits. "1" plus "2é3" gives "123", so
// é is dropped and the digits kept. "12" plus "34" stops at three characters. pal1 keeps only the
// ASCII 7 from "٣x7". Edit2, holding 15 characters, takes only the first é, stopping at 16.
TEST_F(InputMethodTest, ACommitKeepsToTheFieldsCharactersAndLength) {
    const struct {
        const char* field;
        const char* before;
        QString committed;
        const char* after;
    } cases[] = {
        {"Edit3", "", QStringLiteral("é"), ""},
        {"Edit3", "1", QStringLiteral("2é3"), "123"},
        {"Edit3", "12", QStringLiteral("34"), "123"},
        {"pal1", "", QStringLiteral("٣x7"), "7"},
        {"Edit2", "FIFTEEN CHARS..", QStringLiteral("éé"), "FIFTEEN CHARS..é"},
    };
    for (const auto& c : cases) {
        auto* field = control<QLineEdit>(QLatin1String(c.field));
        field->setText(QLatin1String(c.before));
        field->setFocus();
        field->end(false);
        commit(field, c.committed);
        EXPECT_EQ(field->text(), QString::fromUtf8(c.after)) << c.field << " " << c.before;
    }
}

// The memo holds at most 116 characters: at 116 both é are refused, and at 115 only the first
// fits.
TEST_F(InputMethodTest, AFullEndingTextTakesNoComposedCharacter) {
    auto* memo = control<QPlainTextEdit>(QStringLiteral("Memo1"));
    const QString full(116, QLatin1Char('A'));
    memo->setPlainText(full);
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    commit(memo, QStringLiteral("éé"));
    EXPECT_EQ(memo->toPlainText(), full);

    memo->setPlainText(full.left(115));
    memo->moveCursor(QTextCursor::End);
    commit(memo, QStringLiteral("éé"));
    EXPECT_EQ(memo->toPlainText(), full.left(115) + QStringLiteral("é"));
}

} // namespace
