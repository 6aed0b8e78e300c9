/*
 * Draws a text overlay into a transparent image in two stages. The text is laid out twice with one
 * QTextLayout, and the glyphs of the second pass become a single painter path. Background box,
 * blurred shadow, outline and fill are then painted over each other in that order, the last three
 * from that same path, so they line up exactly. Everything is measured in logical pixels, and only
 * the image size and the blur are scaled by the device pixel ratio.
 */
#include "presentation/manual_editor_screen/text_layer_picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QFont>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include "domain/editing/hex_color.h"
#include "domain/preview/pixel_blur.h"

namespace orvella {
namespace {

QColor colorOf(const std::string& hex) {
    const RgbColor rgb = colorFromHex(hex);
    return {rgb.red, rgb.green, rgb.blue};
}

Qt::Alignment alignmentOf(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::left:
            return Qt::AlignLeft;
        case TextAlignment::right:
            return Qt::AlignRight;
        case TextAlignment::center:
            break;
    }
    return Qt::AlignHCenter;
}

// The glyph outlines of a laid-out text, placed at `origin`.
QPainterPath outlineOf(QTextLayout& layout, QPointF origin) {
    QPainterPath path;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        // A glyph's path is relative to its own baseline origin, and the positions are those
        // origins within the layout. Text in mixed scripts can come as runs with different fonts,
        // hence the font is taken per run.
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            path.addPath(font.pathForGlyph(glyphs[i]).translated(origin + positions[i]));
        }
    }
    return path;
}

// A blur radius as a standard deviation, the way shadows are usually given.
double sigmaOfRadius(double radius) {
    // kShadowBlurRadius of 6 gives 6 * 0.57735 + 0.5, about 3.96.
    return radius > 0 ? radius * 0.57735 + 0.5 : 0;
}

}  // namespace

bool TextLayerPicture::sameLook(const TextSpec& a, const TextLayerStyle& styleA, const TextSpec& b,
                                const TextLayerStyle& styleB) {
    // The device pixel ratio is not compared, so a caller that moves between screens has to check
    // it as well.
    return a.content == b.content && a.font == b.font && a.colorHex == b.colorHex &&
           a.strokeColorHex == b.strokeColorHex && a.shadow == b.shadow && a.box == b.box &&
           styleA.fontPixels == styleB.fontPixels && styleA.strokeWidth == styleB.strokeWidth &&
           styleA.maxWidth == styleB.maxWidth && styleA.alignment == styleB.alignment;
}

TextLayerPicture TextLayerPicture::draw(const TextSpec& spec, const TextLayerStyle& style,
                                        qreal devicePixelRatio) {
    QFont font(QString::fromStdString(spec.font));
    // QFont takes whole pixels above zero, so the size is rounded here, while the line spacing
    // keeps the exact value.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(style.fontPixels))));
    const double lineHeight = style.fontPixels * TextLayerStyle::kLineHeight;

    QTextLayout layout(QString::fromStdString(spec.content), font);
    QTextOption option(alignmentOf(style.alignment));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    const double limit = std::max(1.0, style.maxWidth - 2 * kPaddingX);
    // First at the width limit, to learn the longest line; then in the block's
    // own width, which the lines are aligned in.
    // Each line centred in its box of 1.1 times the font size.
    const auto layOut = [&](double lineWidth) {
        std::vector<QTextLine> lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            const double glyphHeight = line.ascent() + line.descent();
            // A glyph box taller than the line gives a negative offset: at 20 pixels the line is
            // 22 high, and glyphs 24 high start 1 pixel above it.
            line.setPosition(QPointF(0, static_cast<double>(lines.size()) * lineHeight +
                                            (lineHeight - glyphHeight) / 2));
            lines.push_back(line);
        }
        layout.endLayout();
        return lines;
    };
    // Starts at 1 so that empty text still gets a block, and rounds up so that the second pass
    // does not wrap a line that just fitted.
    double width = 1;
    for (const QTextLine& line : layOut(limit)) {
        width = std::max(width, std::ceil(line.naturalTextWidth()));
    }
    const std::vector<QTextLine> lines = layOut(std::min(width, limit));
    const double textHeight = static_cast<double>(lines.size()) * lineHeight;

    // Room around the block for the outline and the shadow.
    const double shadowSigma = spec.shadow ? sigmaOfRadius(kShadowBlurRadius) : 0;
    // Half the outline lies outside the glyphs, and a blur fades out within about three sigmas.
    // With the shadow and no outline this is ceil(11.89 + 3 + 2) = 17 pixels.
    const double margin = std::ceil(style.strokeWidth / 2 + 3 * shadowSigma +
                                    std::max(kShadowOffset.x(), kShadowOffset.y()) + 2);
    TextLayerPicture picture;
    picture.block = QRectF(margin, margin, width + 2 * kPaddingX, textHeight + 2 * kPaddingY);
    const QSizeF logical(picture.block.width() + 2 * margin, picture.block.height() + 2 * margin);
    const QSize pixels(static_cast<int>(std::ceil(logical.width() * devicePixelRatio)),
                       static_cast<int>(std::ceil(logical.height() * devicePixelRatio)));
    picture.image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.image.setDevicePixelRatio(devicePixelRatio);
    picture.image.fill(Qt::transparent);

    const QPointF textOrigin = picture.block.topLeft() + QPointF(kPaddingX, kPaddingY);
    const QPainterPath glyphs = outlineOf(layout, textOrigin);
    QPainter painter(&picture.image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (spec.box) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 115));  // 45 % black
        painter.drawRoundedRect(picture.block, kBoxRadius, kBoxRadius);
    }
    if (spec.shadow) {
        QImage shadow(pixels, QImage::Format_ARGB32_Premultiplied);
        shadow.setDevicePixelRatio(devicePixelRatio);
        shadow.fill(Qt::transparent);
        {
            // The inner scope ends this painter before the blur works on the pixels directly.
            QPainter shadowPainter(&shadow);
            shadowPainter.setRenderHint(QPainter::Antialiasing);
            shadowPainter.fillPath(glyphs.translated(kShadowOffset), QColor(0, 0, 0, 204));
        }
        // The blur counts device pixels: at a ratio of 2 the sigma of 3.96 becomes 7.93.
        const double sigma = shadowSigma * devicePixelRatio;
        PixelBlur::gaussian({reinterpret_cast<std::uint32_t*>(shadow.bits()), shadow.width(),
                             shadow.height(), static_cast<int>(shadow.bytesPerLine() / 4)},
                            sigma, sigma);
        painter.drawImage(QPointF(0, 0), shadow);
    }
    if (style.strokeWidth > 0) {
        // The pen is centred on the glyph edge, and the opaque fill painted afterwards covers its
        // inner half.
        QPen outline(colorOf(spec.strokeColorHex), style.strokeWidth);
        outline.setJoinStyle(Qt::RoundJoin);
        painter.strokePath(glyphs, outline);
    }
    painter.fillPath(glyphs, colorOf(spec.colorHex));
    return picture;
}

}  // namespace orvella
