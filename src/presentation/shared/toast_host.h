#pragma once

#include <chrono>
#include <functional>

#include <QFrame>
#include <QObject>
#include <QPointer>
#include <QString>

class QTimer;
class QWidget;

namespace orvella {

// What a toast says and does.
struct ToastRequest {
    QString message;
    QString actionLabel;  // empty: no action
    std::function<void()> onAction;
    std::chrono::milliseconds duration{4000};
    // A persisting toast is not dismissed by its timer: it stays until its
    // action or its close button is used, or it is cleared or replaced.
    bool persist = false;
    // Where the keyboard focus goes when the toast closes while it holds it
    // (its action was pressed with the keyboard); none: Qt's next widget.
    QPointer<QWidget> returnFocus;
};

// Shows toasts (snack bars) floating at the bottom centre of one window, one at
// a time: a new toast replaces the one on screen. The timer pauses while the
// pointer rests on the toast or the keyboard focus is in it, and starts again
// from the full duration when both have left. Assistive technologies are
// alerted to each one.
class ToastHost : public QObject {
    Q_OBJECT

public:
    enum class Dismissal { timeout, action, closed, cleared, replaced };
    Q_ENUM(Dismissal)

    // The host belongs to `window` (its QObject parent).
    explicit ToastHost(QWidget* window);
    ~ToastHost() override;

    void show(ToastRequest request);
    void clear();

    // The toast on screen, or null.
    QFrame* current() const { return toast_; }
    bool isShowing() const { return toast_ != nullptr; }
    // Whether the timer is counting down (not paused, not persisting).
    bool isCountingDown() const;
    // Presses the toast's action, as its button does; false when there is none.
    bool triggerAction();

signals:
    void dismissed(ToastHost::Dismissal how);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dismiss(Dismissal how);
    void place();
    void focusMoved(QWidget* now);
    void updateTimer();

    QPointer<QWidget> window_;
    QPointer<QFrame> toast_;
    QTimer* timer_;
    ToastRequest request_;
    bool pointerInside_ = false;
    bool focusInside_ = false;
};

}  // namespace orvella
