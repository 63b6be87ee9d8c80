#include "document/DocumentHistory.h"

#include <gtest/gtest.h>

namespace {

// Typing closed after another edit came in stays a step of its own, undone last-in first-out,
// and a step puts back only the screen: what it came from and the game-wide texts stay.
TEST(DocumentHistoryTest, StepsPutBackTheScreenOnly) {
    ScreenDocument document;
    DocumentHistory history;
    history.restart(document);

    document.setText(DocumentText::Message, "TYPED");
    document.setTile(3, 0x21);
    document.view().markersShown[2] = false;
    EXPECT_TRUE(history.commitText(DocumentText::Message, "TYPED"));
    EXPECT_TRUE(history.commit(document));
    EXPECT_FALSE(history.commit(document)) << "nothing new";

    document.chooseRecord(1234);
    document.setText(DocumentText::ScreenNumber, "77");
    document.setText(DocumentText::EndingText, "THE END");

    ASSERT_TRUE(history.undo(document));
    EXPECT_EQ(document.tile(3), 0);
    EXPECT_FALSE(document.tileRecorded(3));
    EXPECT_TRUE(document.view().markersShown[2]);
    EXPECT_EQ(document.text(DocumentText::Message), "TYPED");
    ASSERT_TRUE(history.undo(document));
    EXPECT_EQ(document.text(DocumentText::Message), "");
    EXPECT_FALSE(history.undo(document));

    EXPECT_EQ(document.recordOffset(), 1234);
    EXPECT_EQ(document.loadedRecord(), LoadedRecord::Partial);
    EXPECT_EQ(document.text(DocumentText::ScreenNumber), "77");
    EXPECT_EQ(document.text(DocumentText::EndingText), "THE END");

    ASSERT_TRUE(history.redo(document));
    EXPECT_EQ(document.text(DocumentText::Message), "TYPED");
    EXPECT_EQ(document.tile(3), 0) << "the typing's step holds the typing alone";
}

TEST(DocumentHistoryTest, ARebaseKeepsTheStepsAndANewEditDropsTheRedo) {
    ScreenDocument document;
    DocumentHistory history;
    history.restart(document);
    document.setItemId(4);
    history.commit(document);
    document.setItemId(5);
    history.commit(document);

    document.setText(DocumentText::Palette1, "250");
    history.rebase(document); // a save's clamp: no step of its own
    ASSERT_TRUE(history.undo(document));
    EXPECT_EQ(document.itemId(), 4);
    ASSERT_TRUE(history.undo(document));
    EXPECT_EQ(document.itemId(), 0);
    ASSERT_TRUE(history.redo(document));

    document.setItemId(9);
    history.commit(document);
    EXPECT_FALSE(history.redo(document));
    history.restart(document);
    EXPECT_FALSE(history.undo(document));
    EXPECT_EQ(document.itemId(), 9);
}

// "Unchanged since the last save" follows undo and redo back to the saved version, and is lost
// for good when the saved version is undone and a new edit drops it.
TEST(DocumentHistoryTest, TheSavedVersionIsKnownThroughUndoAndRedo) {
    ScreenDocument document;
    DocumentHistory history;
    history.restart(document);
    EXPECT_TRUE(history.unchangedSinceSave()) << "a load is what the image holds";
    document.setItemId(4);
    history.commit(document);
    EXPECT_EQ(history.version(), 1u);
    EXPECT_FALSE(history.unchangedSinceSave());
    history.markSaved();
    document.setItemId(5);
    history.commit(document);
    EXPECT_FALSE(history.unchangedSinceSave());
    history.undo(document);
    EXPECT_TRUE(history.unchangedSinceSave());
    history.undo(document);
    EXPECT_FALSE(history.unchangedSinceSave());
    history.redo(document);
    EXPECT_TRUE(history.unchangedSinceSave());

    history.undo(document);
    document.setItemId(7);
    history.commit(document);
    EXPECT_EQ(history.version(), 1u);
    EXPECT_FALSE(history.unchangedSinceSave()) << "version 1 is another screen now";
    history.restart(document);
    EXPECT_TRUE(history.unchangedSinceSave());
}

} // namespace
