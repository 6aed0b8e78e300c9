#pragma once

// What both render runners share: the steps around one ffmpeg render and its
// cancellation.
//
// The run first checks the tools; a subclass then does its own preparation in
// beginRender() with the steps offered here, then hands the argument list to
// render(), which reports the start, turns "out_time_ms=" lines into
// fractions of the expected length, keeps the last lines of ffmpeg's error
// output (bounded, however much it prints), and ends with `completed`, or
// `failed` with those lines. Every step that waits checks for a cancel when it
// resumes and then ends the run without another event.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QFuture>
#include <QProcess>

#include "application/export/render_run.h"
#include "domain/common/line_tail.h"
#include "infrastructure/ffmpeg/ffmpeg_arguments.h"
#include "infrastructure/ffmpeg/ffmpeg_executables.h"
#include "infrastructure/ffmpeg/ffmpeg_progress_reader.h"

namespace orvella {

class FfmpegToolValidator;
class ProcessLauncher;

class FfmpegRenderRun : public RenderRun {
    Q_OBJECT

public:
    // Lines of error output a failure reports, and how much of one line is kept.
    static constexpr std::size_t kFailureLines = 8;
    static constexpr std::size_t kMaxErrorLineBytes = 4096;

    ~FfmpegRenderRun() override;

protected:
    struct Texts {
        std::string starting;     // before ffmpeg starts
        std::string progressing;  // each progress line
        std::string completed;    // exit code 0
        // Whether a progress line is reported while the length is unknown.
        bool reportsUnknownProgress = false;
    };

    // `launcher` must outlive the run.
    FfmpegRenderRun(ProcessLauncher& launcher, FfmpegExecutables executables, Texts texts);

    // The run's own steps, once the tools have passed their check; called
    // once, from the event loop.
    virtual void beginRender() = 0;

    // Calls `next(result)` when `future` has it, unless the run was cancelled
    // meanwhile (it then just ends); what `next` throws fails the run.
    template <typename T, typename Next>
    void await(const QFuture<T>& future, Next next) {
        RunningJob::await(future, [this, next = std::move(next)](const T& result) mutable {
            guarded([&] { next(result); });
        });
    }

    // False (and the run has failed) when `path` is not an existing file.
    bool expectFile(const std::string& path, const std::string& messagePrefix);
    // False (and the run has failed) when the output would overwrite one of
    // `inputs`: ffmpeg would truncate a file it is about to read, and a cancel
    // would delete it.
    bool expectOutputApartFrom(const std::string& outputPath,
                               const std::vector<std::string>& inputs);
    // Creates the output's folder with its ancestors; false (and the run has
    // failed) when that cannot be done.
    bool makeOutputFolder(const std::string& outputPath);

    // Starts ffmpeg and reports on it until the run ends.
    void render(const FfmpegArguments& arguments, std::optional<std::int64_t> totalMicroseconds,
                const std::string& outputPath);

    // One `failed` event, then the end.
    void fail(const std::string& message);

    // Runs a step; anything it throws fails the run with the error's text.
    void guarded(const std::function<void()>& step);

private:
    void begin() final;
    void stopWork() final;
    // Calls `next` when the tools start; reports the tool check's message otherwise.
    void checkTools(std::function<void()> next);
    void readProgress();
    void readErrors();
    void processEnded(int exitCode, QProcess::ExitStatus status);
    void processFailedToStart(const QString& program);
    static void deletePartialOutput(const QString& outputPath);

    ProcessLauncher& launcher_;
    FfmpegExecutables executables_;
    Texts texts_;
    std::unique_ptr<FfmpegToolValidator> validator_;
    QProcess* process_ = nullptr;
    QString outputPath_;
    std::optional<std::int64_t> totalMicroseconds_;
    FfmpegProgressReader progress_;
    LineTail errors_{kFailureLines, kMaxErrorLineBytes};
};

}  // namespace orvella
