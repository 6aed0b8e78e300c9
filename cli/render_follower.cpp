/*
 * Runs a render or a batch to its end, feeding its events to a progress bar, and maps the ending
 * to output and an exit status. Each function clears the bar before writing its own lines, and
 * cancellation has a status of its own, apart from failure.
 */
#include "cli/render_follower.h"

#include <optional>

#include "cli/progress_display.h"

namespace orvella::cli {
namespace {

constexpr std::string_view kCanceled = "Render canceled.";

}  // namespace

int followRender(CliContext& context, RenderRun& run) {
    ProgressDisplay display(context.console);
    std::optional<RenderProgress> ending;
    QObject::connect(&run, &RenderRun::progressed, &display, [&](const RenderProgress& event) {
        // The final event is held back instead of shown; its status and its path or message are
        // used after the loop.
        if (event.isFinal()) {
            ending = event;
        } else {
            display.show(event.message, event.progress);
        }
    });
    context.runUntilFinished(run, [&run] { run.cancel(); });
    display.clear();
    // Tested before the ending, so a cancelled run reports cancellation whatever its last event
    // said.
    if (run.isCancelled()) {
        context.console.errLine(kCanceled);
        return exit_status::kInterrupted;
    }
    if (ending && ending->status == RenderJobStatus::completed) {
        context.console.outLine(ending->outputPath.value_or(""));
        return exit_status::kSuccess;
    }
    context.console.errLine(ending ? ending->message : "Render ended before reporting completion.");
    return exit_status::kFailure;
}

int followShortsBatch(CliContext& context, ShortsBatchRender& batch) {
    ProgressDisplay display(context.console);
    // A failure ends the batch and is reported below, once.
    QObject::connect(&batch, &ShortsBatchRender::progressed, &display,
                     [&](const RenderProgress& event) {
                         if (!event.isFinal()) {
                             display.show(event.message, event.progress);
                         }
                     });
    QObject::connect(&batch, &ShortsBatchRender::jobCompleted, &display,
                     [&](int, const QString& outputPath) {
                         // Keeps the path off the bar's line when both streams share a terminal.
                         // The display keeps its message, so the next tick brings the bar back.
                         display.clear();
                         context.console.outLine(outputPath.toStdString());
                     });
    context.runUntilFinished(batch, [&batch] { batch.cancel(); });
    display.clear();
    switch (batch.ending()) {
        case ShortsBatchRender::Ending::completed:
            return exit_status::kSuccess;
        case ShortsBatchRender::Ending::canceled:
            context.console.errLine(kCanceled);
            return exit_status::kInterrupted;
        case ShortsBatchRender::Ending::failed:
            break;
    }
    context.console.errLine(batch.statusMessage());
    return exit_status::kFailure;
}

}  // namespace orvella::cli
