#pragma once

#include "domain/library/project_summary.h"
#include "presentation/shared/tile_button.h"

class QToolButton;

namespace orvella {

// One project in the hub's library: the workflow icon, the name (cut with an
// ellipsis) over its workflow, the date it was last opened (when there is
// room), and the open and remove buttons. A click on the row or the open
// button asks to open it (clicked); the remove button asks to remove it.
class ProjectRow : public TileButton {
    Q_OBJECT

public:
    ProjectRow(ProjectSummary summary, bool showDate, QWidget* parent = nullptr);

    const ProjectSummary& summary() const { return summary_; }
    QToolButton* openButton() const { return open_; }
    QToolButton* removeButton() const { return remove_; }

    static constexpr int kDateWidth = 120;
    // How far the date column ends from the row's right edge (the open and
    // remove buttons with their gaps), so a heading can line up with it.
    static int actionsWidth(QWidget* context);

    // d/M/yyyy without leading zeros, on the local wall clock.
    static QString dateText(const DateTime& value);

signals:
    void removeRequested(const ProjectSummary& summary);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ProjectSummary summary_;
    QToolButton* open_;
    QToolButton* remove_;
};

}  // namespace orvella
