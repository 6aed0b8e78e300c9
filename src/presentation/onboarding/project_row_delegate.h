#pragma once

#include <QRect>
#include <QStyledItemDelegate>

#include "domain/library/date_time.h"

namespace orvella {

// Paints one project of the hub's library as a row: the workflow tile (a
// film for Auto Render, a timeline for Custom Timeline), the name (cut with
// an ellipsis) over its workflow, the last-opened date when there is room,
// and the open and remove buttons, with a divider under every row but the
// last. Hover, keyboard focus and the busy (disabled) look come from the
// view; the geometry of the parts is here so the view can tell what a click
// hit and the accessibility layer where the buttons are.
class ProjectRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    enum class Part { none, row, open, remove };

    static constexpr int kDateWidth = 120;

    // The sizes the row's parts take in the theme at hand, measured on the
    // widgets a row of widgets would use (a tool button, the two labels).
    struct Metrics {
        QSize button{40, 40};
        int nameHeight = 20;
        int workflowHeight = 16;
    };
    static Metrics measure(QWidget* context);

    explicit ProjectRowDelegate(QObject* parent = nullptr);

    void setMetrics(const Metrics& metrics) { metrics_ = metrics; }

    void setShowDate(bool show) { showDate_ = show; }
    bool showDate() const { return showDate_; }
    // What the pointer is over, for the hover looks; the view keeps it.
    void setHover(int row, Part part);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // Tooltips of the buttons ("Open …", "Remove … from library") and of a
    // name cut short.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The parts of a row at `rowRect`.
    QRect openRect(const QRect& rowRect) const;
    QRect removeRect(const QRect& rowRect) const;
    Part partAt(const QRect& rowRect, const QPoint& point) const;
    // How far the date column ends from the row's right edge (the buttons
    // with their gaps), so a heading can line up with it.
    int actionsWidth() const;
    // The height of every row, divider included.
    int rowHeight() const;

    // d/M/yyyy without leading zeros, on the local wall clock.
    static QString dateText(const DateTime& value);

private:
    QRect nameRect(const QRect& rowRect) const;
    QRect workflowRect(const QRect& rowRect) const;

    Metrics metrics_;
    bool showDate_ = true;
    int hoverRow_ = -1;
    Part hoverPart_ = Part::none;
};

}  // namespace orvella
