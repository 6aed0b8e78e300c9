/*
 * Draws a scaled model of the output canvas with its foreground band, and a card around it that
 * names the preset and its main values. setPreset() feeds the canvas a composition, from which the
 * box and band rectangles are computed afresh whenever painting, handle placement or dragging
 * needs them. Dragging or stepping the handle never alters that composition: it emits frameResized
 * with a fraction, and the band moves when a new composition is set.
 */
#include "presentation/render_home_screen/composition_preview.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "presentation/render_home_screen/frame_handle.h"
#include "presentation/shared/icon_view.h"
#include "presentation/shared/label_look.h"
#include "presentation/shared/rounded_box.h"
#include "theme/icon_provider.h"
#include "theme/studio_theme.h"
#include "theme/style_roles.h"

namespace orvella {
namespace {

constexpr double kCorner = 14;

// Width over height, so 1080 by 1920 gives 0.5625. An unset or invalid size falls back to 9:16,
// which keeps the result positive for the divisions that use it.
double aspectOf(const ShortsCompositionSpec& composition) {
    if (composition.width < 1 || composition.height < 1) {
        return 9.0 / 16.0;
    }
    return double(composition.width) / composition.height;
}

QString canvasIcon(const ShortsCompositionSpec& composition) {
    if (composition.height < composition.width) {
        return QStringLiteral("crop_landscape");
    }
    return composition.height == composition.width ? QStringLiteral("crop_square")
                                                   : QStringLiteral("crop_portrait");
}

}  // namespace

CompositionCanvas::CompositionCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("compositionCanvas"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    handle_ = new FrameHandle(this);
    // The band height is remembered at the start because the distance is added to it, not to the
    // current height; the band changes during the drag, and adding to that would count earlier
    // movement twice.
    connect(handle_, &FrameHandle::dragStarted, this,
            [this] { dragStartHeight_ = bandRect().height(); });
    connect(handle_, &FrameHandle::dragged, this,
            [this](double distance) { resizeBandTo(dragStartHeight_ + distance); });
    connect(handle_, &FrameHandle::stepped, this, [this](int steps) {
        // One step is 5 % of the box height, and a negative count shrinks the band.
        resizeBandTo(bandRect().height() + steps * 0.05 * boxRect().height());
    });
}

void CompositionCanvas::setComposition(const ShortsCompositionSpec& composition) {
    // Compared before the old composition is replaced. The preferred size depends on the aspect
    // alone, so going from 1080x1920 to 720x1280 needs no new layout, while the handle and the
    // painting still have to follow the band.
    const bool shapeChanged = aspectOf(composition) != aspectOf(composition_);
    composition_ = composition;
    if (shapeChanged) {
        updateGeometry();
    }
    placeHandle();
    update();
}

void CompositionCanvas::setHandleShown(bool shown) {
    handle_->setVisible(shown);
}

int CompositionCanvas::heightForWidth(int width) const {
    // A 16:9 canvas at width 320 asks for a height of 180; tall canvases are cut off at
    // kMaxHeight, and boxRect() then narrows the box to keep the shape.
    return std::min(kMaxHeight, static_cast<int>(std::lround(width / aspectOf(composition_))));
}

QSize CompositionCanvas::sizeHint() const {
    return {320, heightForWidth(320)};
}

// The largest centred rectangle of the canvas's shape that fits the widget and kMaxHeight. Height
// is tried first: a 16:9 canvas in a widget 320 wide and 400 high would come out too wide, so
// width takes over and the box becomes 320 by 180, with 110 free above and below.
QRectF CompositionCanvas::boxRect() const {
    const double aspect = aspectOf(composition_);
    double boxHeight = std::min<double>(kMaxHeight, height());
    double boxWidth = boxHeight * aspect;
    if (boxWidth > width()) {
        boxWidth = width();
        boxHeight = boxWidth / aspect;
    }
    return {(width() - boxWidth) / 2, (height() - boxHeight) / 2, boxWidth, boxHeight};
}

QRectF CompositionCanvas::bandRect() const {
    const QRectF box = boxRect();
    // At least 1, which avoids a division by zero and keeps the clamp's bounds in order.
    const int canvasHeight = std::max(1, composition_.height);
    // Works in canvas pixels and scales to the box: a band of 960 on a canvas 1920 high fills half
    // the box height. A height of 0 is drawn as 1, and one above the canvas as the full canvas.
    const int band = std::clamp(composition_.foregroundHeight, 1, canvasHeight);
    const double top = double(composition_.foregroundY()) / canvasHeight;
    return {box.left(), box.top() + top * box.height(), box.width(),
            double(band) / canvasHeight * box.height()};
}

// Turns a height in widget pixels into a fraction of the box, from kLowestBand up to 1. In a box
// 400 high, 200 gives 0.5 and 500 gives 1. A box without height emits nothing, since there is
// nothing to divide by.
void CompositionCanvas::resizeBandTo(double heightPixels) {
    const double boxHeight = boxRect().height();
    if (boxHeight <= 0) {
        return;
    }
    const double clamped = std::clamp(heightPixels, kLowestBand * boxHeight, boxHeight);
    emit frameResized(clamped / boxHeight);
}

void CompositionCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout manages the handle, so it has to be moved by hand whenever the box changes size.
    placeHandle();
}

