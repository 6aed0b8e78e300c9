/*
 * Picks the clips the preview canvas needs at one playhead position and puts them in drawing
 * order. One pass over the timeline sorts clips into visible video, video layers and texts; a
 * video clip's visibility can depend on the clip that follows it, so the whole list is consulted
 * for each. The two video lists are then ordered by the same two steps, sorting first and lifting
 * the running transition second, since a later sort would undo the lift.
 */
#include "domain/preview/canvas_drawing_list.h"

#include <algorithm>
#include <cmath>

namespace orvella {
namespace {

// The sort is stable, so clips with the same track and start keep their timeline order and do not
// swap layers between calls.
void sortForDrawing(std::vector<TimelineClipPtr>& clips) {
    std::stable_sort(clips.begin(), clips.end(), [](const auto& a, const auto& b) {
        if (a->trackIndex != b->trackIndex) {
            return a->trackIndex < b->trackIndex;
        }
        return a->timelineStartSeconds < b->timelineStartSeconds;
    });
}

// The last entry whose transition (other than a cut) runs at the playhead,
// both ends of its window included, goes to the end of the list.
void prioritizeActiveTransition(std::vector<TimelineClipPtr>& clips, double playhead) {
    // Walking from the top means that when several transitions overlap, the topmost one is lifted,
    // above higher tracks too.
    for (auto it = clips.rbegin(); it != clips.rend(); ++it) {
        const TimelineClip& clip = **it;
        const double start = clip.timelineStartSeconds;
        if (clip.transition != TimelineTransition::cut && playhead >= start &&
            playhead <= start + clip.transitionDurationSeconds) {
            // The pointer is copied before the erase removes its slot. A reverse iterator's base()
            // lies one past its element, hence std::next. Erasing invalidates the iterators, so
            // the loop must end here.
            TimelineClipPtr moving = *it;
            clips.erase(std::next(it).base());
            clips.push_back(std::move(moving));
            return;
        }
    }
}

bool isVideo(const TimelineClip& clip) {
    return clip.type == TimelineClipType::video;
}

}  // namespace

// Any transition not listed, a cut included, lets the outgoing clip vanish at its own end.
bool CanvasDrawingList::keepsOutgoingVisible(TimelineTransition transition) {
    switch (transition) {
        case TimelineTransition::dissolve:
        case TimelineTransition::slideLeft:
        case TimelineTransition::slideRight:
        case TimelineTransition::slideUp:
        case TimelineTransition::slideDown:
        case TimelineTransition::wipeLeft:
        case TimelineTransition::wipeRight:
        case TimelineTransition::wipeUp:
        case TimelineTransition::wipeDown:
        case TimelineTransition::whipPan:
            return true;
        default:
            return false;
    }
}

bool CanvasDrawingList::isVideoClipVisibleAt(const TimelineClip& clip,
                                             const TimelineClipList& clips, double seconds) {
    if (clip.isActiveAt(seconds)) {
        return true;
    }
    const double end = clip.endSeconds();
    // An inactive clip can only linger after its end, so a playhead before that end settles the
    // answer.
    if (seconds < end || !clip.enabled) {
        return false;
    }
    for (const TimelineClip& next : clips) {
        // The id test also skips another copy of the same clip, which the address test would miss.
        // Track is not compared.
        if (&next == &clip || next.id == clip.id || !next.enabled || !isVideo(next) ||
            !keepsOutgoingVisible(next.transition) ||
            std::abs(next.timelineStartSeconds - end) > kAdjacentSeconds) {
            continue;
        }
        // The first match in list order decides, even when its answer is false. For a clip ending
        // at 5 s and a 1 s dissolve starting at 5.05 s, the clip stays visible through 6.05 s.
        return seconds <= next.timelineStartSeconds + next.transitionDurationSeconds;
    }
    return false;
}

CanvasDrawingList CanvasDrawingList::at(const TimelineClipList& clips, double playhead,
                                        bool playing) {
    CanvasDrawingList list;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const TimelineClip& clip = clips[i];
        if (isVideo(clip)) {
            if (isVideoClipVisibleAt(clip, clips, playhead)) {
                list.visibleVideo.push_back(clips.shared(i));
                list.videoLayers.push_back(clips.shared(i));
            } else if (playing && clip.enabled && clip.timelineStartSeconds > playhead &&
                       clip.timelineStartSeconds - playhead <= kPreloadSeconds) {
                // A preloading clip joins only the layers, so it affects neither background() nor
                // showsContent(). Its start is still ahead, so it cannot be lifted as a running
                // transition.
                list.videoLayers.push_back(clips.shared(i));
            }
        } else if (clip.type == TimelineClipType::text && clip.text &&
                   !clip.text->content.empty() && clip.isActiveAt(playhead)) {
            list.textLayers.push_back(clips.shared(i));
        }
    }
    for (auto* layers : {&list.visibleVideo, &list.videoLayers}) {
        sortForDrawing(*layers);
        prioritizeActiveTransition(*layers, playhead);
    }
    sortForDrawing(list.textLayers);
    return list;
}

}  // namespace orvella
