/*
 * Builds a toast as a child of the window, from a message, an optional action button and an
 * optional close button, and takes it down again. A timeout, either button, clear() and a
 * following show() all go through dismiss(), which hands the focus back, drops the widget, resets
 * request_ and reports the reason. Pointer events arrive through an event filter and focus changes
 * through QApplication; each sets a flag, and updateTimer() turns the two flags into a stopped or
 * running countdown.
 */
#include "presentation/shared/toast_host.h"

#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "theme/app_theme.h"
#include "theme/icon_provider.h"
#include "theme/style_roles.h"

namespace orvella {
namespace {

constexpr int kMargin = 24;  // from the window's edges
constexpr int kMaxWidth = 560;
constexpr int kMinWidth = 288;

}  // namespace

ToastHost::ToastHost(QWidget* window) : QObject(window), window_(window), timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { dismiss(Dismissal::timeout); });
    window_->installEventFilter(this);
    // The signal covers the whole application, so focusMoved() has to work out whether the new
    // focus widget lies in the toast.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { focusMoved(now); });
}

ToastHost::~ToastHost() {
    // The toast is a child of the window, not of this host, so it would stay on screen if the host
    // were deleted alone. When the window has already deleted it, the QPointer is null.
    if (toast_ != nullptr) {
        delete toast_.data();
    }
}

void ToastHost::show(ToastRequest request) {
    if (window_ == nullptr) {
        return;
    }
    if (toast_ != nullptr) {
        // This has to come before the new request is stored, because dismiss() resets request_.
        dismiss(Dismissal::replaced);
    }
    request_ = std::move(request);
    pointerInside_ = false;
    focusInside_ = false;
    const auto theme = AppTheme::of(window_);
    const ToastStyle& style = theme->components.toast;

    auto* toast = new QFrame(window_);
    toast->setObjectName(QStringLiteral("toast"));
    toast->setAccessibleName(request_.message);
    setSurface(toast, Surface::toast);
    auto* row = new QHBoxLayout(toast);
    row->setContentsMargins(16, 6, 8, 6);
    row->setSpacing(8);
    auto* message = new QLabel(request_.message, toast);
    message->setObjectName(QStringLiteral("toastMessage"));
    // Messages may quote a server or a platform: never read as markup.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setMinimumHeight(36);
    row->addWidget(message, 1);
    if (!request_.actionLabel.isEmpty()) {
        // A button reads "&" as the mark of its shortcut letter: doubled, it
        // is shown ("Preview & publish").
        auto* action = new QPushButton(QString(request_.actionLabel).replace(u'&', "&&"), toast);
        action->setObjectName(QStringLiteral("toastAction"));
        setButtonVariant(action, ButtonVariant::toastAction);
        connect(action, &QPushButton::clicked, this, [this] { triggerAction(); });
        row->addWidget(action, 0, Qt::AlignVCenter);
    }
    if (request_.persist) {
        auto* close = new QToolButton(toast);
        close->setObjectName(QStringLiteral("toastClose"));
        close->setToolTip(QStringLiteral("Dismiss"));
        close->setAccessibleName(QStringLiteral("Dismiss"));
        close->setIcon(IconProvider::shared().icon(QStringLiteral("close"), style.text));
        close->setIconSize(QSize(18, 18));
        connect(close, &QToolButton::clicked, this, [this] { dismiss(Dismissal::closed); });
        row->addWidget(close, 0, Qt::AlignVCenter);
    }
    if (style.floating) {
        auto* shadow = new QGraphicsDropShadowEffect(toast);
        QColor shade = theme->colors.onSurface;
        shade.setAlphaF(0.18f);
        shadow->setColor(shade);
        shadow->setBlurRadius(24);
        shadow->setOffset(0, 4);
        toast->setGraphicsEffect(shadow);
    }
    toast->installEventFilter(this);
    // place() works on toast_, so the member is set first, and the toast is positioned before it
    // becomes visible.
    toast_ = toast;
    place();
    toast->show();
    toast->raise();

    QAccessibleEvent alert(toast, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);

    if (!request_.persist) {
        timer_->start(request_.duration);
    }
}

