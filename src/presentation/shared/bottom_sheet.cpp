/*
 * Builds a modal sheet as a child of the top-level window and runs it through one open and one
 * close. A single progress value from 0 to 1 drives both the panel's slide and the scrim's
 * darkness, while the height fraction is kept apart from it, so dragging and resizing work in the
 * middle of a slide. From open() until dismiss() an event filter on the whole application holds
 * back keys and shortcuts, and a focus watcher pulls the focus back. Both dismissal paths,
 * animated and immediate, end in finishClosing(), which schedules the deletion.
 */
#include "presentation/shared/bottom_sheet.h"

#include <algorithm>
#include <cmath>

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "presentation/shared/icon_button.h"
#include "presentation/shared/platform_accessibility.h"
#include "presentation/shared/sheet_drag_handle.h"
#include "theme/studio_theme.h"
#include "theme/style_roles.h"

namespace orvella {
namespace {

constexpr double kScrimOpacity = 0.45;

// The sheet's own face: the surface colour with rounded top corners and a
// hairline along its top edge. Presses on it stay with it, so they never
// reach the scrim behind.
class SheetSurface final : public QWidget {
public:
    explicit SheetSurface(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_NoMousePropagation);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const StudioTheme theme = StudioTheme::of(this);
        const double r = BottomSheet::kCornerRadius;
        QPainterPath path;
        // The path is taller than the widget by the corner radius, so its rounded bottom corners
        // are clipped and the lower edge looks square. The half-pixel inset centres the 1-pixel
        // pen on whole pixels.
        path.addRoundedRect(QRectF(0.5, 0.5, width() - 1.0, height() + r), r, r);
        painter.setPen(QPen(theme.line, 1));
        painter.setBrush(theme.surface);
        painter.drawPath(path);
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
};

// The nearest widget at or above `object` in the object tree.
QWidget* owningWidget(QObject* object) {
    // A shortcut event goes to an object that need not be a widget, so the walk up the parents
    // finds the widget it belongs to.
    for (QObject* o = object; o != nullptr; o = o->parent()) {
        if (o->isWidgetType()) {
            return static_cast<QWidget*>(o);
        }
    }
    return nullptr;
}

}  // namespace

// Parents the sheet to the top-level widget whatever descendant is passed in, so that the scrim
// can cover the whole window.
BottomSheet::BottomSheet(QWidget* window, const QString& title, std::function<bool()> reducedMotion)
    : QWidget(window->window()),
      window_(window->window()),
      reducedMotion_(reducedMotion ? std::move(reducedMotion) : reducedMotionRequested),
      motion_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("bottomSheet"));
    // The sheet is a child of the window, so mouse events it leaves unhandled would otherwise
    // travel up to it.
    setAttribute(Qt::WA_NoMousePropagation);
    hide();

    panel_ = new SheetSurface(this);
    panel_->setObjectName(QStringLiteral("bottomSheetPanel"));
    panel_->setAccessibleName(title);
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(0);

    handle_ = new SheetDragHandle(tr("Resize sheet"), panel_);
    // The handle works in whole percent, here 50 to 95 in steps of 5; rounding keeps
    // floating-point products from landing one lower.
    handle_->setRange(qRound(kMinimumFraction * 100), qRound(kMaximumFraction * 100),
                      qRound(kKeyboardStep * 100));
    handle_->setValue(qRound(fraction_ * 100));
    column->addWidget(handle_);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(24, 0, 12, 8);
    header->setSpacing(8);
    title_ = new QLabel(title, panel_);
    title_->setObjectName(QStringLiteral("bottomSheetTitle"));
    setTextStyle(title_, TextStyle::titleLarge);
    header->addWidget(title_, 1);
    closeButton_ = makeIconButton(QStringLiteral("close"), tr("Close"),
                                  QStringLiteral("bottomSheetClose"), panel_);
    header->addWidget(closeButton_, 0, Qt::AlignVCenter);
    column->addLayout(header);

    scroll_ = new QScrollArea(panel_);
    scroll_->setObjectName(QStringLiteral("bottomSheetScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    // Lets the panel's own painted surface show behind the content.
    scroll_->viewport()->setAutoFillBackground(false);
    // Not a tab stop of its own: tabbing to a control scrolls it into view.
    scroll_->setFocusPolicy(Qt::NoFocus);
    column->addWidget(scroll_, 1);

    connect(closeButton_, &QToolButton::clicked, this, &BottomSheet::dismiss);
    connect(handle_, &SheetDragHandle::dragStarted, this,
            [this] { dragStartFraction_ = fraction_; });
    // The offset counts from the start of the drag, so it is applied to the fraction saved then,
    // not to the current one. Downwards is positive: from 0.85 in a window 800 high, an offset of
    // 80 gives 0.75.
    connect(handle_, &SheetDragHandle::dragged, this, [this](double offset) {
        if (height() > 0) {
            setHeightFraction(dragStartFraction_ - offset / height());
        }
    });
    connect(handle_, &SheetDragHandle::valueRequested, this,
            [this](int percent) { setHeightFraction(percent / 100.0); });

    motion_->setDuration(static_cast<int>(kMotion.count()));
    motion_->setEasingCurve(QEasingCurve::OutCubic);
    connect(motion_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setProgress(value.toDouble()); });
    // The same animation serves opening and closing; only the end of a closing run may take the
    // sheet down.
    connect(motion_, &QVariantAnimation::finished, this, [this] {
        if (closing_) {
            finishClosing();
        }
    });
    // This filter, separate from the application-wide one, follows window resizes and stays on
    // during the closing slide.
    window_->installEventFilter(this);
}

