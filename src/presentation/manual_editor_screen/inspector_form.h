#pragma once

// What the three inspector forms share: the clip they show, the change
// callback every control reports to, and the building blocks (slider rows,
// switches, chips, the track switch, headings). A form holds no state of its
// own: every control shows the clip it was last given and reports an edit as
// the whole changed clip; the editor applies it (or not) and hands the
// result back.
//
// The lock rule: while the clip is locked, every control is disabled but the
// "Locked" switch, which stays usable so the clip can be unlocked.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "domain/editing/inspector_controls.h"

class QAbstractButton;
class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace orvella {

class IconView;
class SegmentedButton;
class StudioSwitch;
class ValueControlRow;

class InspectorForm : public QWidget {
    Q_OBJECT

public:
    using ClipEdited = std::function<void(const TimelineClip&)>;

    explicit InspectorForm(QWidget* parent = nullptr);

    void setOnClipEdited(ClipEdited callback) { onClipEdited_ = std::move(callback); }
    // Shows `clip` (none: the form's empty state).
    void setClip(std::optional<TimelineClip> clip);
    const std::optional<TimelineClip>& clip() const { return clip_; }
    void setTimelineDuration(double seconds);
    void setCanvasSize(int width, int height);

protected:
    // Brings every control in line with clip(); never reports an edit.
    virtual void refresh() = 0;

    double timelineDuration() const { return timelineDuration_; }
    int canvasWidth() const { return canvasWidth_; }
    int canvasHeight() const { return canvasHeight_; }
    bool locked() const { return clip_ && clip_->locked; }

    // Hands the changed clip to the editor when it differs from the shown one.
    void edit(const TimelineClip& changed);
    // The same, built from the shown clip.
    void edit(const std::function<TimelineClip(const TimelineClip&)>& change);

    // A slider row for the control named `id`; showControls() fills it.
    ValueControlRow* addValueRow(QBoxLayout* layout, const std::string& id, const QString& icon);
    // Shows each control in its row (rows of controls not in the list are
    // hidden) under the lock rule.
    void showControls(const std::vector<ValueControl>& controls);

    // A labelled on/off switch in a row of its own; `change` builds the clip
    // for the new state.
    struct SwitchRow {
        QWidget* row;
        StudioSwitch* toggle;
        QLabel* label;
        IconView* icon;  // null without one
        void relabel(const QString& text, const QString& iconName) const;
    };
    SwitchRow addSwitch(QBoxLayout* layout, const QString& label, const QString& icon,
                        const QString& objectName,
                        std::function<TimelineClip(const TimelineClip&, bool)> change,
                        const QString& subtitle = {});
    // "Visible" (eye icon), setting `enabled`.
    SwitchRow addEnabledSwitch(QBoxLayout* layout);
    // "Locked", the one control the lock rule leaves usable.
    SwitchRow addLockedSwitch(QBoxLayout* layout);
    // Three segments setting `trackIndex` 0..2.
    SegmentedButton* addTrackSwitch(QBoxLayout* layout, const QString& objectName);
    void showTrackSwitch(SegmentedButton* tracks, const TimelineClip& clip);
    // A chip; checkable ones show a choice.
    QPushButton* makeChip(const QString& label, const QString& objectName, bool checkable,
                          QWidget* parent, const QString& icon = {});
    QLabel* addHeading(QBoxLayout* layout, const QString& text);
    // A page of the form: a column in a frameless vertical scroll area.
    QScrollArea* scrollablePage(QVBoxLayout*& column);
    // A row with the kind's icon and a title (bold, at most `titleLines`
    // lines): the form's header, filled by showHeader.
    void addHeader(QBoxLayout* layout, int titleLines);
    void showHeader(const QString& icon, const QString& title);

    // Shows a switch's state without reporting it.
    static void showChecked(QAbstractButton* button, bool checked);
    // Enables every control of the form but the "Locked" switch by the lock
    // rule; sliders without an edit stay disabled.
    void applyLockRule();
    // Registers a control for the lock rule.
    void guard(QWidget* control);

private:
    ClipEdited onClipEdited_;
    std::optional<TimelineClip> clip_;
    double timelineDuration_ = 10;
    int canvasWidth_ = 1080;
    int canvasHeight_ = 1920;
    std::map<std::string, ValueControlRow*> rows_;
    std::vector<QWidget*> guarded_;
    StudioSwitch* lockSwitch_ = nullptr;
    IconView* headerIcon_ = nullptr;
    QLabel* headerTitle_ = nullptr;
};

}  // namespace orvella
