/*
 * Helpers for emptying a layout of everything in it, nested layouts included, and for centring one
 * widget in a row.
 */
#include "presentation/shared/layout_util.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QWidget>

namespace orvella {

void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            clearLayout(inner);
        }
        // takeAt() gave up ownership of the item. For a nested layout the item is the layout
        // itself, so this deletes it too, after its contents were cleared.
        delete item;
    }
}

QHBoxLayout* centeredRow(QWidget* widget) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(widget);
    row->addStretch(1);
    return row;
}

}  // namespace orvella
