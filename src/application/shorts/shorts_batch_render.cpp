/*
 * Drives a list of render jobs as a chain of signals. begin() starts job 0, renderJob() connects
 * its run, takeEvent() restates the run's events for the whole batch, and jobEnded() starts the
 * next index or calls end(). finalEvent_ carries a job's outcome from takeEvent() to jobEnded(),
 * so it has to be empty when another job starts.
 */
#include "application/shorts/shorts_batch_render.h"

#include "application/async/retire_job.h"
#include "domain/common/text.h"

namespace orvella {
namespace {

const std::string kCanceled = "Render canceled.";

}  // namespace

// statusMessage_ counts jobs_, which is declared before it and already holds the list; the
// parameter has been moved from by then.
ShortsBatchRender::ShortsBatchRender(const CreateShortsExport& exporter,
                                     std::vector<ShortsRenderJob> jobs, QObject* parent)
    : RunningJob(parent),
      exporter_(exporter),
      jobs_(std::move(jobs)),
      statusMessage_(jobs_.size() > 1 ? "Queued " + std::to_string(jobs_.size()) + " videos."
                                      : "Queued") {}

ShortsBatchRender::~ShortsBatchRender() {
    // Members are destroyed before ~QObject drops the connections, so a signal from the dying run
    // could otherwise reach this half-destroyed batch.
    if (run_) {
        run_->disconnect(this);
    }
}

void ShortsBatchRender::begin() {
    if (jobs_.empty()) {
        finalEvent_ = RenderProgress::failed("Choose at least one source video.");
        end(Ending::failed);
        return;
    }
    report(RenderProgress::running(statusMessage_, progress_));
    // A listener may cancel while it handles the first event; no job may start then.
    if (isLive()) {
        renderJob(0);
    }
}

void ShortsBatchRender::stopWork() {
    ending_ = Ending::canceled;
    progress_.reset();
    statusMessage_ = kCanceled;
    finalEvent_ = RenderProgress::canceled(kCanceled);
    if (run_) {
        run_->cancel();  // jobEnded ends the batch once the run has cleaned up
    } else {
        finishLater();  // between two jobs, or before the first
    }
}

void ShortsBatchRender::renderJob(int index) {
    // The connections are made after call() returns, so an event emitted inside that call would
    // not be seen here.
    run_ = exporter_.call(jobs_[static_cast<std::size_t>(index)]);
    connect(run_.get(), &RenderRun::progressed, this,
            [this, index](const RenderProgress& event) { takeEvent(index, event); });
    connect(run_.get(), &RenderRun::finished, this, [this, index] { jobEnded(index); });
}

void ShortsBatchRender::takeEvent(int index, const RenderProgress& event) {
    const auto count = static_cast<double>(jobs_.size());
    progress_.reset();
    if (event.progress) {
        // For the second of four jobs at one half: (1 + 0.5) / 4 = 0.375.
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
    // A job that stops the batch is told by the batch's own final event.
    if (!event.isFinal() || event.status == RenderJobStatus::completed) {
        report(RenderProgress::running(statusMessage_, progress_));
    }
}

void ShortsBatchRender::jobEnded(int index) {
    // run_ is given up before any listener is told, so a cancel from jobCompleted finds no run and
    // takes the finishLater() path of stopWork().
    retireJob(std::move(run_), this);
    if (isCancelled()) {
        finish();
        return;
    }
    if (!finalEvent_ || !finalEvent_->isFinal()) {
        finalEvent_ = RenderProgress::failed("Render ended before reporting completion.");
    }
    if (finalEvent_->status != RenderJobStatus::completed) {
        end(finalEvent_->status == RenderJobStatus::canceled ? Ending::canceled : Ending::failed);
        return;
    }
    // Counted before the signal, so a listener that reads completedCount() finds this job
    // included.
    ++completed_;
    emit jobCompleted(index, QString::fromStdString(finalEvent_->outputPath.value_or("")));
    if (!isLive()) {
        return;  // cancelled by a listener of jobCompleted: the end is on its way
    }
    if (static_cast<std::size_t>(index) + 1 < jobs_.size()) {
        // Without the reset, a next job that ends silently would be judged by this job's completed
        // event.
        finalEvent_.reset();
        renderJob(index + 1);
        return;
    }
    end(Ending::completed);
}

void ShortsBatchRender::end(Ending ending) {
    ending_ = ending;
    RenderProgress last;
    switch (ending) {
        case Ending::canceled:
            last = RenderProgress::canceled(kCanceled);
            break;
        case Ending::completed:
            last = RenderProgress::completed(
                jobs_.size() > 1 ? "Rendered " + std::to_string(completed_) + " videos."
                                 : (finalEvent_ ? finalEvent_->message : "Render complete."),
                lastRenderedPath_.value_or(""));
            break;
        case Ending::failed:
            last = RenderProgress::failed(finalEvent_ ? finalEvent_->message : "Render stopped.");
            break;
    }
    // The getters are updated before report(), so a listener reading them sees the same ending as
    // the event.
    statusMessage_ = last.message;
    progress_ = last.progress;
    report(last);
    finish();
}

void ShortsBatchRender::report(const RenderProgress& event) {
    if (isLive()) {
        emit progressed(event);
    }
}

}  // namespace orvella
