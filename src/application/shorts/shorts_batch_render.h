#pragma once

// Renders the jobs of one Auto Render batch strictly one after another, with
// the workspace's status texts.
//
// start() shows "Queued <n> videos." ("Queued" for one video) and renders the
// first job. Each event of job i sets the status to its message (in a batch
// "<i + 1>/<n> <source file name>: " comes first) and the progress to
// (i + fraction) / n, or none when the event has none. The first job that does
// not complete stops the batch; earlier outputs stay. A job whose run ends
// without a final event counts as failed with "Render ended before reporting
// completion.". At the end the status reads "Rendered <n> videos." (a batch),
// the last message or "Render complete." (one video), "Render canceled.", or
// the message that stopped it ("Render stopped." when there is none), and
// finished() is emitted once.
//
// cancel() stops the job that runs (its partial file is deleted), makes the
// final event `canceled` "Render canceled." and ends the batch as canceled
// once that run has ended; no further job starts.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "application/export/create_shorts_export.h"

namespace orvella {

class ShortsBatchRender : public QObject {
    Q_OBJECT

public:
    enum class Ending { completed, failed, canceled };

    // `exporter` must outlive the batch.
    ShortsBatchRender(const CreateShortsExport& exporter, std::vector<ShortsRenderJob> jobs,
                      QObject* parent = nullptr);
    ~ShortsBatchRender() override;

    void start();
    void cancel();

    bool isRunning() const { return running_; }
    const std::string& statusMessage() const { return statusMessage_; }
    std::optional<double> progress() const { return progress_; }
    const std::optional<std::string>& lastRenderedPath() const { return lastRenderedPath_; }
    int completedCount() const { return completed_; }
    int jobCount() const { return static_cast<int>(jobs_.size()); }
    // The event that ended the last job that ran.
    const std::optional<RenderProgress>& finalEvent() const { return finalEvent_; }
    // How the batch ended; meaningful once finished() was emitted.
    Ending ending() const { return ending_; }

signals:
    // The status, the progress or the last rendered path changed.
    void changed();
    void jobCompleted(int index, const QString& outputPath);
    void finished();

private:
    void renderJob(int index);
    void takeEvent(int index, const RenderProgress& event);
    void jobEnded(int index);
    void end(Ending ending);

    const CreateShortsExport& exporter_;
    std::vector<ShortsRenderJob> jobs_;
    std::unique_ptr<RenderRun> run_;
    bool running_ = false;
    bool cancelRequested_ = false;
    int completed_ = 0;
    std::string statusMessage_;
    std::optional<double> progress_;
    std::optional<std::string> lastRenderedPath_;
    std::optional<RenderProgress> finalEvent_;
    Ending ending_ = Ending::failed;
};

}  // namespace orvella
