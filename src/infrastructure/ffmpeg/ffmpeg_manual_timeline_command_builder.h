#pragma once

// The one ffmpeg run that renders a Custom Timeline into an MP4 file.
//
// A plain back-to-back sequence of untouched video clips (sequentialConcatJob)
// goes to the concat merge, which is faster and keeps each video's sound.
// Everything else becomes one layered graph: a solid background of the
// project's size, rate and length; every visible video clip, processed, over
// it in drawing order (TimelineStacking) inside its own time window, optionally
// on its own blurred enlarged copy; the text overlays on top; and the audio
// clips delayed to their places and mixed, padded or cut to the picture's
// length. Transitions are per-clip fades, zooms, vignettes and moving overlay
// positions; a clip that another clip blends in over stays on screen for that
// transition (with footage past its out-point when the source has it, else its
// last frame frozen).
//
// Pure: the result depends only on the job and what the builder was given
// (the LUT folder, the fonts, what the installed ffmpeg supports).

#include <optional>
#include <string>

#include "domain/editing/manual_render_job.h"
#include "domain/rendering/concat_merge_job.h"
#include "infrastructure/ffmpeg/ffmpeg_arguments.h"
#include "infrastructure/ffmpeg/filter_snippets.h"

namespace orvella {

class FfmpegManualTimelineCommandBuilder {
public:
    // `fonts` must outlive the builder; `lutFolder` is where "<look>.cube" files are.
    FfmpegManualTimelineCommandBuilder(std::string lutFolder, const FontFileResolver& fonts,
                                       FfmpegCapabilities capabilities);

    // The ffmpeg arguments (without the program) for a job that passed validate().
    FfmpegArguments build(const ManualRenderJob& job) const;
    // The -filter_complex text of build().
    std::string buildFilterGraph(const ManualRenderJob& job) const;

    // The merge job when the timeline is at least two plain clips (no effects,
    // transitions, text or blur) end to end on one track from the start, with
    // no audio or text clips; nothing otherwise.
    static std::optional<ConcatMergeJob> sequentialConcatJob(const ManualRenderJob& job);

private:
    std::string layeredFilterGraph(const ManualEditProject& project) const;

    std::string lutFolder_;
    FilterSnippets snippets_;
};

}  // namespace orvella
