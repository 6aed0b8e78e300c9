#pragma once

// A 10-pixel strip between two editor panes with a short rounded line in its
// middle and a resize cursor; dragging it reports each movement's delta
// along its axis (right or down is positive). The arrow keys move it by 10
// pixels when it has the keyboard focus.

#include <QWidget>

namespace orvella {

class ResizeHandle : public QWidget {
    Q_OBJECT

public:
    static constexpr int kThickness = 10;

    // Qt::Vertical: a vertical strip dragged sideways; Qt::Horizontal: a
    // horizontal strip dragged up and down.
    ResizeHandle(Qt::Orientation orientation, const QString& name, QWidget* parent = nullptr);

    Qt::Orientation orientation() const { return orientation_; }

signals:
    void moved(double delta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double along(const QPointF& globalPos) const;

    Qt::Orientation orientation_;
    bool dragging_ = false;
    double last_ = 0;
};

}  // namespace orvella
