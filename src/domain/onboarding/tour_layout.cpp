/*
 * Computes where the tour's hole, dark panels and coach card go for one overlay size. The target
 * is clipped to the overlay first, so the four panels and the hole tile it exactly, without
 * overlap. The card is then placed against that clipped hole, not the raw measurement.
 */
#include "domain/onboarding/tour_layout.h"

#include <algorithm>

namespace orvella {

namespace {

TourRect clipped(const TourRect& rect, int width, int height) {
    // Edges are clamped rather than sizes, so a part outside is cut off: left -8 with width 50
    // becomes 0 to 42.
    const int left = std::clamp(rect.left, 0, width);
    const int top = std::clamp(rect.top, 0, height);
    const int right = std::clamp(rect.right(), 0, width);
    const int bottom = std::clamp(rect.bottom(), 0, height);
    return {left, top, right - left, bottom - top};
}

}  // namespace

TourRect tourHoleAround(const TourRect& control) {
    constexpr int m = TourLayout::kTargetMargin;
    return {control.left - m, control.top - m, control.width + 2 * m, control.height + 2 * m};
}

TourLayout tourLayout(int width, int height, const std::optional<TourRect>& measured,
                      int cardHeight) {
    // Negative sizes become 0 because std::clamp needs its low bound not above its high one.
    width = std::max(width, 0);
    height = std::max(height, 0);
    const TourRect target = measured.value_or(TourRect{
        (width - TourLayout::kPlaceholderWidth) / 2, (height - TourLayout::kPlaceholderHeight) / 2,
        TourLayout::kPlaceholderWidth, TourLayout::kPlaceholderHeight});
    TourLayout layout;
    const TourRect t = clipped(target, width, height);
    layout.hole = t;
    layout.above = {0, 0, width, t.top};
    layout.left = {0, t.top, t.left, t.height};
    layout.right = {t.right(), t.top, width - t.right(), t.height};
    layout.below = {0, t.bottom(), width, height - t.bottom()};

    const int w = std::min(width - 2 * TourLayout::kEdgeGap, TourLayout::kCardMaxWidth);
    layout.cardWidth = std::max(w, 0);
    const int cardRoom = std::max(cardHeight + TourLayout::kCardGap, TourLayout::kCardHeight);
    if (height - t.bottom() >= cardRoom + TourLayout::kRoomBelowExtra) {
        layout.cardTop = std::min(t.bottom() + TourLayout::kCardGap, height - cardRoom);
    } else {
        // With the hole's top at 500 and a card 250 high, the room is 268 and the card spans 232
        // to 482, 18 above the hole.
        layout.cardTop = std::max(t.top - cardRoom, TourLayout::kEdgeGap);
    }
    const int centred = t.left + t.width / 2 - layout.cardWidth / 2;
    // The left gap is applied last, so it wins when the overlay is too narrow for both gaps.
    layout.cardLeft = std::max(std::min(centred, width - layout.cardWidth - TourLayout::kEdgeGap),
                               TourLayout::kEdgeGap);
    return layout;
}

}  // namespace orvella
