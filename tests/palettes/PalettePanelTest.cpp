/*
 * Drives the palette row of PalettePanel on a shown window. The row has two fields, pal1 and pal2,
 * holding 0 to 255, a pair of step buttons beside each, a spin button that walks four named
 * presets, and Label15, which names the preset or shows Manual. PaletteRow builds the panel with
 * its context and offers helpers to find controls, click, spin and read the whole row as one
 * string. The fields clamp on key down, on mouse move and on their arrow buttons. A field with no
 * number reports through the scripted dialogs, except on a mouse move. Further tests cover loaded
 * palettes naming a preset, the record saved from the fields, and translated preset names.
 */
#include "palettes/PalettePanel.h"

#include "ScriptedDialogs.h"
#include "document/ScreenEditor.h"
#include "rom/EditorError.h"
#include "rom/RomImage.h"
#include "rom/ScreenRecord.h"
#include "ui/ErrorGuard.h"
#include "ui/ImageWrites.h"
#include "ui/PanelContext.h"
#include "ui/SpinButton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// The palette row on a window-sized panel, shown so that mouse moves reach its fields.
struct PaletteRow {
    // Before the widgets, whose fields observe it until they go.
    ScreenEditor editor;
    // Refers to the editor's document, which the saved-record test reads back. It is declared
    // after editor, so editor is built first.
    const ScreenDocument& document{editor.document()};
    QWidget window;
    ScriptedDialogs dialogs;
    // The guard is built after window and dialogs, which are declared before it.
    ErrorGuard guard{&window, dialogs};
    RomImage image;
    StartFolder startFolder;
    ImageWrites writes;
    // Members are built in declaration order and destroyed in reverse, so everything the context
    // names outlives panel, the last member.
    PanelContext context{&window, guard, dialogs, image, startFolder, editor, writes};
    PalettePanel panel{context};

    PaletteRow() {
        // 825 by 580 holds every control checked below, and the wait returns once the window is
        // exposed.
        window.resize(825, 580);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Records a missing control as a failure and still returns null.
    template <class T> T* find(const QString& name) const {
        T* control = window.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    QLineEdit* field(const QString& name) const { return find<QLineEdit>(name); }
    QLineEdit* pal1() const { return field(QStringLiteral("pal1")); }
    QLineEdit* pal2() const { return field(QStringLiteral("pal2")); }
    QString label() const { return find<QLabel>(QStringLiteral("Label15"))->text(); }
    SpinButton* spin() const { return find<SpinButton>(QStringLiteral("SpinButton1")); }
    void click(const QString& button) const {
        QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton);
    }
    void spinDown() const { QTest::mouseClick(spin()->downButton(), Qt::LeftButton); }
    void spinUp() const { QTest::mouseClick(spin()->upButton(), Qt::LeftButton); }
    // pal1, pal2, Label15 and the preset index in one line.
    std::string shown() const {
        // For example, after one spin down from the start it reads 252/157 Cave 1.
        return (pal1()->text() + "/" + pal2()->text() + " " + label() + " ").toStdString() +
               std::to_string(panel.presetIndex());
    }
};

// A named action on a field, so one table can run the same case through key, mouse and button
// clamps.
struct Trigger {
    const char* name;
    std::function<void(PaletteRow&, QLineEdit*)> fire;
};

// Two of the three events that clamp a field; its arrow buttons are the third.
const Trigger kKeyDown{"key down",
                       [](PaletteRow&, QLineEdit* f) { QTest::keyClick(f, Qt::Key_End); }};
// Qt drops a move to where the pointer already is, so it comes in from elsewhere.
const Trigger kMouseMove{"mouse move", [](PaletteRow& r, QLineEdit* f) {
                             // (400, 100) lies inside the window and away from both fields, which
                             // sit at y 282.
                             QTest::mouseMove(&r.window, QPoint(400, 100));
                             QTest::mouseMove(f, QPoint(5, 5));
                         }};

} // namespace