// Covers a sheet destroyed while still open. Removing a filter that is not installed does nothing.
BottomSheet::~BottomSheet() {
    qApp->removeEventFilter(this);
}

// QScrollArea deletes the widget it held before, so a second call destroys the earlier content.
// The content must not be null.
void BottomSheet::setContent(QWidget* content) {
    content_ = content;
    scroll_->setWidget(content);
    content->setAutoFillBackground(false);  // after setWidget, which turns it on
}

void BottomSheet::setHeightFraction(double fraction) {
    // Clamping comes first, so the handle shows the height really used: a request for 0.99 gives
    // 0.95 and 95.
    fraction_ = std::clamp(fraction, kMinimumFraction, kMaximumFraction);
    handle_->setValue(static_cast<int>(std::lround(fraction_ * 100)));
    place();
}

// Works once per sheet: opened_ is never reset, so later calls return at once, even during
// closing.
void BottomSheet::open(QWidget* returnFocus) {
    if (opened_ || window_ == nullptr) {
        return;
    }
    opened_ = true;
    // Must be read before the focus moves into the sheet at the end of this method.
    returnFocus_ = returnFocus != nullptr ? returnFocus : QApplication::focusWidget();
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* /*old*/, QWidget* now) { keepFocusInside(now); });
    // Set before show(), so the first frame is already at the start of the slide, or at its end
    // with reduced motion.
    setProgress(reducedMotion_() ? 1.0 : 0.0);
    show();
    raise();
    if (progress_ < 1) {
        motion_->setStartValue(0.0);
        motion_->setEndValue(1.0);
        motion_->start();
    }
    QAccessibleEvent opened(panel_, QAccessible::DialogStart);
    QAccessible::updateAccessibility(&opened);

    // The first control of the content, else the close button.
    QWidget* first = closeButton_;
    // tabChain() lists visible widgets only, so this search has to follow show().
    for (QWidget* candidate : tabChain()) {
        if (content_ != nullptr && content_->isAncestorOf(candidate)) {
            first = candidate;
            break;
        }
    }
    first->setFocus(Qt::PopupFocusReason);
}

void BottomSheet::dismiss() {
    if (!opened_ || closing_) {
        return;
    }
    // Set before the focus moves back, since keepFocusInside() would otherwise pull it into the
    // sheet again. It also makes a second press or Escape during the slide do nothing.
    closing_ = true;
    // The window below gets its keys and shortcuts back now, not after the slide.
    qApp->removeEventFilter(this);
    // Before hiding, or Qt hands the focus to whatever follows the sheet.
    if (returnFocus_ != nullptr && returnFocus_->isVisible() && !contains(returnFocus_)) {
        returnFocus_->setFocus(Qt::PopupFocusReason);
    }
    QAccessibleEvent ended(panel_, QAccessible::DialogEnd);
    QAccessible::updateAccessibility(&ended);
    if (reducedMotion_() || !isVisible()) {
        finishClosing();
        return;
    }
    motion_->stop();
    // Starts where the sheet is: closed while opening at 0.4, it slides from 0.4 to 0.
    motion_->setStartValue(progress_);
    motion_->setEndValue(0.0);
    motion_->start();
}

void BottomSheet::finishClosing() {
    motion_->stop();
    hide();
    emit closed();
    // Deferred, because this can run inside a signal of motion_, which is a child of the sheet and
    // dies with it.
    deleteLater();
}

void BottomSheet::setProgress(double progress) {
    progress_ = progress;
    place();
    update();
}

// Computes everything afresh from the window, the fraction and the progress, so it can be called
// at any time. In a 1200 by 800 window at 0.85 the panel is 960 by 680 at x 120; its top is at 120
// when progress is 1 and at 800, just below the edge, when it is 0.
void BottomSheet::place() {
    if (window_ == nullptr) {
        return;
    }
    setGeometry(window_->rect());
    const int w = std::min(width(), kMaxWidth);
    const int h = static_cast<int>(std::lround(fraction_ * height()));
    const int offset = static_cast<int>(std::lround((1 - progress_) * h));
    panel_->setGeometry((width() - w) / 2, height() - h + offset, w, h);
}

