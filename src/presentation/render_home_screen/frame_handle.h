#pragma once

#include <QWidget>

namespace orvella {

// The bar under the preview's foreground band that resizes it: a pointer
// drag reports how far it has moved since the press, and Up/Down (Page
// Up/Down for bigger steps) report a step, for the keyboard path.
class FrameHandle : public QWidget {
    Q_OBJECT

public:
    explicit FrameHandle(QWidget* parent = nullptr);

signals:
    void dragStarted();
    // Pixels moved downwards since dragStarted().
    void dragged(double distance);
    // A keyboard step: positive grows the band.
    void stepped(int steps);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double pressY_ = 0;
};

}  // namespace orvella