// Checks design geometry and texts. The fields start at 0 with room for three characters, and the
// preset index starts at 0, which the label shows as Manual.
TEST(PalettePanel, ControlsAtTheirPlacesWithDesignTexts) {
    PaletteRow row;
    const struct {
        const char* name;
        QRect geometry;
        const char* text;
    } buttons[] = {
        {"Button31", {62, 282, 25, 25}, "<"},
        {"Button32", {138, 282, 25, 25}, ">"},
        {"Button29", {168, 282, 25, 25}, "<"},
        {"Button30", {246, 282, 25, 25}, ">"},
    };
    for (const auto& b : buttons) {
        auto* button = row.find<QPushButton>(b.name);
        EXPECT_EQ(button->geometry(), b.geometry) << b.name;
        EXPECT_EQ(button->text(), b.text) << b.name;
        EXPECT_TRUE(button->isEnabled()) << b.name;
    }
    const struct {
        const char* name;
        QPoint place;
        const char* text;
    } labels[] = {
        {"Label15", {8, 267}, "Manual"},
        {"Label14", {92, 267}, "Palette 1"},
        {"Label13", {198, 267}, "Palette 2"},
    };
    for (const auto& l : labels) {
        auto* label = row.find<QLabel>(l.name);
        EXPECT_EQ(label->pos(), l.place) << l.name;
        EXPECT_EQ(label->text(), l.text) << l.name;
    }
    EXPECT_EQ(row.pal1()->geometry(), QRect(92, 282, 41, 21));
    EXPECT_EQ(row.pal2()->geometry(), QRect(199, 282, 41, 21));
    for (QLineEdit* field : {row.pal1(), row.pal2()}) {
        EXPECT_EQ(field->text(), "0");
        EXPECT_EQ(field->property("maxLength").toInt(), 3);
    }
    EXPECT_EQ(row.spin()->geometry(), QRect(8, 282, 49, 25));
    EXPECT_EQ(row.panel.presetIndex(), 0);
}

// Index 0 names no preset, and either arrow from there lands on preset 1, Cave, at 252/157. Each
// direction gets a fresh row, so the first case cannot change the second one's start.
TEST(PalettePanel, EitherArrowFromNothingChosenAppliesCave) {
    for (const bool down : {true, false}) {
        PaletteRow row;
        row.panel.ResetPresetIndex();
        down ? row.spinDown() : row.spinUp();
        EXPECT_EQ(row.shown(), "252/157 Cave 1") << (down ? "down" : "up");
    }
}

// Down moves forward through the presets: 1 is Cave at 252/157, 2 is Forest 1 at 40/158, 3 is
// Forest 2 at 84/158 and 4 is Castle at 18/158. A further down stays on Castle, and up stops at
// Cave instead of going back to Manual at index 0.
TEST(PalettePanel, SpinArrowsWalkThePresetsAndStayAtTheEnds) {
    PaletteRow row;
    row.spinDown();
    const char* downs[] = {"40/158 Forest 1 2", "84/158 Forest 2 3", "18/158 Castle 4",
                           "18/158 Castle 4"};
    for (const char* expected : downs) {
        row.spinDown();
        EXPECT_EQ(row.shown(), expected);
    }
    const char* ups[] = {"84/158 Forest 2 3", "40/158 Forest 1 2", "252/157 Cave 1",
                         "252/157 Cave 1"};
    for (const char* expected : ups) {
        row.spinUp();
        EXPECT_EQ(row.shown(), expected);
    }
    // The keys of a focused spin button are the same clicks.
    row.spin()->setFocus();
    // Key Down steps from 1 to 2, just as the down arrow does.
    QTest::keyClick(row.spin(), Qt::Key_Down);
    EXPECT_EQ(row.shown(), "40/158 Forest 1 2");
    EXPECT_TRUE(row.dialogs.messages.isEmpty());
}

TEST(PalettePanel, ApplyingAPresetOverwritesHandEdits) {
    PaletteRow row;
    row.pal1()->setText("7");
    row.pal2()->setText("");
    // ApplyPreset writes preset 4's values and name over the typed 7 and the empty text, yet the
    // index stays 0.
    row.panel.ApplyPreset(4);
    EXPECT_EQ(row.shown(), "18/158 Castle 0");
}

