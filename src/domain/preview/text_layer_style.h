#pragma once

// How a text overlay is drawn on the preview canvas, in the canvas's screen
// pixels (pw × ph) for an output canvas `canvasWidth` pixels wide, so a =
// pw ÷ canvasWidth screen pixels per output pixel.
//
// The text is at least 8 pixels high on screen, with lines 1.1 times its size
// apart and at most 0.9 pw wide; its block is centred on the canvas and moved
// by the text's x and y (output pixels). An outline, when the text has one,
// is a stroke of twice the outline width, drawn under the fill. The text
// fades out over its last fade-out seconds (at most its length); its entry
// and exit animations are the export's alone.

#include <string_view>

#include "domain/editing/timeline_clip.h"

namespace orvella {

enum class TextAlignment { left, center, right };

struct TextLayerStyle {
    static constexpr double kLineHeight = 1.1;
    static constexpr double kMinimumFontPixels = 8;
    static constexpr double kMaximumWidthShare = 0.9;

    double fontPixels = 0;
    double strokeWidth = 0;  // 0: no outline
    double maxWidth = 0;
    double centerX = 0;  // the block's centre in the canvas box
    double centerY = 0;
    TextAlignment alignment = TextAlignment::center;
    double opacity = 1;

    // `clip` carries a text record (the default one is used when it does not).
    static TextLayerStyle of(const TimelineClip& clip, double playhead, double pw, double ph,
                             double canvasWidth);

    static double fadeOutOpacity(const TimelineClip& clip, double playhead);
    // "left", "right"; anything else centres.
    static TextAlignment alignmentOf(std::string_view align);
};

}  // namespace orvella
