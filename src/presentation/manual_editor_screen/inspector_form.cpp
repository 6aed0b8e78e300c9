/*
 * Implements the round trip of an edit and the control builders that inspector forms are assembled
 * from. A control's signal builds a whole changed clip and passes it to edit(), which hands it to
 * the callback; the answer comes back through setClip(), which calls the derived form's refresh().
 * Controls register with guard() or in rows_ as they are built, and applyLockRule() and
 * showControls() later walk those lists. Reporting hangs on clicked and on the rows' edited
 * signal, so showing a clip must not set these off.
 */
#include "presentation/manual_editor_screen/inspector_form.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "domain/editing/inspector_choices.h"
#include "presentation/manual_editor_screen/value_control_row.h"
#include "presentation/shared/elided_label.h"
#include "presentation/shared/icon_view.h"
#include "presentation/shared/segmented_button.h"
#include "presentation/shared/studio_switch.h"
#include "theme/studio_theme.h"
#include "theme/style_roles.h"

namespace orvella {

InspectorForm::InspectorForm(QWidget* parent) : QWidget(parent) {}

// Refreshes even when the clip is equal to the old one, unlike the two setters below, which skip
// unchanged values.
void InspectorForm::setClip(std::optional<TimelineClip> clip) {
    clip_ = std::move(clip);
    refresh();
}

void InspectorForm::setTimelineDuration(double seconds) {
    if (seconds != timelineDuration_) {
        timelineDuration_ = seconds;
        refresh();
    }
}

void InspectorForm::setCanvasSize(int width, int height) {
    if (width != canvasWidth_ || height != canvasHeight_) {
        canvasWidth_ = width;
        canvasHeight_ = height;
        refresh();
    }
}

void InspectorForm::edit(const TimelineClip& changed) {
    // With no clip, no real change or no callback there is nothing to report, but the control may
    // already have moved, so it is redrawn.
    if (!clip_ || changed == *clip_ || !onClipEdited_) {
        refresh();  // a control that moved shows the clip again
        return;
    }
    // A copy is needed because the callback may call setClip() before it returns, replacing clip_.
    // If a slider goes from 1.0 to 1.5 and the editor declines, clip_ still equals this copy and
    // the refresh puts the slider back to 1.0. If clip_ did change, setClip() has already
    // refreshed.
    const TimelineClip before = *clip_;
    onClipEdited_(changed);
    // The editor answers by showing the clip it made; when it kept the old
    // one (a refused or ineffective edit) the controls go back to it.
    if (clip_ && *clip_ == before) {
        refresh();
    }
}

// Does nothing without a clip, so the change function can rely on getting a valid one.
void InspectorForm::edit(const std::function<TimelineClip(const TimelineClip&)>& change) {
    if (clip_) {
        edit(change(*clip_));
    }
}

// Ids must be unique within a form: a second row with the same id replaces the first in rows_, and
// showControls() would no longer fill the first. Rows are not passed to guard(); they get the lock
// state through showControls().
ValueControlRow* InspectorForm::addValueRow(QBoxLayout* layout, const std::string& id,
                                            const QString& icon) {
    auto* row = new ValueControlRow(icon, this);
    row->setObjectName(QString::fromStdString(id));
    rows_[id] = row;
    connect(row, &ValueControlRow::edited, this, [this, row](double value) {
        // The control is read when the signal arrives, so the edit function is the one last shown
        // in this row. A control without one reports nothing.
        const ValueControl& control = row->control();
        if (control.edit && clip_) {
            edit(control.edit(*clip_, value));
        }
    });
    layout->addWidget(row);
    return row;
}

// Walks the rows, not the list: a control without a row is ignored, and a row whose id is not in
// the list is left exactly as it was.
void InspectorForm::showControls(const std::vector<ValueControl>& controls) {
    for (const auto& [id, row] : rows_) {
        const auto found = std::find_if(controls.begin(), controls.end(),
                                        [&](const ValueControl& c) { return c.id == id; });
        if (found == controls.end()) {
            continue;  // another form part's row
        }
        row->showControl(*found, !locked());
    }
}

InspectorForm::SwitchRow InspectorForm::addSwitch(
    QBoxLayout* layout, const QString& label, const QString& icon, const QString& objectName,
    std::function<TimelineClip(const TimelineClip&, bool)> change, const QString& subtitle) {
    auto* container = new QWidget(this);
    auto* row = new QHBoxLayout(container);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    IconView* iconView = nullptr;
    if (!icon.isEmpty()) {
        iconView = new IconView(icon, StudioTheme::of(this).inkMuted, 18, container);
        row->addWidget(iconView);
    }
    auto* texts = new QVBoxLayout();
    texts->setSpacing(0);
    auto* title = new QLabel(label, container);
    setTextStyle(title, TextStyle::bodyMedium);
    texts->addWidget(title);
    if (!subtitle.isEmpty()) {
        auto* sub = new QLabel(subtitle, container);
        setTextStyle(sub, TextStyle::bodySmall);
        setTextTone(sub, TextTone::muted);
        texts->addWidget(sub);
    }
    row->addLayout(texts, 1);
    auto* toggle = new StudioSwitch(container);
    toggle->setObjectName(objectName);
    toggle->setAccessibleName(label);
    if (!subtitle.isEmpty()) {
        toggle->setAccessibleDescription(subtitle);
    }
    // clicked comes from the user and not from setChecked(), so showing a clip's state does not
    // report an edit. The flag passed on is the state after the click.
    connect(toggle, &QAbstractButton::clicked, this,
            [this, change = std::move(change)](bool checked) {
                edit([&](const TimelineClip& clip) { return change(clip, checked); });
            });
    row->addWidget(toggle);
    layout->addWidget(container);
    guard(toggle);
    return {container, toggle, title, iconView};
}

InspectorForm::SwitchRow InspectorForm::addEnabledSwitch(QBoxLayout* layout) {
    return addSwitch(layout, QStringLiteral("Visible"), QStringLiteral("visibility"),
                     QStringLiteral("inspectorEnabled"),
                     [](const TimelineClip& c, bool on) { return c.copyWith({.enabled = on}); });
}

InspectorForm::SwitchRow InspectorForm::addLockedSwitch(QBoxLayout* layout) {
    SwitchRow locked = addSwitch(
        layout, QStringLiteral("Locked"), QStringLiteral("lock"), QStringLiteral("inspectorLocked"),
        [](const TimelineClip& c, bool on) { return c.copyWith({.locked = on}); });
    // Remembered so that applyLockRule() can exempt it. The switch is also in guarded_, because
    // addSwitch() registers each toggle it makes.
    lockSwitch_ = locked.toggle;
    return locked;
}

// The title and the accessible name change together; a row built without an icon ignores iconName.
void InspectorForm::SwitchRow::relabel(const QString& text, const QString& iconName) const {
    label->setText(text);
    toggle->setAccessibleName(text);
    if (icon != nullptr) {
        icon->setIcon(iconName);
    }
}

SegmentedButton* InspectorForm::addTrackSwitch(QBoxLayout* layout, const QString& objectName) {
    QList<SegmentedButton::Segment> segments;
    for (int i = 0; i < 3; ++i) {
        // Object names count from 1 while trackIndex counts from 0, so the button whose name ends
        // in 1 sets track 0. The texts stay empty until showTrackSwitch() fills them.
        segments.push_back({QString(), QString(), objectName + QString::number(i + 1)});
    }
    auto* tracks = new SegmentedButton(segments, this);
    tracks->setObjectName(objectName);
    tracks->setShowsCheckmark(false);
    // Listens to each button's click instead of the selection change, since pressing the segment
    // already selected changes no selection but may still have to move the clip.
    for (int i = 0; i < 3; ++i) {
        // Also a click on the segment shown for a track beyond the third.
        connect(tracks->segmentButton(i), &QAbstractButton::clicked, this, [this, i] {
            edit([i](const TimelineClip& clip) { return clip.copyWith({.trackIndex = i}); });
        });
    }
    layout->addWidget(tracks);
    guard(tracks);
    return tracks;
}

void InspectorForm::showTrackSwitch(SegmentedButton* tracks, const TimelineClip& clip) {
    const auto labels = InspectorChoices::trackLabels(clip.type);
    for (int i = 0; i < 3; ++i) {
        tracks->segmentButton(i)->setText(
            QString::fromStdString(labels[static_cast<std::size_t>(i)]));
    }
    // Keeps the switch from announcing a selection that was set by the program and not by the
    // user.
    const QSignalBlocker quiet(tracks);
    tracks->setSelectedIndex(InspectorChoices::trackSegment(clip.trackIndex));
}

QPushButton* InspectorForm::makeChip(const QString& label, const QString& objectName,
                                     bool checkable, QWidget* parent, const QString& icon) {
    auto* chip = new QPushButton(label, parent);
    chip->setObjectName(objectName);
    chip->setCheckable(checkable);
    setButtonVariant(chip, ButtonVariant::chip);
    if (!icon.isEmpty()) {
        setButtonIcon(chip, icon);
    }
    guard(chip);
    return chip;
}

QLabel* InspectorForm::addHeading(QBoxLayout* layout, const QString& text) {
    auto* heading = new QLabel(text, this);
    setTextStyle(heading, TextStyle::titleSmall);
    layout->addWidget(heading);
    return heading;
}

// Hands the page's column back through the reference parameter; the caller adds its controls there
// and places the returned scroll area itself.
QScrollArea* InspectorForm::scrollablePage(QVBoxLayout*& column) {
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The body follows the viewport's width, so the page scrolls only vertically.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(scroll);
    column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 8, 8);  // room for the scroll bar
    column->setSpacing(10);
    scroll->setWidget(body);
    body->setAutoFillBackground(false);  // after setWidget, which turns it on: the card shows
    return scroll;
}

