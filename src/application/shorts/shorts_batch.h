#pragma once

// The Auto Render rules that turn the workspace's fields into render jobs, one
// per source, shared by the workspace screen and the command line.
//
// plan() takes the fields as typed and gives the jobs, or stops with the
// status line that says why (`problem`), in this order: no source ("Choose at least one source
// video."), a trim text that is not m:ss ("Trim start must use m:ss, for example 1:30."), trim end
// not after trim start, one source without an output path ("Choose an output path."). Paths are
// cleaned with cleanPath.
//
// Output of job i (outputPathFor): one source writes the output path as typed;
// in a batch an output without a file extension is a folder that receives
// "<source name>_shorts.mp4" for every source; otherwise each short goes next
// to its source as "<name>_shorts.mp4" or, when that file exists, as the first
// of "<name>_shorts_<i + 1>.mp4", "<name>_shorts_<i + 2>.mp4", ... that does
// not, so running a batch again never replaces an earlier run's shorts.
// In a batch, plan() also numbers (the same way) an output that an earlier
// job writes or that is one of the batch's sources.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/common/result.h"
#include "domain/rendering/auto_edit_preset.h"
#include "domain/rendering/render_preset.h"
#include "domain/rendering/shorts_render_job.h"

namespace orvella {

// The workspace's fields and settings when a render is asked for.
struct ShortsBatchFields {
    std::vector<std::string> sourceQueue;
    std::string sourcePath;  // the "Selected video" field
    std::string outputPath;  // a file, or a folder for a batch
    std::string audioPath;   // the uploaded audio; blank for none
    std::string trimStart = "0:00";
    std::string trimEnd;  // blank: to the end of each source
    RenderPreset renderPreset = RenderPreset::gameplayShort();
    double sourceAudioVolume = 1.0;
    double overlayAudioVolume = 0.75;

    // What applying a saved edit preset does: its render preset, its trims
    // in m:ss form, its volumes clamped to 0-2. Paths are not touched.
    void applyPreset(const AutoEditPreset& preset);
    // What choosing videos does: each path cleaned, blanks dropped, appended
    // to the queue unless already there; the selected video becomes the first
    // path; an empty output gets the first path's suggestion.
    void addSources(const std::vector<std::string>& picked);

    friend bool operator==(const ShortsBatchFields&, const ShortsBatchFields&) = default;
};

struct ShortsBatch {
    std::vector<ShortsRenderJob> jobs;  // empty when stopped
    std::optional<std::string> problem;
    // The fields as they should read now, also when stopped: once there is a
    // source, the paths cleaned; once both trims read, the trims formatted.
    ShortsBatchFields fields;

    bool isBatch() const { return jobs.size() > 1; }

    static ShortsBatch plan(const ShortsBatchFields& fields);

    // The queue when it has entries, else the cleaned selected video, else nothing.
    static std::vector<std::string> renderSourcePaths(const std::vector<std::string>& queue,
                                                      std::string_view sourcePath);
    // "<source folder>/<source name without extension>_shorts.mp4".
    static std::string suggestedOutputPath(std::string_view source);
    static std::string outputPathFor(std::string_view source, std::string_view output, bool batch,
                                     std::size_t index);
    // Blank: nothing; m:ss or plain seconds: the seconds; otherwise the
    // message `label` + " must use m:ss, for example 1:30.".
    static Result<std::optional<double>> readTrimSeconds(std::string_view text,
                                                         std::string_view label);
};

}  // namespace orvella
