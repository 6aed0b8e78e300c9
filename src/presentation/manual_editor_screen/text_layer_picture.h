#pragma once

// One text overlay of the preview canvas drawn once into a picture: the
// optional background box, the shadow, the outline copy and the fill, laid
// out in lines 1.1 times the font size apart within the width limit. The
// canvas keeps the picture while the text and its look stay the same and
// draws it at the layer's opacity.

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "domain/editing/text_spec.h"
#include "domain/preview/text_layer_style.h"

namespace orvella {

struct TextLayerPicture {
    static constexpr double kPaddingX = 8;
    static constexpr double kPaddingY = 4;
    static constexpr double kBoxRadius = 5;
    static constexpr double kShadowBlurRadius = 6;
    static constexpr QPointF kShadowOffset{2, 3};

    QImage image;  // at the device pixel ratio it was drawn for
    // The text block (text and padding) within the image, logical pixels:
    // what the box fills, the selection border surrounds and taps hit.
    QRectF block;

    // Lays out and draws `spec` in `style` (its font size, outline, width
    // limit and alignment; placement and opacity are the canvas's).
    static TextLayerPicture draw(const TextSpec& spec, const TextLayerStyle& style,
                                 qreal devicePixelRatio);

    // Whether a picture drawn for `a` serves for `b` too.
    static bool sameLook(const TextSpec& a, const TextLayerStyle& styleA, const TextSpec& b,
                         const TextLayerStyle& styleB);
};

}  // namespace orvella
