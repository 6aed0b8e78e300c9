#pragma once

// Draws the timeline's clip blocks. A block's picture depends only on its
// look (size, kind, state, transition, name), so blocks up to a few hundred
// pixels wide are drawn once into a pixmap and copied from then on: a
// repaint of a thousand blocks, or a drag that only moves one, then costs
// one copy per block instead of a dozen antialiased shapes and a text
// layout. Wider blocks, of which only a few fit in view, are drawn directly.
// Making a copy costs a few times drawing the block once, so each paint makes
// only a few new copies and draws the other new looks directly: a paint after
// a zoom step, when every look is new, costs about what drawing it plainly
// does, and the following paints turn the rest into copies.
// Blocks sit on whole pixels so that a copy and a direct drawing agree.

#include <QCache>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QString>

#include "domain/editing/timeline_clip.h"

class QPainter;

namespace orvella {

// Everything a block's picture shows.
struct TimelineBlockLook {
    int width = 0;
    int height = 0;
    TimelineClipType type = TimelineClipType::video;
    // cut for blocks without a transition band and chip.
    TimelineTransition transition = TimelineTransition::cut;
    // The transition band's width in pixels.
    int band = 0;
    bool selected = false;
    bool enabled = true;
    bool locked = false;
    // The transition chip is being dragged away.
    bool chipFaded = false;
    // Empty when the block is too narrow for its name.
    QString name;

    friend bool operator==(const TimelineBlockLook&, const TimelineBlockLook&) = default;
};

size_t qHash(const TimelineBlockLook& look, size_t seed = 0);

class TimelineBlockPainter {
public:
    static constexpr int kHandleWidth = 12;
    // Blocks wider than this are drawn directly.
    static constexpr int kWidestCopied = 480;
    // New copies one paint makes at most.
    static constexpr int kNewCopiesPerPaint = 24;

    // The look of a block `width` × `height` pixels at `zoom` for `clip`.
    static TimelineBlockLook lookOf(const TimelineClip& clip, int width, int height, double zoom,
                                    bool selected, bool chipFaded);

    // Starts a paint of the view.
    void beginPaint() { newCopies_ = 0; }
    // Draws the block with its top left corner at `at` (whole pixels), in
    // `font` (its family; sizes are the block's own) at `dpr`.
    void paint(QPainter& painter, QPoint at, const TimelineBlockLook& look, const QFont& font,
               qreal dpr);
    // Forgets every copy (after a font change).
    void clear();

private:
    void draw(QPainter& painter, const TimelineBlockLook& look, const QFont& font, qreal dpr);
    const QPixmap& icon(const QString& name, qreal dpr);

    // A drawn block; `offset` is where its picture starts relative to the
    // block's top left corner.
    struct Copy {
        QPixmap picture;
        QPoint offset;
    };

    QCache<TimelineBlockLook, Copy> copies_{32 * 1024 * 1024};
    qreal copiesDpr_ = 0;
    int newCopies_ = 0;
    QHash<QString, QPixmap> icons_;
    qreal iconsDpr_ = 0;
};

}  // namespace orvella
