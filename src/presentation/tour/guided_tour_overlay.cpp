/*
 * Darkens a screen around one target widget and keeps the keyboard within the coach card and that
 * target. A step enters through setStep(), which queues measure(); that stores the target's hole
 * in measured_, and applyLayout() turns the hole, or its absence, into the geometry of the panels,
 * ring and card and into the mask. While the overlay is shown, an event filter on the application
 * queues new measurements and handles Tab and Escape, and a focus watch brings a straying focus
 * back to the card.
 */
#include "presentation/tour/guided_tour_overlay.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>

#include "presentation/tour/tour_scroll.h"

namespace orvella {

namespace {

// A dark panel around the hole: it takes every pointer event that lands on
// it, so nothing under it can be used.
class TourBlocker : public QWidget {
public:
    explicit TourBlocker(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("tourBlocker"));
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    bool event(QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::TabletPress:
            case QEvent::TabletRelease:
            case QEvent::TabletMove:
                // An ignored mouse event would travel on to the parent widgets, and so to the
                // screen; accepting it and returning true ends it here.
                event->accept();
                return true;
            default:
                return QWidget::event(event);
        }
    }

    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter(this).fillRect(rect(), QColor::fromRgba(GuidedTourOverlay::kShade));
    }
};

// The ring on the hole's edge with its glow; pointer input goes through it.
class TourRing : public QWidget {
public:
    static constexpr int kGlow = 12;
    static constexpr int kRadius = 14;

    explicit TourRing(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("tourRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    void setAccent(const QColor& accent) {
        accent_ = accent;
        update();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        // applyLayout() makes this widget kGlow + 1 = 13 pixels larger than the hole on each side,
        // and the same 13 come off again here: a hole of 100 by 40 has a ring widget of 126 by 66.
        // The two places must change together.
        const QRectF hole = QRectF(rect()).adjusted(kGlow + 1, kGlow + 1, -kGlow - 1, -kGlow - 1);
        // The ring's pen is 2 wide and centred on its path, so an inset of 1 puts the line on the
        // outermost 2 pixels of the hole.
        const QRectF ring = hole.adjusted(1, 1, -1, -1);
        // The hole's corners outside the rounded ring stay dark.
        QPainterPath corners;
        corners.addRect(hole);
        QPainterPath rounded;
        rounded.addRoundedRect(hole, kRadius, kRadius);
        painter.fillPath(corners.subtracted(rounded), QColor::fromRgba(GuidedTourOverlay::kShade));
        // The glow: the accent at 20 %, fading over the blur width, one
        // pixel out from the ring.
        for (int i = 1; i <= kGlow; ++i) {
            QColor glow = accent_;
            // The first outline has an alpha of 0.2 and lies 1 pixel outside the hole; the twelfth
            // has 0.2 * (1 - 11/12), about 0.017, and lies 12 pixels outside, still within the
            // widget's margin of 13.
            glow.setAlphaF(0.2 * (1.0 - static_cast<double>(i - 1) / kGlow));
            painter.setPen(QPen(glow, 1));
            const double out = 1 + i;
            painter.drawRoundedRect(ring.adjusted(-out, -out, out, out), kRadius + out,
                                    kRadius + out);
        }
        painter.setPen(QPen(accent_, 2));
        painter.drawRoundedRect(ring, kRadius, kRadius);
    }

private:
    QColor accent_;
};

QRect toQRect(const TourRect& r) {
    return {r.left, r.top, r.width, r.height};
}

}  // namespace

GuidedTourOverlay::GuidedTourOverlay(QWidget* screen) : QWidget(screen) {
    setObjectName(QStringLiteral("guidedTourOverlay"));
    // Siblings stack in the order they are made, so the ring lies over the panels and the card
    // over both.
    for (QWidget*& panel : panels_) {
        panel = new TourBlocker(this);
    }
    ring_ = new TourRing(this);
    card_ = new TourCoachCard(this);
    connect(card_, &TourCoachCard::skipClicked, this, [this] {
        // step_ is read at the time of the click, so these connections made once serve every later
        // step.
        if (step_.onSkip) {
            step_.onSkip();
        }
    });
    connect(card_, &TourCoachCard::mainClicked, this, [this] {
        if (step_.onMain) {
            step_.onMain();
        }
    });
    retry_ = new QTimer(this);
    retry_->setSingleShot(true);
    retry_->setInterval(kRetryMilliseconds);
    connect(retry_, &QTimer::timeout, this, &GuidedTourOverlay::measure);
    // This filter stays for the overlay's whole life, so the overlay follows the screen's size
    // while hidden too; the one on the application is there only while it is shown.
    screen->installEventFilter(this);
    setGeometry(screen->rect());
    applyLayout();
}

GuidedTourOverlay::~GuidedTourOverlay() {
    // When QWidget's destructor hides a visible overlay, the hideEvent() override can no longer
    // run, so the filter is taken off here.
    qApp->removeEventFilter(this);
}

