// Undo and redo through the real window: every kind of edit of the shown screen is one step,
// undone and redone by the keys with the focus in a field, and the window, the document and
// what Save screen writes follow each step.
#include "EditorWindowTest.h"
#include "editor/GridTools.h"
#include "objects/MarkerPixels.h"
#include "rom/HexText.h"
#include "rom/PicturePaths.h"
#include "rom/RegionMap.h"
#include "rom/ScreenRecord.h"
#include "ui/PictureBox.h"
#include "ui/PictureFile.h"
#include "ui/SpinButton.h"
#include "ui/StringTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>
#include <functional>

namespace {

// The screen each test loads in SetUp and whose record savedRecord reads back from the file.
constexpr int kScreen = 20;

// Everything of the screen the window shows beyond the document.
struct WindowState {
    QStringList texts;
    QList<QPoint> markerPlaces;
    // Holds the five markers' visibility followed by the six check boxes' states.
    QList<bool> shown;
    QList<QImage> pictures;
    bool operator==(const WindowState&) const = default;
};

class UndoTest : public EditorWindowTest {
protected:
    // The messages check makes every test start from screen 20 loaded without error, so any later
    // message comes from the test's own steps.
    void SetUp() override {
        image_ = start_.writeDemoImage();
        ASSERT_TRUE(showActiveWindow());
        openImage(image_);
        loadScreen(kScreen);
        ASSERT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join(u'\n').toStdString();
    }

