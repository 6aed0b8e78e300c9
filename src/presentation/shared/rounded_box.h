#pragma once

#include <QColor>
#include <QWidget>

namespace orvella {

// A rounded rectangle with a fill and a border, behind whatever layout its
// children have: chips, pills, placeholder blocks, banners. Colours are
// plain values, so a caller can animate them.
class RoundedBox : public QWidget {
    Q_OBJECT

public:
    explicit RoundedBox(QWidget* parent = nullptr, QColor fill = Qt::transparent,
                        QColor border = Qt::transparent, double radius = 8, double borderWidth = 1);

    void setFill(const QColor& fill);
    void setBorder(const QColor& border, double width = 1);
    void setRadius(double radius);
    QColor fill() const { return fill_; }
    QColor border() const { return border_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    QColor border_;
    double radius_;
    double borderWidth_;
};

}  // namespace orvella
