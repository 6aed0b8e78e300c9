/*
 * Shows a model's rows at full height and turns pointer and key input into requests to open or
 * remove a row, leaving the action to whoever listens to the signals. A pointer position is
 * resolved in two steps: indexAt finds the row, then the delegate's partAt finds the part inside
 * that row's visualRect. Hover is kept here and copied to the delegate, which paints from its
 * copy, so the two must change together. A press is remembered until the release, and only a
 * release on the same row and part asks for anything. Until setProjectModel is called, the list
 * behaves as empty.
 */
#include "presentation/onboarding/project_list_view.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "presentation/onboarding/project_list_accessible.h"
#include "presentation/onboarding/project_list_model.h"

namespace orvella {

using Part = ProjectRowDelegate::Part;

ProjectListView::ProjectListView(QWidget* parent)
    : QListView(parent), delegate_(new ProjectRowDelegate(this)) {
    installProjectListAccessibility();
    delegate_->setMetrics(ProjectRowDelegate::measure(this));
    setObjectName(QStringLiteral("projectList"));
    setAccessibleName(QStringLiteral("Projects"));
    setItemDelegate(delegate_);
    // One row's size can stand for all, because the delegate gives every row the same rowHeight.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without tracking, move events arrive only while a button is held, and hover would not follow
    // a free pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The card behind shows through.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
}

void ProjectListView::setProjectModel(ProjectListModel* model) {
    model_ = model;
    setModel(model);
    // After a reset the old row numbers may mean other projects or none, so hover is dropped here
    // and in the delegate. updateGeometry makes the surrounding layout ask for sizeHint again,
    // since the number of rows may differ.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        hoverRow_ = -1;
        hoverPart_ = Part::none;
        delegate_->setHover(-1, Part::none);
        updateGeometry();
        emit rowsRebuilt();
    });
}

QRect ProjectListView::rowRect(int row) const {
    if (model_ == nullptr || row < 0 || row >= model_->rowCount()) {
        return {};
    }
    // visualRect answers in viewport coordinates; adding the viewport's position turns them into
    // the view's own.
    return visualRect(model_->index(row)).translated(viewport()->pos());
}

int ProjectListView::currentRow() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void ProjectListView::setCurrentRow(int row) {
    if (model_ == nullptr || row < 0 || model_->rowCount() == 0) {
        setCurrentIndex({});
        return;
    }
    // A row past the end lands on the last one: asking for 7 in a list of 3 makes row 2 current.
    setCurrentIndex(model_->index(std::min(row, model_->rowCount() - 1)));
}

QSize ProjectListView::sizeHint() const {
    const int rows = model_ != nullptr ? model_->rowCount() : 0;
    // Any width will do (the page gives it all there is); asking the list
    // would lay out every row.
    return {200, rows * delegate_->rowHeight()};
}

QSize ProjectListView::minimumSizeHint() const {
    // The width may shrink to nothing, but the height may not, since rows cut off here could not
    // be scrolled to.
    return {0, sizeHint().height()};
}

bool ProjectListView::rowEnabled(int row) const {
    return model_ != nullptr && row >= 0 && row < model_->rowCount() &&
           (model_->flags(model_->index(row)) & Qt::ItemIsEnabled) != 0;
}

