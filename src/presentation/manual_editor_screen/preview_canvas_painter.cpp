/*
 * Draws the preview canvas from back to front: fill, blurred background, video layers, then text
 * layers. Scaling, grading, blurring and text drawing are costly, so their results are cached per
 * clip and made again only when something they depend on changes. Each paint drops the cache
 * entries of clips that are no longer in the scene. The same geometry and text cache also serve
 * places(), which reports where the layers lie, so both agree on the positions.
 */
#include "presentation/manual_editor_screen/preview_canvas_painter.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <QPainter>
#include <QPainterPath>

#include "domain/preview/color_matrix_filter.h"
#include "domain/preview/pixel_blur.h"
#include "domain/preview/text_layer_style.h"
#include "domain/preview/video_layer_geometry.h"
#include "presentation/shared/live_frame_preview.h"
#include "theme/icon_provider.h"

namespace orvella {
namespace {

const QColor kDarkFill(0x10, 0x14, 0x18);
const QColor kLightFill(0xE3, 0xE6, 0xEA);
const QColor kEmptyIcon(0x9A, 0xA1, 0xAB);

// The view shares the image's pixels, so it is valid only while the image lives and is not
// reallocated. The row stride is counted in pixels, which requires a format of 4 bytes per pixel.
PixelView viewOf(QImage& image) {
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
            static_cast<int>(image.bytesPerLine() / 4)};
}

// At least one pixel each way, so a tiny layer still yields a valid image. At a ratio of 1.5, a
// width of 100.3 becomes 150.
QSize devicePixels(QSizeF logical, qreal dpr) {
    return {std::max(1, static_cast<int>(std::lround(logical.width() * dpr))),
            std::max(1, static_cast<int>(std::lround(logical.height() * dpr)))};
}

// A painter that is not active has no device; it is treated as having a ratio of 1.
qreal ratioOf(const QPainter& painter) {
    return painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
}

void drawIcon(QPainter& painter, const QString& name, const QColor& color, QPointF centre,
              double side) {
    // Rounded to whole units, and the rounded size is also used for centring, so the icon is not
    // shifted.
    const int size = std::max(1, static_cast<int>(std::lround(side)));
    const QPixmap icon =
        IconProvider::shared().pixmap(name, color, QSize(size, size), ratioOf(painter));
    painter.drawPixmap(QPointF(centre.x() - size / 2.0, centre.y() - size / 2.0), icon);
}

// A soft shadow below and around `rect`, outside it only, so a layer drawn
// half transparent does not show its own shadow through.
void drawShadow(QPainter& painter, const QRectF& rect) {
    painter.setPen(Qt::NoPen);
    // Four overlapping rings with an alpha of 21, 16, 11 and 6 build up a falloff that is darkest
    // near the layer. The last one reaches 4 units to the sides, 2 above and 7 below, which makes
    // the shadow appear to fall downwards.
    for (int i = 1; i <= 4; ++i) {
        QPainterPath ring;
        // With odd-even filling, the area covered by both the rounded shape and the layer's
        // rectangle stays empty.
        ring.setFillRule(Qt::OddEvenFill);
        ring.addRoundedRect(rect.adjusted(-i, -i + 2, i, i + 3), 2 + i, 2 + i);
        ring.addRect(rect);
        painter.setBrush(QColor(0, 0, 0, 26 - 5 * i));
        painter.drawPath(ring);
    }
}

}  // namespace

QImage gradedPicture(const QImage& source, QSize size, const ColorMatrix& matrix, double sigmaX,
                     double sigmaY, bool smooth) {
    QImage out(size, QImage::Format_RGB32);
    {
        // The inner scope ends this painter before the filters below write to the pixels directly.
        QPainter painter(&out);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), source,
                          LiveFramePreview::coverSource(source.size(), QSizeF(size)));
    }
    const ColorMatrixFilter filter(matrix);
    // An identity matrix would change nothing, so the pass over all pixels is skipped.
    if (!filter.isIdentity()) {
        filter.apply(viewOf(out));
    }
    // Blurring comes after scaling, so both sigmas are in pixels of the output image, not of the
    // source.
    PixelBlur::gaussian(viewOf(out), sigmaX, sigmaY);
    return out;
}

