#pragma once

// Real ffmpeg renders of tiny generated media: generating sources with lavfi,
// running a builder's argument list, and reading back what was written
// (stream facts from ffprobe, decoded pixels, sound levels).

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "application/system/environment.h"
#include "infrastructure/ffmpeg/ffmpeg_arguments.h"
#include "infrastructure/ffmpeg/ffmpeg_capability_check.h"
#include "infrastructure/ffmpeg/lut_folder.h"
#include "infrastructure/process/process_launcher.h"
#include "support/future_test_support.h"

namespace orvella::test {

// What the installed ffmpeg supports, asked the way the studio asks.
inline FfmpegCapabilities installedCapabilities() {
    QtProcessLauncher launcher;
    const ProcessEnvironment environment;
    FfmpegCapabilityCheck check(launcher, FfmpegExecutables(environment));
    return awaitResult(check.capabilities());
}

// The LUT folder the studio finds next to a program in the build tree, whose
// data folder holds the generated looks.
inline std::string builtLutFolder() {
    const QString dataFolder = QStringLiteral(ORVELLA_TEST_DATA_DIR);
    return LutFolder::resolve(QString(), QFileInfo(dataFolder).absolutePath()).toStdString();
}

struct ProgramRun {
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

inline ProgramRun runProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.closeWriteChannel();
    ProgramRun run;
    if (!process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished();
        run.errors = "timed out";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
}

inline QStringList toQStringList(const FfmpegArguments& arguments) {
    QStringList list;
    for (const std::string& argument : arguments) {
        list << QString::fromStdString(argument);
    }
    return list;
}

// Writes a source file from lavfi inputs, e.g. {"-f", "lavfi", "-i", "testsrc2=..."}.
inline void generateMedia(const QStringList& arguments) {
    const ProgramRun run =
        runProgram("ffmpeg", QStringList{"-v", "error", "-nostdin", "-y"} + arguments);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
}

// A video file (H.264, yuv420p) of a lavfi picture, with a lavfi sound when given.
inline QString lavfiVideo(const QString& path, const QString& picture, const QString& sound = {}) {
    QStringList arguments = {"-f", "lavfi", "-i", picture};
    if (!sound.isEmpty()) {
        arguments << "-f"
                  << "lavfi"
                  << "-i" << sound << "-c:a"
                  << "aac";
    }
    generateMedia(arguments + QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                                          "yuv420p", path});
    return path;
}

// A solid colour video, with a 440 Hz tone as its sound when `withTone`.
inline QString solidVideo(const QString& path, const QString& colour, const QString& size, int rate,
                          double seconds, bool withTone = false) {
    return lavfiVideo(path,
                      QString("color=c=%1:s=%2:r=%3:d=%4").arg(colour, size).arg(rate).arg(seconds),
                      withTone ? QString("sine=f=440:d=%1").arg(seconds) : QString());
}

// Sound that is a tone during even seconds and silent during odd ones.
inline QString gappedTone(const QString& path, double seconds) {
    generateMedia(
        {"-f", "lavfi", "-i",
         QString("aevalsrc=0.5*sin(2*PI*440*t)*lt(mod(t\\,2)\\,1):s=48000:d=%1").arg(seconds),
         path});
    return path;
}

// Runs a builder's arguments; true when ffmpeg succeeded (its errors are reported otherwise).
inline bool renderWith(const FfmpegArguments& arguments) {
    const ProgramRun run = runProgram(
        "ffmpeg", QStringList{"-nostdin", "-loglevel", "error"} + toQStringList(arguments));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    return run.exitCode == 0;
}

// What ffprobe says about a written file.
struct StreamFacts {
    bool hasVideo = false;
    bool hasAudio = false;
    int width = 0;
    int height = 0;
    double frameRate = 0;
    double videoSeconds = 0;
    double audioSeconds = 0;
};

inline double rateOf(const QString& text) {
    const QStringList parts = text.split('/');
    if (parts.size() != 2 || parts[1].toDouble() == 0) {
        return 0;
    }
    return parts[0].toDouble() / parts[1].toDouble();
}

inline StreamFacts probeStreams(const QString& path) {
    const ProgramRun run =
        runProgram("ffprobe", {"-v", "error", "-print_format", "json", "-show_streams", path});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    StreamFacts facts;
    const QJsonArray streams = QJsonDocument::fromJson(run.output).object()["streams"].toArray();
    for (const auto& value : streams) {
        const QJsonObject stream = value.toObject();
        const double seconds = stream["duration"].toString().toDouble();
        if (stream["codec_type"].toString() == "video") {
            facts.hasVideo = true;
            facts.width = stream["width"].toInt();
            facts.height = stream["height"].toInt();
            facts.frameRate = rateOf(stream["avg_frame_rate"].toString());
            facts.videoSeconds = seconds;
        } else if (stream["codec_type"].toString() == "audio") {
            facts.hasAudio = true;
            facts.audioSeconds = seconds;
        }
    }
    return facts;
}

// The checks every render shares: picture size, rate and length (within one
// frame), and sound exactly when expected, as long as the picture.
inline void expectStreams(const StreamFacts& facts, int width, int height, int frameRate,
                          double seconds, bool withAudio) {
    const double frame = 1.0 / frameRate;
    EXPECT_TRUE(facts.hasVideo);
    EXPECT_EQ(facts.width, width);
    EXPECT_EQ(facts.height, height);
    EXPECT_NEAR(facts.frameRate, frameRate, 0.01);
    EXPECT_NEAR(facts.videoSeconds, seconds, frame + 1e-6);
    EXPECT_EQ(facts.hasAudio, withAudio);
    if (withAudio) {
        // One video frame, plus the encoder's last audio frame (1024 samples at 48 kHz).
        EXPECT_NEAR(facts.audioSeconds, facts.videoSeconds, frame + 1024.0 / 48000 + 1e-6);
    }
}

// Every decoded frame of a small video as 8-bit RGB.
class DecodedFrames {
public:
    explicit DecodedFrames(const QString& path) {
        const StreamFacts facts = probeStreams(path);
        width_ = facts.width;
        height_ = facts.height;
        const ProgramRun run =
            runProgram("ffmpeg", {"-v", "error", "-nostdin", "-i", path, "-map", "0:v", "-f",
                                  "rawvideo", "-pix_fmt", "rgb24", "-"});
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        bytes_ = run.output;
    }

