#pragma once

// A list of library tiles (media or transitions) drawn by LibraryTileDelegate.
// Dragging a tile shows the tile itself, `dragWidth` pixels wide, under the
// pointer, and draws the tile left in place at 35 % opacity while it lasts.

#include <QListView>
#include <QStyledItemDelegate>

namespace orvella {

class LibraryTileDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The tile at `index` drawn alone, `width` pixels wide.
    QPixmap picture(const QModelIndex& index, int width, bool highlighted,
                    const QWidget* widget) const;
};

class LibraryTileList : public QListView {
    Q_OBJECT

public:
    LibraryTileList(int dragWidth, bool highlightDragImage, QWidget* parent = nullptr);

    // The picture a drag of the tile at `index` shows under the pointer.
    QPixmap dragImage(const QModelIndex& index) const;

signals:
    // -1 once the drag has ended.
    void draggingRow(int row);

protected:
    void startDrag(Qt::DropActions supportedActions) override;

private:
    int dragWidth_;
    bool highlightDragImage_;
};

}  // namespace orvella
