#include "presentation/shared/live_text.h"

#include <QAccessible>
#include <QLabel>

namespace orvella {

void setLiveText(QLabel* label, const QString& text, LiveUrgency urgency) {
    if (label->text() == text && label->accessibleName() == text) {
        return;
    }
    // Qt sends the name change itself, once: for the accessible name, which
    // is set first so the text that follows sends no second one.
    label->setAccessibleName(text);
    label->setText(text);
    if (urgency == LiveUrgency::assertive && !text.isEmpty()) {
        QAccessibleEvent alert(label, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

}  // namespace orvella
