#pragma once

// An ordered list of clips that shares its records.
//
// Copying a list copies one pointer per clip, never a clip, so an undo entry or
// a project handed to export costs one list. The clips themselves are
// immutable; "changing" a clip replaces its entry with a new record.

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

#include "domain/editing/timeline_clip.h"

namespace orvella {

using TimelineClipPtr = std::shared_ptr<const TimelineClip>;

class TimelineClipList {
public:
    // Iterates the clips themselves rather than their pointers.
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = TimelineClip;
        using difference_type = std::ptrdiff_t;
        using pointer = const TimelineClip*;
        using reference = const TimelineClip&;

        const_iterator() = default;
        explicit const_iterator(std::vector<TimelineClipPtr>::const_iterator it) : it_(it) {}

        reference operator*() const { return **it_; }
        pointer operator->() const { return it_->get(); }
        reference operator[](difference_type n) const { return *it_[n]; }
        const_iterator& operator++() {
            ++it_;
            return *this;
        }
        const_iterator operator++(int) {
            auto old = *this;
            ++it_;
            return old;
        }
        const_iterator& operator--() {
            --it_;
            return *this;
        }
        const_iterator operator--(int) {
            auto old = *this;
            --it_;
            return old;
        }
        const_iterator& operator+=(difference_type n) {
            it_ += n;
            return *this;
        }
        const_iterator& operator-=(difference_type n) {
            it_ -= n;
            return *this;
        }
        friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
        friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
        friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return a.it_ - b.it_;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;
        friend auto operator<=>(const const_iterator&, const const_iterator&) = default;

        // The shared record behind the current position.
        const TimelineClipPtr& shared() const { return *it_; }

    private:
        std::vector<TimelineClipPtr>::const_iterator it_;
    };

    TimelineClipList() = default;
    TimelineClipList(std::initializer_list<TimelineClip> clips);
    explicit TimelineClipList(std::vector<TimelineClipPtr> clips);

    std::size_t size() const { return clips_.size(); }
    bool empty() const { return clips_.empty(); }
    const TimelineClip& operator[](std::size_t index) const { return *clips_[index]; }
    const TimelineClip& front() const { return *clips_.front(); }
    const TimelineClip& back() const { return *clips_.back(); }
    const_iterator begin() const { return const_iterator(clips_.begin()); }
    const_iterator end() const { return const_iterator(clips_.end()); }

    // The shared record at `index`, for handing on without a copy.
    const TimelineClipPtr& shared(std::size_t index) const { return clips_[index]; }
    const std::vector<TimelineClipPtr>& pointers() const { return clips_; }

    void reserve(std::size_t count) { clips_.reserve(count); }
    void push_back(TimelineClip clip);
    void push_back(TimelineClipPtr clip);
    // Puts a new record at `index`; other lists holding the old one keep it.
    void replace(std::size_t index, TimelineClip clip);
    void insert(std::size_t index, TimelineClip clip);
    void erase(std::size_t index);
    void clear() { clips_.clear(); }

    // Equal when the clips are equal in value, in order.
    friend bool operator==(const TimelineClipList& a, const TimelineClipList& b);

private:
    std::vector<TimelineClipPtr> clips_;
};

}  // namespace orvella
