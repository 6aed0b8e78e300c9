// TimelineView's drawing and its clip menu.

#include <algorithm>
#include <cmath>
#include <functional>

#include <QAction>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>

#include "domain/editing/time_label.h"
#include "presentation/manual_editor_screen/manual_editor_screen_state.h"
#include "presentation/manual_editor_screen/timeline_view.h"
#include "presentation/manual_editor_screen/transition_icons.h"
#include "theme/icon_provider.h"
#include "theme/studio_theme.h"

namespace orvella {
namespace {

const QColor kVideoFill(0xBB, 0xDE, 0xFB);
const QColor kTextFill(0xE1, 0xBE, 0xE7);
const QColor kOtherFill(0xC8, 0xE6, 0xC9);
const QColor kSelectedBorder(0x1B, 0x5E, 0x20);
const QColor kBorder(0x9E, 0x9E, 0x9E);
const QColor kBand(0xA5, 0xD6, 0xA7);
const QColor kEndBlue(0x0D, 0x47, 0xA1);
const QColor kDropTint(0xE8, 0xF5, 0xE9);
const QColor kDropLine(0x19, 0x76, 0xD2);
const QColor kPlayhead(0xD3, 0x2F, 0x2F);
const QColor kBlockInk(0x1F, 0x23, 0x28);

QColor fillFor(TimelineClipType type) {
    switch (type) {
        case TimelineClipType::video:
            return kVideoFill;
        case TimelineClipType::text:
            return kTextFill;
        default:
            return kOtherFill;
    }
}

QString kindIcon(TimelineClipType type) {
    switch (type) {
        case TimelineClipType::video:
            return QStringLiteral("movie");
        case TimelineClipType::text:
            return QStringLiteral("title");
        default:
            return QStringLiteral("graphic_eq");
    }
}

}  // namespace

void TimelineView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    const StudioTheme theme = StudioTheme::of(this);
    painter.fillRect(area, theme.surface);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRuler(painter, area);
    for (int row = 0; row < static_cast<int>(tracks_.size()); ++row) {
        if (rowRect(row).intersects(area)) {
            paintRow(painter, row, area);
        }
    }
    paintMarkers(painter);
}

void TimelineView::paintRuler(QPainter& painter, const QRect& area) const {
    if (area.top() > kRulerHeight) {
        return;
    }
    const StudioTheme theme = StudioTheme::of(this);
    const double interval = TimelineTracks::tickInterval(zoom_);
    const int last = static_cast<int>(std::ceil(state_.timelineDuration() / interval));
    const int first =
        std::max(0, static_cast<int>(std::floor(area.left() / (interval * zoom_))) - 1);
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    for (int i = first; i <= last; ++i) {
        const double x = i * interval * zoom_;
        if (x > area.right() + 40) {
            break;
        }
        painter.fillRect(QRectF(x, 0, 1, 8), theme.inkMuted);
        painter.setPen(theme.inkMuted);
        painter.drawText(QRectF(x + 2, 8, 60, 18), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(TimelineTracks::secondsLabel(i * interval)));
    }
    painter.fillRect(QRect(area.left(), kRulerHeight - 1, area.width(), 1), theme.line);
}

void TimelineView::paintRow(QPainter& painter, int row, const QRect& area) const {
    const StudioTheme theme = StudioTheme::of(this);
    const QRect r = rowRect(row);
    const TrackSpec& track = tracks_[row];
    if (row == dropRow_) {
        painter.fillRect(r, kDropTint);
        painter.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), kDropLine);
    }
    painter.fillRect(QRect(area.left(), r.bottom(), area.width(), 1), theme.line);
    const double left = area.left();
    const double right = area.right() + 1;
    for (const TimelineClip& clip : state_.clips()) {
        if (!track.holds(clip)) {
            continue;
        }
        const double x = clip.timelineStartSeconds * zoom_;
        if (x > right || x + TimelineTracks::blockWidth(clip, zoom_) < left) {
            continue;
        }
        paintBlock(painter, clip);
    }
    // The label chip stays at the strip's left edge.
    const QString label = QString::fromStdString(track.label());
    const QRectF chip(4, r.top() + 8, 30, 18);
    if (chip.intersects(area)) {
        painter.setPen(QPen(theme.line, 1));
        painter.setBrush(theme.surfaceMuted);
        painter.drawRoundedRect(chip, 6, 6);
        painter.setPen(theme.ink);
        QFont font = painter.font();
        font.setPixelSize(11);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(chip, Qt::AlignCenter, label);
    }
}

