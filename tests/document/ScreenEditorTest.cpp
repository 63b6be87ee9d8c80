/*
 * Checks ScreenEditor, which holds a ScreenDocument and its history and tells each attached
 * DocumentObserver of every change. Each notice carries the cause, the parts touched and the
 * document as it was before. A Gesture groups its edits into one described undo step and reports
 * them once when it ends, even when an exception ends it. A Load replaces the document without a
 * step and restarts the history. Typing stays one open step until another edit closes it, and a
 * save takes the numbers as written and marks that version as the one the image holds.
 */
#include "document/ScreenEditor.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

// One notice as a Recorder saw it, with tile 3 of the pre-change document, so a test can see what
// the views showed before an undo.
struct Heard {
    ChangeCause cause;
    DocumentParts parts;
    bool historyChanged;
    std::uint8_t tile3Before;
};

// Attaches in its constructor and detaches in its destructor, so it must not outlive the editor it
// holds by reference.
class Recorder : public DocumentObserver {
public:
    explicit Recorder(ScreenEditor& editor) : editor_(editor) { editor_.attach(*this); }
    ~Recorder() { editor_.detach(*this); }
    std::vector<Heard> heard;
    bool fails = false;

private:
    void documentChanged(const DocumentChange& change) override {
        heard.push_back({change.cause, change.parts, change.historyChanged, change.before.tile(3)});
        // The notice is recorded before the throw, so even a failing observer's notice is counted.
        if (fails) {
            throw std::runtime_error("picture missing");
        }
    }
    ScreenEditor& editor_;
};

class ScreenEditorTest : public ::testing::Test {
protected:
    // The editor is declared before views, so views is built after it and destroyed first,
    // detaching while the editor still exists.
    ScreenEditor editor;
    Recorder views{editor};
};

TEST_F(ScreenEditorTest, AGestureIsOneDescribedStepHeardOnceWithEveryPartItChanged) {
    {
        // Notices wait until the gesture is destroyed at the closing brace; both edits then arrive
        // as one change naming Tiles and Objects.
        const ScreenEditor::Gesture gesture(editor, "paint cell 4");
        editor.paintCell(3, 0x21);
        editor.setItemId(5);
        EXPECT_TRUE(views.heard.empty()) << "nothing is told before the gesture ends";
    }
    ASSERT_EQ(views.heard.size(), 1U);
    EXPECT_EQ(views.heard[0].cause, ChangeCause::Edit);
    EXPECT_TRUE(views.heard[0].parts.has(DocumentPart::Tiles));
    EXPECT_TRUE(views.heard[0].parts.has(DocumentPart::Objects));
    EXPECT_FALSE(views.heard[0].parts.has(DocumentPart::View));
    EXPECT_TRUE(views.heard[0].historyChanged);
    EXPECT_EQ(editor.history().undoDescription(), "paint cell 4");

    // One undo takes back both edits because they formed one step.
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(editor.history().redoDescription(), "paint cell 4");
    EXPECT_EQ(editor.history().undoDescription(), "");
    EXPECT_EQ(editor.document().tile(3), 0);
    EXPECT_EQ(editor.document().itemId(), 0);
    EXPECT_EQ(views.heard.back().cause, ChangeCause::Undo);
    EXPECT_EQ(views.heard.back().tile3Before, 0x21) << "the views learn what they showed";
    EXPECT_FALSE(editor.undo()) << "both edits were one step";
    ASSERT_TRUE(editor.redo());
    EXPECT_EQ(editor.document().tile(3), 0x21);
    EXPECT_EQ(editor.document().itemId(), 5);
}

TEST_F(ScreenEditorTest, AGestureStoppedPartWayKeepsWhatItChangedAsOneStep) {
    // The gesture's destructor runs while the exception unwinds and still closes its step, so the
    // painted cell stays and undoes under the gesture's description.
    EXPECT_THROW(
        {
            const ScreenEditor::Gesture clear(editor, "clear screen");
            editor.paintCell(0, 7);
            throw std::runtime_error("picture missing");
        },
        std::runtime_error);
    EXPECT_EQ(editor.document().tile(0), 7);
    EXPECT_EQ(editor.history().undoDescription(), "clear screen");
}

