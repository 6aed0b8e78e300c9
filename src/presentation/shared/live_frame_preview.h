#pragma once

// Draws a LiveFramePreviewState: the stream image scaled to cover the area,
// else the still frame (cover, high-quality filtering), else the placeholder
// the canvas gives (a thumbnail that covers the area, or an icon centred in
// it, or nothing). Grading, transforms and borders are the canvas's.

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include "presentation/shared/live_frame_preview_state.h"

namespace orvella {

class LiveFramePreview : public QWidget {
    Q_OBJECT

public:
    struct Placeholder {
        QImage image;      // covers the area when set
        QString iconName;  // else this icon, centred
        QColor iconColor = Qt::white;
    };

    LiveFramePreview(const PreviewServices& services, LivePreviewInputs inputs,
                     QWidget* parent = nullptr);

    void setInputs(LivePreviewInputs inputs) { state_.setInputs(std::move(inputs)); }
    void setPlaceholder(Placeholder placeholder);

    LiveFramePreviewState& state() { return state_; }

    // The part of an image of `imageSize` that, scaled, covers `area`.
    static QRectF coverSource(QSizeF imageSize, QSizeF area);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    LiveFramePreviewState state_;
    Placeholder placeholder_;
};

}  // namespace orvella
