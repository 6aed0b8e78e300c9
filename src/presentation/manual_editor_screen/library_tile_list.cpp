/*
 * Draws library tiles and runs the drag that starts from one. One painting routine serves both the
 * rows in the list and the picture under the pointer, so the two look alike. What it paints comes
 * from the model through LibraryTileRoles. When a drag starts, the list gets the payload from the
 * model, renders the picture, announces the row, blocks until the drag is over and then announces
 * -1.
 */
#include "presentation/manual_editor_screen/library_tile_list.h"

#include <QDrag>
#include <QMimeData>
#include <QPainter>

#include "presentation/manual_editor_screen/library_tile_model.h"
#include "theme/icon_provider.h"
#include "theme/studio_theme.h"

namespace orvella {
namespace {

constexpr int kTileHeight = 56;

// An empty subtitle selects the one-line layout with a drag handle; otherwise name and subtitle
// share the height. The painter's state is saved and restored, so the opacity and fonts set here
// don't leak into the next tile.
void paintTile(QPainter* painter, const QRect& rect, const QModelIndex& index, bool highlighted,
               const QWidget* widget) {
    const StudioTheme theme = StudioTheme::of(widget);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (index.data(LibraryTileRoles::dragging).toBool()) {
        painter->setOpacity(0.35);
    }
    // The half-pixel inset puts the centre of a 1-pixel outline on pixel centres, so it stays
    // sharp and inside `rect`.
    const QRectF box = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(QPen(highlighted ? theme.accent : theme.line, highlighted ? 1.5 : 1));
    painter->setBrush(highlighted ? theme.accentSoft : theme.surface);
    painter->drawRoundedRect(box, 10, 10);
    const QString icon = index.data(LibraryTileRoles::icon).toString();
    painter->drawPixmap(QPointF(rect.left() + 12, rect.center().y() - 11),
                        IconProvider::shared().pixmap(icon, theme.accent, QSize(22, 22)));
    const QString subtitle = index.data(LibraryTileRoles::subtitle).toString();
    QFont title = widget != nullptr ? widget->font() : QFont();
    title.setPixelSize(13);
    title.setWeight(QFont::DemiBold);
    const int textLeft = rect.left() + 44;
    // Room is kept on the right for the drag handle or for a plain margin. In a tile 200 wide
    // starting at 0, right() is 199: without a subtitle the text gets 199 - 44 - 32 = 123 pixels
    // and ends at 167, just before the handle at 171; with one it gets 147.
    const int textWidth = rect.right() - textLeft - (subtitle.isEmpty() ? 32 : 8);
    const QFontMetrics metrics(title);
    painter->setFont(title);
    painter->setPen(theme.ink);
    const QString name = metrics.elidedText(index.data().toString(), Qt::ElideRight, textWidth);
    if (subtitle.isEmpty()) {
        painter->drawText(QRect(textLeft, rect.top(), textWidth, rect.height()),
                          Qt::AlignVCenter | Qt::AlignLeft, name);
        painter->drawPixmap(QPointF(rect.right() - 28, rect.center().y() - 10),
                            IconProvider::shared().pixmap(QStringLiteral("drag_handle"),
                                                          theme.inkMuted, QSize(20, 20)));
    } else {
        painter->drawText(QRect(textLeft, rect.top() + 8, textWidth, 20),
                          Qt::AlignVCenter | Qt::AlignLeft, name);
        QFont small = title;
        small.setWeight(QFont::Normal);
        small.setPixelSize(12);
        painter->setFont(small);
        painter->setPen(theme.inkMuted);
        painter->drawText(QRect(textLeft, rect.top() + 28, textWidth, 18),
                          Qt::AlignVCenter | Qt::AlignLeft, subtitle);
    }
    painter->restore();
}

}  // namespace

void LibraryTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    // 8-pixel gaps between tiles.
    const QRect tile = option.rect.adjusted(0, 0, 0, -8);
    paintTile(painter, tile, index, index.data(LibraryTileRoles::highlighted).toBool(),
              option.widget);
}

QSize LibraryTileDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& /*index*/) const {
    return {option.rect.width(), kTileHeight + 8};
}

QPixmap LibraryTileDelegate::picture(const QModelIndex& index, int width, bool highlighted,
                                     const QWidget* widget) const {
    const qreal ratio = widget != nullptr ? widget->devicePixelRatioF() : 1.0;
    // Allocated in device pixels but painted in logical ones: at ratio 2 a 200-wide picture is 400
    // x 112 pixels. The transparent fill matters because the rounded corners are never painted and
    // a new pixmap's content is undefined.
    QPixmap pixmap(QSize(width, kTileHeight) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintTile(&painter, QRect(0, 0, width, kTileHeight), index, highlighted, widget);
    return pixmap;
}

LibraryTileList::LibraryTileList(int dragWidth, bool highlightDragImage, QWidget* parent)
    : QListView(parent), dragWidth_(dragWidth), highlightDragImage_(highlightDragImage) {
    setItemDelegate(new LibraryTileDelegate(this));
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QPixmap LibraryTileList::dragImage(const QModelIndex& index) const {
    const bool highlighted =
        highlightDragImage_ || index.data(LibraryTileRoles::highlighted).toBool();
    // The cast relies on the delegate set in the constructor; giving the list a delegate of
    // another type would break it.
    return static_cast<const LibraryTileDelegate*>(itemDelegate())
        ->picture(index, dragWidth_, highlighted, this);
}

void LibraryTileList::startDrag(Qt::DropActions supportedActions) {
    const QModelIndex index = currentIndex();
    if (!index.isValid()) {
        return;
    }
    QMimeData* payload = model()->mimeData({index});
    if (payload == nullptr) {
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(payload);
    // Rendered before draggingRow is emitted, since a model that already marks the row as dragging
    // would make paintTile draw this picture faded too.
    const QPixmap image = dragImage(index);
    drag->setPixmap(image);
    drag->setHotSpot(QPoint(24, image.height() / static_cast<int>(image.devicePixelRatio()) / 2));
    emit draggingRow(index.row());
    drag->exec(supportedActions, Qt::CopyAction);
    emit draggingRow(-1);
}

}  // namespace orvella
