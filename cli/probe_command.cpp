/*
 * Awaits one probe of the operand and prints the metadata as one JSON line on standard output,
 * while failure text goes to standard error. Two layers of result decide the exit status: the
 * outer one is empty when the wait was interrupted, the inner one holds either metadata or an
 * error.
 */
#include "cli/probe_command.h"

namespace orvella::cli {
namespace {

// Absent values become null rather than missing keys, so a reader of the JSON finds the same five
// keys for every file.
template <typename T>
Json orNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

}  // namespace

const CommandSpec kProbeCommand{
    .name = "probe",
    .operands = "FILE",
    .minOperands = 1,
    .maxOperands = 1,
    .brief = "print the duration, frame rate, size and sound of a media file",
    .summary =
        "Print what ffprobe tells about a media file as one line of JSON:\n"
        "{\"durationSeconds\", \"frameRate\", \"width\", \"height\", \"hasAudio\"}, with null\n"
        "for what the file does not have.",
    .options = {},
    .details =
        "Exit status: 0 done, 1 ffprobe failed (its last lines on standard error),\n"
        "2 a bad command line, 130 interrupted.\n",
};

int runProbe(CliContext& context, const ParsedCommand& command) {
    const auto result = context.await(context.engine.probe.probe(command.operands.front()));
    if (!result) {
        return exit_status::kInterrupted;
    }
    if (!*result) {
        context.console.errLine(result->message());
        return exit_status::kFailure;
    }
    const MediaMetadata& metadata = result->value();
    Json json = Json::object();
    json["durationSeconds"] = orNull(metadata.durationSeconds);
    json["frameRate"] = orNull(metadata.frameRate);
    json["width"] = orNull(metadata.width);
    json["height"] = orNull(metadata.height);
    json["hasAudio"] = metadata.hasAudio;
    context.console.outLine(compactJson(json));
    return exit_status::kSuccess;
}

}  // namespace orvella::cli
