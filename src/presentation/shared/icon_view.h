#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace orvella {

// One icon of the studio's set, drawn at its size in one colour, crisp at any
// pixel ratio. Decorative: hidden from assistive technologies unless given an
// accessible name.
class IconView : public QWidget {
    Q_OBJECT

public:
    IconView(QString name, QColor color, int size, QWidget* parent = nullptr);

    void setIcon(const QString& name);
    void setColor(const QColor& color);
    QString iconName() const { return name_; }

    QSize sizeHint() const override { return {size_, size_}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
    QColor color_;
    int size_;
};

}  // namespace orvella
