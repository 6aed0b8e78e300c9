/*
 * Exercises undo and redo over whole project snapshots, told apart by their output path. The
 * caller records the state before a change; undo takes the current state, keeps it for redo and
 * returns the newest entry. A gesture folds its records into one entry, the first.
 */
#include "domain/editing/editor_history.h"

#include <string>

#include <gtest/gtest.h>

namespace orvella {
namespace {

ManualEditProject version(int n) {
    ManualEditProject project;
    project.outputPath = "out" + std::to_string(n) + ".mp4";
    return project;
}

TEST(EditorHistoryTest, KeepsTheLastEightyAndAnyChangeEmptiesRedo) {
    EditorHistory history;
    for (int i = 0; i < 85; ++i) {
        history.record(version(i));
    }
    ASSERT_EQ(history.undoDepth(), 80);
    // 85 records against a limit of 80 drop the oldest five, versions 0 to 4.
    EXPECT_EQ(history.undoEntries().front(), version(5));

    ManualEditProject current = version(85);
    for (int i = 84; i >= 5; --i) {
        auto entry = history.undo(current);
        ASSERT_TRUE(entry);
        EXPECT_EQ(*entry, version(i));
        current = *entry;
    }
    EXPECT_FALSE(history.undo(current));
    EXPECT_EQ(history.redoDepth(), 80);

    auto redone = history.redo(current);
    ASSERT_TRUE(redone);
    // The last undo handed in version 6 and returned version 5, so version 6 is the first to come
    // back.
    EXPECT_EQ(*redone, version(6));
    history.record(*redone);
    EXPECT_FALSE(history.canRedo());
}

TEST(EditorHistoryTest, AGestureIsOneEntry) {
    EditorHistory history;
    history.record(version(0));
    history.beginGesture();
    for (int i = 1; i <= 120; ++i) {
        history.record(version(i));
    }
    history.endGesture();
    history.record(version(121));

    ASSERT_EQ(history.undoDepth(), 3);
    EXPECT_EQ(history.undoEntries()[1], version(1));  // the state before the drag
    EXPECT_EQ(history.undoEntries()[2], version(121));
}

TEST(EditorHistoryTest, AChangeAfterAnUndoInsideAGestureIsStillRecorded) {
    EditorHistory history;
    history.beginGesture();
    history.record(version(0));
    history.record(version(1));
    // This undo takes away the gesture's single entry, version 0. The next record must therefore
    // add an entry again, and the one after it is folded into that.
    ASSERT_TRUE(history.undo(version(2)));
    history.record(version(3));
    EXPECT_EQ(history.undoDepth(), 1);
    EXPECT_FALSE(history.canRedo());
    history.record(version(4));
    EXPECT_EQ(history.undoDepth(), 1);
}

}  // namespace
}  // namespace orvella
