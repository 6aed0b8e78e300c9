// Real ffmpeg decoding sound into the samples the analysers read.

#include "infrastructure/ffmpeg/ffmpeg_pcm_decoder.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "application/system/environment.h"
#include "infrastructure/process/process_launcher.h"
#include "support/job_recorder.h"
#include "support/media_test_support.h"

namespace orvella {
namespace {

using Status = PcmDecodeProgress::Status;

// What a decode handed to its sink.
struct Received {
    // Interleaved 16-bit samples in the order the chunks arrived, so with two channels the size is
    // twice the number of frames.
    std::vector<std::int16_t> samples;
    int chunks = 0;
    bool oddChunk = false;  // a chunk that cut a sample frame
};

// The media files are generated once for the whole suite and shared by its tests, which only read
// them; the launcher and environment are built anew for each test.
class FfmpegPcmDecoderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new QTemporaryDir();
        // 2 s of a 1 kHz tone at 48 kHz stereo in AAC, under a name with
        // quotes and non-ASCII letters.
        tone_ = folder_->filePath(QStringLiteral("-it's a \"tone\" ünï.m4a"));
        ASSERT_TRUE(test::makeMedia({"-f", "lavfi", "-i",
                                     "sine=frequency=1000:sample_rate=48000:duration=2", "-ac", "2",
                                     "-c:a", "aac", "-b:a", "128k", tone_}));
        // An MP4 with a picture stream and no audio stream, for the case where the file opens but
        // holds nothing to decode.
        silentVideo_ = folder_->filePath(QStringLiteral("picture only.mp4"));
        ASSERT_TRUE(test::makeMedia(
            {"-f", "lavfi", "-i", "color=c=red:s=32x32:r=10:d=1", "-c:v", "mpeg4", silentVideo_}));
    }
    static void TearDownTestSuite() {
        // QTemporaryDir removes its folder when destroyed, so the shared media live exactly until
        // the last test of the suite has ended.
        delete folder_;
        folder_ = nullptr;
    }

    // Decodes `request` to its end.
    test::JobRecord<PcmDecodeProgress> decode(const PcmDecodeRequest& request, Received& into) {
        FfmpegPcmDecoder decoder{processes_, FfmpegExecutables(environment_)};
        const int channels = request.channels;
        // The sink writes to `into` by reference, so the caller's Received has to outlive the run.
        // It does, because the run is destroyed when this function returns.
        auto run = decoder.decode(request, [&into, channels](std::span<const std::int16_t> s) {
            into.samples.insert(into.samples.end(), s.begin(), s.end());
            into.chunks++;
            // Once set, the flag stays set. The span counts samples rather than frames: with two
            // channels a chunk of 5 samples sets it and one of 4 does not.
            into.oddChunk = into.oddChunk || s.size() % static_cast<std::size_t>(channels) != 0;
        });
        test::JobRecord<PcmDecodeProgress> record;
        test::follow(*run, record);
        // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in
        // functions that return void.
        EXPECT_TRUE(test::awaitEnd(record));
        return record;
    }

    static inline QTemporaryDir* folder_ = nullptr;
    static inline QString tone_;
    static inline QString silentVideo_;
    ProcessEnvironment environment_;
    QtProcessLauncher processes_;
};

// RMS level of samples [from, to) as a share of full scale, where 1.0 stands for 32768. The range
// must not be empty, since the sum is divided by its length, and must lie within the vector.
double rms(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        sum += double(samples[i]) * samples[i];
    }
    return std::sqrt(sum / double(to - from)) / 32768.0;
}

TEST_F(FfmpegPcmDecoderTest, DecodesTheWholeSoundMixedDownAtTheAskedRate) {
    Received got;
    const auto record =
        decode({.path = tone_, .sampleRate = 16000, .channels = 1, .expectedSeconds = 2}, got);
    const auto finals = record.finalEvents();
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_EQ(finals[0].status, Status::completed) << finals[0].message;
    // With one channel a frame is a single sample, so the reported frame count can be compared
    // with the samples directly.
    EXPECT_EQ(finals[0].frames, static_cast<std::int64_t>(got.samples.size()));
    // 2 s at 16000 Hz is 32000 samples. The tolerance is 50 ms, or 800 samples, as AAC codes sound
    // in whole blocks and need not end exactly at 2 s.
    EXPECT_NEAR(double(got.samples.size()), 32000.0, 16000 * 0.05);
    // lavfi's sine peaks at 1/8 of full scale (RMS 0.125 / sqrt 2); making it
    // stereo put it at -3 dB in each channel, and mixing the two equal
    // channels down keeps that level.
    EXPECT_NEAR(rms(got.samples, 4000, 28000), 0.125 / 2, 0.005);
    // Progress only grows and never passes the whole.
    double last = 0;
    // The fraction must be there in each running event because the request gave `expectedSeconds`.
    for (const auto& event : record.events) {
        if (event.status == Status::running) {
            ASSERT_TRUE(event.fraction.has_value());
            EXPECT_GE(*event.fraction, last);
            EXPECT_LE(*event.fraction, 1.0);
            last = *event.fraction;
        }
    }
}

