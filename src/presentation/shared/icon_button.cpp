/*
 * Builds a tool button owned by its parent and returns it with no click handler, for the caller to
 * connect and lay out.
 */
#include "presentation/shared/icon_button.h"

#include <QToolButton>

#include "theme/icon_provider.h"
#include "theme/studio_theme.h"

namespace orvella {

QToolButton* makeIconButton(const QString& icon, const QString& tooltip, const QString& objectName,
                            QWidget* parent, int iconSize) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    // The ink is looked up when the button is made, not when it is painted.
    button->setIcon(IconProvider::shared().icon(icon, StudioTheme::of(parent).inkMuted));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace orvella