void CompositionCanvas::placeHandle() {
    const QRectF band = bandRect();
    const QRectF box = boxRect();
    // At the band's lower edge, inside the box even when the band fills it.
    const double top = std::min(band.bottom(), box.bottom()) - kHandleHeight;
    // Widget geometry is in whole pixels; the aligned rectangle rounds outwards, so the handle
    // covers the full width of the band.
    handle_->setGeometry(QRectF(band.left(), top, band.width(), kHandleHeight).toAlignedRect());
}

void CompositionCanvas::paintEvent(QPaintEvent*) {
    const StudioTheme theme = StudioTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = boxRect();
    QPainterPath clip;
    clip.addRoundedRect(box, kCorner, kCorner);
    // The clip rounds the corners of everything painted after it, including a band that reaches
    // the box's edges.
    painter.setClipPath(clip);

    // The blurred background: a soft gradient under a 40 % black tint.
    QLinearGradient background(box.topLeft(), box.bottomRight());
    background.setColorAt(0, theme.accent.lighter(150));
    background.setColorAt(0.5, theme.accentSoft);
    background.setColorAt(1, theme.accent.darker(130));
    painter.fillRect(box, background);
    painter.fillRect(box, QColor(0, 0, 0, 102));

    // The foreground band.
    const QRectF band = bandRect();
    QLinearGradient foreground(band.topLeft(), band.bottomLeft());
    foreground.setColorAt(0, QColor(255, 255, 255, 235));
    foreground.setColorAt(1, theme.accentSoft);
    painter.fillRect(band, foreground);
    // 30 % of the band height within 18 to 44: a band 100 high gets an icon of 30, one 320 high
    // gets 44.
    const int iconSize = static_cast<int>(std::clamp(band.height() * 0.3, 18.0, 44.0));
    const QPixmap icon =
        IconProvider::shared().pixmap(QStringLiteral("control_camera"), theme.accent,
                                      QSize(iconSize, iconSize), devicePixelRatioF());
    // Centred in the band, then raised by half the handle's height while the handle shows, so that
    // it sits in the middle of the part left uncovered.
    painter.drawPixmap(QPointF(band.center().x() - iconSize / 2.0,
                               band.center().y() - iconSize / 2.0 -
                                   (handle_->isVisible() ? kHandleHeight / 2.0 : 0)),
                       icon);
}

CompositionPreview::CompositionPreview(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("previewPanel"));
    setSurface(this, Surface::card);
    const StudioTheme theme = StudioTheme::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("previewTitle"));
    setTextStyle(title_, TextStyle::titleLarge);
    column->addWidget(title_);
    canvas_ = new CompositionCanvas(this);
    column->addWidget(canvas_);

    auto* chips = new QHBoxLayout();
    chips->setSpacing(8);
    chips->addStretch(1);
    // Builds one chip and returns its label, which stays empty until setPreset() fills it. iconOut
    // is passed only for the chip whose icon changes later.
    auto chip = [&](const QString& icon, const QString& name, IconView** iconOut) {
        auto* box = new RoundedBox(this, theme.surfaceMuted, theme.line, 6);
        box->setObjectName(name);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(10, 5, 10, 5);
        row->setSpacing(6);
        auto* view = new IconView(icon, theme.inkMuted, 16, box);
        row->addWidget(view);
        if (iconOut != nullptr) {
            *iconOut = view;
        }
        auto* text = makeLabel(QString(), LabelLook::text(13, QFont::DemiBold, theme.ink), box);
        row->addWidget(text);
        chips->addWidget(box);
        return text;
    };
    sizeText_ = chip(QStringLiteral("crop_portrait"), QStringLiteral("canvasSizeChip"), &sizeIcon_);
    blurText_ = chip(QStringLiteral("blur_linear"), QStringLiteral("blurChip"), nullptr);
    fpsText_ = chip(QStringLiteral("timer"), QStringLiteral("frameRateChip"), nullptr);
    chips->addStretch(1);
    column->addLayout(chips);
    column->addStretch(1);
}

void CompositionPreview::setPreset(const RenderPreset& preset, bool rendering) {
    const ShortsCompositionSpec& composition = preset.composition;
    title_->setText(QString::fromStdString(preset.name));
    canvas_->setComposition(composition);
    // No band can be dragged while a batch renders.
    canvas_->setHandleShown(!rendering);
    sizeIcon_->setIcon(canvasIcon(composition));
    sizeText_->setText(QStringLiteral("%1x%2").arg(composition.width).arg(composition.height));
    // Rounded for display only: a sigma of 12.4 reads "Blur 12".
    blurText_->setText(QStringLiteral("Blur %1").arg(std::lround(composition.blurSigma)));
    fpsText_->setText(QStringLiteral("%1fps").arg(preset.exportSettings.frameRate));
}

}  // namespace orvella
