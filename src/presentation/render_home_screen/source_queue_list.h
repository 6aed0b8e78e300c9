#pragma once

// The Auto Render queue: "Queue (<n>)" with a "Clear" button, then one row
// per queued path (a film icon, the file name cut with an ellipsis, the
// close button "Remove from queue"). While a batch runs, the row of the
// running job carries a spinner and finished rows a check. Rows are kept per
// path across updates, so a change touches only the rows it concerns.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace orvella {

class QueueRow;

class SourceQueueList : public QWidget {
    Q_OBJECT

public:
    enum class Mark { none, rendering, rendered };

    explicit SourceQueueList(QWidget* parent = nullptr);

    void setQueue(const std::vector<std::string>& paths,
                  const std::function<Mark(const std::string&)>& markOf, bool editable);
    QPushButton* clearButton() const { return clear_; }
    // The row of `path`, or null.
    QueueRow* row(const std::string& path) const;

signals:
    void clearRequested();
    void removeRequested(const std::string& path);

private:
    QLabel* heading_;
    QPushButton* clear_;
    QVBoxLayout* rows_;
    std::vector<std::string> order_;
    std::map<std::string, QueueRow*> byPath_;
};

class QueueRow : public QWidget {
    Q_OBJECT

public:
    QueueRow(const std::string& path, QWidget* parent);

    void setMark(SourceQueueList::Mark mark);
    SourceQueueList::Mark mark() const { return mark_; }
    QWidget* removeButton() const;

signals:
    void removeRequested();

private:
    SourceQueueList::Mark mark_ = SourceQueueList::Mark::none;
    QWidget* spinner_;
    QWidget* check_;
    QWidget* remove_;
};

}  // namespace orvella
