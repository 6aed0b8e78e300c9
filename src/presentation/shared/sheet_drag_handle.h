#pragma once

// The grip at the top of a bottom sheet: a short rounded bar on a strip the
// full width of the sheet. A pointer drag reports how far the pointer has
// moved up or down since the press; with the keyboard focus, Up and Down ask
// for one step more or less of the sheet's height, Page Up and Page Down for
// three, Home and End for the smallest and the largest.
//
// Assistive technologies see a slider named after the handle whose value is
// the sheet's height in percent of the window ("85%"); they may set it.

#include <QWidget>

namespace orvella {

class SheetDragHandle : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 24;

    SheetDragHandle(const QString& name, QWidget* parent = nullptr);

    // The range and the value shown to assistive technologies, in percent.
    void setRange(int minimum, int maximum, int step);
    void setValue(int percent);
    int value() const { return value_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int step() const { return step_; }

signals:
    void dragStarted();
    // Pointer movement since the press, in pixels; negative is upwards.
    void dragged(double offset);
    // A height asked for by the keyboard or an assistive technology.
    void valueRequested(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int minimum_ = 0;
    int maximum_ = 100;
    int step_ = 5;
    int value_ = 0;
    bool dragging_ = false;
    double pressY_ = 0;
};

}  // namespace orvella
