#pragma once

// The studio's stack of screens. Every screen fills the navigator; the top
// one is shown. push, replace and pop move between them with the brand page
// transition (brand_page_transitions.h) unless the platform asks for reduced
// motion, in which case the change is immediate.
//
//   push     the new screen rises in over the top one, which dims, then
//            hides; it stays on the stack below.
//   replace  the same entrance; the screen it covers leaves the stack and is
//            deleted once the new one is in.
//   pop      the top screen sinks and fades out and is deleted; the one below
//            comes back. Popping the last screen is refused.
//
// During a transition both screens stay in place, live, under a layer that
// draws them with the transition's opacity and offset (the covered screen as
// it looked when the transition began, the moving one afresh every frame, so
// its own entrance plays on). Drawing pictures of the screens rather than
// setting graphics effects on them keeps the effects inside a screen (card
// shadows, entrances) intact, and the layer takes the pointer for the moment
// the screens move.
//
// The navigator owns its screens and deletes them from the event loop, so a
// screen may ask to be popped or replaced from its own signal. A request made
// during a transition first finishes that transition. Time comes from Qt's
// animation timer (tests drive it with ManualAnimationDriver).

#include <functional>
#include <optional>

#include <QList>
#include <QPointer>
#include <QWidget>

#include "presentation/shared/platform_accessibility.h"

class QVariantAnimation;

namespace orvella {

class TransitionLayer;

class Navigator : public QWidget {
    Q_OBJECT

public:
    explicit Navigator(QWidget* parent = nullptr,
                       std::function<bool()> reducedMotion = reducedMotionRequested);
    ~Navigator() override;

    // Each takes ownership of `screen`.
    void push(QWidget* screen);
    void replace(QWidget* screen);
    void pop();

    QWidget* top() const { return screens_.isEmpty() ? nullptr : screens_.back(); }
    int depth() const { return static_cast<int>(screens_.size()); }
    const QList<QWidget*>& screens() const { return screens_; }

    bool isTransitioning() const { return transition_.has_value(); }
    // The route value of the running transition (0 → 1 entering, 1 → 0 leaving).
    double routeValue() const { return route_; }
    // Jumps to the end of the running transition.
    void finishTransition();

signals:
    // The screen now on top, once it is in place.
    void topChanged(QWidget* screen);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Kind { push, replace, pop };
    struct Transition {
        Kind kind;
        QPointer<QWidget> moving;   // entering (push, replace) or leaving (pop)
        QPointer<QWidget> covered;  // the screen under it
    };

    void adopt(QWidget* screen);
    void begin(Kind kind, QWidget* moving, QWidget* covered);
    void applyFrame(double route);
    void end();
    void settleFocus();

    std::function<bool()> reducedMotion_;
    QList<QWidget*> screens_;
    QVariantAnimation* animation_;
    TransitionLayer* layer_;
    std::optional<Transition> transition_;
    double route_ = 1;
};

}  // namespace orvella
