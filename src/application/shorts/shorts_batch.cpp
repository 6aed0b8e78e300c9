#include "application/shorts/shorts_batch.h"

#include <algorithm>

#include <QFileInfo>
#include <QSet>
#include <QString>

#include "domain/common/text.h"
#include "domain/rendering/trim_timecode.h"

namespace orvella {
namespace {

#ifdef Q_OS_WIN
constexpr std::string_view kSeparators = "/\\";
constexpr char kSeparator = '\\';
#else
constexpr std::string_view kSeparators = "/";
constexpr char kSeparator = '/';
#endif

// The folder part of a path ("" for a bare name) and its file name.
struct PathParts {
    std::string_view folder;
    std::string_view name;
};

PathParts splitPath(std::string_view path) {
    const auto slash = path.find_last_of(kSeparators);
    if (slash == std::string_view::npos) {
        return {{}, path};
    }
    return {path.substr(0, slash == 0 ? 1 : slash), path.substr(slash + 1)};
}

// The name without its extension; a leading dot does not start one.
std::string_view stemOf(std::string_view name) {
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

bool hasExtension(std::string_view path) {
    while (!path.empty() && kSeparators.find(path.back()) != std::string_view::npos) {
        path.remove_suffix(1);
    }
    const std::string_view name = splitPath(path).name;
    return stemOf(name).size() != name.size();
}

std::string joinPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) {
        return std::string(name);
    }
    std::string joined(folder);
    if (kSeparators.find(joined.back()) == std::string_view::npos) {
        joined += kSeparator;
    }
    return joined += name;
}

// "<folder>/<name>_shorts_<i + 1>.mp4" for "<folder>/<name>_shorts.mp4".
std::string numberedOutputPath(std::string_view shortsPath, std::size_t index) {
    const PathParts parts = splitPath(shortsPath);
    std::string_view stem = stemOf(parts.name);
    constexpr std::string_view kSuffix = "_shorts";
    if (stem.ends_with(kSuffix)) {
        stem.remove_suffix(kSuffix.size());
    }
    return joinPath(parts.folder,
                    std::string(stem) + "_shorts_" + std::to_string(index + 1) + ".mp4");
}

bool fileExists(const std::string& path) {
    return QFileInfo::exists(QString::fromStdString(path));
}

// One key per file, equal for two paths that name the same file: the
// canonical path of an existing file, else the text as given (in one case
// where the file system ignores case).
QString fileKey(const std::string& path) {
    const QString text = QString::fromStdString(path);
    const QString canonical = QFileInfo(text).canonicalFilePath();
    const QString key = canonical.isEmpty() ? text : canonical;
#ifdef Q_OS_WIN
    return key.toCaseFolded();
#else
    return key;
#endif
}

// Output of job `index` of a batch; `claimed` holds the keys of the files
// other jobs of the batch read or write. A name taken on disk is only avoided
// next to the source: a folder the user named is theirs to write into.
std::string batchOutputPath(std::string_view source, std::string_view output, std::size_t index,
                            const QSet<QString>& claimed) {
    const std::string stem(stemOf(splitPath(source).name));
    const bool intoFolder = !output.empty() && !hasExtension(output);
    const std::string first = intoFolder ? joinPath(output, stem + "_shorts.mp4")
                                         : ShortsBatch::suggestedOutputPath(source);
    auto taken = [&](const std::string& path) {
        return claimed.contains(fileKey(path)) || (!intoFolder && fileExists(path));
    };
    if (!taken(first)) {
        return first;
    }
    // The first free "<name>_shorts_<n>.mp4" from n = index + 1 on, so a
    // batch run again next to its sources never replaces an earlier run's.
    for (std::size_t n = index;; ++n) {
        std::string numbered = numberedOutputPath(first, n);
        if (!taken(numbered)) {
            return numbered;
        }
    }
}

}  // namespace

void ShortsBatchFields::applyPreset(const AutoEditPreset& preset) {
    renderPreset = preset.renderPreset;
    trimStart = formatTrimTimecode(preset.trimStartSeconds);
    trimEnd = preset.trimEndSeconds ? formatTrimTimecode(*preset.trimEndSeconds) : std::string();
    sourceAudioVolume = std::clamp(preset.sourceAudioVolume, 0.0, 2.0);
    overlayAudioVolume = std::clamp(preset.overlayAudioVolume, 0.0, 2.0);
}