bool ToastHost::triggerAction() {
    if (toast_ == nullptr || request_.actionLabel.isEmpty()) {
        return false;
    }
    // dismiss() clears request_ and the callback with it, so a copy is taken first. The callback
    // runs after the old toast is gone and dismissed() has been emitted, so it can show a toast of
    // its own without that one being taken down here.
    auto onAction = request_.onAction;
    dismiss(Dismissal::action);
    if (onAction) {
        onAction();
    }
    return true;
}

bool ToastHost::isCountingDown() const {
    return timer_->isActive();
}

void ToastHost::clear() {
    if (toast_ != nullptr) {
        dismiss(Dismissal::cleared);
    }
}

void ToastHost::dismiss(Dismissal how) {
    timer_->stop();
    if (toast_ != nullptr && focusInside_ && request_.returnFocus != nullptr &&
        request_.returnFocus->isVisible()) {
        // Before hiding: else Qt hands the focus to whatever follows the toast.
        request_.returnFocus->setFocus(Qt::OtherFocusReason);
    }
    focusInside_ = false;
    pointerInside_ = false;
    if (toast_ != nullptr) {
        toast_->hide();
        // A click on one of the toast's own buttons can lead here, so the widget must outlive the
        // current signal; it is deleted once control is back in the event loop.
        toast_->deleteLater();
        // Cleared by hand because the widget still exists until then, while isShowing() and
        // current() must already report no toast.
        toast_ = nullptr;
    }
    request_ = {};
    // Emitted last, so that a slot finds the host without a toast and with an empty request.
    emit dismissed(how);
}

void ToastHost::place() {
    if (toast_ == nullptr || window_ == nullptr) {
        return;
    }
    const int available = window_->width() - 2 * kMargin;
    // In a window 800 wide, 752 are available, so a size hint of 700 is cut to 560 and the toast
    // starts at x = 120. In a window 300 wide, both bounds become 252, which goes below kMinWidth
    // to keep the margins. The lower bound cannot exceed the upper one, even when the available
    // width is negative, as std::clamp requires.
    const int width = std::clamp(toast_->sizeHint().width(), std::min(kMinWidth, available),
                                 std::min(kMaxWidth, std::max(available, 0)));
    // The message wraps, so the height depends on the width chosen above.
    const int height =
        toast_->hasHeightForWidth() ? toast_->heightForWidth(width) : toast_->sizeHint().height();
    toast_->setGeometry((window_->width() - width) / 2, window_->height() - kMargin - height, width,
                        height);
}

void ToastHost::focusMoved(QWidget* now) {
    const bool inside =
        toast_ != nullptr && now != nullptr && (now == toast_ || toast_->isAncestorOf(now));
    // Moving the focus between two buttons of the same toast changes nothing here and leaves the
    // timer alone.
    if (inside != focusInside_) {
        focusInside_ = inside;
        updateTimer();
    }
}

void ToastHost::updateTimer() {
    if (toast_ == nullptr || request_.persist) {
        return;
    }
    // Reading takes time: the toast waits while the pointer or the keyboard
    // is on it, and gets its whole time again after.
    if (pointerInside_ || focusInside_) {
        timer_->stop();
    } else if (!timer_->isActive()) {
        // Reached when both flags are off; a countdown that is already running is not restarted.
        timer_->start(request_.duration);
    }
}

bool ToastHost::eventFilter(QObject* watched, QEvent* event) {
    // The toast is placed by hand, not by a layout of the window, so it has to be moved whenever
    // the window changes size.
    if (watched == window_ && event->type() == QEvent::Resize) {
        place();
    } else if (watched == toast_) {
        if (event->type() == QEvent::Enter) {
            pointerInside_ = true;
            updateTimer();
        } else if (event->type() == QEvent::Leave) {
            pointerInside_ = false;
            updateTimer();
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace orvella
