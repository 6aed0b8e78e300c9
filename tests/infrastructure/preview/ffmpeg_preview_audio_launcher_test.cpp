/*
 * Checks how a preview sound is started, stopped and reported as ended. Scripts in the place of
 * ffplay cover the process handling; a last test plays a tone through the real ffplay, has SDL
 * write the samples to a file and measures how loud they are. The handle from start() governs the
 * player: dropping it kills the process without a signal, while a player that ends by itself emits
 * ended. Tests connect to that signal right after start(), before they wait, so that they don't
 * miss it.
 */
#include "infrastructure/ffmpeg/ffmpeg_preview_audio_launcher.h"

#include <cmath>
#include <memory>
#include <optional>

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "infrastructure/ffmpeg/fake_tool_folder.h"
#include "support/media_test_support.h"
#include "support/wait_until.h"

#ifndef _WIN32
#include <csignal>
#endif

namespace orvella {
namespace {

// How often `player` said it ended.
std::shared_ptr<int> countEnds(PreviewAudioProcess& player) {
    // The lambda holds its own reference, so the counter stays valid for as long as the connection
    // does, even if the caller's copy is gone.
    auto ends = std::make_shared<int>(0);
    QObject::connect(&player, &PreviewAudioProcess::ended, [ends] { ++*ends; });
    return ends;
}

class PreviewAudioLauncherTest : public test::FakeToolTest {
protected:
    // A missing file reads as an empty string, so a test can poll for one that the script has yet
    // to write.
    QString written(const QString& name) const {
        QFile file(folder.path() + '/' + name);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    FfmpegPreviewAudioLauncher players{launcher, executables};
};

#ifndef _WIN32
TEST_F(PreviewAudioLauncherTest, StartsFfplayWithTheRequestAndKillsItWhenTheHandleGoes) {
    // The pid file comes last and appears by a rename, so once it can be read, both files are
    // complete. exec makes sleep take over the shell's pid, so the recorded number is the process
    // that has to die.
    folder.write("ffplay", QStringLiteral(R"(printf '%s\n' "$@" > '%1/arguments'
echo $$ > '%1/pid.tmp' && mv '%1/pid.tmp' '%1/pid'
exec sleep 60)")
                               .arg(folder.path()));
    auto player = players.start({.path = "/media/a.mp4", .delaySeconds = 0.5});
    ASSERT_NE(player, nullptr);
    const auto ended = countEnds(*player);
    ASSERT_TRUE(test::waitUntil([&] { return !written("pid").isEmpty(); }));
    EXPECT_EQ(written("arguments").split('\n', Qt::SkipEmptyParts),
              (QStringList{"-nodisp", "-autoexit", "-loglevel", "quiet", "-af", "adelay=500:all=1",
                           "-volume", "100", "/media/a.mp4"}));
    const pid_t pid = written("pid").trimmed().toInt();
    ASSERT_GT(pid, 0);
    // Signal 0 sends nothing and only asks whether the process exists. A dead process that nobody
    // has reaped still counts, so the wait below covers the reaping as well.
    ASSERT_EQ(::kill(pid, 0), 0);

    player.reset();

    // Gone (and reaped) once the loop has run; nobody is told it ended.
    EXPECT_TRUE(test::waitUntil([&] { return ::kill(pid, 0) != 0; }));
    EXPECT_EQ(*ended, 0);
}
#endif

TEST_F(PreviewAudioLauncherTest, APlayerThatEndsOnItsOwnSaysSoOnce) {
    folder.write("ffplay", "exit 0");
    auto player = players.start({.path = "/media/a.mp4"});
    ASSERT_NE(player, nullptr);
    const auto ended = countEnds(*player);
    ASSERT_TRUE(test::waitUntil([&] { return *ended == 1; }));
    // Lets events that are still queued run, so a second signal would be counted before the check.
    test::drainEvents();
    EXPECT_EQ(*ended, 1);
}

TEST_F(PreviewAudioLauncherTest, AnFfplayThatCannotStartGivesNoSound) {
    folder.write("ffplay", "exit 0", false);  // not executable
    auto player = players.start({.path = "/media/a.mp4"});
    // The failure may show at once as a null handle or later as an ended signal; either one counts
    // as silence.
    bool silent = player == nullptr;
    if (player != nullptr) {
        const auto ended = countEnds(*player);
        silent = test::waitUntil([&] { return *ended == 1; });
    }
    EXPECT_TRUE(silent);
}

// Sets an environment variable for the programs started meanwhile.
class ScopedVariable {
public:
    // The old value is read in the initialisers, before the body overwrites it. Only the pointer
    // to the name is kept, so the name must outlive this object, as a string literal does.
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name),
          old_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {
        qputenv(name, value);
    }
    ~ScopedVariable() {
        if (old_) {
            qputenv(name_, *old_);
        } else {
            // A variable that was not set before is removed again, since an empty value is not the
            // same as none.
            qunsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<QByteArray> old_;
};

// RMS level in dB of the non-silent 16-bit samples of a raw file.
std::optional<double> levelOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
    double sum = 0;
    qsizetype counted = 0;
    for (qsizetype i = 0; i < bytes.size() / 2; ++i) {
        // Skipping zeros keeps silence before and after the tone from lowering the mean.
        if (samples[i] != 0) {
            sum += static_cast<double>(samples[i]) * samples[i];
            ++counted;
        }
    }
    // Too few samples to judge a level, which also rules out a division by zero below.
    if (counted < 1000) {
        return std::nullopt;
    }
    return 10 * std::log10(sum / static_cast<double>(counted));
}

// ffplay's own "-volume" stops at 100; the gain above 100 % must still be heard.
TEST(FfmpegPreviewAudioRealTest, AClipAt150PercentIsLouderThanAt100) {
    if (QStandardPaths::findExecutable("ffplay").isEmpty()) {
        GTEST_SKIP() << "ffplay is not installed";
    }
    QTemporaryDir dir;
    const QString tone = dir.filePath("tone.wav");
    // Turning the tone down leaves room for a gain of 1.5; clipped peaks would make the measured
    // difference too small.
    ASSERT_TRUE(
        test::makeMedia({"-f", "lavfi", "-i", "sine=frequency=440:duration=1:sample_rate=48000",
                         "-af", "volume=0.25", "-ac", "2", tone}));
    QtProcessLauncher launcher;
    const ProcessEnvironment environment;
    FfmpegPreviewAudioLauncher players(launcher, FfmpegExecutables(environment));
    // SDL's disk driver writes the samples to the file named by SDL_DISKAUDIOFILE instead of
    // playing them.
    const ScopedVariable driver("SDL_AUDIODRIVER", "disk");

    const auto play = [&](int percent) -> std::optional<double> {
        const QString out = dir.filePath(QStringLiteral("played_%1.raw").arg(percent));
        // Stays set until this call returns, so each run has its own file.
        const ScopedVariable file("SDL_DISKAUDIOFILE", QFile::encodeName(out));
        auto player = players.start({.path = tone, .volumePercent = percent});
        if (player == nullptr) {
            return std::nullopt;
        }
        const auto ended = countEnds(*player);
        if (!test::waitUntil([&] { return *ended == 1; }, 30000)) {
            return std::nullopt;
        }
        return levelOf(out);
    };
    const auto normal = play(100);
    const auto louder = play(150);
    ASSERT_TRUE(normal && louder);
    // 20 log10(1.5) = 3.52 dB.
    EXPECT_NEAR(*louder - *normal, 3.5, 0.5);
    RecordProperty("louderByDecibels", QString::number(*louder - *normal, 'f', 2).toStdString());
}

}  // namespace
}  // namespace orvella
