/*
 * Shows either a placeholder or one form that serves clips of different kinds. The constructor
 * creates the rows for all kinds once, and refresh() then hides those the current clip has no
 * control for, instead of rebuilding the form. Edits leave through the functions given to the
 * switches, which return a changed copy of the clip.
 */
#include "presentation/manual_editor_screen/basic_clip_inspector.h"

#include <algorithm>

#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "presentation/manual_editor_screen/value_control_row.h"
#include "presentation/shared/studio_switch.h"
#include "theme/style_roles.h"

namespace orvella {

BasicClipInspector::BasicClipInspector(QWidget* parent)
    : InspectorForm(parent), pages_(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("basicClipInspector"));
    auto* empty = new QLabel(QStringLiteral("Select a clip"), this);
    empty->setObjectName(QStringLiteral("inspectorEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    setTextStyle(empty, TextStyle::bodyMedium);
    setTextTone(empty, TextTone::muted);
    // Added first and therefore page 0, the index refresh() selects when there is no clip; the
    // form added below becomes page 1.
    pages_->addWidget(empty);

    QVBoxLayout* column = nullptr;
    QScrollArea* page = scrollablePage(column);
    addHeader(column, 2);
    tracks_ = addTrackSwitch(column, QStringLiteral("inspectorTrack"));
    const std::pair<const char*, const char*> rows[] = {
        {"timelineStart", "start"},
        {"trimStart", "first_page"},
        {"trimEnd", "last_page"},
        {"x", "swap_horiz"},
        {"y", "swap_vert"},
        {"scale", "aspect_ratio"},
        {"opacity", "opacity"},
        {"volume", "volume_up"},
        {"audioFadeIn", "trending_up"},
        {"audioFadeOut", "trending_down"},
    };
    for (const auto& [id, icon] : rows) {
        // The rows are kept because their visibility depends on the clip, which can change kind
        // from one refresh to the next.
        rows_.push_back(addValueRow(column, id, QString::fromLatin1(icon)));
    }
    enabled_ = addEnabledSwitch(column);
    muted_ = addSwitch(column, QStringLiteral("Muted"), QStringLiteral("volume_off"),
                       QStringLiteral("inspectorMuted"),
                       [](const TimelineClip& c, bool on) { return c.copyWith({.muted = on}); });
    locked_ = addLockedSwitch(column);
    column->addStretch(1);
    pages_->addWidget(page);
    refresh();
}

void BasicClipInspector::refresh() {
    if (!clip()) {
        pages_->setCurrentIndex(0);
        return;
    }
    pages_->setCurrentIndex(1);
    const TimelineClip& c = *clip();
    const bool video = c.type == TimelineClipType::video;
    showHeader(video ? QStringLiteral("movie") : QStringLiteral("graphic_eq"),
               QString::fromStdString(c.name));
    showTrackSwitch(tracks_, c);
    const std::vector<ValueControl> controls = InspectorControls::basic(c, timelineDuration());
    // A row's object name is its control id. A row is shown only if basic() returned a control
    // with that id, so the list decides what a kind of clip offers: without a "volume" control,
    // the volume row disappears.
    for (ValueControlRow* row : rows_) {
        const std::string id = row->objectName().toStdString();
        row->setVisible(std::any_of(controls.begin(), controls.end(),
                                    [&](const ValueControl& control) { return control.id == id; }));
    }
    showControls(controls);
    // One switch serves all kinds and always stands for `enabled`, so only its wording and icon
    // follow the clip.
    enabled_.relabel(video ? QStringLiteral("Visible") : QStringLiteral("Enabled"),
                     video ? QStringLiteral("visibility") : QStringLiteral("power_settings_new"));
    showChecked(enabled_.toggle, c.enabled);
    // Hidden for other kinds, yet its toggle is still set below, so it never holds the state of an
    // earlier clip.
    muted_.row->setVisible(c.type == TimelineClipType::audio);
    showChecked(muted_.toggle, c.muted);
    showChecked(locked_.toggle, c.locked);
    applyLockRule();
}

}  // namespace orvella
