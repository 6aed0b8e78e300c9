/*
 * Checks how TimelineStacking orders clips for drawing and what it tells about the clip that
 * follows another. The clip helper builds the input, and pointers to those clips go into the
 * stacking. The first test compares only the resulting ids. The second looks clips up by their
 * place in that order and asks for hold time and follower.
 */
#include "domain/rendering/timeline_stacking.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace orvella {
namespace {

using T = TimelineTransition;

// Sets only these fields, and the cases count on a clip ending at start + length: start 5 with
// length 2 ends at 7. The transition belongs to the incoming clip, the one that starts at the
// join.
TimelineClip clip(std::string id, int track, double start, double length, T transition = T::cut,
                  double transitionSeconds = 0.5) {
    TimelineClip c;
    c.id = std::move(id);
    c.trackIndex = track;
    c.timelineStartSeconds = start;
    c.trimEndSeconds = length;
    c.transition = transition;
    c.transitionDurationSeconds = transitionSeconds;
    return c;
}

std::vector<std::string> idsInOrder(const std::vector<TimelineClip>& clips) {
    std::vector<const TimelineClip*> pointers;
    // Iterates by reference because the address is kept; a by-value loop variable would leave
    // pointers to a dead copy.
    for (const TimelineClip& c : clips) {
        pointers.push_back(&c);
    }
    const TimelineStacking stacking(pointers);
    std::vector<std::string> ids;
    for (const TimelineClip* c : stacking.clips()) {
        ids.push_back(c->id);
    }
    return ids;
}

TEST(TimelineStackingTest, DrawingOrder) {
    struct Case {
        const char* name;
        std::vector<TimelineClip> clips;
        std::vector<std::string> order;
    };
    // Ids run from bottom to top. In the transition cases "out" ends at 0 + 4 = 4 and "in" sits on
    // the lower track, so "in" comes last only if the transition lifts it. A start of 4.07 leaves
    // a gap of 0.07, and 4.1 a gap of 0.1.
    const Case cases[] = {
        {"tracks, then starts",
         {clip("c", 1, 0, 2), clip("b", 0, 5, 2), clip("a", 0, 1, 2)},
         {"a", "b", "c"}},
        {"equal clips keep their order", {clip("x", 0, 0, 2), clip("y", 0, 0, 2)}, {"x", "y"}},
        {"a dissolve draws the incoming clip over the outgoing one on a higher track",
         {clip("in", 0, 4, 2, T::dissolve), clip("out", 1, 0, 4)},
         {"out", "in"}},
        {"within 0.08 s still meets",
         {clip("in", 0, 4.07, 2, T::slideUp), clip("out", 1, 0, 4)},
         {"out", "in"}},
        {"0.1 s apart does not meet",
         {clip("in", 0, 4.1, 2, T::slideUp), clip("out", 1, 0, 4)},
         {"in", "out"}},
        {"a fade through black keeps the track order",
         {clip("in", 0, 4, 2, T::fadeThroughBlack), clip("out", 1, 0, 4)},
         {"in", "out"}},
        {"a cut keeps the track order", {clip("in", 0, 4, 2), clip("out", 1, 0, 4)}, {"in", "out"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(idsInOrder(c.clips), c.order) << c.name;
    }
}

TEST(TimelineStackingTest, HoldAndOutgoingFollower) {
    // The first four clips form a chain across tracks: "a" ends at 4 and "dissolve" starts at
    // 4.05, then the joins at 6.05 and 8.05 are exact. "tiny" ends at 0.05, close enough to 0 to
    // meet "at start", so only the rule about starting at 0 keeps them apart.
    const std::vector<TimelineClip> clips = {
        clip("a", 0, 0, 4),
        clip("dissolve", 1, 4.05, 2, T::dissolve, 0.75),
        clip("black", 0, 6.05, 2, T::fadeThroughBlack, 1),
        clip("cut", 0, 8.05, 2),
        clip("tiny", 3, 0, 0.05),
        clip("at start", 2, 0, 4, T::circleOpen, 0.5),
    };
    std::vector<const TimelineClip*> pointers;
    for (const TimelineClip& c : clips) {
        pointers.push_back(&c);
    }
    const TimelineStacking stacking(pointers);
    // The stacking is indexed by drawing order, not by the order of the vector above, so a clip
    // has to be found by id.
    const auto position = [&](const std::string& id) {
        for (std::size_t i = 0; i < stacking.clips().size(); ++i) {
            if (stacking.clips()[i]->id == id) {
                return i;
            }
        }
        // ADD_FAILURE is used because FAIL returns without a value and would not compile in a
        // lambda that returns an index.
        ADD_FAILURE() << id;
        return std::size_t{0};
    };
    // The 0.75 is the transition length of "dissolve", though the hold is asked of "a".
    EXPECT_DOUBLE_EQ(stacking.holdSeconds(position("a")), 0.75);
    EXPECT_EQ(stacking.outgoingFollower(position("a"))->id, "dissolve");
    // A fade through black is a follower but asks for no hold.
    EXPECT_DOUBLE_EQ(stacking.holdSeconds(position("dissolve")), 0);
    EXPECT_EQ(stacking.outgoingFollower(position("dissolve"))->id, "black");
    // A cut neither holds nor follows; a clip starting at 0 never follows.
    EXPECT_EQ(stacking.outgoingFollower(position("black")), nullptr);
    EXPECT_DOUBLE_EQ(stacking.holdSeconds(position("black")), 0);
    EXPECT_EQ(stacking.outgoingFollower(position("tiny")), nullptr);
    EXPECT_DOUBLE_EQ(stacking.holdSeconds(position("tiny")), 0);
}

}  // namespace
}  // namespace orvella