void GuidedTourOverlay::setStep(GuidedTourStep step) {
    // Compared before step_ is overwritten below.
    const bool newTarget = step.target != step_.target;
    step_ = std::move(step);
    if (newTarget) {
        // Without this the old target's hole would stay open until the new one is measured; an
        // empty value gives the placeholder instead.
        measured_.reset();
    }
    card_->setContent(step_.card);
    static_cast<TourRing*>(ring_)->setAccent(step_.card.accent);
    raise();
    applyLayout();
    remeasure();
    claimFocus();
}

void GuidedTourOverlay::showStep(GuidedTourStep step) {
    // A call with the same step number and target changes nothing: step_ keeps its earlier card
    // and actions. The isHidden() test lets the same step come up again after the overlay was
    // hidden.
    if (!isHidden() && step.card.step == step_.card.step && step.target == step_.target) {
        return;
    }
    // Taken out first, because the step is moved from before the scrolling below needs its target.
    QWidget* target = step.target;
    // Shown before setStep(), whose claimFocus() does nothing while the overlay is invisible.
    show();
    setStep(std::move(step));
    scrollTourTargetIntoView(target);
}

void GuidedTourOverlay::remeasure() {
    // One layout pass can move the target and several of its parents; the flag folds all those
    // requests into one measurement.
    if (!measureQueued_) {
        measureQueued_ = true;
        // After the layout pass that is under way.
        QTimer::singleShot(0, this, &GuidedTourOverlay::measure);
    }
}

std::optional<QRect> GuidedTourOverlay::measuredHole() const {
    if (!measured_) {
        return std::nullopt;
    }
    return toQRect(*measured_);
}

QRect GuidedTourOverlay::hole() const {
    return toQRect(layout_.hole);
}

void GuidedTourOverlay::measure() {
    // Cleared before any early return, or remeasure() would never queue another measurement.
    measureQueued_ = false;
    if (!isVisible()) {
        return;
    }
    QWidget* target = step_.target;
    // The shared window matters because the positions below are both mapped to it, and mapTo()
    // needs an ancestor of the widget.
    const bool laidOut = target != nullptr && target->isVisible() && target->width() > 0 &&
                         target->height() > 0 && target->window() == window() && width() > 0 &&
                         height() > 0;
    if (!laidOut) {
        // A single shot, started anew by each failed attempt; a hidden overlay has returned above,
        // so the retries end there, and showEvent() starts measuring again.
        retry_->start();
        return;
    }
    // Subtracting the two window positions gives overlay coordinates: a target at (300, 200) under
    // an overlay at (0, 50) comes out at (300, 150).
    const QPoint at = target->mapTo(window(), QPoint()) - mapTo(window(), QPoint());
    const TourRect hole = tourHoleAround({at.x(), at.y(), target->width(), target->height()});
    // An empty measured_ differs from any hole, so the first measurement always lays out; an
    // unchanged one costs nothing more.
    if (measured_ != hole) {
        measured_ = hole;
        applyLayout();
    }
}

void GuidedTourOverlay::applyLayout() {
    const int cardWidth =
        std::max(std::min(width() - 2 * TourLayout::kEdgeGap, TourLayout::kCardMaxWidth), 0);
    // The card's text can wrap, so its height is asked for at the width just worked out, which is
    // kept from going negative in a very narrow screen.
    const int cardHeight =
        card_->hasHeightForWidth() ? card_->heightForWidth(cardWidth) : card_->sizeHint().height();
    layout_ = tourLayout(width(), height(), measured_, cardHeight);
    const TourRect panels[] = {layout_.above, layout_.left, layout_.right, layout_.below};
    for (int i = 0; i < 4; ++i) {
        panels_[i]->setGeometry(toQRect(panels[i]));
        // A hole that touches an edge of the screen leaves no room for the panel on that side, so
        // an empty panel is hidden.
        panels_[i]->setVisible(!panels[i].isEmpty());
    }
    const QRect hole = toQRect(layout_.hole);
    constexpr int kOut = TourRing::kGlow + 1;
    ring_->setGeometry(hole.adjusted(-kOut, -kOut, kOut, kOut));
    ring_->setVisible(!hole.isEmpty());

    card_->setGeometry(layout_.cardLeft, layout_.cardTop, layout_.cardWidth,
                       std::max(cardHeight, card_->minimumSizeHint().height()));
    card_->raise();

    // The hole inside the ring belongs to the control under it, except
    // where the card lies over it.
    QPainterPath inside;
    // The inset of 2 keeps the ring's 2-pixel line inside the mask, and the radius shrinks by the
    // same 2, from 14 to 12, so that the cut-out follows the ring's inner edge.
    inside.addRoundedRect(QRectF(hole).adjusted(2, 2, -2, -2), TourRing::kRadius - 2,
                          TourRing::kRadius - 2);
    QRegion shown = QRegion(rect()) - QRegion(inside.toFillPolygon().toPolygon());
    // Adding the card's rectangle last gives back any part of the hole it covers; otherwise that
    // part of the card would be neither drawn nor clickable.
    setMask(shown + card_->geometry());
}

