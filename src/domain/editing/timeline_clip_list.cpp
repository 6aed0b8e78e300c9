/*
 * Edits a list of shared, immutable clip records. A clip passed by value becomes a new record,
 * while a passed pointer is shared as it is. Edits change only this list's pointers, so earlier
 * copies of the list keep what they held. Entries must not be null, since iteration and comparison
 * dereference them unchecked.
 */
#include "domain/editing/timeline_clip_list.h"

#include <cassert>
#include <utility>

namespace orvella {

TimelineClipList::TimelineClipList(std::initializer_list<TimelineClip> clips) {
    clips_.reserve(clips.size());
    for (const auto& clip : clips) {
        clips_.push_back(std::make_shared<const TimelineClip>(clip));
    }
}

TimelineClipList::TimelineClipList(std::vector<TimelineClipPtr> clips) : clips_(std::move(clips)) {
    for (const auto& clip : clips_) {
        assert(clip != nullptr);
        (void)clip;
    }
}

void TimelineClipList::push_back(TimelineClip clip) {
    clips_.push_back(std::make_shared<const TimelineClip>(std::move(clip)));
}

void TimelineClipList::push_back(TimelineClipPtr clip) {
    assert(clip != nullptr);
    clips_.push_back(std::move(clip));
}

void TimelineClipList::replace(std::size_t index, TimelineClip clip) {
    // An index past the end throws std::out_of_range.
    clips_.at(index) = std::make_shared<const TimelineClip>(std::move(clip));
}

void TimelineClipList::insert(std::size_t index, TimelineClip clip) {
    // An index equal to the size is allowed and appends.
    assert(index <= clips_.size());
    clips_.insert(clips_.begin() + static_cast<std::ptrdiff_t>(index),
                  std::make_shared<const TimelineClip>(std::move(clip)));
}

void TimelineClipList::erase(std::size_t index) {
    assert(index < clips_.size());
    clips_.erase(clips_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool operator==(const TimelineClipList& a, const TimelineClipList& b) {
    if (a.clips_.size() != b.clips_.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.clips_.size(); ++i) {
        // Lists copied from each other mostly share records, so equal pointers skip the
        // field-by-field comparison.
        if (a.clips_[i] != b.clips_[i] && !(*a.clips_[i] == *b.clips_[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace orvella