    int count() const {
        const qsizetype frameBytes = qsizetype(width_) * height_ * 3;
        return frameBytes == 0 ? 0 : int(bytes_.size() / frameBytes);
    }

    struct Rgb {
        int r = 0;
        int g = 0;
        int b = 0;
    };

    // The pixel at (x, y) of frame `index`.
    Rgb pixel(int index, int x, int y) const {
        EXPECT_LT(index, count());
        const qsizetype at = (qsizetype(index) * width_ * height_ + qsizetype(y) * width_ + x) * 3;
        if (index >= count() || at + 2 >= bytes_.size()) {
            return {-1, -1, -1};
        }
        return {static_cast<unsigned char>(bytes_[at]), static_cast<unsigned char>(bytes_[at + 1]),
                static_cast<unsigned char>(bytes_[at + 2])};
    }

    // How many frames differ visibly from the one before them: the mean
    // difference of their bytes is above `threshold` (encoding alone changes
    // a repeated frame a little).
    int changes(double threshold = 1.0) const {
        const qsizetype frameBytes = qsizetype(width_) * height_ * 3;
        int changed = 0;
        for (int i = 1; i < count(); ++i) {
            const auto* now =
                reinterpret_cast<const unsigned char*>(bytes_.constData()) + i * frameBytes;
            const unsigned char* before = now - frameBytes;
            double sum = 0;
            for (qsizetype b = 0; b < frameBytes; ++b) {
                sum += std::abs(int(now[b]) - int(before[b]));
            }
            if (sum / double(frameBytes) > threshold) {
                ++changed;
            }
        }
        return changed;
    }

    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_ = 0;
    int height_ = 0;
    QByteArray bytes_;
};

inline std::ostream& operator<<(std::ostream& out, const DecodedFrames::Rgb& rgb) {
    return out << "rgb(" << rgb.r << ", " << rgb.g << ", " << rgb.b << ")";
}

inline bool near(const DecodedFrames::Rgb& rgb, const DecodedFrames::Rgb& expected,
                 int tolerance = 40) {
    return std::abs(rgb.r - expected.r) <= tolerance && std::abs(rgb.g - expected.g) <= tolerance &&
           std::abs(rgb.b - expected.b) <= tolerance;
}

// The sound level (RMS of mono samples, 0-1) of each `window` seconds of a file's audio.
inline std::vector<double> soundLevels(const QString& path, double window = 0.1) {
    constexpr int kRate = 8000;
    const ProgramRun run =
        runProgram("ffmpeg", {"-v", "error", "-nostdin", "-i", path, "-map", "0:a", "-ac", "1",
                              "-ar", QString::number(kRate), "-f", "f32le", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const auto* samples = reinterpret_cast<const float*>(run.output.constData());
    const qsizetype count = run.output.size() / qsizetype(sizeof(float));
    const auto perWindow = static_cast<qsizetype>(std::lround(window * kRate));
    std::vector<double> levels;
    for (qsizetype start = 0; start + perWindow <= count; start += perWindow) {
        double sum = 0;
        for (qsizetype i = start; i < start + perWindow; ++i) {
            sum += double(samples[i]) * samples[i];
        }
        levels.push_back(std::sqrt(sum / double(perWindow)));
    }
    return levels;
}

}  // namespace orvella::test
