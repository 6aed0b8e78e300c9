#pragma once

// Paints the editor's preview canvas: the box of the output's shape filled
// dark when something is shown (light grey with a display icon when not), the
// blurred copy of the topmost video behind everything when asked for, the
// video layers and the text layers, bottom to top.
//
// A video layer's picture is scaled to cover its 16:9 box, then graded with
// the clip's colour matrix and blurred sideways by its directional blur, once
// per new picture: repaints with the same picture reuse the result. Text
// overlays are drawn once per text and look (TextLayerPicture). The blurred
// background is made at a quarter of the canvas's size, where its blur of 18
// pixels costs a sixteenth, and drawn scaled up by 1.18 at 72 % opacity.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QImage>
#include <QRectF>

#include "domain/editing/preview_color_matrix.h"
#include "domain/preview/canvas_drawing_list.h"
#include "presentation/manual_editor_screen/text_layer_picture.h"

class QPainter;

namespace orvella {

struct PreviewCanvasScene {
    CanvasDrawingList layers;
    double playhead = 0;
    int canvasWidth = 1080;  // output pixels
    int canvasHeight = 1920;
    std::string selectedClipId;
    bool blurredBackground = true;
};

// What the canvas has to show for one video clip.
struct CanvasLayerPicture {
    QImage picture;    // the live preview's stream image or still frame
    QImage thumbnail;  // shown while there is no picture
    bool streaming = false;
};

class PreviewCanvasPainter {
public:
    using PictureOf = std::function<CanvasLayerPicture(const TimelineClip&)>;

    static constexpr double kBackgroundSigma = 18;
    static constexpr double kBackgroundScale = 1.18;
    static constexpr double kBackgroundOpacity = 0.72;
    static constexpr int kBackgroundReduction = 4;

    // Where a layer is drawn, for taps and drags.
    struct Place {
        TimelineClipPtr clip;
        QRectF rect;
        bool text = false;
    };

    // The box of the output's shape, centred in `area`.
    static QRectF canvasBox(const QRectF& area, int canvasWidth, int canvasHeight);
    static QColor fillColor(bool showsContent);

    void paint(QPainter& painter, const QRectF& box, const PreviewCanvasScene& scene,
               const PictureOf& pictureOf);

    // The layers the pointer reaches, topmost first: texts over videos; video
    // layers not yet started (preloading) are left out.
    std::vector<Place> places(const QRectF& box, const PreviewCanvasScene& scene, qreal dpr);

private:
    struct GradedPicture {
        qint64 sourceKey = 0;
        QSize size;
        ColorMatrix matrix{};
        double blurSigma = 0;
        QImage image;
    };
    struct TextEntry {
        TextSpec spec;
        TextLayerStyle style;
        qreal dpr = 1;
        TextLayerPicture picture;
    };

    void paintBackground(QPainter& painter, const QRectF& box, const TimelineClip& clip,
                         const CanvasLayerPicture& source);
    void paintVideoLayer(QPainter& painter, const QRectF& box, const PreviewCanvasScene& scene,
                         const TimelineClip& clip, const CanvasLayerPicture& source);
    void paintTextLayer(QPainter& painter, const QRectF& box, const PreviewCanvasScene& scene,
                        const TimelineClip& clip);
    const TextLayerPicture& textPicture(const TimelineClip& clip, const TextLayerStyle& style,
                                        qreal dpr);
    static QRectF textRect(const QRectF& box, const TextLayerStyle& style,
                           const TextLayerPicture& picture);

    std::unordered_map<std::string, GradedPicture> graded_;
    GradedPicture background_;
    std::unordered_map<std::string, TextEntry> texts_;
};

// Scales `source` to cover `size` device pixels (cropping what sticks out),
// grades it with `matrix` and blurs it by `sigmaX`, `sigmaY` device pixels.
QImage gradedPicture(const QImage& source, QSize size, const ColorMatrix& matrix, double sigmaX,
                     double sigmaY, bool smooth);

}  // namespace orvella
