/*
 * Maps each timeline transition to the name of the icon that stands for it, as a plain lookup with
 * no state.
 */
#include "presentation/manual_editor_screen/transition_icons.h"

namespace orvella {

QString transitionIconName(TimelineTransition transition) {
    // There is no default case, so compilers that check switches over enums can warn when a new
    // transition has no icon here.
    switch (transition) {
        case TimelineTransition::cut:
            return QStringLiteral("content_cut");
        case TimelineTransition::dissolve:
            return QStringLiteral("blur_on");
        case TimelineTransition::fadeThroughBlack:
            return QStringLiteral("dark_mode");
        // Slides use double arrows and wipes single ones, which keeps the two families apart when
        // they go in the same direction.
        case TimelineTransition::slideLeft:
            return QStringLiteral("keyboard_double_arrow_left");
        case TimelineTransition::slideRight:
            return QStringLiteral("keyboard_double_arrow_right");
        case TimelineTransition::slideUp:
            return QStringLiteral("keyboard_double_arrow_up");
        case TimelineTransition::slideDown:
            return QStringLiteral("keyboard_double_arrow_down");
        case TimelineTransition::wipeLeft:
            return QStringLiteral("arrow_back");
        case TimelineTransition::wipeRight:
            return QStringLiteral("arrow_forward");
        case TimelineTransition::wipeUp:
            return QStringLiteral("arrow_upward");
        case TimelineTransition::wipeDown:
            return QStringLiteral("arrow_downward");
        case TimelineTransition::zoomIn:
            return QStringLiteral("zoom_in");
        case TimelineTransition::zoomOut:
            return QStringLiteral("zoom_out");
        case TimelineTransition::circleOpen:
            return QStringLiteral("radio_button_unchecked");
        case TimelineTransition::circleClose:
            // This name is spelled with a hyphen where the others use underscores; names are
            // returned exactly as written.
            return QStringLiteral("circle-fill");
        case TimelineTransition::whipPan:
            return QStringLiteral("blur_linear");
    }
    // Reached when the value matches none of the cases, such as a number cast to the enum; it then
    // shows the same icon as a cut.
    return QStringLiteral("content_cut");
}

}  // namespace orvella
