#include "domain/editing/timeline_clip.h"

#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>

#include <gtest/gtest.h>

#include "support/json_test_support.h"

namespace orvella {
namespace {

TimelineClip read(const char* json) {
    return TimelineClip::fromJson(test::parseJson(json).root());
}

TEST(TimelineClipTest, EmptyObjectReadsAsDefaultVideoClip) {
    const TimelineClip clip = read("{}");
    EXPECT_EQ(clip.id, "");
    EXPECT_EQ(clip.type, TimelineClipType::video);
    EXPECT_EQ(clip.path, "");
    EXPECT_EQ(clip.name, "");
    EXPECT_EQ(clip.trackIndex, 0);
    EXPECT_EQ(clip.timelineStartSeconds, 0);
    EXPECT_EQ(clip.trimStartSeconds, 0);
    EXPECT_EQ(clip.trimEndSeconds, 8);
    EXPECT_EQ(clip.volume, 1);
    EXPECT_TRUE(clip.enabled);
    EXPECT_FALSE(clip.muted);
    EXPECT_FALSE(clip.locked);
    EXPECT_EQ(clip.transition, TimelineTransition::cut);
    EXPECT_EQ(clip.transitionDurationSeconds, 0.35);
    EXPECT_FALSE(clip.hasAudio);
    EXPECT_EQ(clip.sourceFrameRate, 30);
    EXPECT_FALSE(clip.sourceDurationSeconds);
    EXPECT_FALSE(clip.thumbnailPath);
    EXPECT_FALSE(clip.text);
    EXPECT_EQ(clip, TimelineClip{});
    EXPECT_TRUE(clip.transform.isDefault() && clip.colorGrade.isDefault() &&
                clip.motion.isDefault() && clip.effects.isDefault() && clip.audio.isDefault());
}

TEST(TimelineClipTest, WritesEveryMemberInOrderWithNullsAndDecimalPoints) {
    const Json json = TimelineClip{}.toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    const std::vector<std::string> expected = {"id",
                                               "type",
                                               "path",
                                               "name",
                                               "trackIndex",
                                               "timelineStartSeconds",
                                               "trimStartSeconds",
                                               "trimEndSeconds",
                                               "volume",
                                               "enabled",
                                               "muted",
                                               "locked",
                                               "transition",
                                               "transitionDurationSeconds",
                                               "hasAudio",
                                               "sourceFrameRate",
                                               "sourceDurationSeconds",
                                               "thumbnailPath",
                                               "transform",
                                               "colorGrade",
                                               "motion",
                                               "effects",
                                               "animation",
                                               "audio",
                                               "text"};
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(json["sourceDurationSeconds"].is_null());
    EXPECT_TRUE(json["thumbnailPath"].is_null());
    EXPECT_TRUE(json["text"].is_null());
    const std::string compact = json.dump();
    EXPECT_NE(compact.find(R"("trackIndex":0,)"), std::string::npos);
    EXPECT_NE(compact.find(R"("trimEndSeconds":8.0,)"), std::string::npos);
    EXPECT_NE(compact.find(R"("transitionDurationSeconds":0.35,)"), std::string::npos);
    EXPECT_NE(compact.find(R"("colorGrade":{"saturation":1.0,"brightness":0.0,)"),
              std::string::npos);
    EXPECT_NE(compact.find(R"("lutId":null,"lutIntensity":1.0})"), std::string::npos);
    EXPECT_NE(compact.find(R"("effects":{"sharpness":0.0,"blendMode":"normal","chromaKey":)"
                           R"({"enabled":false,"colorHex":"00FF00","similarity":0.18,)"
                           R"("blend":0.08,"despill":0.0},"overlayEffectId":null})"),
              std::string::npos);
}

TEST(TimelineClipTest, TypeDecidesTrimEndAndAudioDefaults) {
    const TimelineClip audio = read(R"({"type": "audio"})");
    EXPECT_EQ(audio.type, TimelineClipType::audio);
    EXPECT_EQ(audio.trimEndSeconds, 12);
    EXPECT_TRUE(audio.hasAudio);

    const TimelineClip capitalised = read(R"({"type": "Audio"})");
    EXPECT_EQ(capitalised.type, TimelineClipType::video);
    EXPECT_EQ(capitalised.trimEndSeconds, 8);
    EXPECT_FALSE(capitalised.hasAudio);
}

TEST(TimelineClipTest, LenientMembersFallBackOneByOne) {
    const TimelineClip clip = read(R"({
        "enabled": "False", "muted": 0, "volume": "0.5", "trackIndex": 2.9,
        "timelineStartSeconds": "loud", "trimStartSeconds": "NaN",
        "transition": "Dissolve", "sourceDurationSeconds": "12.5", "thumbnailPath": ""
    })");
    EXPECT_FALSE(clip.enabled);
    EXPECT_FALSE(clip.muted);
    EXPECT_EQ(clip.volume, 0.5);
    EXPECT_EQ(clip.trackIndex, 2);
    EXPECT_EQ(clip.timelineStartSeconds, 0);
    EXPECT_EQ(clip.trimStartSeconds, 0);
    EXPECT_EQ(clip.transition, TimelineTransition::cut);
    EXPECT_EQ(clip.sourceDurationSeconds, 12.5);
    EXPECT_FALSE(clip.thumbnailPath);

