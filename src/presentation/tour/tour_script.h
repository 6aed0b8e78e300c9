#pragma once

// The words of the 13 tour steps and their accent colours. The screen that
// shows a step decides its target and what its buttons do.

#include <QColor>
#include <QString>

namespace orvella {

struct TourCardText {
    QString title;
    QString body;
    // The card's main button; empty for a plain "Next".
    QString actionLabel;
};

inline constexpr int kTourStepTotal = 13;

// Step `step`, 1-13 as the user sees it.
TourCardText tourCardText(int step);
// #386345 for steps 1-8, #426181 from step 9.
QColor tourAccent(int step);

}  // namespace orvella