void ProjectListView::setHover(int row, Part part) {
    // Pointer moves within one part end here, so they cause no repaint.
    if (row == hoverRow_ && part == hoverPart_) {
        return;
    }
    const int before = hoverRow_;
    hoverRow_ = row;
    hoverPart_ = part;
    delegate_->setHover(row, part);
    setCursor(row >= 0 && rowEnabled(row) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Both the row left behind and the row entered need repainting. The bounds check skips a
    // remembered row that the model no longer has.
    for (const int changed : {before, row}) {
        if (changed >= 0 && model_ != nullptr && changed < model_->rowCount()) {
            viewport()->update(visualRect(model_->index(changed)));
        }
    }
}

void ProjectListView::updateHover(const QPoint& position) {
    const QModelIndex index = indexAt(position);
    if (!index.isValid()) {
        setHover(-1, Part::none);
        return;
    }
    setHover(index.row(), delegate_->partAt(visualRect(index), position));
}

void ProjectListView::mouseMoveEvent(QMouseEvent* event) {
    updateHover(event->position().toPoint());
    // No drag selection or dragging here: only the hover follows the pointer.
    event->accept();
}

void ProjectListView::leaveEvent(QEvent* event) {
    setHover(-1, Part::none);
    QListView::leaveEvent(event);
}

void ProjectListView::wheelEvent(QWheelEvent* event) {
    // Nothing to scroll here: the page around scrolls the rows.
    event->ignore();
}

void ProjectListView::mousePressEvent(QMouseEvent* event) {
    // Any earlier press is forgotten first, so a right click or a press on empty space leaves
    // nothing for the release to act on.
    pressedRow_ = -1;
    pressedPart_ = Part::none;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid() || !rowEnabled(index.row())) {
        event->accept();
        return;
    }
    pressedRow_ = index.row();
    pressedPart_ = delegate_->partAt(visualRect(index), event->position().toPoint());
    // Focus is taken before the current index changes, so currentChanged can already see it and
    // report the row.
    setFocus(Qt::MouseFocusReason);
    setCurrentIndex(index);
    event->accept();
}

void ProjectListView::mouseReleaseEvent(QMouseEvent* event) {
    const int row = pressedRow_;
    const Part part = pressedPart_;
    // The press is cleared before any signal goes out, so a listener that changes the list finds
    // no pending click. The enabled check is repeated below because the model may have disabled
    // the row since the press.
    pressedRow_ = -1;
    pressedPart_ = Part::none;
    event->accept();
    if (event->button() != Qt::LeftButton || row < 0 || !rowEnabled(row)) {
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || index.row() != row ||
        delegate_->partAt(visualRect(index), event->position().toPoint()) != part) {
        return;  // released elsewhere: no click, as with a button
    }
    if (part == Part::remove) {
        emit removeRequested(row);
    } else {
        emit openRequested(row);
    }
}

// pressedRow_ stays -1 here, so the release that ends a double click emits nothing.
void ProjectListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click is two clicks; the first one already opened the row.
    event->accept();
}

int ProjectListView::rowsPerPage() const {
    // visibleRegion leaves out what the parents clip. With 400 pixels showing and rows of 65, six
    // rows fit and the step is 5, which keeps one row of overlap; the step is never below 1.
    const int visible = visibleRegion().boundingRect().height();
    return std::max(1, visible / std::max(1, delegate_->rowHeight()) - 1);
}

void ProjectListView::keyPressEvent(QKeyEvent* event) {
    const int row = currentRow();
    const int rows = model_ != nullptr ? model_->rowCount() : 0;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (rowEnabled(row)) {
                emit openRequested(row);
            }
            event->accept();
            return;
        case Qt::Key_Delete:
            if (rowEnabled(row)) {
                emit removeRequested(row);
            }
            event->accept();
            return;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The view is as tall as its rows: a page is what the page shows.
            if (rows > 0 && event->modifiers() == Qt::NoModifier) {
                const int step = event->key() == Qt::Key_PageUp ? -rowsPerPage() : rowsPerPage();
                // With no current row, counting starts from row 0. In a list of 8, a step of 5
                // from row 6 stops at row 7.
                setCurrentRow(std::clamp(std::max(row, 0) + step, 0, rows - 1));
                event->accept();
                return;
            }
            break;
        default:
            break;
    }
    QListView::keyPressEvent(event);
}

void ProjectListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    // Without focus the current row can still be set from code, and then no scrolling is asked
    // for.
    if (current.isValid() && hasFocus()) {
        emit currentRowShown(rowRect(current.row()));
    }
}

}  // namespace orvella
