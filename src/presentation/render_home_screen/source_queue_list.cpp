/*
 * Shows the queued paths as rows and passes the user's clear and remove clicks on as signals,
 * without changing the queue itself. The owner answers by calling setQueue with the new list,
 * which reuses the row of a path that stays, creates rows for new paths and deletes the rest.
 * Marks and the enabled state are then refreshed on the rows that remain.
 */
#include "presentation/render_home_screen/source_queue_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "domain/common/text.h"
#include "presentation/shared/circular_progress_indicator.h"
#include "presentation/shared/elided_label.h"
#include "presentation/shared/icon_button.h"
#include "presentation/shared/icon_view.h"
#include "presentation/shared/label_look.h"
#include "theme/studio_theme.h"
#include "theme/style_roles.h"

namespace orvella {

SourceQueueList::SourceQueueList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sourceQueue"));
    const StudioTheme theme = StudioTheme::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* header = new QHBoxLayout();
    heading_ = makeLabel(QString(), LabelLook::text(14, QFont::DemiBold, theme.ink), this);
    heading_->setObjectName(QStringLiteral("queueHeading"));
    header->addWidget(heading_, 1);
    clear_ = new QPushButton(QStringLiteral("Clear"), this);
    clear_->setObjectName(QStringLiteral("clearQueueButton"));
    clear_->setAccessibleDescription(QStringLiteral("Empty the queue"));
    setButtonVariant(clear_, ButtonVariant::text);
    setButtonIcon(clear_, QStringLiteral("clear_all"));
    header->addWidget(clear_);
    column->addLayout(header);
    rows_ = new QVBoxLayout();
    rows_->setSpacing(4);
    column->addLayout(rows_);
    connect(clear_, &QPushButton::clicked, this, &SourceQueueList::clearRequested);
}

void SourceQueueList::setQueue(const std::vector<std::string>& paths,
                               const std::function<Mark(const std::string&)>& markOf,
                               bool editable) {
    // An empty queue hides the whole widget, heading and button included.
    setVisible(!paths.empty());
    heading_->setText(QStringLiteral("Queue (%1)").arg(paths.size()));
    clear_->setEnabled(editable);
    // The comparison covers order as well as content, so a mere reordering also lays the rows out
    // again. When only marks or editable change, the rows and their layout stay as they are.
    if (paths != order_) {
        std::map<std::string, QueueRow*> kept;
        for (const std::string& path : paths) {
            auto found = byPath_.find(path);
            QueueRow* row = nullptr;
            if (found != byPath_.end()) {
                row = found->second;
                // Reused rows are taken out of byPath_, so what is left after the loop is exactly
                // the rows whose paths have gone. Going from a, b, c to c, a takes out c and a,
                // appends them in that order and leaves b to be deleted below.
                byPath_.erase(found);
            } else {
                row = new QueueRow(path, this);
                // The row's signal carries no path, so the list adds it. The lambda keeps its own
                // copy, because the string in paths may be gone by the time of the click.
                connect(row, &QueueRow::removeRequested, this,
                        [this, path] { emit removeRequested(path); });
            }
            kept[path] = row;
            rows_->addWidget(row);  // moves a kept row into its new place
        }
        for (auto& [path, row] : byPath_) {
            delete row;
        }
        byPath_ = std::move(kept);
        order_ = paths;
    }
    // This runs on every call, even when the paths are unchanged, because marks change while the
    // queue stays the same. markOf is called once per row, in sorted path order rather than in
    // queue order.
    for (auto& [path, row] : byPath_) {
        row->setMark(markOf(path));
        row->removeButton()->setEnabled(editable);
    }
}

// The pointer is good only until a setQueue call that leaves the path out, since that deletes the
// row.
QueueRow* SourceQueueList::row(const std::string& path) const {
    const auto found = byPath_.find(path);
    return found == byPath_.end() ? nullptr : found->second;
}

QueueRow::QueueRow(const std::string& path, QWidget* parent) : QWidget(parent) {
    const StudioTheme theme = StudioTheme::of(this);
    const QString name = QString::fromStdString(std::string(fileNameOf(path)));
    setObjectName(QStringLiteral("queueRow"));
    setAccessibleName(name);
    // The label shows only the file name, so the full path in the tooltip tells apart two files of
    // the same name from different folders.
    setToolTip(QString::fromStdString(path));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 2, 0, 2);
    row->setSpacing(10);
    row->addWidget(new IconView(QStringLiteral("movie"), theme.inkMuted, 18, this));
    auto* label = new ElidedLabel(name, this);
    label->setObjectName(QStringLiteral("queueRowName"));
    row->addWidget(label, 1);
    auto* spinner = new CircularProgressIndicator(this, 18);
    spinner->setAccessibleName(QStringLiteral("Rendering"));
    spinner_ = spinner;
    row->addWidget(spinner_);
    auto* check = new IconView(QStringLiteral("check_circle-fill"), theme.accent, 18, this);
    check->setAccessibleName(QStringLiteral("Rendered"));
    check_ = check;
    row->addWidget(check_);
    auto* remove = makeIconButton(QStringLiteral("close"), QStringLiteral("Remove from queue"),
                                  QStringLiteral("removeQueuedSourceButton"), this, 18);
    remove->setAccessibleDescription(name);
    remove_ = remove;
    row->addWidget(remove_);
    connect(remove, &QToolButton::clicked, this, &QueueRow::removeRequested);
    // Both marks must be hidden here: mark_ starts as none, so a first setMark(none) returns early
    // and would leave them showing.
    spinner_->hide();
    check_->hide();
}

void QueueRow::setMark(SourceQueueList::Mark mark) {
    if (mark == mark_) {
        return;
    }
    mark_ = mark;
    spinner_->setVisible(mark == SourceQueueList::Mark::rendering);
    check_->setVisible(mark == SourceQueueList::Mark::rendered);
    // The table is indexed by the enum's value, so its order must follow Mark: none is 0 and gives
    // an empty text, rendered is 2 and gives "Rendered". A new mark needs an entry here.
    static const QString kStates[] = {QString(), QStringLiteral("Rendering"),
                                      QStringLiteral("Rendered")};
    setAccessibleDescription(kStates[static_cast<int>(mark)]);
}

QWidget* QueueRow::removeButton() const {
    return remove_;
}

}  // namespace orvella