    void loadScreen(int screen) {
        setText(QStringLiteral("Edit1"), QString::number(screen));
        click(QStringLiteral("Button1"));
    }
    // The user's keys go to the focused control, as the platform would send them.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // Sent straight to the grid widget, whatever holds the focus.
    void gridKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const {
        QTest::keyClick(window_->gridTools().grid(), key, modifiers);
    }
    // selectAll makes the typed text replace the value. The focus stays in the field, leaving the
    // typing open for whatever follows.
    void type(const QString& field, const QString& typed) {
        auto* edit = control<QLineEdit>(field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
    }
    // Decodes screen kScreen's record from the image on disk, so it holds only what was written to
    // the file.
    ScreenRecord savedRecord() const {
        const auto bytes = ReadFileBytes(image_);
        return DecodeScreenRecord(bytes.data() + region::ScreenRecordOffset(kScreen));
    }

    WindowState windowState() const {
        WindowState state;
        for (const char* name : {"Edit2", "Edit3", "Edit5", "Edit6", "Edit7", "Edit8", "pal1",
                                 "pal2", "Label3", "Label15"}) {
            const QString widget = QLatin1String(name);
            // Names starting with 'L' are labels; all the others are line edits.
            state.texts << (widget.startsWith(u'L') ? control<QLabel>(widget)->text()
                                                    : control<QLineEdit>(widget)->text());
        }
        // Column 4 is cell 5, the cell that the first edit below paints.
        state.texts << control<StringTable>(QStringLiteral("StringGrid1"))->cellText(4, 0);
        for (const char* name : {"selit", "En1", "En2", "En3", "En4"}) {
            const auto* marker = control<PictureBox>(QLatin1String(name));
            state.markerPlaces << marker->pos();
            // Visibility relative to the panel, so a marker counts by its own shown state even
            // while an ancestor is not shown.
            state.shown << marker->isVisibleTo(window_->panel());
            state.pictures << marker->picture();
        }
        for (int box = 1; box <= 6; ++box) {
            state.shown << control<QCheckBox>(QStringLiteral("CheckBox%1").arg(box))->isChecked();
        }
        for (const char* name : {"items", "Enemy1", "Enemy2", "Enemy3", "Enemy4"}) {
            state.pictures << control<PictureBox>(QLatin1String(name))->picture();
        }
        for (int cell = 1; cell <= ScreenRecord::kTileCount; ++cell) {
            state.pictures << control<PictureBox>(QStringLiteral("Image%1").arg(cell))->picture();
        }
        return state;
    }

    // What the window shows is what the document holds: every screen field's text, the map
    // table's cells, each cell's picture, each marker where its place puts it and shown as its
    // box says, the item and enemy pictures of their ids.
    void expectWindowShowsDocument(const char* after) const {
        const ScreenDocument& document = window_->document();
        const struct {
            const char* field;
            DocumentText text;
        } fields[] = {
            {"Edit2", DocumentText::Message},        {"Edit3", DocumentText::ItemPosition},
            {"Edit5", DocumentText::Enemy1Position}, {"Edit6", DocumentText::Enemy2Position},
            {"Edit7", DocumentText::Enemy3Position}, {"Edit8", DocumentText::Enemy4Position},
            {"pal1", DocumentText::Palette1},        {"pal2", DocumentText::Palette2}};
        for (const auto& field : fields) {
            EXPECT_EQ(control<QLineEdit>(QLatin1String(field.field))->text().toStdString(),
                      document.text(field.text))
                << after << " " << field.field;
        }
        const auto* table = control<StringTable>(QStringLiteral("StringGrid1"));
        for (int cell = 0; cell < ScreenRecord::kTileCount; ++cell) {
            EXPECT_EQ(table->cellText(cell, 0).toStdString(), document.tableCellText(cell, 0))
                << after << " cell " << cell;
            // Picker k shows code k-1, so a cell holding code c must show the same picture as
            // Pic(c+1).
            EXPECT_EQ(control<PictureBox>(QStringLiteral("Image%1").arg(cell + 1))->picture(),
                      control<PictureBox>(QStringLiteral("Pic%1").arg(document.tile(cell) + 1))
                          ->picture())
                << after << " cell " << cell;
        }
        const char* markers[] = {"selit", "En1", "En2", "En3", "En4"};
        for (int slot = 0; slot < 5; ++slot) {
            const auto* marker = control<PictureBox>(QLatin1String(markers[slot]));
            const auto at = static_cast<std::size_t>(slot);
            // Each marker place must turn into a point. Its left and top are where the marker
            // widget must sit.
            const MarkerPoint point = MarkerPointOf(document.view().markerPlaces[at]).value();
            EXPECT_EQ(marker->pos(), QPoint(point.left, point.top)) << after << " " << slot;
            EXPECT_EQ(marker->isVisibleTo(window_->panel()), document.view().markersShown[at])
                << after << " " << slot;
        }
        for (int enemy = 0; enemy < ScreenRecord::kEnemyCount; ++enemy) {
            // The expected picture is loaded from the file that the id's hex text names.
            const QString id = QString::fromStdString(IntToHexText(document.enemyId(enemy)));
            EXPECT_EQ(control<PictureBox>(QStringLiteral("Enemy%1").arg(enemy + 1))->picture(),
                      LoadBitmapPicture(QString::fromStdString(EnemyPicturePath(id.toStdString()))))
                << after << " enemy " << enemy;
        }
    }

    std::filesystem::path image_;
};

// One recorded step: the edit that led to it, a copy of the document and what the window showed.
struct Snapshot {
    const char* edit;
    ScreenDocument document;
    WindowState window;
};

} // namespace

TEST_F(UndoTest, EveryKindOfEditIsOneStepUndoneAndRedoneByTheKeys) {
    const struct {
        const char* edit;
        std::function<void()> act;
    } edits[] = {
        {"paint a cell",
         [this] {
             // Selecting cell 5 and picking Pic10 paints it with code 9.
             click("Image5");
             click("Pic10");
         }},
        {"clear the screen", [this] { click("Button10"); }},
        {"step the item's place", [this] { click("Button7"); }},
        {"step it again (one step per click)", [this] { click("Button7"); }},
        {"hide enemy 1's marker", [this] { click("CheckBox2"); }},
        {"Show All", [this] { click("CheckBox6"); }},
        {"next item", [this] { click("Button9"); }},
        {"enemy 2's id down", [this] { click("Button15"); }},
        {"palette 1 up", [this] { click("Button32"); }},
        {"preset spin", [this] { control<SpinButton>("SpinButton1")->upButton()->click(); }},
        {"type the message", [this] { type("Edit2", "HI THERE"); }},
        {"type enemy 1's place", [this] { type("Edit5", "37"); }},
        {"a step button while the typing is open", [this] { click("Button14"); }},
        {"paint a dragged selection",
         [this] {
             drag(1, 10);
             click("Pic12");
         }},
        {"paste tiles",
         [this] {
             // Two rows of two hex codes on the clipboard, pasted with Ctrl+V on the grid after
             // clicking cell 20.
             QGuiApplication::clipboard()->setText(QStringLiteral("05 06\n07 08"));
             click("Image20");
             gridKey(Qt::Key_V, Qt::ControlModifier);
         }},
        {"Delete", [this] { gridKey(Qt::Key_Delete); }},
        {"Ctrl+drag with the brush",
         [this] {
             drag(24, 26, Qt::ControlModifier, {25, 26});
         }},
        {"fill with the brush",
         [this] {
             // Ctrl+Shift+click on cell 41 fills with the brush.
             QTest::mouseClick(control("Image41"), Qt::LeftButton,
                               Qt::ControlModifier | Qt::ShiftModifier);
         }},
        {"type palette 2, left open", [this] { type("pal2", "9"); }},
    };

    // Step 0 is the loaded screen, and entry i holds the state after edit i.
    std::vector<Snapshot> steps{{"loaded", window_->document(), windowState()}};
    for (const auto& edit : edits) {
        edit.act();
        expectWindowShowsDocument(edit.edit);
        steps.push_back({edit.edit, window_->document(), windowState()});
        // Every edit must change the screen, or undoing it could not be told apart from the step
        // before.
        ASSERT_FALSE(steps.back().document.sameScreen(steps[steps.size() - 2].document))
            << edit.edit;
    }
    ASSERT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join(u'\n').toStdString();
    ASSERT_EQ(QApplication::focusWidget(), control("pal2")) << "the last typing is still open";

    const auto expectShows = [this](const Snapshot& step, const char* after) {
        EXPECT_TRUE(window_->document().sameScreen(step.document)) << after << " " << step.edit;
        EXPECT_EQ(windowState(), step.window) << after << " " << step.edit;
        expectWindowShowsDocument(after);
    };
    // Undo walks back one step at a time. After each step, Save screen runs with the focus on
    // Button5, and the file must hold that step's record. The focus then returns to Edit1, which
    // has no screen typing, for the next key.
    for (std::size_t at = steps.size() - 1; at > 0; --at) {
        press(Qt::Key_Z);
        expectShows(steps[at - 1], "undo to");
        control("Button5")->setFocus();
        click("Button5");
        EXPECT_EQ(savedRecord(), steps[at - 1].document.recordToSave()) << steps[at - 1].edit;
        control("Edit1")->setFocus();
    }
    // At the loaded step a further undo changes nothing.
    press(Qt::Key_Z);
    expectShows(steps.front(), "nothing more to undo:");

    // Redo alternates Ctrl+Shift+Z on odd steps and Ctrl+Y on even ones, so both keys are
    // exercised.
    for (std::size_t at = 1; at < steps.size(); ++at) {
        if (at % 2 == 0) {
            press(Qt::Key_Y);
        } else {
            press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        }
        expectShows(steps[at], "redo to");
    }
    EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join(u'\n').toStdString();
}

// After Open ROM the focus sits in a field with nothing of its own to undo: the window undoes.
// A box with typing of its own (not of the screen) takes the key until that is undone.
TEST_F(UndoTest, AFieldTakesTheKeyOnlyWhileItHasTypingOfItsOwn) {
    // Open ROM must leave a line edit focused for the first press to test that case.
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    const ScreenDocument loaded = window_->document();
    // One next-item edit gives the history a step to undo and redo.
    click("Button9");
    press(Qt::Key_Z);
    EXPECT_TRUE(window_->document().sameScreen(loaded)) << "from the field Open ROM left focused";
    press(Qt::Key_Y);
    // Edit1 and Startscreen hold no screen value and have no typing of their own, so Ctrl+Z and
    // Ctrl+Y there act on the screen.
    for (const char* field : {"Edit1", "Startscreen"}) {
        control(field)->setFocus();
        press(Qt::Key_Z);
        EXPECT_TRUE(window_->document().sameScreen(loaded)) << field;
        press(Qt::Key_Y);
        EXPECT_FALSE(window_->document().sameScreen(loaded)) << field;
    }

    auto* ending = control<QPlainTextEdit>("Memo1");
    const QString endingText = ending->toPlainText();
    ending->setFocus();
    ending->moveCursor(QTextCursor::End);
    // One Backspace gives the memo typing of its own, which the first Ctrl+Z undoes before the
    // screen's step.
    QTest::keyClick(ending, Qt::Key_Backspace);
    ASSERT_NE(ending->toPlainText(), endingText);
    press(Qt::Key_Z);
    EXPECT_EQ(ending->toPlainText(), endingText);
    EXPECT_FALSE(window_->document().sameScreen(loaded)) << "the field's own typing went first";
    press(Qt::Key_Z);
    EXPECT_TRUE(window_->document().sameScreen(loaded));
}

// Every load starts a new history, whoever runs it: Reload, "<", ">", Open ROM, the reload at
// the end of an import and the one after Save end screen. No undo writes the image.
TEST_F(UndoTest, EveryLoadStartsANewHistory) {
    // Button27 takes other.map from the scripted dialog queue. The Import map step queues the same
    // path again for Button28.
    const auto map = start_.file("other.map");
    dialogs_.files.push_back(QString::fromStdString(map.string()));
    click("Button27");
    const struct {
        const char* load;
        std::function<void()> act;
    } loads[] = {
        {"Reload screen", [this] { loadScreen(kScreen); }},
        {">", [this] { click("Button4"); }},
        {"<", [this] { click("Button3"); }},
        {"Open ROM", [this] { openImage(image_); }},
        {"Import map",
         [this, &map] {
             dialogs_.files.push_back(QString::fromStdString(map.string()));
             click("Button28");
         }},
        {"Save end screen over the shown screen",
         [this] {
             // A queued yes and Endscreen set to the shown screen's number make the end-screen
             // save land on the shown screen.
             dialogs_.answers.push_back(true);
             setText(QStringLiteral("Endscreen"), text(QStringLiteral("Edit1")));
             click("Button40");
         }},
    };
    // Before each load, Button9 makes an edit. After the load, one Ctrl+Z must change neither the
    // document nor the file. loadScreen then returns to kScreen for the next load.
    for (const auto& load : loads) {
        click("Button9");
        load.act();
        const ScreenDocument loaded = window_->document();
        const auto image = ReadFileBytes(image_);
        press(Qt::Key_Z);
        EXPECT_TRUE(window_->document().sameScreen(loaded)) << load.load;
        EXPECT_EQ(ReadFileBytes(image_), image) << load.load;
        loadScreen(kScreen);
    }
}

// Screen 5 painted, 6 typed without Reload, Import map cancelled: the import saves 5 and loads
// 6, so no undo may carry screen 5 into the record of 6.
TEST_F(UndoTest, AnImportsReloadLeavesNothingOfTheScreenBeforeToUndo) {
    loadScreen(5);
    const auto before = ReadFileBytes(image_);
    click("Image20");
    click("Pic3");
    setText(QStringLiteral("Edit1"), QStringLiteral("6"));
    // Import map with no file queued for it.
    click("Button28");
    ASSERT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join(u'\n').toStdString();
    ASSERT_EQ(text(QStringLiteral("Edit1")), QStringLiteral("6"));
    const auto imported = ReadFileBytes(image_);
    // The undo has nothing of screen 5 to carry, so Save screen leaves the file as the import left
    // it, and record 6 still matches the file before any edit.
    press(Qt::Key_Z);
    click("Button5");
    EXPECT_EQ(ReadFileBytes(image_), imported);
    const auto record6 = region::ScreenRecordOffset(6);
    EXPECT_TRUE(std::equal(imported.begin() + record6,
                           imported.begin() + record6 + region::kRecordSize,
                           before.begin() + record6));
}

// A Reload refused for its screen number reads nothing and changes nothing, the history
// included.
TEST_F(UndoTest, ARefusedReloadKeepsTheHistory) {
    const ScreenDocument loaded = window_->document();
    click("Image11");
    click("Pic7");
    // An empty number makes the Reload refuse with the message below.
    setText(QStringLiteral("Edit1"), QString());
    click("Button1");
    EXPECT_EQ(dialogs_.messages, QStringList{"'' is not a valid integer value."});
    control("Image1")->setFocus();
    // Ctrl+Z from a map cell must still undo the paint made before the refused Reload.
    press(Qt::Key_Z);
    EXPECT_TRUE(window_->document().sameScreen(loaded));
}

// Typing in a field that holds no screen value, then an edit of the screen: the keys undo the
// screen's edits, not the field's older typing.
TEST_F(UndoTest, TheKeysUndoTheScreenAfterTypingInANumberField) {
    for (const char* field : {"Edit1", "Startscreen", "Endscreen"}) {
        loadScreen(kScreen);
        const ScreenDocument loaded = window_->document();
        click("Image11");
        click("Pic7");
        const ScreenDocument painted = window_->document();
        // Typing in a field that holds no screen value, between two paints.
        type(field, "56");
        click("Image12");
        click("Pic8");
        // The grid took the focus with the click; the keys go back to the field.
        control(field)->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), control(field)) << field;
        // The first Ctrl+Z undoes the second paint, not the typing, and the second undoes the
        // first paint.
        press(Qt::Key_Z);
        EXPECT_TRUE(window_->document().sameScreen(painted)) << field;
        press(Qt::Key_Z);
        EXPECT_TRUE(window_->document().sameScreen(loaded)) << field;
    }
}

// "300" typed and clamped to 191 is one step: undo gives the loaded place, redo 191.
TEST_F(UndoTest, AClampBelongsToTheTypingsStep) {
    const QString loaded = text(QStringLiteral("Edit5"));
    type("Edit5", "300");
    // Left goes down as a key and clamps 300 to 191, the largest place this field keeps.
    QTest::keyClick(control("Edit5"), Qt::Key_Left);
    ASSERT_EQ(text(QStringLiteral("Edit5")), QStringLiteral("191"));
    press(Qt::Key_Z);
    EXPECT_EQ(text(QStringLiteral("Edit5")), loaded);
    press(Qt::Key_Y);
    EXPECT_EQ(text(QStringLiteral("Edit5")), QStringLiteral("191"));
    // A second redo has no further step and leaves 191.
    press(Qt::Key_Y);
    EXPECT_EQ(text(QStringLiteral("Edit5")), QStringLiteral("191"));
}
