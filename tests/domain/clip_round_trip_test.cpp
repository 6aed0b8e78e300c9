/*
 * Sends randomly filled clips through JSON and back and expects them to come out equal. One test
 * takes single clips through their own toJson and fromJson; the other puts growing lists of clips
 * into projects, goes through the document text and also compares two ways of writing it. Both
 * draw their clips from a generator with a fixed seed, so a failure can be repeated. The order of
 * the draws decides every value.
 */
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "domain/common/json_document.h"
#include "domain/common/json_value.h"
#include "domain/common/json_writer.h"
#include "domain/editing/manual_edit_project.h"
#include "domain/editing/timeline_clip.h"

namespace orvella {
namespace {

// Builds clips with every field set to an arbitrary value, so that a member
// forgotten in toJson or fromJson shows up as an inequality.
class RandomClips {
public:
    // The engine's sequence is fixed by the seed, but the standard leaves the distributions'
    // algorithms open, so the same seed may give other clips with another standard library.
    explicit RandomClips(unsigned seed) : rng_(seed) {}

    // Adding, removing or moving a draw changes all the values drawn after it, in this clip and in
    // the later ones.
    TimelineClip next() {
        TimelineClip c;
        c.id = text();
        c.type = pick<TimelineClipType>(4);
        c.path = text();
        c.name = text();
        c.trackIndex = std::uniform_int_distribution<int>(-3, 9)(rng_);
        c.timelineStartSeconds = real();
        c.trimStartSeconds = real();
        c.trimEndSeconds = real();
        c.volume = real();
        c.enabled = flip();
        c.muted = flip();
        c.locked = flip();
        c.transition = pick<TimelineTransition>(16);
        c.transitionDurationSeconds = real();
        c.hasAudio = flip();
        c.sourceFrameRate = real();
        // Optional members stay empty in about half of the clips, so absence has to survive the
        // round trip as well as a value.
        if (flip())
            c.sourceDurationSeconds = real();
        if (flip())
            c.thumbnailPath = text();
        // Braced lists are evaluated from left to right, so these draws keep a fixed order; the
        // arguments of an ordinary function call would not.
        c.transform = {real(), real(), real(), real()};
        // The nullopt holds the place of lutId, which the next step fills in about half of the
        // clips.
        c.colorGrade = {real(), real(), real(), real(), real(),       real(),
                        real(), real(), real(), real(), std::nullopt, real()};
        if (flip())
            c.colorGrade.lutId = text();
        c.motion = {flip(), flip(), real(), real(), flip()};
        c.effects.sharpness = real();
        c.effects.blendMode = pick<ClipBlendMode>(7);
        c.effects.chromaKey = {flip(), text(), real(), real(), real()};
        if (flip())
            c.effects.overlayEffectId = text();
        c.animation = {pick<ClipAnimationType>(8), real(), real()};
        c.audio = {real(), real(), flip(), pick<VoiceEffect>(5)};
        if (flip()) {
            TextSpec t;
            t.content = text();
            t.font = text();
            t.size = real();
            t.colorHex = text();
            t.strokeColorHex = text();
            t.strokeWidth = real();
            t.shadow = flip();
            t.box = flip();
            t.align = text();
            t.x = real();
            t.y = real();
            t.animIn = pick<TextAnimationType>(5);
            t.animOut = pick<TextAnimationType>(5);
            t.fadeOutSeconds = real();
            c.text = t;
        }
        return c;
    }

private:
    bool flip() { return std::bernoulli_distribution(0.5)(rng_); }

    // Casts a number from 0 to count - 1, so a count of 4 yields 0 to 3. An enumerator numbered
    // count or higher is not drawn until the caller's count is raised.
    template <typename E>
    E pick(int count) {
        return static_cast<E>(std::uniform_int_distribution<int>(0, count - 1)(rng_));
    }

    // Chooses one of five ranges with equal chance, so zero, whole numbers, large magnitudes and
    // tiny fractions all turn up often. A single wide range would hardly ever produce the tiny
    // ones.
    double real() {
        switch (std::uniform_int_distribution<int>(0, 4)(rng_)) {
            case 0:
                return 0.0;
            case 1:
                return std::uniform_int_distribution<int>(-5, 120)(rng_);  // whole values
            case 2:
                return std::uniform_real_distribution<double>(-1e6, 1e6)(rng_);
            case 3:
                return std::uniform_real_distribution<double>(-1e-7, 1e-7)(rng_);
            default:
                return std::uniform_real_distribution<double>(0, 1)(rng_);
        }
    }

    // Non-empty texts with quotes, backslashes, control characters and
    // multi-byte characters; empty texts read back as absent by design.
    std::string text() {
        // The 16 entries match the index range 0 to 15 below; both must change together, or the
        // index runs past the array or misses entries. Whole entries are appended, so a multi-byte
        // character is never cut.
        static const std::string alphabet[] = {"a",  "Z",  "0", " ",  "\"", "\\", "/", ":",
                                               "\n", "\t", "é", "字", "🎬",  "'",  "%", "\x01"};
        std::string result;
        const int length = std::uniform_int_distribution<int>(1, 12)(rng_);
        for (int i = 0; i < length; ++i) {
            result += alphabet[std::uniform_int_distribution<int>(0, 15)(rng_)];
        }
        return result;
    }

    std::mt19937 rng_;
};

TEST(ClipRoundTripTest, RandomClipsSurviveWritingAndReading) {
    RandomClips random(20261215);
    for (int i = 0; i < 2000; ++i) {
        const TimelineClip clip = random.next();
        // The temporary tree lives until the end of this statement, so its root is read while the
        // tree still exists.
        const TimelineClip back = TimelineClip::fromJson(JsonTree::fromJson(clip.toJson()).root());
        ASSERT_EQ(back, clip) << clip.toJson().dump();
        // Equal clips must hash alike, which the comparison above does not test.
        ASSERT_EQ(back.hashValue(), clip.hashValue());
    }
}

TEST(ClipRoundTripTest, RandomProjectsSurviveTheDocumentText) {
    RandomClips random(7);
    for (int i = 0; i < 20; ++i) {
        ManualEditProject project;
        project.outputPath = "/out/video " + std::to_string(i) + ".mp4";
        project.width = 720 + i;
        project.frameRate = 24 + i;
        project.blurredBackgroundEnabled = i % 2 == 0;
        if (i % 3 == 0)
            project.timelineDurationSeconds = 30.5;
        // Project 0 has no clips and project 19 has 95, so the empty list is covered too.
        for (int k = 0; k < i * 5; ++k) {
            project.clips.push_back(random.next());
        }
        // The streamed text and the DOM's own text are the same document.
        const std::string text = toDocumentText(project);
        EXPECT_EQ(text, encodeJsonDocument(project.toJson()));
        const auto parsed = JsonTree::parse(text);
        // Stops the test here on a parse error, so the root is read only from a tree that parsed.
        ASSERT_TRUE(parsed.ok()) << parsed.error.message;
        EXPECT_EQ(ManualEditProject::fromJson(parsed.tree.root()), project);
    }
}

}  // namespace
}  // namespace orvella
