/*
 * Registers one accessibility factory that picks an interface by class name: a graphic for the
 * logo, and for the signature one with no role, no text and the invisible state.
 */
#include "presentation/shared/brand_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace orvella {
namespace {

class DecorationAccessible final : public QAccessibleWidget {
public:
    explicit DecorationAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::NoRole) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
    QString text(QAccessible::Text) const override { return {}; }
};

QAccessibleInterface* brandFactory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (className == QLatin1String("orvella::BrandLogo")) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    if (className == QLatin1String("orvella::StudioSignature")) {
        return new DecorationAccessible(widget);
    }
    // Null leaves every other class to Qt's remaining factories.
    return nullptr;
}

}  // namespace

void installBrandAccessibility() {
    // The static initialiser runs once however many drawings call this, so the factory is not
    // installed repeatedly.
    static const bool installed = [] {
        QAccessible::installFactory(brandFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace orvella