void InspectorForm::addHeader(QBoxLayout* layout, int titleLines) {
    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    headerIcon_ = new IconView(QStringLiteral("movie"), StudioTheme::of(this).accent, 22, this);
    row->addWidget(headerIcon_, 0, Qt::AlignTop);
    // Several lines need a wrapping label; a single line is elided instead. showHeader() tells the
    // two apart by type.
    if (titleLines > 1) {
        headerTitle_ = new QLabel(this);
        headerTitle_->setWordWrap(true);
    } else {
        headerTitle_ = new ElidedLabel(QString(), this);
    }
    headerTitle_->setObjectName(QStringLiteral("inspectorClipName"));
    setTextStyle(headerTitle_, TextStyle::titleMedium);
    QFont bold = headerTitle_->font();
    bold.setBold(true);
    headerTitle_->setFont(bold);
    // Measured after the bold font is set, so the limit fits the text as drawn: a line spacing of
    // 20 and two lines give 20 * 2 + 2 = 42 pixels.
    headerTitle_->setMaximumHeight(headerTitle_->fontMetrics().lineSpacing() * titleLines + 2);
    row->addWidget(headerTitle_, 1);
    layout->addLayout(row);
}

void InspectorForm::showHeader(const QString& icon, const QString& title) {
    // Forms that never called addHeader() have no header to fill.
    if (headerIcon_ == nullptr) {
        return;
    }
    headerIcon_->setIcon(icon);
    // An ElidedLabel takes the whole title through setFullText(), so the title must not go through
    // the plain setText() of its base.
    if (auto* elided = qobject_cast<ElidedLabel*>(headerTitle_)) {
        elided->setFullText(title);
    } else {
        headerTitle_->setText(title);
    }
}

void InspectorForm::showChecked(QAbstractButton* button, bool checked) {
    if (button->isChecked() != checked) {
        button->setChecked(checked);
    }
}

// The pointers are kept without ownership, so a registered control has to live as long as the
// form.
void InspectorForm::guard(QWidget* control) {
    guarded_.push_back(control);
}

// This class does not call it by itself, so a form has to do so after the clip changes. Without a
// clip locked() is false, and the guarded controls come out enabled.
void InspectorForm::applyLockRule() {
    const bool open = !locked();
    for (QWidget* control : guarded_) {
        control->setEnabled(open || control == lockSwitch_);
    }
    if (lockSwitch_ != nullptr) {
        lockSwitch_->setEnabled(true);
    }
}

}  // namespace orvella