// NamePreset looks up the loaded pair: 40/158 is Forest 1 and sets index 2. A pair that matches no
// preset shows Manual but keeps index 2, so the next spin down goes to 3.
TEST(PalettePanel, LoadNamesAMatchingPairAndKeepsTheIndexOtherwise) {
    PaletteRow row;
    row.panel.SetLoadedPalette(1, 40);
    row.panel.SetLoadedPalette(2, 158);
    row.panel.NamePreset();
    EXPECT_EQ(row.shown(), "40/158 Forest 1 2");
    row.panel.SetLoadedPalette(1, 40);
    row.panel.SetLoadedPalette(2, 157);
    row.panel.NamePreset();
    EXPECT_EQ(row.shown(), "40/157 Manual 2");
    row.spinDown();
    EXPECT_EQ(row.shown(), "84/158 Forest 2 3");
    row.panel.SetLoadedPalette(1, 0);
    row.panel.SetLoadedPalette(2, 255);
    row.panel.NamePreset();
    EXPECT_EQ(row.shown(), "0/255 Manual 3");
}

// 999 fits the three-character limit and is typed in unclamped; it is pulled into range only when
// a clamp runs.
TEST(PalettePanel, TypedNumberAboveTheRangeWaitsForTheNextClamp) {
    PaletteRow row;
    row.pal1()->setFocus();
    row.pal1()->selectAll();
    QTest::keyClicks(row.pal1(), "999");
    EXPECT_EQ(row.pal1()->text(), "999");

    const struct {
        const char* field;
        const char* lower;
        const char* upper;
    } rows[] = {{"pal1", "Button31", "Button32"}, {"pal2", "Button29", "Button30"}};
    // Each trigger first clamps 999 to 255; the down button then steps to 254, and the up button
    // stays at 255.
    const struct {
        Trigger trigger;
        const char* expected;
    } cases[] = {
        {kKeyDown, "255"},
        {kMouseMove, "255"},
        {{"<", [&](PaletteRow& r,
                   QLineEdit* f) { r.click(f == r.pal1() ? rows[0].lower : rows[1].lower); }},
         "254"},
        {{">", [&](PaletteRow& r,
                   QLineEdit* f) { r.click(f == r.pal1() ? rows[0].upper : rows[1].upper); }},
         "255"},
    };
    // The button lambdas pick the lower or upper button of whichever field they are given.
    for (const auto& fieldRow : rows) {
        QLineEdit* field = row.field(fieldRow.field);
        for (const auto& c : cases) {
            field->setText("999");
            c.trigger.fire(row, field);
            EXPECT_EQ(field->text(), c.expected) << fieldRow.field << " " << c.trigger.name;
        }
    }
    EXPECT_TRUE(row.dialogs.messages.isEmpty());
}

// Each arrow clamps and then steps by one inside 0..255. 255 up and 0 down stay put, 007 is read
// as 7, and -5 clamps to 0 before the step, so up gives 1. The other field holds 42 to show that
// an arrow changes only its own field.
TEST(PalettePanel, ArrowsStepWithinTheRangeAndNeverWrap) {
    const struct {
        const char* field;
        const char* button;
        const char* before;
        const char* after;
    } cases[] = {
        {"pal1", "Button32", "255", "255"}, {"pal1", "Button31", "0", "0"},
        {"pal1", "Button32", "007", "8"},   {"pal1", "Button31", "007", "6"},
        {"pal1", "Button31", "-5", "0"},    {"pal1", "Button32", "-5", "1"},
        {"pal2", "Button30", "255", "255"}, {"pal2", "Button29", "0", "0"},
        {"pal2", "Button30", "007", "8"},   {"pal2", "Button29", "1", "0"},
    };
    PaletteRow row;
    for (const auto& c : cases) {
        QLineEdit* field = row.field(c.field);
        QLineEdit* other = field == row.pal1() ? row.pal2() : row.pal1();
        field->setText(c.before);
        other->setText("42");
        row.click(c.button);
        EXPECT_EQ(field->text(), c.after) << c.button << " on " << c.before;
        EXPECT_EQ(other->text(), "42") << c.button;
    }
    EXPECT_TRUE(row.dialogs.messages.isEmpty());
}