QList<QWidget*> GuidedTourOverlay::tabStops() const {
    // The skip button is always in the list, so it is never empty; moveFocus() relies on that for
    // its modulo and its index.
    QList<QWidget*> stops{card_->skipButton()};
    if (QPushButton* main = card_->mainButton()) {
        stops << main;
    }
    QWidget* target = step_.target;
    if (target == nullptr || !target->isVisible()) {
        return stops;
    }
    // A widget with a focus proxy passes the focus on and would not be found as the focus widget
    // afterwards, so moveFocus() would lose its place in the list.
    const auto takesTab = [](QWidget* w) {
        return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0 &&
               w->focusProxy() == nullptr;
    };
    if (takesTab(target)) {
        stops << target;
    }
    for (QWidget* child : target->findChildren<QWidget*>()) {
        if (takesTab(child)) {
            stops << child;
        }
    }
    return stops;
}

// The card and everything inside the target may hold the focus (the tab
// stops are among them).
bool GuidedTourOverlay::keepsFocus(QWidget* widget) const {
    // No focus widget counts as focus elsewhere, so claimFocus() then gives it to the card.
    if (widget == nullptr) {
        return false;
    }
    const QWidget* target = step_.target;
    return card_->isAncestorOf(widget) ||
           (target != nullptr && (widget == target || target->isAncestorOf(widget)));
}

void GuidedTourOverlay::claimFocus() {
    if (isVisible() && !keepsFocus(QApplication::focusWidget())) {
        QPushButton* main = card_->mainButton();
        (main != nullptr ? main : card_->skipButton())->setFocus(Qt::OtherFocusReason);
    }
}

bool GuidedTourOverlay::moveFocus(bool forward) {
    const QList<QWidget*> stops = tabStops();
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    const qsizetype n = stops.size();
    qsizetype next = 0;
    if (at < 0) {
        // From a widget that is not a stop, such as one in the target that only takes clicks, Tab
        // goes to the first stop and Shift+Tab to the last.
        next = forward ? 0 : n - 1;
    } else {
        // Adding n - 1 steps back without going negative: with 4 stops, back from 0 is (0 + 3) % 4
        // = 3, and forward from 3 is 0.
        next = (at + (forward ? 1 : n - 1)) % n;
    }
    stops[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void GuidedTourOverlay::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    qApp->installEventFilter(this);
    // Focus moved elsewhere in this window (never by the pointer: the dark
    // panels take it) comes back to the card once the move is done.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // A null widget means the application has no focus now, and another window, such as a
        // dialog, may keep it; neither is pulled back.
        if (now != nullptr && now->window() == window() && !keepsFocus(now)) {
            QTimer::singleShot(0, this, &GuidedTourOverlay::claimFocus);
        }
    });
    remeasure();
    claimFocus();
}

void GuidedTourOverlay::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    qApp->removeEventFilter(this);
    // Paired with the connection made in showEvent(), so a hidden overlay does not pull the focus
    // to itself.
    disconnect(focusWatch_);
}

bool GuidedTourOverlay::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == parentWidget() && type == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        applyLayout();
        remeasure();
        return false;
    }
    // Layout changes and scrolling move or resize the target or one of its
    // parents.
    if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show ||
        type == QEvent::Hide) {
        if (watched == step_.target ||
            (watched->isWidgetType() &&
             static_cast<QWidget*>(watched)->isAncestorOf(step_.target))) {
            remeasure();
        }
        return false;
    }
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) {
        return false;
    }
    // A filter on the application also sees the key on its way through the QWindow. Taking it at
    // widgets alone keeps one press from moving the focus twice.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != window() || !isVisible()) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // Qt marks keys from the number pad with this modifier, which must not make a plain key count
    // as a combination.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool escape = key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier;
    const bool tab = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                     (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier);
    if (!escape && !tab) {
        return false;
    }
    // An accepted override comes back as an ordinary KeyPress, and the action is taken then, so
    // each press acts once.
    if (type == QEvent::ShortcutOverride) {
        // Ours: no shortcut of the screen (Escape goes back) takes it.
        event->accept();
        return true;
    }
    if (escape) {
        if (step_.onSkip) {
            step_.onSkip();
        }
        // Escape is used up even when the step has no skip action, so it does not reach the
        // screen.
        return true;
    }
    // Only a plain Tab goes forward; Shift+Tab goes back, whether Qt reports it as Key_Backtab or
    // as Key_Tab with Shift.
    return moveFocus(key->key() == Qt::Key_Tab && modifiers == Qt::NoModifier);
}

GuidedTourOverlay* activeTourOverlay(QWidget* screen, GuidedTourOverlay*& overlay, bool active) {
    if (!active) {
        if (overlay != nullptr) {
            // Hidden and not deleted: the pointer stays with the caller for the next use, and the
            // screen deletes the overlay as its child.
            overlay->hide();
        }
        return nullptr;
    }
    if (overlay == nullptr) {
        // The new overlay is not shown here; showStep() does that once there is a step.
        overlay = new GuidedTourOverlay(screen);
    }
    return overlay;
}

}  // namespace orvella
