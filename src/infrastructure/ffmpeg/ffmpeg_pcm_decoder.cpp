/*
 * Turns a media file's first sound stream into blocks of 16-bit samples. decode() only builds a
 * run; begin() starts ffmpeg with the list from arguments() and connects its output to take() and
 * its end to end(). take() cuts the byte stream into whole sample frames, hands them to the sink
 * and reports progress, and end() sends the final report before it finishes the run.
 */
#include "infrastructure/ffmpeg/ffmpeg_pcm_decoder.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include <QFileInfo>

#include "infrastructure/ffmpeg/ffmpeg_file_argument.h"
#include "infrastructure/ffmpeg/filter_snippets.h"
#include "infrastructure/process/piped_output_process.h"

namespace orvella {
namespace {

QString argument(double seconds) {
    return QString::fromStdString(FilterSnippets::number(seconds));
}

bool saysNoSound(const std::string& errors) {
    // ffmpeg's words when the file has no stream the map can take.
    return errors.find("matches no streams") != std::string::npos ||
           errors.find("does not contain any stream") != std::string::npos;
}

class FfmpegPcmDecodeRun final : public PcmDecodeRun {
public:
    // A sample frame is two bytes per channel: 2 for mono, 4 for stereo. A channel count below 1
    // becomes 1, exactly as in arguments(), so the framing matches what ffmpeg was told to write
    // and the divisor in take() is not zero.
    FfmpegPcmDecodeRun(ProcessLauncher& launcher, QString program, PcmDecodeRequest request,
                       Sink sink)
        : launcher_(launcher),
          program_(std::move(program)),
          request_(std::move(request)),
          sink_(std::move(sink)),
          frameBytes_(2 * std::max(1, request_.channels)) {}

private:
    void begin() override {
        // The last error lines are kept because failure() builds its message from them.
        stream_ =
            PipedOutputProcess::start(launcher_, program_, FfmpegPcmDecoder::arguments(request_),
                                      PipedOutputProcess::ErrorOutput::keepLastLines);
        connect(stream_.get(), &OutputStream::outputReceived, this, &FfmpegPcmDecodeRun::take);
        connect(stream_.get(), &OutputStream::finished, this, &FfmpegPcmDecodeRun::end);
    }

    void stopWork() override {
        stream_.reset();  // kills ffmpeg; nothing more arrives
        // With the process gone end() is not called, so the run has to be finished from here.
        finishLater();
    }

    void take(const QByteArray& chunk) {
        if (!isLive()) {
            return;
        }
        pending_.append(chunk);
        // The pipe cuts anywhere, so only whole sample frames are taken. In stereo, 10 pending
        // bytes give 8 to deliver and leave 2 to be joined with the next chunk.
        const qsizetype whole = pending_.size() - pending_.size() % frameBytes_;
        if (whole == 0) {
            return;
        }
        samples_.resize(static_cast<std::size_t>(whole / 2));
        // s16le on the pipe; every platform the studio runs on is little-endian.
        std::memcpy(samples_.data(), pending_.constData(), static_cast<std::size_t>(whole));
        pending_.remove(0, whole);
        frames_ += whole / frameBytes_;
        // The span points into samples_, which the next chunk overwrites, so a sink must copy what
        // it wants to keep.
        if (sink_) {
            sink_(std::span<const std::int16_t>(samples_.data(), samples_.size()));
        }
        reportProgress();
    }

    void reportProgress() {
        // Asked again although take() has checked, because the sink has run in between and could
        // have stopped the run. Without an expected length there is no fraction to report.
        if (!isLive() || request_.expectedSeconds <= 0) {
            return;
        }
        // With 10 seconds expected at 48000 Hz the whole is 480000 frames, so 120000 frames give
        // 0.25. A file longer than expected is held at 1.
        const double done = static_cast<double>(frames_) /
                            (request_.expectedSeconds * std::max(1, request_.sampleRate));
        const double fraction = std::clamp(done, 0.0, 1.0);
        // Small chunks would flood the listener, so a report waits until the fraction has grown by
        // 0.01. At 1 this test no longer holds reports back.
        if (fraction - lastFraction_ < 0.01 && fraction < 1.0) {
            return;
        }
        lastFraction_ = fraction;
        report({.status = PcmDecodeProgress::Status::running,
                .fraction = fraction,
                .frames = frames_});
    }

    void end() {
        if (!isLive()) {
            return;
        }
        // Both answers are taken from the stream before report() passes control to a listener.
        const bool clean = stream_->exitedCleanly();
        const std::string errors = stream_->errorText("");
        if (clean) {
            report({.status = PcmDecodeProgress::Status::completed, .frames = frames_});
        } else {
            report({.status = PcmDecodeProgress::Status::failed,
                    .frames = frames_,
                    .message = failure(errors)});
        }
        finish();
    }

    std::string failure(const std::string& errors) const {
        const std::string name = QFileInfo(request_.path).fileName().toStdString();
        if (saysNoSound(errors)) {
            return "\u201c" + name + "\u201d has no sound.";
        }
        std::string reason = errors;
        // Only the last line becomes the reason: "a\nb" gives "b". When nothing is left, the
        // message ends with a full stop instead.
        if (const auto cut = reason.find_last_of('\n'); cut != std::string::npos) {
            reason = reason.substr(cut + 1);
        }
        return "Could not read the sound of \u201c" + name + "\u201d" +
               (reason.empty() ? std::string(".") : ": " + reason);
    }

    ProcessLauncher& launcher_;
    QString program_;
    PcmDecodeRequest request_;
    Sink sink_;
    qsizetype frameBytes_;
    std::unique_ptr<PipedOutputProcess> stream_;
    QByteArray pending_;  // the start of a sample frame cut by the pipe
    std::vector<std::int16_t> samples_;
    std::int64_t frames_ = 0;
    double lastFraction_ = 0;
};

}  // namespace

QStringList FfmpegPcmDecoder::arguments(const PcmDecodeRequest& request) {
    QStringList args{"-nostdin", "-hide_banner", "-loglevel", "error"};
    if (request.startSeconds && *request.startSeconds > 0) {
        args << "-ss" << argument(*request.startSeconds);
    }
    args << "-i" << QString::fromStdString(ffmpegFileArgument(request.path.toStdString()));
    // Standing after "-i", "-t" limits the output; the speed is unchanged here, so that equals the
    // length of source. A negative length becomes 0.
    if (request.durationSeconds) {
        args << "-t" << argument(std::max(0.0, *request.durationSeconds));
    }
    // "0:a:0" takes the first sound stream of the input. When there is none ffmpeg fails, and
    // saysNoSound() recognises its words.
    args << "-map"
         << "0:a:0"
         << "-vn"
         << "-sn"
         << "-dn"
         << "-ac" << QString::number(std::max(1, request.channels)) << "-ar"
         << QString::number(std::max(1, request.sampleRate)) << "-c:a"
         << "pcm_s16le"
         << "-f"
         << "s16le"
         << "pipe:1";
    return args;
}

std::unique_ptr<PcmDecodeRun> FfmpegPcmDecoder::decode(const PcmDecodeRequest& request,
                                                       PcmDecodeRun::Sink sink) {
    return std::make_unique<FfmpegPcmDecodeRun>(launcher_, executables_.ffmpeg(), request,
                                                std::move(sink));
}

}  // namespace orvella
