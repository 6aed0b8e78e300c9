#pragma once

// A file's sound as plain numbers: signed 16-bit samples at a rate and a
// channel count of the caller's choosing, streamed in chunks as they are
// decoded, never held whole. The silence finder, the waveform peaks and the
// speech recogniser read sound only through this, so what they see does not
// depend on which program decodes it or on any of its filters.
//
// A decode is a RunningJob (see running_job.h): it reports `running` events
// with the fraction done when the expected length is known, hands every
// chunk to the sink before the event that counts it, and ends with one
// `completed` event (the number of sample frames delivered) or one `failed`
// event whose message is a sentence ("“talk.mp4” has no sound."). The sink
// is called on the event loop, in order, with whole sample frames only (all
// channels of an instant together); it is never called after a cancel.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include <QString>

#include "application/async/running_job.h"

namespace orvella {

struct PcmDecodeRequest {
    QString path;
    int sampleRate = 16000;
    // 1 mixes every channel of the source down; 2 keeps (or makes) stereo.
    int channels = 1;
    // A window of the source, in its own seconds; the whole file when unset.
    std::optional<double> startSeconds;
    std::optional<double> durationSeconds;
    // How long the decoded sound is expected to be (the probe's duration, or
    // the window), for the progress fraction; 0 when unknown.
    double expectedSeconds = 0;
};

struct PcmDecodeProgress {
    enum class Status { running, completed, failed };
    Status status = Status::running;
    // running: the share of the expected length decoded so far, when known.
    std::optional<double> fraction;
    // Sample frames (one sample per channel) delivered so far.
    std::int64_t frames = 0;
    // failed: the sentence to show.
    std::string message;

    bool isFinal() const { return status != Status::running; }
};

class PcmDecodeRun : public RunningJob {
    Q_OBJECT

public:
    using Event = PcmDecodeProgress;
    // Interleaved samples; the count is a multiple of the channel count.
    using Sink = std::function<void(std::span<const std::int16_t> samples)>;

signals:
    void progressed(const orvella::PcmDecodeProgress& event);

protected:
    explicit PcmDecodeRun(QObject* parent = nullptr) : RunningJob(parent) {}

    // Emits `event` unless the run was cancelled or has finished.
    void report(const PcmDecodeProgress& event) {
        if (isLive()) {
            emit progressed(event);
        }
    }
};

class PcmDecoder {
public:
    virtual ~PcmDecoder() = default;

    // Never null; a file that cannot be decoded ends the run with `failed`.
    virtual std::unique_ptr<PcmDecodeRun> decode(const PcmDecodeRequest& request,
                                                 PcmDecodeRun::Sink sink) = 0;
};

}  // namespace orvella