    EXPECT_TRUE(read(R"({"enabled": 0})").enabled);
    EXPECT_EQ(read(R"({"volume": "loud"})").volume, 1);
    EXPECT_EQ(read(R"({"trackIndex": "x"})").trackIndex, 0);
}

TEST(TimelineClipTest, NameFallsBackToTheFileNameOfThePath) {
    EXPECT_EQ(read(R"({"path": "C:\\clips\\intro.mp4", "name": ""})").name, "intro.mp4");
    EXPECT_EQ(read(R"({"path": "/home/me/b-roll.mov"})").name, "b-roll.mov");
    EXPECT_EQ(read(R"({"path": "mixed/dir\\take 2.mp4"})").name, "take 2.mp4");
    EXPECT_EQ(read(R"({"path": "/a/b.mp4", "name": "Intro"})").name, "Intro");
    EXPECT_EQ(read(R"({"name": 42})").name, "42");
}

TEST(TimelineClipTest, FlatMembersAreReadOnlyWhenTheNestedKeyIsMissing) {
    const TimelineClip flat = read(R"({"speed": 2, "x": 0.5, "saturation": 1.5, "lutId": "mono",
        "sharpness": 0.7, "audioFadeInSeconds": 1, "voiceEffect": "echo", "reverse": "true"})");
    EXPECT_EQ(flat.motion.speed, 2);
    EXPECT_TRUE(flat.motion.reverse);
    EXPECT_EQ(flat.transform.x, 0.5);
    EXPECT_EQ(flat.colorGrade.saturation, 1.5);
    EXPECT_EQ(flat.colorGrade.lutId, "mono");
    EXPECT_EQ(flat.effects.sharpness, 0.7);
    EXPECT_EQ(flat.audio.fadeInSeconds, 1);
    EXPECT_EQ(flat.audio.voiceEffect, VoiceEffect::echo);

    const TimelineClip nullNested = read(
        R"({"speed": 2, "motion": null, "x": 0.5, "transform": null, "audioFadeInSeconds": 1,
            "audio": [], "sharpness": 0.7, "effects": 5, "saturation": 1.5, "colorGrade": null})");
    EXPECT_EQ(nullNested.motion.speed, 1);
    EXPECT_EQ(nullNested.transform.x, 0);
    EXPECT_EQ(nullNested.audio.fadeInSeconds, 0);
    EXPECT_EQ(nullNested.effects.sharpness, 0);
    EXPECT_EQ(nullNested.colorGrade.saturation, 1);
}

TEST(TimelineClipTest, AnimationTextAndChromaKeyAreOnlyNested) {
    const TimelineClip clip = read(R"({"type": "text", "inDurationSeconds": 3,
        "text": {"content": "Hi", "size": "80", "animIn": "pop"},
        "effects": {"chromaKey": {"enabled": true, "colorHex": ""}}})");
    EXPECT_EQ(clip.animation, ClipAnimation{});
    ASSERT_TRUE(clip.text);
    EXPECT_EQ(clip.text->content, "Hi");
    EXPECT_EQ(clip.text->size, 80);
    EXPECT_EQ(clip.text->animIn, TextAnimationType::pop);
    EXPECT_EQ(clip.text->font, "Arial");
    EXPECT_TRUE(clip.effects.chromaKey.enabled);
    EXPECT_EQ(clip.effects.chromaKey.colorHex, "00FF00");

    EXPECT_FALSE(read(R"({"text": null})").text);
    ASSERT_TRUE(read(R"({"text": 5})").text);
    EXPECT_EQ(read(R"({"text": 5})").text, TextSpec{});
}

