#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QPushButton;

namespace orvella {

// A row of mutually exclusive segments ("Auto Render" | "Custom Editor").
// Exactly one segment is selected once a selection is made. The selected
// segment shows a check mark in place of its icon unless that is turned off.
class SegmentedButton : public QWidget {
    Q_OBJECT

public:
    struct Segment {
        QString label;
        QString icon;  // an icon name for IconProvider; empty for none
        QString objectName;
    };

    explicit SegmentedButton(QList<Segment> segments, QWidget* parent = nullptr);

    void setShowsCheckmark(bool shows);
    bool showsCheckmark() const { return showsCheckmark_; }

    int count() const { return static_cast<int>(segments_.size()); }
    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);  // out-of-range indexes are ignored
    QPushButton* segmentButton(int index) const;

signals:
    // From the user or from setSelectedIndex, only when the selection changes.
    void selectionChanged(int index);

protected:
    void changeEvent(QEvent* event) override;

private:
    void refreshIcons();

    QList<Segment> segments_;
    QList<QPushButton*> buttons_;
    QButtonGroup* group_;
    int selected_ = -1;
    bool showsCheckmark_ = true;
};

}  // namespace orvella
