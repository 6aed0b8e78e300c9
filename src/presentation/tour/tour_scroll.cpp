#include "presentation/tour/tour_scroll.h"

#include <algorithm>

#include <QCoreApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>

#include "presentation/shared/platform_accessibility.h"

namespace orvella {

namespace {

constexpr int kMilliseconds = 420;
constexpr double kVisibleFraction = 0.45;

// Moves `area` so that `target`, somewhere inside it, is in view.
void scrollArea(QScrollArea* area, QWidget* target) {
    QScrollBar* bar = area->verticalScrollBar();
    const int centre = target->mapTo(area->widget(), QPoint()).y() + target->height() / 2;
    const int value =
        std::clamp(centre - static_cast<int>(area->viewport()->height() * kVisibleFraction),
                   bar->minimum(), bar->maximum());
    // One tour scroll per area: a new step takes over from the last.
    delete area->findChild<QVariantAnimation*>(QStringLiteral("tourScroll"),
                                               Qt::FindDirectChildrenOnly);
    if (reducedMotionRequested() || value == bar->value()) {
        bar->setValue(value);
        return;
    }
    auto* scroll = new QVariantAnimation(area);
    scroll->setObjectName(QStringLiteral("tourScroll"));
    scroll->setStartValue(bar->value());
    scroll->setEndValue(value);
    scroll->setDuration(kMilliseconds);
    scroll->setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(scroll, &QVariantAnimation::valueChanged, bar,
                     [bar](const QVariant& v) { bar->setValue(v.toInt()); });
    scroll->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace

void scrollTourTargetIntoView(QWidget* target) {
    if (target == nullptr) {
        return;
    }
    QPointer<QWidget> watched(target);
    QTimer::singleShot(0, target, [watched] {
        if (watched == nullptr || !watched->isVisible()) {
            return;
        }
        // Panels built a moment ago still wait for their layout.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // A panel's own scroll area inside the page's: each brings the
        // target into its view.
        for (QWidget* w = watched->parentWidget(); w != nullptr; w = w->parentWidget()) {
            auto* area = qobject_cast<QScrollArea*>(w);
            if (area != nullptr && area->widget() != nullptr &&
                area->widget()->isAncestorOf(watched)) {
                scrollArea(area, watched);
            }
        }
    });
}

}  // namespace orvella
