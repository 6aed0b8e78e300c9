// Cutting an MJPEG stream into pictures, as the preview player does with
// ffmpeg's output. Goal: at least 2 GB/s.
//
// The stream is real: ffmpeg encodes 4 s of 960×540 test pattern at JPEG
// quality 4, the size and quality of a preview stream. It is fed in chunks
// of the given size (64 KiB is what one pipe read gives).

#include <string>
#include <string_view>

#include <QProcess>

#include <benchmark/benchmark.h>

#include "domain/preview/mjpeg_frame_parser.h"

namespace orvella {
namespace {

const std::string& previewStream() {
    static const std::string stream = [] {
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", {"-v", "error", "-f", "lavfi", "-i",
                                "testsrc2=size=960x540:rate=30:duration=4", "-f", "image2pipe",
                                "-vcodec", "mjpeg", "-q:v", "4", "pipe:1"});
        ffmpeg.waitForFinished(120000);
        return ffmpeg.readAllStandardOutput().toStdString();
    }();
    return stream;
}

template <bool kCopy>
void feedStream(benchmark::State& state) {
    const std::string& stream = previewStream();
    if (stream.empty()) {
        state.SkipWithError("ffmpeg did not produce a stream");
        return;
    }
    const auto chunk = static_cast<std::size_t>(state.range(0));
    std::size_t images = 0;
    for (auto _ : state) {
        MjpegFrameParser parser;
        images = 0;
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            const std::string_view piece = std::string_view(stream).substr(at, chunk);
            if constexpr (kCopy) {
                images += parser.feed(piece).size();
            } else {
                parser.feed(piece, [&images](std::string_view image) {
                    benchmark::DoNotOptimize(image.data());
                    ++images;
                });
            }
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(stream.size()));
    state.counters["images"] = static_cast<double>(images);
    state.counters["stream_MB"] = static_cast<double>(stream.size()) / 1e6;
}

// The parser alone: each picture is handed out as a view.
void BM_ParseMjpeg(benchmark::State& state) {
    feedStream<false>(state);
}
BENCHMARK(BM_ParseMjpeg)->Arg(64 * 1024)->Arg(4096)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// With each picture copied out, as feed(chunk) returns them.
void BM_ParseMjpegCopying(benchmark::State& state) {
    feedStream<true>(state);
}
BENCHMARK(BM_ParseMjpegCopying)->Arg(64 * 1024)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvella
