/*
 * Moves whole project states between an undo and a redo list. Undo and redo each take one entry
 * and give one to the other list, so their combined size changes only in record, which also
 * enforces the capacity.
 */
#include "domain/editing/editor_history.h"

#include <utility>

namespace orvella {

void EditorHistory::record(ManualEditProject before) {
    // Skipping the rest leaves nothing stale: redo_ is already empty here, since only undo fills
    // it and undo resets gestureRecorded_.
    if (inGesture_ && gestureRecorded_) {
        return;
    }
    gestureRecorded_ = inGesture_;
    undo_.push_back(std::move(before));
    while (undo_.size() > kCapacity) {
        undo_.pop_front();
    }
    redo_.clear();
}

std::optional<ManualEditProject> EditorHistory::undo(ManualEditProject current) {
    if (undo_.empty()) {
        return std::nullopt;
    }
    ManualEditProject entry = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(std::move(current));
    gestureRecorded_ = false;
    return entry;
}

std::optional<ManualEditProject> EditorHistory::redo(ManualEditProject current) {
    if (redo_.empty()) {
        return std::nullopt;
    }
    ManualEditProject entry = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(std::move(current));
    gestureRecorded_ = false;
    return entry;
}

void EditorHistory::beginGesture() {
    // A second begin inside a gesture is ignored; otherwise it would allow another entry for the
    // same drag.
    if (!inGesture_) {
        inGesture_ = true;
        gestureRecorded_ = false;
    }
}

void EditorHistory::endGesture() {
    inGesture_ = false;
    gestureRecorded_ = false;
}

}  // namespace orvella