// A clamp rewrites only out-of-range text: 007 keeps its leading zeros, while 256 becomes 255 and
// -1 becomes 0.
TEST(PalettePanel, ClampLeavesTextsInTheRangeAsTyped) {
    PaletteRow row;
    const struct {
        const char* before;
        const char* after;
    } cases[] = {{"007", "007"}, {"0", "0"}, {"255", "255"}, {"256", "255"}, {"-1", "0"}};
    for (const Trigger& trigger : {kKeyDown, kMouseMove}) {
        for (const auto& c : cases) {
            row.pal2()->setText(c.before);
            trigger.fire(row, row.pal2());
            EXPECT_EQ(row.pal2()->text(), c.after) << trigger.name << " on " << c.before;
        }
    }
}

// Backspace is dropped, and so are a, -, + and space; only a digit is added.
TEST(PalettePanel, OnlyDigitsAreTypedBackspaceIncluded) {
    PaletteRow row;
    for (QLineEdit* field : {row.pal1(), row.pal2()}) {
        field->setFocus();
        field->setText("12");
        field->end(false);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, "a-+ ");
        EXPECT_EQ(field->text(), "12");
        QTest::keyClick(field, '3');
        EXPECT_EQ(field->text(), "123");
        // Delete types no character, so it still acts.
        field->home(false);
        QTest::keyClick(field, Qt::Key_Delete);
        EXPECT_EQ(field->text(), "23");
    }
}

// Typing, a clamp and a step all keep the label on Cave and the index at 1. 999 clamps to 255 on
// the pointer's move, and Button29 steps pal2 from 157 to 156.
TEST(PalettePanel, HandEditsAndStepsKeepThePresetName) {
    PaletteRow row;
    row.spinDown();
    row.pal1()->setFocus();
    row.pal1()->selectAll();
    QTest::keyClicks(row.pal1(), "999");
    EXPECT_EQ(row.shown(), "999/157 Cave 1");
    kMouseMove.fire(row, row.pal1());
    row.click("Button29");
    EXPECT_EQ(row.shown(), "255/156 Cave 1");
}

TEST(PalettePanel, FieldThatIsNoNumberStopsTheClampAndKeepsItsText) {
    const struct {
        const char* field;
        Trigger trigger;
    } cases[] = {
        {"pal1", kKeyDown},
        {"pal1", kMouseMove},
        {"pal1", {"Button31", [](PaletteRow& r, QLineEdit*) { r.click("Button31"); }}},
        {"pal1", {"Button32", [](PaletteRow& r, QLineEdit*) { r.click("Button32"); }}},
        {"pal2", kKeyDown},
        {"pal2", kMouseMove},
        {"pal2", {"Button29", [](PaletteRow& r, QLineEdit*) { r.click("Button29"); }}},
        {"pal2", {"Button30", [](PaletteRow& r, QLineEdit*) { r.click("Button30"); }}},
    };
    // A fresh row for each case keeps one case's messages out of the next.
    for (const auto& c : cases) {
        PaletteRow row;
        QLineEdit* field = row.field(c.field);
        // Empty text holds no number, so the clamp stops and the text stays empty.
        field->setText("");
        c.trigger.fire(row, field);
        EXPECT_EQ(field->text(), "") << c.field << " " << c.trigger.name;
        // The pointer passing over the field is no request: only keys and buttons report.
        const QStringList expected = std::string_view(c.trigger.name) == kMouseMove.name
                                         ? QStringList()
                                         : QStringList{"'' is not a valid integer value."};
        EXPECT_EQ(row.dialogs.messages, expected) << c.field << " " << c.trigger.name;
    }
}