// Fits the canvas into the area by height first, then by width if it is too wide. A 1920x1080
// canvas in 800x600 would need a width of 1067, so it becomes 800x450 with 75 free above and
// below. Unusable sizes give an empty box, for which paint() draws nothing.
QRectF PreviewCanvasPainter::canvasBox(const QRectF& area, int canvasWidth, int canvasHeight) {
    if (canvasWidth <= 0 || canvasHeight <= 0 || area.isEmpty()) {
        return {};
    }
    const double aspect = static_cast<double>(canvasWidth) / canvasHeight;
    QSizeF size(area.height() * aspect, area.height());
    if (size.width() > area.width()) {
        size = QSizeF(area.width(), area.width() / aspect);
    }
    return {area.center().x() - size.width() / 2, area.center().y() - size.height() / 2,
            size.width(), size.height()};
}

QColor PreviewCanvasPainter::fillColor(bool showsContent) {
    return showsContent ? kDarkFill : kLightFill;
}

void PreviewCanvasPainter::paint(QPainter& painter, const QRectF& box,
                                 const PreviewCanvasScene& scene, const PictureOf& pictureOf) {
    if (box.isEmpty()) {
        return;
    }
    painter.save();
    painter.setClipRect(box);
    painter.fillRect(box, fillColor(scene.layers.showsContent()));
    // Text layers are still drawn on top of this placeholder. In an 800x450 box the icon is 450 *
    // 0.22 = 99 units.
    if (scene.layers.visibleVideo.empty()) {
        drawIcon(painter, QStringLiteral("monitor"), kEmptyIcon, box.center(),
                 std::clamp(std::min(box.width(), box.height()) * 0.22, 32.0, 120.0));
    }
    const TimelineClipPtr background = scene.layers.background();
    if (scene.blurredBackground && background) {
        paintBackground(painter, box, *background, pictureOf(*background));
    } else {
        // Lets go of the cached picture while no background is drawn; the null image then forces a
        // new one next time.
        background_ = {};
    }
    std::set<std::string> drawn;
    for (const TimelineClipPtr& clip : scene.layers.videoLayers) {
        paintVideoLayer(painter, box, scene, *clip, pictureOf(*clip));
        // Layers that paintVideoLayer() skips are counted too, so a clip that is invisible for a
        // moment keeps its cached picture.
        drawn.insert(clip->id);
    }
    std::erase_if(graded_, [&](const auto& entry) { return drawn.count(entry.first) == 0; });
    // The set is used again for the text ids, so it must be emptied after the video cache has been
    // pruned.
    drawn.clear();
    for (const TimelineClipPtr& clip : scene.layers.textLayers) {
        paintTextLayer(painter, box, scene, *clip);
        drawn.insert(clip->id);
    }
    std::erase_if(texts_, [&](const auto& entry) { return drawn.count(entry.first) == 0; });
    painter.restore();
}

