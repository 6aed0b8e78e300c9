#pragma once

class QWidget;

namespace orvella {

// Brings a tour target into view in every scroll area around it, after the
// layout pass under way: 420 ms, ease-out cubic, the target's middle at 45 %
// of the visible height (at once with reduced motion). A target that is not
// shown, or not inside a scroll area, is left where it is.
void scrollTourTargetIntoView(QWidget* target);

}  // namespace orvella