void ShortsBatchFields::addSources(const std::vector<std::string>& picked) {
    std::optional<std::string> first;
    for (const std::string& path : picked) {
        std::string source = cleanPath(path);
        if (source.empty()) {
            continue;
        }
        if (!first) {
            first = source;
        }
        if (std::find(sourceQueue.begin(), sourceQueue.end(), source) == sourceQueue.end()) {
            sourceQueue.push_back(std::move(source));
        }
    }
    if (!first) {
        return;
    }
    sourcePath = *first;
    if (isBlank(outputPath)) {
        outputPath = ShortsBatch::suggestedOutputPath(*first);
    }
}

std::vector<std::string> ShortsBatch::renderSourcePaths(const std::vector<std::string>& queue,
                                                        std::string_view sourcePath) {
    if (!queue.empty()) {
        return queue;
    }
    std::string selected = cleanPath(sourcePath);
    if (selected.empty()) {
        return {};
    }
    return {std::move(selected)};
}

std::string ShortsBatch::suggestedOutputPath(std::string_view source) {
    const PathParts parts = splitPath(source);
    return joinPath(parts.folder, std::string(stemOf(parts.name)) + "_shorts.mp4");
}

std::string ShortsBatch::outputPathFor(std::string_view source, std::string_view output, bool batch,
                                       std::size_t index) {
    return batch ? batchOutputPath(source, output, index, {}) : std::string(output);
}

Result<std::optional<double>> ShortsBatch::readTrimSeconds(std::string_view text,
                                                           std::string_view label) {
    if (isBlank(text)) {
        return std::optional<double>();
    }
    if (const auto seconds = parseTrimTimecode(text)) {
        return std::optional<double>(*seconds);
    }
    return Result<std::optional<double>>::failure(std::string(label) +
                                                  " must use m:ss, for example 1:30.");
}

ShortsBatch ShortsBatch::plan(const ShortsBatchFields& fields) {
    ShortsBatch batch;
    batch.fields = fields;
    auto stop = [&batch](std::string problem) {
        batch.problem = std::move(problem);
        return batch;
    };

    std::vector<std::string> sources;
    for (const std::string& source : renderSourcePaths(fields.sourceQueue, fields.sourcePath)) {
        if (std::string cleaned = cleanPath(source); !cleaned.empty()) {
            sources.push_back(std::move(cleaned));
        }
    }
    if (sources.empty()) {
        return stop("Choose at least one source video.");
    }
    batch.fields.sourcePath = sources.front();
    batch.fields.outputPath = cleanPath(fields.outputPath);
    batch.fields.audioPath = cleanPath(fields.audioPath);

    const auto start = readTrimSeconds(fields.trimStart, "Trim start");
    if (!start) {
        return stop(start.message());
    }
    const auto end = readTrimSeconds(fields.trimEnd, "Trim end");
    if (!end) {
        return stop(end.message());
    }
    const double trimStart = start->value_or(0);
    const std::optional<double> trimEnd = *end;
    batch.fields.trimStart = formatTrimTimecode(trimStart);
    batch.fields.trimEnd = trimEnd ? formatTrimTimecode(*trimEnd) : std::string();
    if (trimEnd && !(*trimEnd > trimStart)) {
        return stop("Trim end must be greater than trim start.");
    }
    if (sources.size() == 1 && batch.fields.outputPath.empty()) {
        return stop("Choose an output path.");
    }

    const bool isBatch = sources.size() > 1;
    // "a/clip.mp4" and "b/clip.mp4" into one folder, or "clip.mp4" and
    // "clip.mov" side by side, would both write "clip_shorts.mp4" and the
    // second short would replace the first; an output that is a source of
    // the batch would be overwritten before it is read. Such an output is
    // numbered instead.
    QSet<QString> claimed;
    if (isBatch) {
        for (const std::string& source : sources) {
            claimed.insert(fileKey(source));
        }
    }
    for (std::size_t i = 0; i < sources.size(); ++i) {
        ShortsRenderJob job;
        job.asset.path = sources[i];
        if (isBatch) {
            job.outputPath = batchOutputPath(sources[i], batch.fields.outputPath, i, claimed);
            claimed.insert(fileKey(job.outputPath));
        } else {
            job.outputPath = batch.fields.outputPath;
        }
        job.preset = fields.renderPreset;
        job.trimStartSeconds = trimStart;
        job.trimEndSeconds = trimEnd;
        if (!batch.fields.audioPath.empty()) {
            job.overlayAudioPath = batch.fields.audioPath;
        }
        job.sourceAudioVolume = fields.sourceAudioVolume;
        job.overlayAudioVolume = fields.overlayAudioVolume;
        batch.jobs.push_back(std::move(job));
    }
    return batch;
}

}  // namespace orvella
