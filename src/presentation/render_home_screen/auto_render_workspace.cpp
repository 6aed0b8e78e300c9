/*
 * Puts the workflow's state on screen as one scrolling page: refresh() reads the workflow and
 * hands what it finds to the controls, the preview and the result section. A resized band goes the
 * other way, from the preview's canvas straight into the workflow. Resizes switch the panels
 * between the two arrangements, and one reused animation moves the scroll bar. The workflow is
 * held by reference and must outlive this widget.
 */
#include "presentation/render_home_screen/auto_render_workspace.h"

#include <algorithm>

#include <QBoxLayout>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>

#include "presentation/render_home_screen/auto_render_controls.h"
#include "presentation/render_home_screen/auto_render_workflow.h"
#include "presentation/render_home_screen/composition_preview.h"
#include "presentation/shared/platform_accessibility.h"

namespace orvella {
namespace {

constexpr int kPadding = 20;

}  // namespace

AutoRenderWorkspace::AutoRenderWorkspace(AutoRenderWorkflow& state, const PreviewServices& preview,
                                         QWidget* parent)
    : QScrollArea(parent), state_(state), previewServices_(preview) {
    setObjectName(QStringLiteral("autoRenderBody"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    content_ = new QWidget();
    content_->setObjectName(QStringLiteral("autoRenderContent"));
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(kPadding);
    panels_ = new QBoxLayout(QBoxLayout::LeftToRight);
    panels_->setSpacing(kPadding);
    controls_ = new AutoRenderControls(state_, content_);
    preview_ = new CompositionPreview(content_);
    panels_->addWidget(controls_, 5, Qt::AlignTop);
    panels_->addWidget(preview_, 4, Qt::AlignTop);
    column->addLayout(panels_);
    resultHolder_ = new QVBoxLayout();
    resultHolder_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(resultHolder_);
    column->addStretch(1);
    setWidget(content_);

    // The canvas only reports the wanted fraction; the band on screen moves once the workflow's
    // new preset comes back through refresh().
    connect(preview_->canvas(), &CompositionCanvas::frameResized, &state_,
            &AutoRenderWorkflow::setForegroundFrame);

    scroll_ = new QVariantAnimation(this);
    connect(scroll_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { verticalScrollBar()->setValue(value.toInt()); });
    refresh();
}

bool AutoRenderWorkspace::sideBySide() const {
    return panels_->direction() == QBoxLayout::LeftToRight;
}

void AutoRenderWorkspace::refresh() {
    controls_->refresh();
    preview_->setPreset(state_.renderPreset(), state_.isRendering());

    const std::optional<std::string>& rendered = state_.lastRenderedPath();
    const QString path = rendered ? QString::fromStdString(*rendered) : QString();
    // Deleting the section clears the QPointer, so the next test sees null and builds a section
    // for the new path. An unchanged path keeps the existing section.
    if (result_ && (path.isEmpty() || result_->path() != path)) {
        delete result_;
    }
    if (!path.isEmpty() && !result_) {
        result_ = new RenderResultSection(previewServices_, path, publishPanel_, content_);
        resultHolder_->addWidget(result_);
    }
}

void AutoRenderWorkspace::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    applyWidth();
}

void AutoRenderWorkspace::applyWidth() {
    // Measures the whole scroll area, not its viewport, so a scroll bar that appears cannot flip
    // the arrangement. With 20 of padding on both sides, the panels stand side by side from a
    // width of 940.
    const bool beside = width() - 2 * kPadding >= kSideBySideWidth;
    panels_->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Stacked, each panel takes the full width.
    panels_->setAlignment(controls_, beside ? Qt::AlignTop : Qt::Alignment());
    panels_->setAlignment(preview_, beside ? Qt::AlignTop : Qt::Alignment());
}

void AutoRenderWorkspace::scrollTo(int value, int milliseconds, QEasingCurve curve) {
    QScrollBar* bar = verticalScrollBar();
    // Clamping first lets a target beyond the range compare equal to the bar's end value below.
    value = std::clamp(value, bar->minimum(), bar->maximum());
    // A scroll still running would overwrite a direct jump, so it stops first; the new one starts
    // from wherever the bar stands.
    scroll_->stop();
    if (reducedMotionRequested() || value == bar->value()) {
        bar->setValue(value);
        return;
    }
    scroll_->setStartValue(bar->value());
    scroll_->setEndValue(value);
    scroll_->setDuration(milliseconds);
    scroll_->setEasingCurve(curve);
    scroll_->start();
}

void AutoRenderWorkspace::revealResult() {
    // After the next layout pass, when the result has its size.
    QTimer::singleShot(0, this, [this] {
        // The maximum is read inside the delayed call because the range grows only when the layout
        // has counted the result.
        scrollTo(verticalScrollBar()->maximum(), 650, QEasingCurve::InOutCubic);
    });
}

}  // namespace orvella
