/*
 * Arranges items in wrapping rows. A single pass both measures and places, so the height reported
 * for a width is the height used when that width is given. Items that report themselves empty,
 * such as hidden widgets, take no space or spacing in it.
 */
#include "presentation/shared/flow_layout.h"

#include <algorithm>
#include <vector>

#include <QWidget>

namespace orvella {

FlowLayout::FlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), horizontalSpacing_(horizontalSpacing), verticalSpacing_(verticalSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    // The layout owns the items it still holds; one removed through takeAt() belongs to the
    // caller.
    qDeleteAll(items_);
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    // Qt walks a layout until it gets null, so an index past the end must not fail.
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    // Rows can shrink to one item each, so the largest single item sets the minimum.
    for (const QLayoutItem* item : items_) {
        size = size.expandedTo(item->minimumSize());
    }
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
    // All in one row.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) {
            continue;
        }
        width += (width > 0 ? horizontalSpacing_ : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    // Rows first, then each item centred vertically in its row.
    struct Placed {
        QLayoutItem* item;
        QPoint position;
        QSize size;
        int row;
    };
    std::vector<Placed> placed;
    // One row of height 0 exists from the start, so back() is valid even with no items.
    std::vector<int> rowHeights{0};
    int x = area.x();
    int y = area.y();
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) {
            continue;
        }
        // An item wider than the area is narrowed to fit it.
        const QSize size = item->sizeHint().boundedTo(QSize(area.width(), QWIDGETSIZE_MAX));
        // The first item of a row never wraps, which avoids an empty row. QRect::right() is left +
        // width - 1, hence the + 1. In a width of 100 with spacing 8, items of 40 start at 0 and
        // 48; the third would end at 136, so it wraps.
        if (x > area.x() && x + size.width() > area.right() + 1) {
            x = area.x();
            y += rowHeights.back() + verticalSpacing_;
            rowHeights.push_back(0);
        }
        placed.push_back({item, QPoint(x, y), size, static_cast<int>(rowHeights.size()) - 1});
        x += size.width() + horizontalSpacing_;
        rowHeights.back() = std::max(rowHeights.back(), size.height());
    }
    if (apply) {
        for (const Placed& p : placed) {
            // A row's height is final only once all its items are known, so placing waits for this
            // second loop. An item 20 high in a row of 30 moves down 5.
            const int offset = (rowHeights[p.row] - p.size.height()) / 2;
            p.item->setGeometry(QRect(p.position + QPoint(0, offset), p.size));
        }
    }
    const QMargins m = contentsMargins();
    // Here y is the top of the last row and already includes the top margin. Without margins, rows
    // of 20 and 30 with spacing 8 give 28 + 30 = 58.
    return y + rowHeights.back() - rect.y() + m.bottom();
}

}  // namespace orvella