TEST(TimelineClipTest, DurationDividesTheTrimBySpeed) {
    struct Case {
        double trimStart, trimEnd, speed, expected;
    };
    for (const auto& c : {Case{2, 10, 2, 4}, Case{2, 10, 0, 8}, Case{2, 10, -1, 8},
                          Case{10, 2, 1, 0}, Case{0, 3, 0.5, 6}, Case{5, 5, 1, 0}}) {
        const TimelineClip clip = TimelineClip{}.copyWith(
            {.trimStartSeconds = c.trimStart, .trimEndSeconds = c.trimEnd, .speed = c.speed});
        EXPECT_DOUBLE_EQ(clip.durationSeconds(), c.expected)
            << c.trimStart << "-" << c.trimEnd << " at " << c.speed;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(TimelineClip{}.copyWith({.trimEndSeconds = nan}).durationSeconds(), 0);
}

TEST(TimelineClipTest, ActiveFromStartToEndInclusiveAndNeverWhenDisabled) {
    const TimelineClip clip = TimelineClip{}.copyWith(
        {.timelineStartSeconds = 4, .trimStartSeconds = 0, .trimEndSeconds = 2});
    EXPECT_FALSE(clip.isActiveAt(3.999));
    EXPECT_TRUE(clip.isActiveAt(4));
    EXPECT_TRUE(clip.isActiveAt(5));
    EXPECT_TRUE(clip.isActiveAt(6));
    EXPECT_FALSE(clip.isActiveAt(6.001));
    const TimelineClip disabled = clip.copyWith({.enabled = false});
    for (double t : {4.0, 5.0, 6.0}) {
        EXPECT_FALSE(disabled.isActiveAt(t));
    }
}

TEST(TimelineClipTest, CopyWithReplacesOnlyWhatIsGiven) {
    TimelineClip original =
        TimelineClip::fromPath("1", "/m/a.mp4", 1, TimelineClipType::video, 8, 2);
    original.thumbnailPath = "/tmp/t.jpg";
    original.colorGrade.lutId = "retro";
    original.effects.blendMode = ClipBlendMode::screen;
    original.effects.chromaKey.enabled = true;
    original.effects.overlayEffectId = "grain";
    original.audio.denoise = true;
    original.audio.voiceEffect = VoiceEffect::reverb;

    const TimelineClip copy = original.copyWith({.trimEndSeconds = 5,
                                                 .locked = true,
                                                 .x = 0.25,
                                                 .saturation = 1.4,
                                                 .speed = 2,
                                                 .sharpness = 0.3,
                                                 .audioFadeOutSeconds = 1});
    EXPECT_EQ(copy.trimEndSeconds, 5);
    EXPECT_TRUE(copy.locked);
    EXPECT_EQ(copy.transform.x, 0.25);
    EXPECT_EQ(copy.colorGrade.saturation, 1.4);
    EXPECT_EQ(copy.motion.speed, 2);
    EXPECT_EQ(copy.effects.sharpness, 0.3);
    EXPECT_EQ(copy.audio.fadeOutSeconds, 1);
    // Everything else survives, the parts the copy cannot name included.
    EXPECT_EQ(copy.thumbnailPath, "/tmp/t.jpg");
    EXPECT_EQ(copy.colorGrade.lutId, "retro");
    EXPECT_EQ(copy.effects.blendMode, ClipBlendMode::screen);
    EXPECT_TRUE(copy.effects.chromaKey.enabled);
    EXPECT_EQ(copy.effects.overlayEffectId, "grain");
    EXPECT_TRUE(copy.audio.denoise);
    EXPECT_EQ(copy.audio.voiceEffect, VoiceEffect::reverb);
    EXPECT_EQ(copy.name, "a.mp4");
    EXPECT_EQ(copy.copyWith({.trimEndSeconds = 8,
                             .locked = false,
                             .x = 0,
                             .saturation = 1,
                             .speed = 1,
                             .sharpness = 0,
                             .audioFadeOutSeconds = 0}),
              original);

    EXPECT_FALSE(original.copyWith({.lutId = "x", .clearLutId = true}).colorGrade.lutId);
    EXPECT_EQ(original.copyWith({.lutId = "x"}).colorGrade.lutId, "x");
    EXPECT_EQ(original.copyWith({.thumbnailPath = std::nullopt}).thumbnailPath, "/tmp/t.jpg");
}

TEST(TimelineClipTest, FromPathBuildsTheImportedClip) {
    const TimelineClip audio =
        TimelineClip::fromPath("17", "C:\\music\\song.wav", 3, TimelineClipType::audio, 12, 1.5);
    EXPECT_EQ(audio.id, "17");
    EXPECT_EQ(audio.name, "song.wav");
    EXPECT_EQ(audio.trackIndex, 3);
    EXPECT_EQ(audio.timelineStartSeconds, 1.5);
    EXPECT_EQ(audio.trimEndSeconds, 12);
    EXPECT_TRUE(audio.hasAudio);
    EXPECT_FALSE(TimelineClip::fromPath("1", "v.mp4", 0, TimelineClipType::video, 8, 0).hasAudio);
}

TEST(TimelineClipTest, IsDefaultAllowsAThousandthAndIgnoresADisabledKey) {
    ClipTransform transform;
    transform.scale = 1.0009;
    EXPECT_TRUE(transform.isDefault());
    transform.scale = 1.002;
    EXPECT_FALSE(transform.isDefault());
    transform.scale = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(transform.isDefault());

    ClipEffects effects;
    effects.chromaKey.colorHex = "0000FF";
    effects.overlayEffectId = "";
    EXPECT_TRUE(effects.isDefault());
    effects.chromaKey.enabled = true;
    EXPECT_FALSE(effects.isDefault());

    ColorGrade grade;
    grade.lutId = "";
    EXPECT_TRUE(grade.isDefault());
    grade.lutId = "mono";
    EXPECT_FALSE(grade.isDefault());

    ClipMotion motion;
    motion.reverse = true;
    EXPECT_FALSE(motion.isDefault());

    ClipAudio audio;
    audio.fadeInSeconds = -0.0005;
    EXPECT_TRUE(audio.isDefault());
    audio.voiceEffect = VoiceEffect::pitchUp;
    EXPECT_FALSE(audio.isDefault());
}

TEST(TimelineClipTest, EqualityAndHashingCoverNestedFields) {
    TimelineClip a;
    TimelineClip b;
    b.effects.chromaKey.despill = 0.2;
    EXPECT_NE(a, b);
    b.effects.chromaKey.despill = 0;
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<TimelineClip>{}(a), std::hash<TimelineClip>{}(b));

    b.text = TextSpec{};
    EXPECT_NE(a, b);
    a.text = TextSpec{};
    EXPECT_EQ(a, b);

    a.transform.x = 0.0;
    b.transform.x = -0.0;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hashValue(), b.hashValue());

    std::unordered_set<std::size_t> hashes;
    for (int i = 0; i < 50; ++i) {
        hashes.insert(
            TimelineClip{}.copyWith({.trackIndex = i % 6, .volume = i * 0.01}).hashValue());
    }
    EXPECT_GT(hashes.size(), 45u);
}

TEST(TextSpecTest, CopyWithKeepsStrokeAndAnimations) {
    TextSpec spec = TextSpec::newOverlay();
    EXPECT_EQ(spec.content, "Your text");
    spec.strokeWidth = 3;
    spec.animOut = TextAnimationType::slide;
    const TextSpec copy = spec.copyWith({.content = "Go", .size = 90, .align = "left"});
    EXPECT_EQ(copy.content, "Go");
    EXPECT_EQ(copy.size, 90);
    EXPECT_EQ(copy.align, "left");
    EXPECT_EQ(copy.strokeWidth, 3);
    EXPECT_EQ(copy.animOut, TextAnimationType::slide);

    ClipAnimation animation{ClipAnimationType::none, 0.5, 0.7};
    EXPECT_EQ(animation.copyWith(ClipAnimationType::popIn),
              (ClipAnimation{ClipAnimationType::popIn, 0.5, 0.7}));
}

}  // namespace
}  // namespace orvella
