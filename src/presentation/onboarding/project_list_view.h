#pragma once

#include <QListView>

#include "presentation/onboarding/project_row_delegate.h"

namespace orvella {

class ProjectListModel;

// The hub's library rows: one painted list (a QListView with the row
// delegate) instead of a widget per row. It is as tall as its rows and never
// scrolls itself: the hub's page scrolls it with everything else, and only
// the rows in view are painted.
//
// A click on a row or its open button asks to open the project; the remove
// button asks to remove it. Keyboard: Up/Down/Home/End and Page Up/Down move
// through the rows (the page follows), Enter opens, Delete removes. Rows the
// model disables (the hub is busy) take no clicks or keys.
class ProjectListView : public QListView {
    Q_OBJECT

public:
    explicit ProjectListView(QWidget* parent = nullptr);

    void setProjectModel(ProjectListModel* model);
    ProjectListModel* projectModel() const { return model_; }
    ProjectRowDelegate* rowDelegate() const { return delegate_; }

    // The row at `row`, in the view's coordinates.
    QRect rowRect(int row) const;
    int currentRow() const;
    // Makes `row` current (bounded to the rows there are); -1 clears it.
    void setCurrentRow(int row);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Hover over a row part, as the pointer left it (tests and pictures).
    void setHover(int row, ProjectRowDelegate::Part part);

signals:
    void openRequested(int row);
    void removeRequested(int row);
    // The current row moved by keyboard: the page scrolls it into view.
    void currentRowShown(const QRect& rowRect);
    // The model was reset: every row may show another project now.
    void rowsRebuilt();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    bool rowEnabled(int row) const;
    void updateHover(const QPoint& position);
    int rowsPerPage() const;

    ProjectListModel* model_ = nullptr;
    ProjectRowDelegate* delegate_;
    int pressedRow_ = -1;
    ProjectRowDelegate::Part pressedPart_ = ProjectRowDelegate::Part::none;
    int hoverRow_ = -1;
    ProjectRowDelegate::Part hoverPart_ = ProjectRowDelegate::Part::none;
};

}  // namespace orvella
