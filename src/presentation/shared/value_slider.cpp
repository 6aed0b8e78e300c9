/*
 * Connects ValueSlider to Qt's accessibility: a factory wraps each slider in a ValueAccessible
 * that reads its number, range, step and text, and setValueText() announces a new text.
 */
#include "presentation/shared/value_slider.h"

#include <QAccessible>

#include "presentation/shared/value_accessible.h"

namespace orvella {
namespace {

QAccessibleInterface* valueSliderFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("orvella::ValueSlider")) {
        if (auto* slider = qobject_cast<ValueSlider*>(object)) {
            // Both functions go to the slider when they are called, so a client gets the present
            // value and not the one from when the interface was made.
            return new ValueAccessible(
                slider,
                [slider] {
                    return ValueAccessible::Value{.current = slider->value(),
                                                  .minimum = slider->minimum(),
                                                  .maximum = slider->maximum(),
                                                  .step = slider->singleStep(),
                                                  .text = slider->valueText()};
                },
                [slider](int value) { slider->setValue(value); });
        }
    }
    // A null result lets Qt go on to its other factories for widgets of other classes.
    return nullptr;
}

}  // namespace

ValueSlider::ValueSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    // The static makes the first slider install the factory and later ones skip it; a second
    // installation would be redundant.
    static const bool installed = [] {
        QAccessible::installFactory(valueSliderFactory);
        return true;
    }();
    (void)installed;
}

void ValueSlider::setValueText(const QString& text) {
    // Setting the same text again sends no event, so callers may call this on every refresh.
    if (text == valueText_) {
        return;
    }
    // Stored before the event goes out, because a client that reacts to it reads the text back
    // through valueText().
    valueText_ = text;
    QAccessibleValueChangeEvent event(this, value());
    QAccessible::updateAccessibility(&event);
}

}  // namespace orvella