void BottomSheet::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    QColor scrim(Qt::black);
    scrim.setAlphaF(static_cast<float>(kScrimOpacity * std::clamp(progress_, 0.0, 1.0)));
    painter.fillRect(rect(), scrim);
}

// Only presses on the scrim arrive here, because the panel does not pass its own on.
void BottomSheet::mousePressEvent(QMouseEvent* event) {
    event->accept();
    dismiss();
}

void BottomSheet::keyPressEvent(QKeyEvent* event) {
    // Keys the sheet's controls leave end here, never in the window below.
    event->accept();
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        dismiss();
    }
}

QList<QWidget*> BottomSheet::tabChain() const {
    QList<QWidget*> chain;
    // Qt's focus chain is a ring through the whole window, so the walk ends on returning to the
    // sheet and keeps only its own usable tab stops. Widgets with a focus proxy are left out
    // because they hand the focus to another widget.
    for (QWidget* w = nextInFocusChain(); w != nullptr && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) != 0 && w->focusProxy() == nullptr) {
            chain.push_back(w);
        }
    }
    return chain;
}

bool BottomSheet::focusNextPrevChild(bool next) {
    const QList<QWidget*> chain = tabChain();
    if (chain.isEmpty()) {
        // Reporting the move as done keeps Tab from leaving a sheet that has no tab stops.
        return true;
    }
    const qsizetype at = chain.indexOf(QApplication::focusWidget());
    qsizetype to = 0;
    if (at < 0) {
        to = next ? 0 : chain.size() - 1;
    } else {
        // Adding size - 1 steps back without going negative: from index 0 of 3, (0 + 2) % 3 gives
        // 2, the last.
        to = (at + (next ? 1 : chain.size() - 1)) % chain.size();
    }
    QWidget* target = chain[to];
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (scroll_->isAncestorOf(target)) {
        scroll_->ensureWidgetVisible(target);
    }
    return true;
}

bool BottomSheet::contains(const QObject* object) const {
    if (object == nullptr || !object->isWidgetType()) {
        return false;
    }
    const auto* widget = static_cast<const QWidget*>(object);
    return widget == this || isAncestorOf(widget);
}

// Tells whether a widget is shut off by the sheet. Widgets in other top-level windows, such as
// dialogs and menus, are not; the sheet's ancestors are.
bool BottomSheet::isCoveredBySheet(const QWidget* widget) const {
    if (widget->window() != window_) {
        return false;
    }
    if (widget->isAncestorOf(this)) {
        return true;
    }
    // Siblings raised after the sheet (a toast) sit above it.
    const QWidget* top = widget;
    while (top != nullptr && top->parentWidget() != parentWidget()) {
        top = top->parentWidget();
    }
    if (top == nullptr) {
        return true;
    }
    const QObjectList& stack = parentWidget()->children();
    // Qt keeps child widgets in stacking order, the topmost last, so a lower index means below the
    // sheet. The sheet and its descendants compare equal to it and are not covered.
    return stack.indexOf(const_cast<QWidget*>(top)) < stack.indexOf(const_cast<BottomSheet*>(this));
}

void BottomSheet::keepFocusInside(QWidget* now) {
    // A null widget means that nothing in the application has the focus, so there is nothing to
    // pull back. The focus set below triggers this slot again, which then stops at contains().
    if (closing_ || !isVisible() || now == nullptr || contains(now) || !isCoveredBySheet(now)) {
        return;
    }
    const QList<QWidget*> chain = tabChain();
    (chain.isEmpty() ? static_cast<QWidget*>(closeButton_) : chain.front())
        ->setFocus(Qt::OtherFocusReason);
}

bool BottomSheet::filterOutside(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride: {
            // Key events pass through the window's QWindow before they reach a widget; stopping
            // them there would cut off the sheet's controls too.
            if (!watched->isWidgetType()) {
                return false;
            }
            auto* widget = static_cast<QWidget*>(watched);
            if (contains(widget)) {
                // Escape closes the sheet even where the window has a
                // shortcut for it: taking the override delivers the key.
                auto* key = static_cast<QKeyEvent*>(event);
                if (event->type() == QEvent::ShortcutOverride && key->key() == Qt::Key_Escape &&
                    key->modifiers() == Qt::NoModifier) {
                    event->accept();
                    return true;
                }
                return false;
            }
            return isCoveredBySheet(widget);
        }
        case QEvent::Shortcut: {
            QWidget* owner = owningWidget(watched);
            // A shortcut without an owning widget is let through, as are those of the sheet and of
            // widgets above it.
            return owner != nullptr && !contains(owner) && isCoveredBySheet(owner);
        }
        default:
            return false;
    }
}

bool BottomSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize) {
        // Handled before the open check, so the geometry also follows the window while the sheet
        // is hidden or closing.
        place();
        return false;
    }
    if (opened_ && !closing_ && filterOutside(watched, event)) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace orvella