void PreviewCanvasPainter::paintBackground(QPainter& painter, const QRectF& box,
                                           const TimelineClip& clip,
                                           const CanvasLayerPicture& source) {
    // The thumbnail stands in until there is a real picture. With neither, the canvas fill stays
    // visible.
    const QImage& shown = !source.picture.isNull() ? source.picture : source.thumbnail;
    if (shown.isNull()) {
        return;
    }
    const qreal dpr = ratioOf(painter);
    // The background is made at a reduced size and enlarged when drawn, as the blur hides the lost
    // detail. The sigma shrinks along with it: for an 800 wide box and a 200 pixel picture it is
    // 18 / 1.18 * 200 / 800, about 3.8.
    const QSize size = devicePixels(box.size() / kBackgroundReduction, dpr);
    const ColorMatrix matrix = previewColorMatrix(clip.colorGrade);
    // cacheKey() changes with the image's content, so a new frame is noticed without comparing
    // pixels.
    if (background_.sourceKey != shown.cacheKey() || background_.size != size ||
        background_.matrix != matrix || background_.image.isNull()) {
        // The blur is 18 pixels once drawn 1.18 times larger on the canvas.
        const double sigma = kBackgroundSigma / kBackgroundScale * size.width() / box.width();
        background_ = {shown.cacheKey(), size, matrix, 0,
                       gradedPicture(shown, size, matrix, sigma, sigma, true)};
    }
    // Enlarged around the centre: a width of 800 becomes 944, and the 72 units on either side are
    // cut off by the clip set in paint().
    const QSizeF scaled = box.size() * kBackgroundScale;
    const QRectF target(box.center().x() - scaled.width() / 2,
                        box.center().y() - scaled.height() / 2, scaled.width(), scaled.height());
    painter.save();
    painter.setOpacity(kBackgroundOpacity);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, background_.image);
    painter.restore();
}

void PreviewCanvasPainter::paintVideoLayer(QPainter& painter, const QRectF& box,
                                           const PreviewCanvasScene& scene,
                                           const TimelineClip& clip,
                                           const CanvasLayerPicture& source) {
    const VideoLayerGeometry g =
        VideoLayerGeometry::of(clip, scene.playhead, box.width(), box.height());
    if (g.opacity <= 0) {
        return;  // preloading, or fully transparent
    }
    const QRectF rect(box.left() + g.left, box.top() + g.top, g.width, g.height);
    painter.save();
    painter.setOpacity(g.opacity);
    drawShadow(painter, rect);
    const QImage& shown = !source.picture.isNull() ? source.picture : source.thumbnail;
    if (!shown.isNull()) {
        const qreal dpr = ratioOf(painter);
        const QSize size = devicePixels(rect.size(), dpr);
        const ColorMatrix matrix = previewColorMatrix(clip.colorGrade);
        // Measured in device pixels, so the blur looks alike on every screen: an intensity of 0.5
        // at a ratio of 2 gives 4. It is applied horizontally only; the vertical sigma passed
        // below is 0.
        const double sigma = 4 * std::clamp(clip.motion.panningBlurIntensity, 0.0, 1.0) * dpr;
        // A clip seen for the first time gets an empty entry here, whose null image leads to the
        // first rendering.
        GradedPicture& entry = graded_[clip.id];
        if (entry.sourceKey != shown.cacheKey() || entry.size != size || entry.matrix != matrix ||
            entry.blurSigma != sigma || entry.image.isNull()) {
            // Stream frames are many and small: scaled fast, as they are shown.
            entry = {shown.cacheKey(), size, matrix, sigma,
                     gradedPicture(shown, size, matrix, sigma, 0, !source.streaming)};
            // Without the ratio, the image would be drawn at its pixel count in logical units,
            // twice too large at a ratio of 2.
            entry.image.setDevicePixelRatio(dpr);
        }
        painter.drawImage(rect.topLeft(), entry.image);
    } else {
        // Neither picture nor thumbnail is there yet, so the layer's place is marked with an icon
        // a third of its shorter side: 30 for a 300x90 layer.
        painter.fillRect(rect, kDarkFill);
        drawIcon(painter, QStringLiteral("movie"), Qt::white, rect.center(),
                 std::clamp(std::min(rect.width(), rect.height()) / 3, 16.0, 64.0));
    }
    // Badge for a live stream, its centre 14 units in from the top right corner. It fades with the
    // layer, as the opacity set above still applies.
    if (source.streaming) {
        const double side = 14;
        const QPointF centre(rect.right() - side, rect.top() + side);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 110));
        painter.drawEllipse(centre, side * 0.75, side * 0.75);
        drawIcon(painter, QStringLiteral("play_arrow-fill"), Qt::white, centre, side);
    }
    const bool selected = clip.id == scene.selectedClipId;
    const double width = selected ? 2 : 1;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(selected ? QColor(Qt::white) : QColor(255, 255, 255, 128), width));
    // Moved inwards by half the pen's width, so the whole line lies within the layer.
    painter.drawRect(rect.adjusted(width / 2, width / 2, -width / 2, -width / 2));
    painter.restore();
}

