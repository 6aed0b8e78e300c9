#pragma once

// A modal sheet that rises from the bottom of a window over its content: a
// dimmed scrim covers the whole window and the sheet, at most kMaxWidth wide
// and centred, sits on the bottom edge with rounded top corners. At its top
// are a drag handle ("Resize sheet"), then the title and a "Close" button,
// then the content in a scroll area.
//
// The sheet's height is a fraction of the window's: it opens at 85 %, the
// handle drags it between 50 % and 95 % (clamped), and the fraction is kept
// when the window is resized. While it is open the window below takes no
// input: the scrim catches the pointer (a press on it closes the sheet), keys
// and shortcuts meant for widgets under it are dropped, the focus stays
// inside (Tab and Shift+Tab wrap around), and Escape closes it. The focus
// moves into the sheet when it opens and goes back where it was when it
// closes. Opening and closing slide briefly, or not at all when the platform
// asks for reduced motion.
//
// A sheet is opened once: closing hides it, emits closed() and deletes it, and
// with it the content.

#include <chrono>
#include <functional>

#include <QPointer>
#include <QWidget>

class QLabel;
class QScrollArea;
class QToolButton;
class QVariantAnimation;

namespace orvella {

class SheetDragHandle;

class BottomSheet : public QWidget {
    Q_OBJECT

public:
    static constexpr double kMinimumFraction = 0.5;
    static constexpr double kMaximumFraction = 0.95;
    static constexpr double kInitialFraction = 0.85;
    static constexpr double kKeyboardStep = 0.05;
    static constexpr int kMaxWidth = 960;
    static constexpr int kCornerRadius = 16;
    static constexpr std::chrono::milliseconds kMotion{220};

    // Lays itself over the top-level widget of `window`; hidden until
    // open(). `reducedMotion` replaces the platform's answer (tests).
    BottomSheet(QWidget* window, const QString& title, std::function<bool()> reducedMotion = {});
    ~BottomSheet() override;

    // Puts `content` into the scroll area (the sheet owns it).
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

    QWidget* panel() const { return panel_; }
    QScrollArea* scrollArea() const { return scroll_; }
    SheetDragHandle* handle() const { return handle_; }
    QToolButton* closeButton() const { return closeButton_; }
    QLabel* titleLabel() const { return title_; }

    double heightFraction() const { return fraction_; }
    // Clamped to kMinimumFraction…kMaximumFraction.
    void setHeightFraction(double fraction);

    // Shows the sheet and moves the focus into it. The focus goes back to
    // `returnFocus` on closing; without one, to the widget that had it now.
    void open(QWidget* returnFocus = nullptr);
    // Slides the sheet away, then emits closed() and deletes it.
    void dismiss();
    bool isClosing() const { return closing_; }

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void setProgress(double progress);
    void finishClosing();
    bool contains(const QObject* object) const;
    bool isCoveredBySheet(const QWidget* widget) const;
    bool filterOutside(QObject* watched, QEvent* event);
    void keepFocusInside(QWidget* now);
    QList<QWidget*> tabChain() const;

    QPointer<QWidget> window_;
    std::function<bool()> reducedMotion_;
    QWidget* panel_;
    SheetDragHandle* handle_;
    QLabel* title_;
    QToolButton* closeButton_;
    QScrollArea* scroll_;
    QWidget* content_ = nullptr;
    QVariantAnimation* motion_;
    QPointer<QWidget> returnFocus_;
    double fraction_ = kInitialFraction;
    double dragStartFraction_ = kInitialFraction;
    double progress_ = 0;
    bool opened_ = false;
    bool closing_ = false;
};

}  // namespace orvella
