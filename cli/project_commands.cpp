/*
 * Loads a project file into an export job and then checks it, prints its ffmpeg arguments or
 * renders it. The job travels with an exit status, so each command can return at once when loading
 * has already reported the problem. The check and args commands go through validation before doing
 * more; render hands the loaded job straight to the export and leaves the outcome to followRender.
 */
#include "cli/project_commands.h"

#include <optional>

#include "application/editing/project_store.h"
#include "cli/render_follower.h"

namespace orvella::cli {
namespace {

// Shared by args and render; check takes no options, so there the project's own path is the one
// validated.
const OptionSpec kOutputOption{"--output", "-o", "OUT",
                               "write to OUT instead of the project's output path"};

constexpr std::string_view kExitStatus =
    "Exit status: 0 done, 1 the job or the render failed, 2 a bad command line or a\n"
    "project file that cannot be opened, 130 interrupted (Ctrl+C or SIGTERM).\n";

// The export job of the project file, or the exit status when it cannot be read.
struct LoadedJob {
    std::optional<ManualRenderJob> job;
    // Counts only while job is empty; the commands then return it unchanged and print nothing
    // more.
    int exitStatus = exit_status::kSuccess;
};

LoadedJob loadJob(CliContext& context, const ParsedCommand& command) {
    auto project = ProjectStore().open(command.operands.front());
    if (!project) {
        context.console.errLine(project.message());
        // A project that cannot be opened is a usage error (2), while one that opens but fails
        // validation is a job failure (1).
        return {std::nullopt, exit_status::kUsage};
    }
    ManualRenderJob job{std::move(project).value()};
    // Replaced before loadValidJob validates, so the check sees the path that the job will carry.
    if (const auto output = command.value(kOutputOption.longName)) {
        job.project.outputPath = output->toStdString();
    }
    return {std::move(job), exit_status::kSuccess};
}

// The loaded job when it may be exported; otherwise the problem is reported.
LoadedJob loadValidJob(CliContext& context, const ParsedCommand& command) {
    LoadedJob loaded = loadJob(context, command);
    // A job that did not load passes through with its usage status and is not reported a second
    // time.
    if (loaded.job) {
        if (const auto problem = loaded.job->validate()) {
            context.console.errLine(*problem);
            return {std::nullopt, exit_status::kFailure};
        }
    }
    return loaded;
}

}  // namespace

const CommandSpec kCheckCommand{
    .name = "check",
    .operands = "PROJECT.orvproj",
    .minOperands = 1,
    .maxOperands = 1,
    .brief = "check that a Custom Timeline project can be exported",
    .summary =
        "Check that a Custom Timeline project can be exported: prints \"OK\", or the\n"
        "first problem found on standard error.",
    .options = {},
    .details = kExitStatus,
};

const CommandSpec kArgsCommand{
    .name = "args",
    .operands = "PROJECT.orvproj",
    .minOperands = 1,
    .maxOperands = 1,
    .brief = "print the ffmpeg arguments of a project's export as JSON",
    .summary =
        "Print the ffmpeg arguments (without the program) that exporting the project\n"
        "runs, as one JSON array of strings.",
    .options = {kOutputOption},
    .details = kExitStatus,
};

const CommandSpec kRenderCommand{
    .name = "render",
    .operands = "PROJECT.orvproj",
    .minOperands = 1,
    .maxOperands = 1,
    .brief = "export a Custom Timeline project",
    .summary =
        "Export a Custom Timeline project. Progress goes to standard error (a bar on a\n"
        "terminal, plain lines otherwise); the written file's path to standard output.\n"
        "Ctrl+C stops ffmpeg and deletes the partial file.",
    .options = {kOutputOption},
    .details = kExitStatus,
};

int runCheck(CliContext& context, const ParsedCommand& command) {
    const LoadedJob loaded = loadValidJob(context, command);
    if (!loaded.job) {
        return loaded.exitStatus;
    }
    context.console.outLine("OK");
    return exit_status::kSuccess;
}

int runArgs(CliContext& context, const ParsedCommand& command) {
    const LoadedJob loaded = loadValidJob(context, command);
    if (!loaded.job) {
        return loaded.exitStatus;
    }
    const auto arguments = context.await(context.engine.timelineProcessor.arguments(*loaded.job));
    // Empty when the wait was interrupted; an error in working out the arguments is in the inner
    // result and is printed below.
    if (!arguments) {
        return exit_status::kInterrupted;
    }
    if (!*arguments) {
        context.console.errLine(arguments->message());
        return exit_status::kFailure;
    }
    context.console.outLine(compactJson(Json(arguments->value())));
    return exit_status::kSuccess;
}

int runRender(CliContext& context, const ParsedCommand& command) {
    const LoadedJob loaded = loadJob(context, command);
    if (!loaded.job) {
        return loaded.exitStatus;
    }
    // The run stays in this scope until followRender returns, since that function works on a
    // reference to it.
    const auto run = context.engine.timelineExport.call(*loaded.job);
    return followRender(context, *run);
}

}  // namespace orvella::cli
