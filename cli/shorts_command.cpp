/*
 * Turns the command line into batch fields, plans the jobs from them, and either renders the jobs
 * or prints their ffmpeg arguments. A preset file, when given, is applied first and the options
 * are laid over it, so an option wins over the preset. A bad option or an unreadable preset stops
 * the command as a usage error, a planning problem as a failure.
 */
#include "cli/shorts_command.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "application/shorts/color_style.h"
#include "application/shorts/output_resolution.h"
#include "application/shorts/shorts_batch.h"
#include "application/shorts/shorts_batch_render.h"
#include "cli/preset_file.h"
#include "cli/render_follower.h"

namespace orvella::cli {
namespace {

// Reduces results of different types to one kind of pointer, so they can be checked in a single
// loop. The pointer refers into the result, which must outlive it.
template <typename T>
const std::string* messageOf(const Result<T>& result) {
    return result.ok() ? nullptr : &result.message();
}

// Three outcomes: an absent option succeeds with an empty optional, a known name succeeds with its
// value, and an unknown name fails with a complaint that lists the choices.
template <typename E>
Result<std::optional<E>> choiceOf(const ParsedCommand& command, std::string_view option,
                                  std::string_view choices) {
    const auto text = command.value(option);
    if (!text) {
        return std::optional<E>();
    }
    if (const auto value = enumFromName<E>(text->toStdString())) {
        return std::optional<E>(*value);
    }
    return Result<std::optional<E>>::failure("invalid value '" + text->toStdString() + "' for '" +
                                             std::string(option) + "' (" + std::string(choices) +
                                             ")");
}

Result<std::optional<double>> numberOf(const ParsedCommand& command, std::string_view option,
                                       double highest) {
    const auto text = command.value(option);
    if (!text) {
        return std::optional<double>();
    }
    bool ok = false;
    const double value = text->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0 || value > highest) {
        char range[64];
        std::snprintf(range, sizeof range, "%g", highest);
        return Result<std::optional<double>>::failure("'" + std::string(option) +
                                                      "' must be a number from 0 to " + range +
                                                      ", not '" + text->toStdString() + "'");
    }
    return std::optional<double>(value);
}

// The workspace's fields for the command line, or the complaint about an
// option; a preset file that cannot be read is reported as it is.
struct ReadFields {
    // Empty after a problem. runShorts tests the two texts and then dereferences this, so a return
    // without fields must fill one of them.
    std::optional<ShortsBatchFields> fields;
    std::string complaint;      // a bad option value: usage
    std::string presetProblem;  // --preset could not be read
};

ReadFields readFields(const ParsedCommand& command) {
    ShortsBatchFields fields;
    auto complain = [](std::string text) { return ReadFields{std::nullopt, std::move(text), {}}; };

    if (const auto file = command.value("--preset")) {
        const auto preset = readAutoEditPreset(*file);
        if (!preset) {
            // Returned before the other options are read, so an unreadable preset hides a bad
            // option value.
            return {std::nullopt, {}, preset.message()};
        }
        fields.applyPreset(*preset);
    }

    const auto canvas =
        choiceOf<OutputResolution>(command, "--canvas", "vertical, square or landscape");
    const auto style =
        choiceOf<ColorStyle>(command, "--style", "natural, enhanced, vibrant, dark or cinematic");
    const auto interpolation =
        choiceOf<InterpolationQuality>(command, "--interpolate", "fast, balanced or quality");
    const auto sharpness = numberOf(command, "--sharpness", 1);
    const auto panningBlur = numberOf(command, "--panning-blur", 1);
    const auto sourceVolume = numberOf(command, "--source-volume", 2);
    const auto audioVolume = numberOf(command, "--audio-volume", 2);
    // The first problem in this order is reported, not the first one typed: with both a bad
    // --sharpness and a bad --canvas, the canvas is named.
    for (const std::string* problem :
         {messageOf(canvas), messageOf(style), messageOf(interpolation), messageOf(sharpness),
          messageOf(panningBlur), messageOf(sourceVolume), messageOf(audioVolume)}) {
        if (problem != nullptr) {
            return complain(*problem);
        }
    }

    // A reference into fields, so each assignment below updates the fields that are returned; the
    // steps build on each other and on the preset.
    RenderPreset& preset = fields.renderPreset;
    // The result is known to be good here, so *canvas is the optional, empty when the option was
    // not given, and **canvas is its value.
    if (*canvas) {
        preset = withResolution(preset, **canvas);
    }
    if (*style) {
        preset = withColorStyle(preset, **style);
    }
    if (*sharpness) {
        preset = preset.copyWith(
            {.composition = preset.composition.copyWith({.sharpness = **sharpness})});
    }
    ExportSettings::Changes motion;
    // Holds no value when the option is absent, so the changes name just what the command line
    // gave.
    motion.panningBlurIntensity = *panningBlur;
    // The option can switch frame blur on but not off; without it, the setting is left out of the
    // changes.
    if (command.has("--frame-blur")) {
        motion.motionBlur = true;
    }
    if (*interpolation) {
        // Mode and quality are set together, because a quality alone would not select
        // interpolation.
        motion.temporalSmoothing = TemporalSmoothingMode::motionInterpolation;
        motion.interpolationQuality = **interpolation;
    }
    preset = preset.copyWith({.exportSettings = preset.exportSettings.copyWith(motion)});

    if (const auto start = command.value("--start")) {
        fields.trimStart = start->toStdString();
    }
    if (const auto end = command.value("--end")) {
        fields.trimEnd = end->toStdString();
    }
    if (const auto audio = command.value("--audio")) {
        fields.audioPath = audio->toStdString();
    }
    // An absent option keeps the value already in fields; a given 0 is a value like any other and
    // replaces it.
    fields.sourceAudioVolume = sourceVolume->value_or(fields.sourceAudioVolume);
    fields.overlayAudioVolume = audioVolume->value_or(fields.overlayAudioVolume);

    std::vector<std::string> picked;
    for (const QString& operand : command.operands) {
        picked.push_back(operand.toStdString());
    }
    fields.addSources(picked);
    // Set after addSources, so the option's path stands whatever that call does to the fields.
    if (const auto output = command.value("--output")) {
        fields.outputPath = output->toStdString();
    }
    return {std::move(fields), {}, {}};
}

int printArguments(CliContext& context, const std::vector<ShortsRenderJob>& jobs) {
    // All jobs are validated before the first is printed, so an invalid third job leaves standard
    // output empty instead of two arrays long.
    for (const ShortsRenderJob& job : jobs) {
        if (const auto problem = job.validate()) {
            context.console.errLine(*problem);
            return exit_status::kFailure;
        }
    }
    for (const ShortsRenderJob& job : jobs) {
        // What the render would run, probe included.
        const auto prepared = context.await(context.engine.videoProcessor.prepare(job));
        // An interrupt or a failure here comes after the earlier jobs' lines were written; those
        // stay in the output.
        if (!prepared) {
            return exit_status::kInterrupted;
        }
        if (!*prepared) {
            context.console.errLine(prepared->message());
            return exit_status::kFailure;
        }
        context.console.outLine(compactJson(Json(prepared->value().arguments)));
    }
    return exit_status::kSuccess;
}

}  // namespace

