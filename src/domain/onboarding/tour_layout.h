#pragma once

// Where the tour overlay puts its pieces on a W x H overlay: the hole around
// the highlighted control, the four dark panels around the hole and the
// coach card. Plain rectangles in the overlay's logical pixels.

#include <optional>

namespace orvella {

struct TourRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int bottom() const { return top + height; }
    // A panel with no width or no height is not drawn.
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const TourRect&) const = default;
};

struct TourLayout {
    // Around the target before the first measurement: centred in the overlay.
    static constexpr int kPlaceholderWidth = 160;
    static constexpr int kPlaceholderHeight = 64;
    // The measured control grows by this much on every side.
    static constexpr int kTargetMargin = 8;
    static constexpr int kCardMaxWidth = 410;
    static constexpr int kEdgeGap = 16;
    // The room a card takes: 210, or its height and the gap when that is
    // more. It goes below the target when 20 more than that is left there.
    static constexpr int kCardHeight = 210;
    static constexpr int kRoomBelowExtra = 20;
    static constexpr int kCardGap = 18;

    TourRect hole;
    TourRect above;
    TourRect left;
    TourRect right;
    TourRect below;
    // Its height is the card's own; `top` and `width` are placed here.
    int cardLeft = 0;
    int cardTop = 0;
    int cardWidth = 0;
};

// A control's rectangle grown into the hole the tour shows around it.
TourRect tourHoleAround(const TourRect& control);

// `measured` is the hole from the last measurement, or none before the first;
// `cardHeight` the card's own height at the width it is given: a card up to
// 192 high is placed in the usual 210, a taller one keeps the same gap to the
// target.
TourLayout tourLayout(int width, int height, const std::optional<TourRect>& measured,
                      int cardHeight = 0);

}  // namespace orvella