TEST_F(ScreenEditorTest, ALoadMakesNoStepAndStartsTheHistoryHoweverItEnds) {
    // The first paint is a step of its own, which makes version 1.
    editor.paintCell(1, 9);
    ASSERT_EQ(editor.history().version(), 1U);
    // The paint inside the Load makes no step. The history still restarts at version 0 when the
    // load ends by a throw, and the record stays Partial because markWhole was never called.
    EXPECT_THROW(
        {
            ScreenEditor::Load load(editor, 0x1234);
            editor.paintCell(2, 3);
            throw std::runtime_error("picture missing");
        },
        std::runtime_error);
    EXPECT_EQ(editor.history().version(), 0U);
    EXPECT_FALSE(editor.undo());
    EXPECT_EQ(editor.document().loadedRecord(), LoadedRecord::Partial);
    EXPECT_EQ(editor.document().recordOffset(), 0x1234);
    EXPECT_EQ(views.heard.back().cause, ChangeCause::Load);
    EXPECT_TRUE(views.heard.back().parts.has(DocumentPart::Source));

    {
        ScreenEditor::Load load(editor, 0x1234);
        // Calling markWhole before the Load ends is what makes the record Whole.
        load.markWhole();
    }
    EXPECT_EQ(editor.document().loadedRecord(), LoadedRecord::Whole);
}

TEST_F(ScreenEditorTest, EveryObserverHearsAChangeThatOneOfThemFailsToShow) {
    // failing is attached between views and after, so observers on both sides of the one that
    // throws are checked.
    Recorder failing{editor};
    Recorder after{editor};
    editor.paintCell(0, 1);
    failing.fails = true;
    // The throw reaches the caller only after every observer has been told.
    EXPECT_THROW(editor.undo(), std::runtime_error);
    EXPECT_EQ(after.heard.back().cause, ChangeCause::Undo);
    EXPECT_EQ(views.heard.back().cause, ChangeCause::Undo);
    EXPECT_EQ(editor.document().tile(0), 0) << "the step was taken all the same";
}

// Typing stays open until another edit; its clamp belongs to it, so one undo takes both back.
TEST_F(ScreenEditorTest, TypingIsOneStepWithItsClampAndClosesBeforeTheNextEdit) {
    // Each typeText notifies at once, but the three typings and the clamp go into one open step.
    editor.typeText(DocumentText::Palette1, "3");
    EXPECT_TRUE(views.heard.back().parts.has(DocumentPart::Texts)) << "the views follow typing";
    editor.typeText(DocumentText::Palette1, "30");
    editor.typeText(DocumentText::Palette1, "300");
    editor.clampText(DocumentText::Palette1, "255");
    EXPECT_TRUE(editor.typingOpen(DocumentText::Palette1));
    editor.paintCell(0, 2);
    // Version 2 counts the typing step, which the paint closed, and the paint's own step.
    EXPECT_EQ(editor.history().version(), 2U);
    ASSERT_TRUE(editor.undo());
    ASSERT_TRUE(editor.undo());
    // Two undos take back the paint and the typing, which returns Palette1 to its starting "0".
    EXPECT_EQ(editor.document().text(DocumentText::Palette1), "0");
    ASSERT_TRUE(editor.redo());
    EXPECT_EQ(editor.document().text(DocumentText::Palette1), "255") << "never back to 300";

    // A game-wide text is typed, never a step.
    editor.typeText(DocumentText::ScreenNumber, "56");
    // typingOpen stays false for it even right after the typing.
    EXPECT_FALSE(editor.typingOpen(DocumentText::ScreenNumber));
    EXPECT_EQ(editor.document().text(DocumentText::ScreenNumber), "56");
}

TEST_F(ScreenEditorTest, ASaveTakesTheWrittenNumbersAndMarksTheVersionTheImageHolds) {
    // setText alone makes a step, so the history leaves the saved version.
    editor.setText(DocumentText::Message, "HI");
    EXPECT_FALSE(editor.history().unchangedSinceSave());
    ScreenDocument written = editor.document();
    written.setText(DocumentText::Palette1, "255");
    // saved takes the texts as the save wrote them: the palette as 255 and the message padded to
    // 16 characters.
    editor.saved(written);
    EXPECT_TRUE(editor.history().unchangedSinceSave());
    EXPECT_EQ(editor.document().text(DocumentText::Palette1), "255");
    EXPECT_EQ(editor.document().text(DocumentText::Message), "HI              ");
    EXPECT_EQ(views.heard.back().cause, ChangeCause::Save);
    ASSERT_TRUE(editor.undo()) << "the steps stay";
    // The undo leaves the saved version, so unchangedSinceSave turns false.
    EXPECT_FALSE(editor.history().unchangedSinceSave());
}

} // namespace
