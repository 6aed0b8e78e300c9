#pragma once

// The Custom Timeline editor's undo and redo lists.
//
// An entry is the whole project as it was before a change. Entries share
// their clips with the editor and with each other (TimelineClipList), so an
// entry costs one list of pointers, not a copy of the clips. At most
// kCapacity entries are kept; recording one more drops the oldest, and every
// recording empties the redo list.
//
// A gesture groups the changes of one pointer drag: between beginGesture and
// endGesture only the first recording keeps an entry (the state before the
// drag), so one undo takes the whole drag back. An undo or redo inside a
// gesture starts a new group, so a change after it is still recorded.

#include <cstddef>
#include <deque>
#include <optional>

#include "domain/editing/manual_edit_project.h"

namespace orvella {

class EditorHistory {
public:
    static constexpr std::size_t kCapacity = 80;

    // Records the project as it is before a change.
    void record(ManualEditProject before);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    std::size_t undoDepth() const { return undo_.size(); }
    std::size_t redoDepth() const { return redo_.size(); }
    const std::deque<ManualEditProject>& undoEntries() const { return undo_; }
    const std::deque<ManualEditProject>& redoEntries() const { return redo_; }

    // The entry to restore, with `current` kept for the opposite direction;
    // none (and nothing kept) when the list is empty.
    std::optional<ManualEditProject> undo(ManualEditProject current);
    std::optional<ManualEditProject> redo(ManualEditProject current);

    void beginGesture();
    void endGesture();
    bool inGesture() const { return inGesture_; }

private:
    std::deque<ManualEditProject> undo_;
    std::deque<ManualEditProject> redo_;
    bool inGesture_ = false;
    bool gestureRecorded_ = false;
};

}  // namespace orvella