// recordToSave keeps each field's value modulo 256 and leaves the text unchanged: 999 is 3 × 256 +
// 231, so it gives 0xE7, and 256 gives 0. A field that is not a number throws an EditorError whose
// text lacks the dialog message's final full stop.
TEST(PalettePanel, TheSavedRecordTakesTheLowBytesAndFailsOnText) {
    PaletteRow row;
    const struct {
        const char* pal1;
        const char* pal2;
        int palette1;
        int palette2;
    } cases[] = {{"252", "157", 252, 157}, {"007", "0", 7, 0}, {"999", "256", 0xE7, 0}};
    for (const auto& c : cases) {
        row.pal1()->setText(c.pal1);
        row.pal2()->setText(c.pal2);
        const ScreenRecord record = row.document.recordToSave();
        EXPECT_EQ(record.palette1, c.palette1) << c.pal1;
        EXPECT_EQ(record.palette2, c.palette2) << c.pal2;
        EXPECT_EQ(row.pal1()->text(), c.pal1);
    }
    // A valid pal1 shows that the error comes from pal2's x.
    row.pal1()->setText("12");
    row.pal2()->setText("x");
    try {
        (void)row.document.recordToSave();
        ADD_FAILURE() << "no error";
    } catch (const EditorError& error) {
        EXPECT_STREQ(error.what(), "'x' is not a valid integer value");
    }
    // The failed save leaves both texts, the Manual label and index 0 as they were.
    EXPECT_EQ(row.shown(), "12/x Manual 0");
}

namespace {

// Stands in for the Russian translation the window installs.
class RussianNames : public QTranslator {
public:
    // Returns a null string for any other context or source, which leaves that text to other
    // translators or to its source.
    QString translate(const char* context, const char* source, const char*, int) const override {
        static const std::map<QString, QString> names = {
            {"Cave", "Пещера"},  {"Forest 1", "Лес 1"},      {"Forest 2", "Лес 2"},
            {"Castle", "Замок"}, {"Manual", "Произвольная"},
        };
        const auto found = names.find(QString::fromUtf8(source));
        if (QByteArray(context) != "PalettePanel" || found == names.end()) {
            return {};
        }
        return found->second;
    }
    // Loads no file, so the base class would answer true here.
    bool isEmpty() const override { return false; }
};

} // namespace

// The translator is installed before the row is built and removed at the end, so the panel's names
// come out translated here and later tests see the source names. Four spins walk the presets, a
// loaded pair that matches no preset gives the Manual name, and 252/157 gives Cave again.
TEST(PalettePanel, PresetNamesFollowTheInstalledLanguage) {
    RussianNames russian;
    QApplication::installTranslator(&russian);
    PaletteRow row;
    const struct {
        std::function<void(PaletteRow&)> act;
        const char* label;
    } cases[] = {
        {[](PaletteRow& r) { r.spinDown(); }, "Пещера"},
        {[](PaletteRow& r) { r.spinDown(); }, "Лес 1"},
        {[](PaletteRow& r) { r.spinDown(); }, "Лес 2"},
        {[](PaletteRow& r) { r.spinDown(); }, "Замок"},
        {[](PaletteRow& r) {
             r.panel.SetLoadedPalette(1, 1);
             r.panel.SetLoadedPalette(2, 2);
             r.panel.NamePreset();
         },
         "Произвольная"},
        {[](PaletteRow& r) {
             r.panel.SetLoadedPalette(1, 252);
             r.panel.SetLoadedPalette(2, 157);
             r.panel.NamePreset();
         },
         "Пещера"},
    };
    for (const auto& c : cases) {
        c.act(row);
        EXPECT_EQ(row.label(), QString::fromUtf8(c.label));
        // Label15 must be at least as wide as its text needs, so the longer translated names are
        // not cut.
        EXPECT_GE(row.find<QLabel>("Label15")->width(),
                  row.find<QLabel>("Label15")->sizeHint().width());
    }
    QApplication::removeTranslator(&russian);
}