const CommandSpec kShortsCommand{
    .name = "shorts",
    .operands = "SOURCE...",
    .minOperands = 1,
    .maxOperands = -1,
    .brief = "render Auto Render shorts, one per source video",
    .summary =
        "Render one Auto Render short per source, one after another. One source writes\n"
        "OUT (by default <source name>_shorts.mp4 next to it); several sources write into\n"
        "OUT when it names a folder (no extension), else each next to its source\n"
        "(the first free <name>_shorts_<n>.mp4 when <name>_shorts.mp4 exists). Progress goes\n"
        "to standard error; each written path to standard output. Ctrl+C stops ffmpeg and\n"
        "deletes the partial file; the shorts already written stay.",
    .options =
        {
            {"--output", "-o", "OUT_OR_FOLDER", "the output file, or a folder for several sources"},
            {"--canvas", "", "NAME", "vertical (1080x1920, default), square or landscape"},
            {"--style", "", "NAME", "natural, enhanced, vibrant (default), dark or cinematic"},
            {"--start", "", "M:SS", "trim start of every source (default 0:00)"},
            {"--end", "", "M:SS", "trim end of every source (default: its end)"},
            {"--audio", "", "FILE", "an audio track to add to every short"},
            {"--source-volume", "", "X", "volume of the source's own sound, 0-2 (default 1)"},
            {"--audio-volume", "", "X", "volume of the added track, 0-2 (default 0.75)"},
            {"--sharpness", "", "X", "foreground sharpening, 0-1 (default 0.55)"},
            {"--panning-blur", "", "X", "horizontal background blur, 0-1 (default 0)"},
            {"--frame-blur", "", "", "blend neighbouring background frames"},
            {"--interpolate", "", "QUALITY",
             "smooth motion by interpolation: fast, balanced or quality"},
            {"--preset", "", "FILE", "start from a saved edit preset (one preset as JSON)"},
            {"--args", "", "", "print each job's ffmpeg arguments (a JSON array per line) instead"},
        },
    .details =
        "Exit status: 0 done, 1 a job or a render failed (earlier shorts stay), 2 a bad\n"
        "command line or preset file, 130 interrupted (Ctrl+C or SIGTERM).\n",
};

int runShorts(CliContext& context, const ParsedCommand& command) {
    const ReadFields read = readFields(command);
    if (!read.complaint.empty()) {
        return reportUsageError(context.console, kShortsCommand, read.complaint);
    }
    if (!read.presetProblem.empty()) {
        context.console.errLine(read.presetProblem);
        return exit_status::kUsage;
    }
    const ShortsBatch batch = ShortsBatch::plan(*read.fields);
    // Checked before --args is looked at, so both printing and rendering start from a plan without
    // a reported problem.
    if (batch.problem) {
        context.console.errLine(*batch.problem);
        return exit_status::kFailure;
    }
    if (command.has("--args")) {
        return printArguments(context, batch.jobs);
    }
    ShortsBatchRender render(context.engine.shortsExport, batch.jobs);
    return followShortsBatch(context, render);
}

}  // namespace orvella::cli
