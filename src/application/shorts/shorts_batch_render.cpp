#include "application/shorts/shorts_batch_render.h"

#include "domain/common/text.h"

namespace orvella {

ShortsBatchRender::ShortsBatchRender(const CreateShortsExport& exporter,
                                     std::vector<ShortsRenderJob> jobs, QObject* parent)
    : QObject(parent), exporter_(exporter), jobs_(std::move(jobs)) {}

ShortsBatchRender::~ShortsBatchRender() {
    if (run_) {
        run_->disconnect(this);
    }
}

void ShortsBatchRender::start() {
    if (running_ || jobs_.empty()) {
        return;
    }
    running_ = true;
    cancelRequested_ = false;
    completed_ = 0;
    lastRenderedPath_.reset();
    finalEvent_.reset();
    progress_ = 0.0;
    statusMessage_ =
        jobs_.size() > 1 ? "Queued " + std::to_string(jobs_.size()) + " videos." : "Queued";
    emit changed();
    renderJob(0);
}

void ShortsBatchRender::cancel() {
    if (!running_ || cancelRequested_) {
        return;
    }
    cancelRequested_ = true;
    progress_.reset();
    statusMessage_ = "Render canceled.";
    finalEvent_ = RenderProgress::canceled("Render canceled.");
    emit changed();
    // Between two jobs (a listener of jobCompleted) there is no run: jobEnded
    // sees the request before it starts the next one.
    if (run_) {
        run_->cancel();  // jobEnded follows once the run has cleaned up
    }
}

void ShortsBatchRender::renderJob(int index) {
    run_ = exporter_.call(jobs_[static_cast<std::size_t>(index)]);
    connect(run_.get(), &RenderRun::progressed, this,
            [this, index](const RenderProgress& event) { takeEvent(index, event); });
    connect(run_.get(), &RenderRun::finished, this, [this, index] { jobEnded(index); });
}

void ShortsBatchRender::takeEvent(int index, const RenderProgress& event) {
    const auto count = static_cast<double>(jobs_.size());
    progress_.reset();
    if (event.progress) {
        progress_ = (index + *event.progress) / count;
    }
    if (jobs_.size() == 1) {
        statusMessage_ = event.message;
    } else {
        statusMessage_ =
            std::to_string(index + 1) + "/" + std::to_string(jobs_.size()) + " " +
            std::string(fileNameOf(jobs_[static_cast<std::size_t>(index)].asset.path)) + ": " +
            event.message;
    }
    if (event.status == RenderJobStatus::completed && event.outputPath) {
        lastRenderedPath_ = event.outputPath;
    }
    if (event.isFinal()) {
        finalEvent_ = event;
    }
    emit changed();
}

void ShortsBatchRender::jobEnded(int index) {
    // The run is inside its own signal: let it return before it goes.
    run_.release()->deleteLater();
    if (cancelRequested_) {
        end(Ending::canceled);
        return;
    }
    if (!finalEvent_ || !finalEvent_->isFinal()) {
        finalEvent_ = RenderProgress::failed("Render ended before reporting completion.");
    }
    if (finalEvent_->status != RenderJobStatus::completed) {
        end(finalEvent_->status == RenderJobStatus::canceled ? Ending::canceled : Ending::failed);
        return;
    }
    ++completed_;
    emit jobCompleted(index, QString::fromStdString(finalEvent_->outputPath.value_or("")));
    if (cancelRequested_) {
        end(Ending::canceled);
        return;
    }
    if (static_cast<std::size_t>(index) + 1 < jobs_.size()) {
        finalEvent_.reset();
        renderJob(index + 1);
        return;
    }
    end(Ending::completed);
}

void ShortsBatchRender::end(Ending ending) {
    running_ = false;
    ending_ = ending;
    const bool batch = jobs_.size() > 1;
    switch (ending) {
        case Ending::canceled:
            progress_.reset();
            statusMessage_ = "Render canceled.";
            break;
        case Ending::completed:
            progress_ = 1.0;
            statusMessage_ = batch ? "Rendered " + std::to_string(completed_) + " videos."
                                   : (finalEvent_ ? finalEvent_->message : "Render complete.");
            break;
        case Ending::failed:
            progress_.reset();
            statusMessage_ = finalEvent_ ? finalEvent_->message : "Render stopped.";
            break;
    }
    emit changed();
    emit finished();
}

}  // namespace orvella
