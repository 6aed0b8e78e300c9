#pragma once

// The guided tour over a whole screen: everything but one real control is
// darkened, the control is ringed, and the coach card sits beside it.
//
// The owning screen makes the overlay a child of itself (activeTourOverlay)
// and calls showStep() whenever its state changes: a new step or a target
// built anew is scrolled into view and measured. The overlay follows the
// screen's size and re-measures while shown whenever the target or one of
// its parents moves, resizes, shows or hides (layout changes, scrolling).
// Until a target has a size (not built, hidden, not laid out yet) it tries
// again every 80 ms and shows a centred placeholder hole.
//
// Pointer input: the four dark panels take every click; the hole is cut out
// of the overlay's mask, so clicks there reach the control underneath; the
// ring lets input through. Keyboard: while the overlay is shown, Tab and
// Shift+Tab move only between the card's buttons and the controls inside the
// target, and Escape is "Skip tour". The focus stays on the card or in the
// target: when a step appears, or anything in the window takes the focus
// elsewhere (a screen settling its focus after a page transition), the
// card's main button takes it. All effects go through the step's three
// actions.

#include <functional>
#include <optional>

#include <QPointer>
#include <QWidget>

#include "domain/onboarding/tour_layout.h"
#include "presentation/tour/tour_coach_card.h"

class QTimer;

namespace orvella {

struct GuidedTourStep {
    QPointer<QWidget> target;
    TourCardContent card;
    std::function<void()> onSkip;
    // Run by the main button: the action when the card has an action label,
    // else "Next".
    std::function<void()> onMain;
};

class GuidedTourOverlay : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRetryMilliseconds = 80;
    static constexpr QRgb kShade = qRgba(0x1D, 0x24, 0x20, 0xAD);

    // Covers `screen`, whose child it becomes.
    explicit GuidedTourOverlay(QWidget* screen);
    ~GuidedTourOverlay() override;

    void setStep(GuidedTourStep step);
    // Shows the overlay on `step` unless it shows that step on that target
    // already; a new step or target is first scrolled into view.
    void showStep(GuidedTourStep step);
    // Measures the target again after the current layout pass.
    void remeasure();

    QWidget* target() const { return step_.target; }
    int step() const { return step_.card.step; }
    TourCoachCard* card() const { return card_; }
    // The hole in the overlay's coordinates, once the target was measured.
    std::optional<QRect> measuredHole() const;
    // The hole shown now: the measured one or the placeholder.
    QRect hole() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void measure();
    void applyLayout();
    QList<QWidget*> tabStops() const;
    bool moveFocus(bool forward);
    bool keepsFocus(QWidget* widget) const;
    void claimFocus();

    GuidedTourStep step_;
    std::optional<TourRect> measured_;
    TourLayout layout_;
    QWidget* panels_[4];
    QWidget* ring_;
    TourCoachCard* card_;
    QTimer* retry_;
    bool measureQueued_ = false;
    QMetaObject::Connection focusWatch_;
};

// What a screen keeps in `overlay`: while its tour is `active`, the overlay
// over `screen` (made on first use); otherwise it is hidden and null comes
// back.
GuidedTourOverlay* activeTourOverlay(QWidget* screen, GuidedTourOverlay*& overlay, bool active);

}  // namespace orvella
