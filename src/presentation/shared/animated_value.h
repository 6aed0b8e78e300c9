#pragma once

#include <functional>

#include <QObject>

class QVariantAnimation;

namespace orvella {

// A number that moves to its targets over a fixed time (a hover, a fill), or
// jumps there when the platform asks for reduced motion or the owner is not
// on screen. `onChange` is called with every new value.
class AnimatedValue : public QObject {
    Q_OBJECT

public:
    AnimatedValue(int milliseconds, std::function<void(double)> onChange,
                  QObject* parent = nullptr);

    double value() const { return value_; }
    void moveTo(double target, bool animate = true);

private:
    void set(double value);

    QVariantAnimation* motion_;
    std::function<void(double)> onChange_;
    double value_ = 0;
};

}  // namespace orvella
