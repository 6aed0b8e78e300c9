#pragma once

// The Auto Render workflow on screen: a vertical scroll area (20 around) with
// the controls panel and the preview panel side by side (widths 5 : 4, 20
// apart, aligned to the top) when at least 900 is available, else the
// controls above the preview; below them, once a render has completed, the
// result section for the last rendered file.
//
// It scrolls to the result when the workspace asks (650 ms, ease-in-out
// cubic), after the next layout pass.

#include <QPointer>
#include <QScrollArea>

#include "presentation/render_home_screen/render_result_section.h"
#include "presentation/shared/preview_services.h"

class QBoxLayout;
class QVariantAnimation;
class QVBoxLayout;

namespace orvella {

class AutoRenderControls;
class AutoRenderWorkflow;
class CompositionPreview;

class AutoRenderWorkspace : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int kSideBySideWidth = 900;

    AutoRenderWorkspace(AutoRenderWorkflow& state, const PreviewServices& preview,
                        QWidget* parent = nullptr);

    void refresh();
    void setPublishPanelFactory(PublishPanelFactory factory) { publishPanel_ = std::move(factory); }

    AutoRenderControls* controls() const { return controls_; }
    CompositionPreview* preview() const { return preview_; }
    // The result on screen, or null.
    RenderResultSection* result() const { return result_; }
    bool sideBySide() const;

    void revealResult();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyWidth();
    void scrollTo(int value, int milliseconds, QEasingCurve curve);

    AutoRenderWorkflow& state_;
    PreviewServices previewServices_;
    PublishPanelFactory publishPanel_;
    QWidget* content_;
    QBoxLayout* panels_;
    AutoRenderControls* controls_;
    CompositionPreview* preview_;
    QVBoxLayout* resultHolder_;
    QPointer<RenderResultSection> result_;
    QVariantAnimation* scroll_;
};

}  // namespace orvella