TEST_F(FfmpegPcmDecoderTest, StereoChunksHoldWholeFramesOnly) {
    Received got;
    const auto record = decode({.path = tone_, .sampleRate = 44100, .channels = 2}, got);
    ASSERT_EQ(record.finalEvents().size(), 1u);
    EXPECT_EQ(record.finalEvents()[0].status, Status::completed);
    EXPECT_FALSE(got.oddChunk);
    // 88200 frames of two 2-byte samples make 352800 bytes. More than one chunk is needed here, or
    // the check for cut frames would say nothing about the borders between chunks.
    EXPECT_GT(got.chunks, 1) << "a 350 kB stream comes in several pieces";
    EXPECT_EQ(got.samples.size() % 2, 0u);
    // Halving turns samples into stereo frames: 2 s at 44100 Hz is 88200, give or take 50 ms.
    EXPECT_NEAR(double(got.samples.size()) / 2, 88200.0, 44100 * 0.05);
}

TEST_F(FfmpegPcmDecoderTest, DecodesOnlyTheAskedWindow) {
    Received got;
    const auto record = decode(
        {.path = tone_, .sampleRate = 8000, .startSeconds = 0.5, .durationSeconds = 1.0}, got);
    ASSERT_EQ(record.finalEvents().size(), 1u);
    EXPECT_EQ(record.finalEvents()[0].status, Status::completed);
    // One second at 8000 Hz gives 8000 samples, which also pins the channel count left out of the
    // request to one. The 10 ms tolerance, 80 samples, would expose a window that was ignored: the
    // full tone would give about 16000.
    EXPECT_NEAR(double(got.samples.size()), 8000.0, 8000 * 0.01);
}

TEST_F(FfmpegPcmDecoderTest, FailuresAreSentencesAndDeliverNothing) {
    struct Case {
        QString path;
        std::string expected;
    };
    // The first text is a whole sentence. The second is only the beginning, as the reason that
    // follows the colon is not fixed here.
    const std::vector<Case> cases{
        {silentVideo_, "\u201cpicture only.mp4\u201d has no sound."},
        {folder_->filePath("missing.wav"), "Could not read the sound of \u201cmissing.wav\u201d: "},
    };
    for (const Case& c : cases) {
        Received got;
        const auto record = decode({.path = c.path}, got);
        const auto finals = record.finalEvents();
        ASSERT_EQ(finals.size(), 1u) << c.path.toStdString();
        EXPECT_EQ(finals[0].status, Status::failed);
        // Searching backwards from position 0 can only match at the very start, so this tests that
        // the message begins with the expected text.
        EXPECT_EQ(finals[0].message.rfind(c.expected, 0), 0u) << finals[0].message;
        EXPECT_TRUE(got.samples.empty());
    }
}

TEST_F(FfmpegPcmDecoderTest, CancelStopsTheSinkAndEndsOnce) {
    FfmpegPcmDecoder decoder{processes_, FfmpegExecutables(environment_)};
    int chunksAfterCancel = 0;
    bool cancelled = false;
    // Declared before the call so that the sink can capture it by reference. This relies on the
    // first chunk arriving after decode() has returned; until then the pointer is null.
    std::unique_ptr<PcmDecodeRun> run;
    run = decoder.decode({.path = tone_, .sampleRate = 48000, .channels = 2},
                         [&](std::span<const std::int16_t>) {
                             // Tested before the flag is set, so the chunk that cancels is not
                             // counted and any later one is.
                             if (cancelled) {
                                 chunksAfterCancel++;
                             }
                             cancelled = true;
                             run->cancel();  // from inside the sink
                         });
    test::JobRecord<PcmDecodeProgress> record;
    test::follow(*run, record);
    ASSERT_TRUE(test::awaitEnd(record));
    // Shows that at least one chunk arrived; without it, zero chunks after the cancel would prove
    // nothing.
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(chunksAfterCancel, 0);
    EXPECT_TRUE(record.finalEvents().empty()) << "a cancelled run says nothing more";
}

TEST(FfmpegPcmDecoderArguments, AskForRawSamplesOfTheFirstSoundOnly) {
    // Builds the argument list without starting a process. The relative path gains "./" because
    // ffmpeg would otherwise take "-x.wav" for an option. With -ss before -i the seek applies to
    // the input, and -t after it limits the output to 2 s from there.
    const QStringList args = FfmpegPcmDecoder::arguments({.path = "-x.wav",
                                                          .sampleRate = 16000,
                                                          .channels = 1,
                                                          .startSeconds = 1.25,
                                                          .durationSeconds = 2.0});
    EXPECT_EQ(args.join(' ').toStdString(),
              "-nostdin -hide_banner -loglevel error -ss 1.25 -i ./-x.wav -t 2 -map 0:a:0 -vn "
              "-sn -dn -ac 1 -ar 16000 -c:a pcm_s16le -f s16le pipe:1");
}

}  // namespace
}  // namespace orvella