// The returned reference points into the cache and holds only until this clip's entry is redrawn
// or erased. A clip without a text spec is drawn with a default one.
const TextLayerPicture& PreviewCanvasPainter::textPicture(const TimelineClip& clip,
                                                          const TextLayerStyle& style, qreal dpr) {
    const TextSpec spec = clip.text.value_or(TextSpec{});
    TextEntry& entry = texts_[clip.id];
    // The pixel ratio is compared apart from the look, because the same text needs new pixels when
    // it moves to another screen.
    if (entry.picture.image.isNull() || entry.dpr != dpr ||
        !TextLayerPicture::sameLook(entry.spec, entry.style, spec, style)) {
        entry = {spec, style, dpr, TextLayerPicture::draw(spec, style, dpr)};
    }
    return entry.picture;
}

// Centres the text block, not the whole image, on the style's position within the box.
QRectF PreviewCanvasPainter::textRect(const QRectF& box, const TextLayerStyle& style,
                                      const TextLayerPicture& picture) {
    const QSizeF size = picture.block.size();
    return {box.left() + style.centerX - size.width() / 2,
            box.top() + style.centerY - size.height() / 2, size.width(), size.height()};
}

void PreviewCanvasPainter::paintTextLayer(QPainter& painter, const QRectF& box,
                                          const PreviewCanvasScene& scene,
                                          const TimelineClip& clip) {
    const TextLayerStyle style =
        TextLayerStyle::of(clip, scene.playhead, box.width(), box.height(), scene.canvasWidth);
    const TextLayerPicture& picture = textPicture(clip, style, ratioOf(painter));
    const QRectF block = textRect(box, style, picture);
    painter.save();
    painter.setOpacity(style.opacity);
    // The block may start inside the image, so that offset is taken back. With the block at (6, 4)
    // and its target at (100, 50), the image goes to (94, 46).
    painter.drawImage(block.topLeft() - picture.block.topLeft(), picture.image);
    if (clip.id == scene.selectedClipId) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 1.5));
        painter.drawRect(block.adjusted(0.75, 0.75, -0.75, -0.75));
    }
    painter.restore();
}

// Lists the layers from the topmost down, the reverse of the painting order, so the first place
// containing a point belongs to the layer seen there. Texts come before videos because they are
// painted over them.
std::vector<PreviewCanvasPainter::Place> PreviewCanvasPainter::places(
    const QRectF& box, const PreviewCanvasScene& scene, qreal dpr) {
    std::vector<Place> found;
    const auto& texts = scene.layers.textLayers;
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        const TextLayerStyle style =
            TextLayerStyle::of(**it, scene.playhead, box.width(), box.height(), scene.canvasWidth);
        // Measuring a text may have to draw it first. The result goes into the cache that paint()
        // uses, so passing the same ratio avoids drawing it twice.
        found.push_back({*it, textRect(box, style, textPicture(**it, style, dpr)), true});
    }
    const auto& videos = scene.layers.videoLayers;
    for (auto it = videos.rbegin(); it != videos.rend(); ++it) {
        // Layers that are loaded ahead of their start are in the list but not on the canvas yet,
        // so they get no place.
        if (scene.playhead < (*it)->timelineStartSeconds) {
            continue;
        }
        const VideoLayerGeometry g =
            VideoLayerGeometry::of(**it, scene.playhead, box.width(), box.height());
        found.push_back(
            {*it, QRectF(box.left() + g.left, box.top() + g.top, g.width, g.height), false});
    }
    return found;
}

}  // namespace orvella