void TimelineView::paintBlock(QPainter& painter, const TimelineClip& clip) const {
    const QRectF block = blockRect(clip);
    const bool selected = state_.selectedClipId() == clip.id;
    painter.save();
    painter.setOpacity(clip.enabled ? 1.0 : 0.42);
    QColor fill = fillFor(clip.type);
    fill.setAlphaF(selected ? 0.95f : 0.78f);
    painter.setBrush(fill);
    painter.setPen(selected ? QPen(kSelectedBorder, 2) : QPen(kBorder, 1));
    painter.drawRoundedRect(block.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

    const bool chip =
        clip.type == TimelineClipType::video && clip.transition != TimelineTransition::cut;
    if (chip) {
        const double band = std::min(clip.durationSeconds() * zoom_,
                                     std::max(12.0, clip.transitionDurationSeconds * zoom_));
        const QRectF bandRect(block.left() + 1, block.top() + 1, band, block.height() - 2);
        painter.fillRect(bandRect, kBand);
        painter.fillRect(QRectF(bandRect.right() - 1, bandRect.top(), 1, bandRect.height()),
                         QColor(0x33, 0x33, 0x33));
    }

    const QColor ink = kBlockInk;
    painter.drawPixmap(QPointF(block.left() + kHandleWidth + 2, block.top() + 6),
                       blockIcon(kindIcon(clip.type)));
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(false);
    painter.setFont(font);
    painter.setPen(ink);
    const QRectF text(block.left() + kHandleWidth + 22, block.top() + 4,
                      block.width() - 2 * kHandleWidth - 26 - (chip ? 24 : 0), block.height() - 8);
    if (text.width() > 8) {
        const QFontMetricsF metrics(font);
        const QString elided = metrics.elidedText(QString::fromStdString(clip.name), Qt::ElideRight,
                                                  text.width() * 2 - 8);
        painter.drawText(text, Qt::TextWrapAnywhere | Qt::AlignLeft | Qt::AlignTop, elided);
    }
    if (chip) {
        const QRectF c = transitionChipRect(clip);
        painter.setOpacity((clip.enabled ? 1.0 : 0.42) * (chipDragSource_ == clip.id ? 0.35 : 1.0));
        painter.setPen(QPen(kBorder, 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(c, 5, 5);
        painter.drawPixmap(c.topLeft() + QPointF(2, 2),
                           blockIcon(transitionIconName(clip.transition)));
        painter.setOpacity(clip.enabled ? 1.0 : 0.42);
    }
    if (!clip.locked) {
        const double mid = block.center().y();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(block.left() + 4.5, mid - 11, 3, 22), 1.5, 1.5);
        painter.drawRoundedRect(QRectF(block.right() - 7.5, mid - 11, 3, 22), 1.5, 1.5);
    }
    painter.restore();
}

const QPixmap& TimelineView::blockIcon(const QString& name) const {
    auto found = icons_.find(name);
    if (found == icons_.end()) {
        found = icons_.insert(name, IconProvider::shared().pixmap(name, kBlockInk, QSize(16, 16),
                                                                  devicePixelRatioF()));
    }
    return *found;
}

void TimelineView::paintMarkers(QPainter& painter) const {
    const int trackTop = kRulerHeight;
    const int trackBottom = height();
    if (const TimelineClip* selected = state_.selectedClip()) {
        const double end = selected->endSeconds();
        const double x = end * zoom_;
        const QString label = QStringLiteral("END ") + QString::fromStdString(timeLabel(end));
        QFont font = painter.font();
        font.setPixelSize(10);
        font.setBold(true);
        painter.setFont(font);
        const double w = std::min(80.0, QFontMetricsF(font).horizontalAdvance(label) + 10);
        const QRectF box(x - w / 2, trackTop + 2, w, 16);
        painter.fillRect(QRectF(x - 0.5, box.bottom(), 1, trackBottom - box.bottom()), kEndBlue);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kEndBlue);
        painter.drawRoundedRect(box, 4, 4);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, label);
    }
    const double x = state_.playheadSeconds() * zoom_;
    painter.fillRect(QRectF(x - 1.5, trackTop, 3, trackBottom - trackTop), kPlayhead);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPlayhead);
    painter.drawEllipse(QPointF(x, trackTop + 4), 6, 6);
}

QMenu* TimelineView::openClipMenu(const std::string& clipId, double xInBlock,
                                  const QPoint& globalPos) {
    const TimelineClip* found = state_.clipById(clipId);
    if (found == nullptr) {
        return nullptr;
    }
    const std::string id = clipId;
    state_.selectClip(id);
    const TimelineClip clip = *state_.clipById(id);
    const double duration = clip.durationSeconds();
    state_.setPlayhead(std::clamp(clip.timelineStartSeconds + xInBlock / zoom_,
                                  clip.timelineStartSeconds, clip.endSeconds()));
    const double x = std::clamp(xInBlock / zoom_, 0.0, duration);
    const auto rules = TimelineTracks::ClipMenuRules::at(clip, x);

    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("timelineClipMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QColor ink = StudioTheme::of(this).ink;
    auto add = [&](const QString& icon, const QString& label, const char* name, bool enabled,
                   std::function<void()> run) {
        QAction* action = menu->addAction(IconProvider::shared().icon(icon, ink), label);
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, std::move(run));
    };
    ManualEditorScreenState& state = state_;
    add(QStringLiteral("first_page"), QStringLiteral("Trim start here"), "trimStartToCursor",
        rules.trimStart, [&state, id, x] { state.trimClipStartOnTimeline(id, x); });
    add(QStringLiteral("content_cut"), QStringLiteral("Cut here"), "split", rules.split,
        [&state, id] { state.splitClip(id); });
    add(QStringLiteral("last_page"), QStringLiteral("Trim end here"), "trimEndToCursor",
        rules.trimEnd,
        [&state, id, x, duration] { state.trimClipEndOnTimeline(id, x - duration); });
    menu->addSeparator();
    add(QStringLiteral("content_copy"), QStringLiteral("Duplicate"), "duplicate", rules.duplicate,
        [&state, id] { state.duplicateClip(id); });
    add(QStringLiteral("delete"), QStringLiteral("Delete"), "delete", rules.remove,
        [&state, id] { state.deleteClip(id); });
    menu->popup(globalPos);
    return menu;
}

}  // namespace orvella
