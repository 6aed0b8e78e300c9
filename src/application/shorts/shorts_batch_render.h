#pragma once

// Renders the jobs of one Auto Render batch strictly one after another, with
// the workspace's status texts: a RunningJob (see there for the lifecycle)
// that reports the batch as RenderProgress events.
//
// It starts with `running` "Queued <n> videos." ("Queued" for one video) at
// 0 and renders the first job. Each event of job i becomes a `running` event
// whose message is the job's (in a batch "<i + 1>/<n> <source file name>: "
// comes first) and whose progress is (i + fraction) / n, or none when the
// job's event has none. The first job that does not complete stops the batch;
// earlier outputs stay. A job whose run ends without a final event counts as
// failed with "Render ended before reporting completion.". The batch ends with
// one final event: `completed` "Rendered <n> videos." (a batch) or the last
// message, else "Render complete." (one video), at 1 with the last output;
// `failed` with the message that stopped it ("Render stopped." when there is
// none); or `canceled` "Render canceled." when a job's run ended so.
//
// cancel() stops the job that runs (its partial file is deleted) and starts
// no other; the status reads "Render canceled." at once, and `finished()`
// follows once that run has cleaned up. Destroying the batch stops its run at
// once.
//
// The getters hold what the events said, for a screen that draws from state.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "application/async/running_job.h"
#include "application/export/create_shorts_export.h"

namespace orvella {

class ShortsBatchRender : public RunningJob {
    Q_OBJECT

public:
    using Event = RenderProgress;
    enum class Ending { completed, failed, canceled };

    // `exporter` must outlive the batch.
    ShortsBatchRender(const CreateShortsExport& exporter, std::vector<ShortsRenderJob> jobs,
                      QObject* parent = nullptr);
    ~ShortsBatchRender() override;

    const std::string& statusMessage() const { return statusMessage_; }
    std::optional<double> progress() const { return progress_; }
    const std::optional<std::string>& lastRenderedPath() const { return lastRenderedPath_; }
    int completedCount() const { return completed_; }
    int jobCount() const { return static_cast<int>(jobs_.size()); }
    // The event that ended the last job that ran ("Render canceled." once
    // cancelled).
    const std::optional<RenderProgress>& finalEvent() const { return finalEvent_; }
    // How the batch ended: set with its final event, or by cancel().
    Ending ending() const { return ending_; }

signals:
    void progressed(const orvella::RenderProgress& event);
    // Job `index` has completed; the next one has not started yet.
    void jobCompleted(int index, const QString& outputPath);

private:
    void begin() override;
    void stopWork() override;
    void renderJob(int index);
    void takeEvent(int index, const RenderProgress& event);
    void jobEnded(int index);
    void end(Ending ending);
    void report(const RenderProgress& event);

    const CreateShortsExport& exporter_;
    std::vector<ShortsRenderJob> jobs_;
    std::unique_ptr<RenderRun> run_;
    int completed_ = 0;
    std::string statusMessage_;
    std::optional<double> progress_ = 0.0;
    std::optional<std::string> lastRenderedPath_;
    std::optional<RenderProgress> finalEvent_;
    Ending ending_ = Ending::failed;
};

}  // namespace orvella
