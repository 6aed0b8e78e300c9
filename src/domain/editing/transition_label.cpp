/*
 * Finds a transition's display name by using its enum value as an index into a fixed table.
 */
#include "domain/editing/transition_label.h"

#include <array>
#include <cstddef>

namespace orvella {
namespace {

// In declaration order of TimelineTransition.
constexpr std::array<std::string_view, 16> kLabels{
    "Precision Cut",   "Cross Dissolve",    "Fade Through Black", "Slide From Right",
    "Slide From Left", "Slide From Bottom", "Slide From Top",     "Wipe Left",
    "Wipe Right",      "Wipe Up",           "Wipe Down",          "Zoom In",
    "Zoom Out",        "Circle Open",       "Circle Close",       "Whip Pan",
};
// Compares counts only: reordering the enum would still compile but pair transitions with the
// wrong names.
static_assert(kLabels.size() == EnumNames<TimelineTransition>::values.size());

}  // namespace

std::string_view transitionLabel(TimelineTransition transition) {
    const auto index = static_cast<std::size_t>(transition);
    // A value beyond the table, or a negative one made huge by the cast, gives the first label.
    return index < kLabels.size() ? kLabels[index] : kLabels[0];
}

}  // namespace orvella
