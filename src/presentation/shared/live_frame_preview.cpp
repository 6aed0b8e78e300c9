/*
 * Paints the best picture its state object has, falling back step by step to the placeholder. The
 * state does the loading and streaming and signals pictureChanged, which schedules a repaint;
 * paintEvent only reads from it. Loading begins with the first show event.
 */
#include "presentation/shared/live_frame_preview.h"

#include <algorithm>

#include <QPainter>

#include "theme/icon_provider.h"

namespace orvella {

LiveFramePreview::LiveFramePreview(const PreviewServices& services, LivePreviewInputs inputs,
                                   QWidget* parent)
    : QWidget(parent), state_(services, std::move(inputs)) {
    connect(&state_, &LiveFramePreviewState::pictureChanged, this,
            qOverload<>(&LiveFramePreview::update));
}

void LiveFramePreview::setPlaceholder(Placeholder placeholder) {
    placeholder_ = std::move(placeholder);
    update();
}

QRectF LiveFramePreview::coverSource(QSizeF imageSize, QSizeF area) {
    // An empty size would lead to a division by zero below, so the whole image is returned.
    if (imageSize.isEmpty() || area.isEmpty()) {
        return QRectF(QPointF(0, 0), imageSize);
    }
    // The larger ratio fills both directions and crops the excess. A 1920 x 1080 image in a 100 x
    // 100 area is scaled by about 0.093, so a 1080 x 1080 part is shown, starting at x = 420.
    const double scale =
        std::max(area.width() / imageSize.width(), area.height() / imageSize.height());
    const QSizeF shown(area.width() / scale, area.height() / scale);
    return QRectF(
        QPointF((imageSize.width() - shown.width()) / 2, (imageSize.height() - shown.height()) / 2),
        shown);
}

void LiveFramePreview::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Sent on every show; appear() acts only on the first.
    state_.appear();
}

void LiveFramePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF area = rect();
    const auto cover = [&](const QImage& image, bool smooth) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        painter.drawImage(area, image, coverSource(image.size(), area.size()));
    };
    if (state_.isStreaming()) {
        cover(state_.streamImage(), false);
    } else if (!state_.stillFrame().isNull()) {
        cover(state_.stillFrame(), true);
    } else if (!placeholder_.image.isNull()) {
        cover(placeholder_.image, true);
    } else if (!placeholder_.iconName.isEmpty()) {
        // A third of the shorter side, within limits: 300 x 150 gives 50, while 90 x 40 would give
        // 13 and is raised to 16.
        const int side = std::clamp(std::min(width(), height()) / 3, 16, 64);
        const QPixmap icon = IconProvider::shared().pixmap(
            placeholder_.iconName, placeholder_.iconColor, QSize(side, side), devicePixelRatioF());
        painter.drawPixmap(QPointF((width() - side) / 2.0, (height() - side) / 2.0), icon);
    }
}

}  // namespace orvella
