#pragma once

// The Auto Render preview: a schematic of the composition, not a picture of
// the video. A box in the canvas's shape (at most 560 high, centred, rounded)
// shows the blurred background as a soft gradient under a 40 % black tint and
// the foreground band across the full width at its place. Under the band a
// 28-high handle resizes it: dragging (or Up/Down on the focused handle)
// moves its lower edge, between 35 % and 100 % of the box, and reports the
// band's new height as a fraction of the box. The panel adds the preset's
// name above and three chips below (size, blur, frame rate).

#include <QFrame>

#include "domain/rendering/render_preset.h"

class QLabel;

namespace orvella {

class IconView;
class FrameHandle;

class CompositionCanvas : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaxHeight = 560;
    static constexpr int kHandleHeight = 28;
    static constexpr double kLowestBand = 0.35;

    explicit CompositionCanvas(QWidget* parent = nullptr);

    void setComposition(const ShortsCompositionSpec& composition);
    void setHandleShown(bool shown);
    FrameHandle* handle() const { return handle_; }

    // Where the canvas box and the band sit in this widget.
    QRectF boxRect() const;
    QRectF bandRect() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    // The band's new height as a fraction of the box's height.
    void frameResized(double fraction);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeHandle();
    void resizeBandTo(double heightPixels);

    ShortsCompositionSpec composition_;
    FrameHandle* handle_;
    double dragStartHeight_ = 0;
};

class CompositionPreview : public QFrame {
    Q_OBJECT

public:
    explicit CompositionPreview(QWidget* parent = nullptr);

    void setPreset(const RenderPreset& preset, bool rendering);
    CompositionCanvas* canvas() const { return canvas_; }

private:
    QLabel* title_;
    CompositionCanvas* canvas_;
    IconView* sizeIcon_;
    QLabel* sizeText_;
    QLabel* blurText_;
    QLabel* fpsText_;
};

}  // namespace orvella
