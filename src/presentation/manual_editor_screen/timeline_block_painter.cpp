/*
 * Paints timeline blocks either directly or from a cache of finished pictures keyed by their look.
 * lookOf reduces a clip to the values that affect its drawing; paint then looks that up, and on a
 * miss calls draw on the target or on a new pixmap, so both ways share one drawing routine. The
 * device pixel ratio and the font are not part of the key: paint drops the copies when the ratio
 * changes, and clear has to be called when the font does. beginPaint has to open each repaint, or
 * the allowance for new copies stays used up.
 */
#include "presentation/manual_editor_screen/timeline_block_painter.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "presentation/manual_editor_screen/transition_icons.h"
#include "theme/icon_provider.h"

namespace orvella {
namespace {

const QColor kVideoFill(0xBB, 0xDE, 0xFB);
const QColor kTextFill(0xE1, 0xBE, 0xE7);
const QColor kOtherFill(0xC8, 0xE6, 0xC9);
const QColor kSelectedBorder(0x1B, 0x5E, 0x20);
const QColor kBorder(0x9E, 0x9E, 0x9E);
const QColor kBand(0xA5, 0xD6, 0xA7);
const QColor kBandEdge(0x33, 0x33, 0x33);
const QColor kBlockInk(0x1F, 0x23, 0x28);

constexpr double kDisabledOpacity = 0.42;
constexpr double kDraggedChipOpacity = 0.35;
// TimelineView::transitionChipRect repeats this size and the chip's place for hit testing, so the
// two have to change together.
constexpr double kChipSize = 20;
// Room the name leaves for the kind icon and, with a transition, the chip.
constexpr int kIconRoom = 26;
constexpr int kChipRoom = 24;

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

bool hasTransition(const TimelineBlockLook& look) {
    return look.transition != TimelineTransition::cut;
}

// Where the name goes in a block; narrower than 8 pixels shows none.
QRectF nameRect(int width, int height, bool transition) {
    const int h = TimelineBlockPainter::kHandleWidth;
    // A block 100 wide without a transition gives x from 34 to 84, which ends 4 pixels before the
    // right handle; with one the text ends at 60 and the chip starts at 68.
    return {static_cast<double>(h + kIconRoom - 4), 4.0,
            static_cast<double>(width - 2 * h - kIconRoom - (transition ? kChipRoom : 0)),
            static_cast<double>(height - 8)};
}

QFont nameFontOf(const QFont& font) {
    QFont name = font;
    name.setPixelSize(12);
    name.setBold(false);
    return name;
}

// What a block's drawing covers, relative to its top left corner: the
// selected border reaches half a pixel out, and in a block lower than its
// handles, icons and name those reach past its top and bottom.
QRect drawnArea(const TimelineBlockLook& look, const QFont& font) {
    const double mid = look.height / 2.0;
    const int top = std::min(-1, static_cast<int>(std::floor(mid - 11)));
    int bottom = std::max({look.height + 1, static_cast<int>(std::ceil(mid + 11)), 6 + 16,
                           hasTransition(look) ? 3 + static_cast<int>(kChipSize) : 0});
    if (!look.name.isEmpty()) {
        const double twoLines = 2 * QFontMetricsF(nameFontOf(font)).lineSpacing();
        bottom = std::max(bottom, 4 + static_cast<int>(std::ceil(twoLines)) + 1);
    }
    // QRect built from two points includes both corners, so the area is two pixels wider than the
    // block.
    return QRect(QPoint(-1, top), QPoint(look.width, bottom));
}

}  // namespace

size_t qHash(const TimelineBlockLook& look, size_t seed) {
    // Equal looks must hash alike, so only fields that operator== compares may go in.
    return qHashMulti(seed, look.width, look.height, static_cast<int>(look.type),
                      static_cast<int>(look.transition), look.band, look.selected, look.enabled,
                      look.locked, look.chipFaded, look.name);
}

TimelineBlockLook TimelineBlockPainter::lookOf(const TimelineClip& clip, int width, int height,
                                               double zoom, bool selected, bool chipFaded) {
    TimelineBlockLook look;
    look.width = width;
    look.height = height;
    look.type = clip.type;
    look.selected = selected;
    look.enabled = clip.enabled;
    look.locked = clip.locked;
    if (clip.type == TimelineClipType::video && clip.transition != TimelineTransition::cut) {
        look.transition = clip.transition;
        // At least 12 pixels so that a short transition can be seen, but never wider than the
        // clip: at zoom 40, 0.2 s gives 12 instead of 8, and on a clip of 0.2 s it is 8 again.
        look.band = static_cast<int>(std::lround(std::min(
            clip.durationSeconds() * zoom, std::max(12.0, clip.transitionDurationSeconds * zoom))));
        look.chipFaded = chipFaded;
    }
    // Leaving the name out also lets narrow blocks that differ only in name share one copy.
    if (nameRect(width, height, hasTransition(look)).width() > 8) {
        look.name = QString::fromStdString(clip.name);
    }
    return look;
}

void TimelineBlockPainter::paint(QPainter& painter, QPoint at, const TimelineBlockLook& look,
                                 const QFont& font, qreal dpr) {
    if (look.width <= 0 || look.height <= 0) {
        return;
    }
    if (dpr != copiesDpr_) {
        copies_.clear();
        copiesDpr_ = dpr;
    }
    if (const Copy* copy = copies_.object(look)) {
        painter.drawPixmap(at + copy->offset, copy->picture);
        return;
    }
    if (look.width > kWidestCopied || newCopies_ >= kNewCopiesPerPaint) {
        // draw changes opacity, pen, brush and font, which must not carry over to what the caller
        // paints next.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(at);
        draw(painter, look, font, dpr);
        painter.restore();
        return;
    }
    ++newCopies_;
    const QRect area = drawnArea(look, font);
    // The pixmap is sized in device pixels: a nameless block of 100 by 40 covers 102 by 43, which
    // at a ratio of 2 makes 204 by 86 pixels and costs 70176 bytes in the cache.
    auto* copy = new Copy{QPixmap(area.size() * dpr), area.topLeft()};
    copy->picture.setDevicePixelRatio(dpr);
    copy->picture.fill(Qt::transparent);
    {
        QPainter onCopy(&copy->picture);
        onCopy.setRenderHint(QPainter::Antialiasing);
        onCopy.translate(-area.topLeft());
        draw(onCopy, look, font, dpr);
    }
    // Drawn before the insert, because the cache takes ownership there and may delete the copy at
    // once if it costs too much.
    painter.drawPixmap(at + copy->offset, copy->picture);
    const qsizetype bytes =
        static_cast<qsizetype>(copy->picture.width()) * copy->picture.height() * 4;
    copies_.insert(look, copy, bytes);
}

void TimelineBlockPainter::clear() {
    copies_.clear();
}

void TimelineBlockPainter::draw(QPainter& painter, const TimelineBlockLook& look, const QFont& font,
                                qreal dpr) {
    const QRectF block(0, 0, look.width, look.height);
    const double opacity = look.enabled ? 1.0 : kDisabledOpacity;
    painter.setOpacity(opacity);
    QColor fill = fillFor(look.type);
    fill.setAlphaF(look.selected ? 0.95f : 0.78f);
    painter.setBrush(fill);
    painter.setPen(look.selected ? QPen(kSelectedBorder, 2) : QPen(kBorder, 1));
    // The half pixel inset puts a border one pixel wide exactly on the outermost pixels.
    painter.drawRoundedRect(block.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

    const bool transition = hasTransition(look);
    if (transition) {
        const QRectF band(1, 1, look.band, look.height - 2);
        painter.fillRect(band, kBand);
        painter.fillRect(QRectF(band.right() - 1, band.top(), 1, band.height()), kBandEdge);
    }
    painter.drawPixmap(QPointF(kHandleWidth + 2, 6), icon(kindIcon(look.type), dpr));
    if (!look.name.isEmpty()) {
        const QFont nameFont = nameFontOf(font);
        painter.setFont(nameFont);
        painter.setPen(kBlockInk);
        const QRectF text = nameRect(look.width, look.height, transition);
        // Two lines' worth, so that a long name wraps before it is cut.
        const QString elided =
            QFontMetricsF(nameFont).elidedText(look.name, Qt::ElideRight, text.width() * 2 - 8);
        painter.drawText(text, Qt::TextWrapAnywhere | Qt::AlignLeft | Qt::AlignTop, elided);
    }
    if (transition) {
        const QRectF chip(look.width - kHandleWidth - kChipSize, 3, kChipSize, kChipSize);
        // Both fades multiply: a dragged chip on a disabled block has 0.42 * 0.35, about 0.15.
        painter.setOpacity(opacity * (look.chipFaded ? kDraggedChipOpacity : 1.0));
        painter.setPen(QPen(kBorder, 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(chip, 5, 5);
        painter.drawPixmap(chip.topLeft() + QPointF(2, 2),
                           icon(transitionIconName(look.transition), dpr));
        painter.setOpacity(opacity);
    }
    // Locked blocks show no grips because hitAt offers no trimming on them. Each bar sits centred
    // in its 12 pixel handle.
    if (!look.locked) {
        const double mid = look.height / 2.0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(4.5, mid - 11, 3, 22), 1.5, 1.5);
        painter.drawRoundedRect(QRectF(look.width - 7.5, mid - 11, 3, 22), 1.5, 1.5);
    }
}

// The reference is only good until the next call, which may insert into the hash or clear it.
const QPixmap& TimelineBlockPainter::icon(const QString& name, qreal dpr) {
    if (dpr != iconsDpr_) {
        icons_.clear();
        iconsDpr_ = dpr;
    }
    auto found = icons_.find(name);
    if (found == icons_.end()) {
        found =
            icons_.insert(name, IconProvider::shared().pixmap(name, kBlockInk, QSize(16, 16), dpr));
    }
    return *found;
}

}  // namespace orvella
