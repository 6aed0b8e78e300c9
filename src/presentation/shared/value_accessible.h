#pragma once

// What assistive technologies see of a widget that holds a number: its role
// (a slider), the value as the screen writes it ("40%", "1:05.3") for the
// Value text, the range and step for the value interface, and a setter for
// clients that change it. The widget's own name and state come from
// QAccessibleWidget.

#include <functional>

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace orvella {

class ValueAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    struct Value {
        int current = 0;
        int minimum = 0;
        int maximum = 0;
        int step = 1;
        QString text;
    };

    ValueAccessible(QWidget* widget, std::function<Value()> read, std::function<void(int)> write,
                    QAccessible::Role role = QAccessible::Slider)
        : QAccessibleWidget(widget, role), read_(std::move(read)), write_(std::move(write)) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Value ? read_().text : QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return read_().current; }
    void setCurrentValue(const QVariant& value) override { write_(value.toInt()); }
    QVariant maximumValue() const override { return read_().maximum; }
    QVariant minimumValue() const override { return read_().minimum; }
    QVariant minimumStepSize() const override { return read_().step; }

private:
    std::function<Value()> read_;
    std::function<void(int)> write_;
};

}  // namespace orvella
