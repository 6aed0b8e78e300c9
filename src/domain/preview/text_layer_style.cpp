/*
 * Converts a clip's text settings from output pixels to the preview's screen pixels. The scale is
 * computed once and applied to size, outline and position alike, so the text keeps its proportions
 * to the canvas. Opacity alone depends on the playhead.
 */
#include "domain/preview/text_layer_style.h"

#include <algorithm>

namespace orvella {

TextAlignment TextLayerStyle::alignmentOf(std::string_view align) {
    if (align == "left") {
        return TextAlignment::left;
    }
    if (align == "right") {
        return TextAlignment::right;
    }
    return TextAlignment::center;
}

double TextLayerStyle::fadeOutOpacity(const TimelineClip& clip, double playhead) {
    const double duration = clip.durationSeconds();
    // Limited to the clip's length, so a fade longer than the clip starts below full opacity no
    // later than the clip's start.
    const double fadeOut = std::clamp(
        clip.text ? clip.text->fadeOutSeconds : TextSpec{}.fadeOutSeconds, 0.0, duration);
    const double left = clip.endSeconds() - playhead;
    // With a 0.5 s fade and 0.25 s left the opacity is 0.5; past the end it stays 0. The test for
    // a positive fade also prevents a division by zero.
    if (fadeOut > 0 && left < fadeOut) {
        return std::clamp(left / fadeOut, 0.0, 1.0);
    }
    return 1;
}

TextLayerStyle TextLayerStyle::of(const TimelineClip& clip, double playhead, double pw, double ph,
                                  double canvasWidth) {
    const TextSpec spec = clip.text.value_or(TextSpec{});
    const double a = canvasWidth > 0 ? pw / canvasWidth : 0;
    TextLayerStyle style;
    // With a 1080 pixel output shown 270 wide, a is 0.25: size 64 gives 16, while size 20 would
    // give 5 and is raised to 8.
    style.fontPixels = std::max(kMinimumFontPixels, spec.size * a);
    style.strokeWidth = spec.strokeWidth > 0 ? spec.strokeWidth * a * 2 : 0;
    style.maxWidth = kMaximumWidthShare * pw;
    style.centerX = pw / 2 + spec.x * a;
    style.centerY = ph / 2 + spec.y * a;
    style.alignment = alignmentOf(spec.align);
    style.opacity = fadeOutOpacity(clip, playhead);
    return style;
}

}  // namespace orvella
