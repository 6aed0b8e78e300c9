/*
 * Pins the timeline clip record: reading it leniently from JSON, writing it in a fixed order,
 * working out its duration and when it is active, copying it with changes, and comparing and
 * hashing it. Several tests compare whole clips, so they rest on equality reaching into the nested
 * records, which a test near the end checks by itself. The widest test takes the clip filled in by
 * everyFieldSet() and applies a table of changes twice, through copyWith and by hand.
 */
#include "domain/editing/timeline_clip.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "support/json_test_support.h"

namespace orvella {
namespace {

// Goes through the same parser and fromJson for each test, so the JSON literals below show exactly
// what a stored clip may look like.
TimelineClip read(const char* json) {
    return TimelineClip::fromJson(test::parseJson(json).root());
}

// The literal values fix the defaults themselves, while the comparison with TimelineClip{} further
// down ties reading to the member defaults. Changing a default in only one of the two places fails
// here.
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
    // A clip read from nothing must carry no adjustments, so every nested record has to agree that
    // it is at its default.
    EXPECT_TRUE(clip.transform.isDefault() && clip.colorGrade.isDefault() &&
                clip.motion.isDefault() && clip.effects.isDefault() && clip.audio.isDefault());
}

TEST(TimelineClipTest, WritesEveryMemberInOrderWithNullsAndDecimalPoints) {
    // The expected keys are not in alphabetical order, so this passes only if Json keeps members
    // in the order they were inserted.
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
    // Unset optionals are written as null and not left out, so a written clip has the same set of
    // members whether or not they hold a value.
    EXPECT_TRUE(json["sourceDurationSeconds"].is_null());
    EXPECT_TRUE(json["thumbnailPath"].is_null());
    EXPECT_TRUE(json["text"].is_null());
    // Searching the compact text shows what the parsed values would hide: a whole double keeps its
    // decimal point (8.0), while the integer track index has none.
    const std::string compact = json.dump();
    EXPECT_NE(compact.find(R"("trackIndex":0,)"), std::string::npos);
    EXPECT_NE(compact.find(R"("trimEndSeconds":8.0,)"), std::string::npos);
    EXPECT_NE(compact.find(R"("transitionDurationSeconds":0.35,)"), std::string::npos);
    EXPECT_NE(compact.find(R"("colorGrade":{"saturation":1.0,"brightness":0.0,)"),
              std::string::npos);
    EXPECT_NE(compact.find(R"("lutId":null,"lutIntensity":1.0})"), std::string::npos);
    // The adjacent literals join into one string, which covers the whole effects record and so
    // fixes the order inside the nested chroma key as well.
    EXPECT_NE(compact.find(R"("effects":{"sharpness":0.0,"blendMode":"normal","chromaKey":)"
                           R"({"enabled":false,"colorHex":"00FF00","similarity":0.18,)"
                           R"("blend":0.08,"despill":0.0},"overlayEffectId":null})"),
              std::string::npos);
}

// The type is settled before the other defaults: an audio clip gets a trim end of 12 and has
// sound, a video clip gets 8 and has none.
TEST(TimelineClipTest, TypeDecidesTrimEndAndAudioDefaults) {
    const TimelineClip audio = read(R"({"type": "audio"})");
    EXPECT_EQ(audio.type, TimelineClipType::audio);
    EXPECT_EQ(audio.trimEndSeconds, 12);
    EXPECT_TRUE(audio.hasAudio);

    // Type names are matched with their case, so "Audio" is unknown and the clip becomes a video,
    // with the defaults that go with it.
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

    // Shows that 0 is not read as false: enabled keeps its default of true. The muted case above
    // could not tell the two apart, since its default is false anyway.
    EXPECT_TRUE(read(R"({"enabled": 0})").enabled);
    EXPECT_EQ(read(R"({"volume": "loud"})").volume, 1);
    EXPECT_EQ(read(R"({"trackIndex": "x"})").trackIndex, 0);
}

// An empty name is treated like a missing one. The file name starts after the last separator of
// either kind, so "mixed/dir\take 2.mp4" gives "take 2.mp4". A name that is present wins over the
// path, and a number is taken as its text.
TEST(TimelineClipTest, NameFallsBackToTheFileNameOfThePath) {
    EXPECT_EQ(read(R"({"path": "C:\\clips\\intro.mp4", "name": ""})").name, "intro.mp4");
    EXPECT_EQ(read(R"({"path": "/home/me/b-roll.mov"})").name, "b-roll.mov");
    EXPECT_EQ(read(R"({"path": "mixed/dir\\take 2.mp4"})").name, "take 2.mp4");
    EXPECT_EQ(read(R"({"path": "/a/b.mp4", "name": "Intro"})").name, "Intro");
    EXPECT_EQ(read(R"({"name": 42})").name, "42");
}

TEST(TimelineClipTest, FlatMembersAreReadOnlyWhenTheNestedKeyIsMissing) {
    // With no nested records at all, their fields are picked up from the clip's own level. Audio
    // fades go by a longer name there: audioFadeInSeconds fills audio.fadeInSeconds.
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

    // The mere presence of a nested key shuts out the flat members, even if its value is null, an
    // array or a number. So the speed of 2 is ignored and motion keeps its default of 1.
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
    // The flat inDurationSeconds must leave the animation untouched, unlike the flat members in
    // the test above. The nested records are read as leniently as the clip: the size "80" becomes
    // 80, and an empty key colour becomes the default green.
    const TimelineClip clip = read(R"({"type": "text", "inDurationSeconds": 3,
        "text": {"content": "Hi", "size": "80", "animIn": "pop"},
        "effects": {"chromaKey": {"enabled": true, "colorHex": ""}}})");
    EXPECT_EQ(clip.animation, ClipAnimation{});
    // Stops the test here if there is no text, because the lines below dereference the optional.
    ASSERT_TRUE(clip.text);
    EXPECT_EQ(clip.text->content, "Hi");
    EXPECT_EQ(clip.text->size, 80);
    EXPECT_EQ(clip.text->animIn, TextAnimationType::pop);
    EXPECT_EQ(clip.text->font, "Arial");
    EXPECT_TRUE(clip.effects.chromaKey.enabled);
    EXPECT_EQ(clip.effects.chromaKey.colorHex, "00FF00");

    // Null means the clip has no text, but any other value means it has one: the unusable 5 gives
    // a text record made of defaults.
    EXPECT_FALSE(read(R"({"text": null})").text);
    ASSERT_TRUE(read(R"({"text": 5})").text);
    EXPECT_EQ(read(R"({"text": 5})").text, TextSpec{});
}

// A trim from 2 to 10 at speed 2 lasts (10 - 2) / 2 = 4 seconds, and 3 seconds at half speed last
// 6. A speed of zero or less counts as 1, which avoids dividing by zero and gives 8. A trim that
// ends before it starts lasts 0 and not a negative time.
TEST(TimelineClipTest, DurationDividesTheTrimBySpeed) {
    struct Case {
        double trimStart, trimEnd, speed, expected;
    };
    for (const auto& c : {Case{2, 10, 2, 4}, Case{2, 10, 0, 8}, Case{2, 10, -1, 8},
                          Case{10, 2, 1, 0}, Case{0, 3, 0.5, 6}, Case{5, 5, 1, 0}}) {
        const TimelineClip clip = TimelineClip{}.copyWith({.trimStartSeconds = c.trimStart,
                                                           .trimEndSeconds = c.trimEnd,
                                                           .motion = {.speed = c.speed}});
        EXPECT_DOUBLE_EQ(clip.durationSeconds(), c.expected)
            << c.trimStart << "-" << c.trimEnd << " at " << c.speed;
    }
    // Comparisons with NaN are false, so a simple check for a negative length would let it
    // through; the duration must still come out as 0.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(TimelineClip{}.copyWith({.trimEndSeconds = nan}).durationSeconds(), 0);
}

// The clip starts at 4 and lasts 2 seconds, so both 4 and 6 belong to it. With both ends included,
// two clips that touch are both active at the instant where they meet.
TEST(TimelineClipTest, ActiveFromStartToEndInclusiveAndNeverWhenDisabled) {
    const TimelineClip clip = TimelineClip{}.copyWith(
        {.timelineStartSeconds = 4, .trimStartSeconds = 0, .trimEndSeconds = 2});
    EXPECT_FALSE(clip.isActiveAt(3.999));
    EXPECT_TRUE(clip.isActiveAt(4));
    EXPECT_TRUE(clip.isActiveAt(5));
    EXPECT_TRUE(clip.isActiveAt(6));
    EXPECT_FALSE(clip.isActiveAt(6.001));
    const TimelineClip disabled = clip.copyWith({.enabled = false});
    // These are the instants at which the enabled clip was active, so only the flag can make the
    // difference.
    for (double t : {4.0, 5.0, 6.0}) {
        EXPECT_FALSE(disabled.isActiveAt(t));
    }
}

// A clip with every field away from its default, so that a change to any field
// shows and a field the copy loses or resets shows too.
TimelineClip everyFieldSet() {
    // The arguments give track 1, a trim end of 6 and a timeline start of 2, and the name "a
    // b.mp4" comes from the path. The assignments below go through plain members and not copyWith,
    // because this clip is the yardstick for testing copyWith.
    TimelineClip c = TimelineClip::fromPath("7", "/m/a b.mp4", 1, TimelineClipType::text, 6, 2);
    c.trimStartSeconds = 0.5;
    c.volume = 0.8;
    c.locked = true;
    c.transition = TimelineTransition::dissolve;
    c.transitionDurationSeconds = 0.6;
    c.hasAudio = true;
    c.sourceFrameRate = 25;
    c.sourceDurationSeconds = 42;
    c.thumbnailPath = "/tmp/t.jpg";
    c.transform = {.x = 0.1, .y = -0.2, .scale = 1.3, .opacity = 0.9};
    c.colorGrade = {.saturation = 1.1,
                    .brightness = 0.1,
                    .contrast = 1.1,
                    .gamma = 1.1,
                    .temperature = 0.1,
                    .tint = 0.1,
                    .highlights = 0.1,
                    .shadows = 0.1,
                    .fade = 0.1,
                    .vignette = 0.1,
                    .lutId = "retro",
                    .lutIntensity = 0.7};
    c.motion = {.motionBlur = true,
                .motionInterpolation = true,
                .panningBlurIntensity = 0.3,
                .speed = 1.5,
                .reverse = true};
    c.effects = {.sharpness = 0.4,
                 .blendMode = ClipBlendMode::screen,
                 .chromaKey = {.enabled = true,
                               .colorHex = "0000FF",
                               .similarity = 0.3,
                               .blend = 0.2,
                               .despill = 0.1},
                 .overlayEffectId = "grain"};
    c.animation = {ClipAnimationType::kenBurnsIn, 0.5, 0.7};
    c.audio = {
        .fadeInSeconds = 1, .fadeOutSeconds = 2, .denoise = true, .voiceEffect = VoiceEffect::echo};
    // The text must be present, since the rows that change a single text field write through this
    // optional without checking it.
    c.text = TextSpec{.content = "Hi",
                      .font = "Inter",
                      .size = 70,
                      .colorHex = "FF0000",
                      .strokeColorHex = "00FF00",
                      .strokeWidth = 2,
                      .shadow = true,
                      .box = true,
                      .align = "left",
                      .x = 10,
                      .y = -10,
                      .animIn = TextAnimationType::fade,
                      .animOut = TextAnimationType::slide,
                      .fadeOutSeconds = 0.8};
    return c;
}

// Each row names a change and what it does to a copy of the original by hand:
// the copy must equal that, so the named field changed and nothing else did
// (type, path and name included, which no change can name).
TEST(TimelineClipTest, CopyWithChangesExactlyTheNamedField) {
    const TimelineClip original = everyFieldSet();
    // Refers into the original, which is const and outlives the rows, so every text change starts
    // from the same style.
    const TextSpec& text = *original.text;
    // Pairs a change given to copyWith with the same change made by assignment. The two routes
    // share no code, so a field that copyWith forgets or mixes up cannot be wrong in both.
    struct Row {
        const char* field;
        TimelineClip::Changes changes;
        std::function<void(TimelineClip&)> expect;
    };
    // Most nested records merge field by field: naming transform.x leaves y, scale and opacity
    // alone. Text is the exception, being replaced as a whole, so its rows first build a full
    // TextSpec from the original's. For optional fields, leaving one out keeps its value, while
    // kClear empties it. setOrClear turns an optional into one or the other, so an empty one
    // clears and does not mean "no change".
    const std::vector<Row> rows = {
        {"id", {.id = "8"}, [](auto& c) { c.id = "8"; }},
        {"trackIndex", {.trackIndex = 4}, [](auto& c) { c.trackIndex = 4; }},
        {"timelineStartSeconds",
         {.timelineStartSeconds = 9},
         [](auto& c) { c.timelineStartSeconds = 9; }},
        {"trimStartSeconds", {.trimStartSeconds = 1}, [](auto& c) { c.trimStartSeconds = 1; }},
        {"trimEndSeconds", {.trimEndSeconds = 5}, [](auto& c) { c.trimEndSeconds = 5; }},
        {"volume", {.volume = 1.5}, [](auto& c) { c.volume = 1.5; }},
        {"enabled", {.enabled = false}, [](auto& c) { c.enabled = false; }},
        {"muted", {.muted = true}, [](auto& c) { c.muted = true; }},
        {"locked", {.locked = false}, [](auto& c) { c.locked = false; }},
        {"transition",
         {.transition = TimelineTransition::wipeLeft},
         [](auto& c) { c.transition = TimelineTransition::wipeLeft; }},
        {"transitionDurationSeconds",
         {.transitionDurationSeconds = 1},
         [](auto& c) { c.transitionDurationSeconds = 1; }},
        {"hasAudio", {.hasAudio = false}, [](auto& c) { c.hasAudio = false; }},
        {"sourceFrameRate", {.sourceFrameRate = 60}, [](auto& c) { c.sourceFrameRate = 60; }},
        {"sourceDurationSeconds",
         {.sourceDurationSeconds = 30},
         [](auto& c) { c.sourceDurationSeconds = 30; }},
        {"thumbnailPath",
         {.thumbnailPath = "/tmp/u.jpg"},
         [](auto& c) { c.thumbnailPath = "/tmp/u.jpg"; }},

        {"transform.x", {.transform = {.x = 0.5}}, [](auto& c) { c.transform.x = 0.5; }},
        {"transform.y", {.transform = {.y = 0.5}}, [](auto& c) { c.transform.y = 0.5; }},
        {"transform.scale", {.transform = {.scale = 2}}, [](auto& c) { c.transform.scale = 2; }},
        {"transform.opacity",
         {.transform = {.opacity = 0.5}},
         [](auto& c) { c.transform.opacity = 0.5; }},

        {"colorGrade.saturation",
         {.colorGrade = {.saturation = 1.5}},
         [](auto& c) { c.colorGrade.saturation = 1.5; }},
        {"colorGrade.brightness",
         {.colorGrade = {.brightness = -0.3}},
         [](auto& c) { c.colorGrade.brightness = -0.3; }},
        {"colorGrade.contrast",
         {.colorGrade = {.contrast = 1.2}},
         [](auto& c) { c.colorGrade.contrast = 1.2; }},
        {"colorGrade.gamma",
         {.colorGrade = {.gamma = 0.8}},
         [](auto& c) { c.colorGrade.gamma = 0.8; }},
        {"colorGrade.temperature",
         {.colorGrade = {.temperature = -0.5}},
         [](auto& c) { c.colorGrade.temperature = -0.5; }},
        {"colorGrade.tint",
         {.colorGrade = {.tint = -0.5}},
         [](auto& c) { c.colorGrade.tint = -0.5; }},
        {"colorGrade.highlights",
         {.colorGrade = {.highlights = -0.5}},
         [](auto& c) { c.colorGrade.highlights = -0.5; }},
        {"colorGrade.shadows",
         {.colorGrade = {.shadows = -0.5}},
         [](auto& c) { c.colorGrade.shadows = -0.5; }},
        {"colorGrade.fade",
         {.colorGrade = {.fade = 0.5}},
         [](auto& c) { c.colorGrade.fade = 0.5; }},
        {"colorGrade.vignette",
         {.colorGrade = {.vignette = 0.5}},
         [](auto& c) { c.colorGrade.vignette = 0.5; }},
        {"colorGrade.lutId",
         {.colorGrade = {.lutId = "teal"}},
         [](auto& c) { c.colorGrade.lutId = "teal"; }},
        {"colorGrade.lutIntensity",
         {.colorGrade = {.lutIntensity = 0.2}},
         [](auto& c) { c.colorGrade.lutIntensity = 0.2; }},

        {"motion.motionBlur",
         {.motion = {.motionBlur = false}},
         [](auto& c) { c.motion.motionBlur = false; }},
        {"motion.motionInterpolation",
         {.motion = {.motionInterpolation = false}},
         [](auto& c) { c.motion.motionInterpolation = false; }},
        {"motion.panningBlurIntensity",
         {.motion = {.panningBlurIntensity = 0.9}},
         [](auto& c) { c.motion.panningBlurIntensity = 0.9; }},
        {"motion.speed", {.motion = {.speed = 3}}, [](auto& c) { c.motion.speed = 3; }},
        {"motion.reverse",
         {.motion = {.reverse = false}},
         [](auto& c) { c.motion.reverse = false; }},

        {"effects.sharpness",
         {.effects = {.sharpness = 1.2}},
         [](auto& c) { c.effects.sharpness = 1.2; }},
        {"effects.blendMode",
         {.effects = {.blendMode = ClipBlendMode::multiply}},
         [](auto& c) { c.effects.blendMode = ClipBlendMode::multiply; }},
        {"effects.chromaKey.enabled",
         {.effects = {.chromaKey = {.enabled = false}}},
         [](auto& c) { c.effects.chromaKey.enabled = false; }},
        {"effects.chromaKey.colorHex",
         {.effects = {.chromaKey = {.colorHex = "FF00FF"}}},
         [](auto& c) { c.effects.chromaKey.colorHex = "FF00FF"; }},
        {"effects.chromaKey.similarity",
         {.effects = {.chromaKey = {.similarity = 0.5}}},
         [](auto& c) { c.effects.chromaKey.similarity = 0.5; }},
        {"effects.chromaKey.blend",
         {.effects = {.chromaKey = {.blend = 0.5}}},
         [](auto& c) { c.effects.chromaKey.blend = 0.5; }},
        {"effects.chromaKey.despill",
         {.effects = {.chromaKey = {.despill = 0.5}}},
         [](auto& c) { c.effects.chromaKey.despill = 0.5; }},
        {"effects.overlayEffectId",
         {.effects = {.overlayEffectId = "dust"}},
         [](auto& c) { c.effects.overlayEffectId = "dust"; }},

        {"animation.type",
         {.animation = {.type = ClipAnimationType::popIn}},
         [](auto& c) { c.animation.type = ClipAnimationType::popIn; }},
        {"animation.inDurationSeconds",
         {.animation = {.inDurationSeconds = 1}},
         [](auto& c) { c.animation.inDurationSeconds = 1; }},
        {"animation.outDurationSeconds",
         {.animation = {.outDurationSeconds = 1}},
         [](auto& c) { c.animation.outDurationSeconds = 1; }},

        {"audio.fadeInSeconds",
         {.audio = {.fadeInSeconds = 0.5}},
         [](auto& c) { c.audio.fadeInSeconds = 0.5; }},
        {"audio.fadeOutSeconds",
         {.audio = {.fadeOutSeconds = 0.5}},
         [](auto& c) { c.audio.fadeOutSeconds = 0.5; }},
        {"audio.denoise", {.audio = {.denoise = false}}, [](auto& c) { c.audio.denoise = false; }},
        {"audio.voiceEffect",
         {.audio = {.voiceEffect = VoiceEffect::pitchDown}},
         [](auto& c) { c.audio.voiceEffect = VoiceEffect::pitchDown; }},

        {"text, whole",
         {.text = TextSpec::newOverlay()},
         [](auto& c) { c.text = TextSpec::newOverlay(); }},
        {"text.content",
         {.text = text.copyWith({.content = "Go"})},
         [](auto& c) { c.text->content = "Go"; }},
        {"text.font",
         {.text = text.copyWith({.font = "Archivo"})},
         [](auto& c) { c.text->font = "Archivo"; }},
        {"text.size", {.text = text.copyWith({.size = 90})}, [](auto& c) { c.text->size = 90; }},
        {"text.colorHex",
         {.text = text.copyWith({.colorHex = "0000FF"})},
         [](auto& c) { c.text->colorHex = "0000FF"; }},
        {"text.strokeColorHex",
         {.text = text.copyWith({.strokeColorHex = "FFFFFF"})},
         [](auto& c) { c.text->strokeColorHex = "FFFFFF"; }},
        {"text.strokeWidth",
         {.text = text.copyWith({.strokeWidth = 4})},
         [](auto& c) { c.text->strokeWidth = 4; }},
        {"text.shadow",
         {.text = text.copyWith({.shadow = false})},
         [](auto& c) { c.text->shadow = false; }},
        {"text.box", {.text = text.copyWith({.box = false})}, [](auto& c) { c.text->box = false; }},
        {"text.align",
         {.text = text.copyWith({.align = "right"})},
         [](auto& c) { c.text->align = "right"; }},
        {"text.x", {.text = text.copyWith({.x = -40})}, [](auto& c) { c.text->x = -40; }},
        {"text.y", {.text = text.copyWith({.y = 40})}, [](auto& c) { c.text->y = 40; }},
        {"text.animIn",
         {.text = text.copyWith({.animIn = TextAnimationType::pop})},
         [](auto& c) { c.text->animIn = TextAnimationType::pop; }},
        {"text.animOut",
         {.text = text.copyWith({.animOut = TextAnimationType::typewriter})},
         [](auto& c) { c.text->animOut = TextAnimationType::typewriter; }},
        {"text.fadeOutSeconds",
         {.text = text.copyWith({.fadeOutSeconds = 0.2})},
         [](auto& c) { c.text->fadeOutSeconds = 0.2; }},

        {"clear sourceDurationSeconds",
         {.sourceDurationSeconds = kClear},
         [](auto& c) { c.sourceDurationSeconds.reset(); }},
        {"clear thumbnailPath",
         {.thumbnailPath = kClear},
         [](auto& c) { c.thumbnailPath.reset(); }},
        {"clear colorGrade.lutId",
         {.colorGrade = {.lutId = kClear}},
         [](auto& c) { c.colorGrade.lutId.reset(); }},
        {"clear effects.overlayEffectId",
         {.effects = {.overlayEffectId = kClear}},
         [](auto& c) { c.effects.overlayEffectId.reset(); }},
        {"clear text", {.text = kClear}, [](auto& c) { c.text.reset(); }},
        {"setOrClear with nothing clears",
         {.thumbnailPath = setOrClear(std::optional<std::string>())},
         [](auto& c) { c.thumbnailPath.reset(); }},
        {"setOrClear with a value sets",
         {.colorGrade = {.lutId = setOrClear(std::optional<std::string>("mono"))}},
         [](auto& c) { c.colorGrade.lutId = "mono"; }},

        {"several sub-records at once",
         {.trimEndSeconds = 5,
          .colorGrade = {.contrast = 1.2, .lutId = kClear},
          .effects = {.chromaKey = {.despill = 0.5}},
          .audio = {.voiceEffect = VoiceEffect::none}},
         [](auto& c) {
             // Changes to different nested records must not get in each other's way. The
             // original's contrast is 1.1, its LUT id "retro", its despill 0.1 and its voice
             // effect echo, so each of these lines really alters something, and VoiceEffect::none
             // is a value to set, not a sign to keep echo.
             c.trimEndSeconds = 5;
             c.colorGrade.contrast = 1.2;
             c.colorGrade.lutId.reset();
             c.effects.chromaKey.despill = 0.5;
             c.audio.voiceEffect = VoiceEffect::none;
         }},
    };
    // Every row begins again from the untouched original, so the rows are independent and can be
    // added in any order.
    for (const Row& row : rows) {
        TimelineClip expected = original;
        row.expect(expected);
        // A row whose value equals the original's would prove nothing.
        ASSERT_NE(expected, original) << row.field;
        const TimelineClip copy = original.copyWith(row.changes);
        // Both clips are printed as JSON on failure, because the row's name alone would not tell
        // which other field was lost.
        EXPECT_EQ(copy, expected) << row.field << "\n  got    " << copy.toJson().dump()
                                  << "\n  wanted " << expected.toJson().dump();
    }
    // With nothing named, every field must survive. This also catches a default in the changes
    // that is taken for a real value.
    EXPECT_EQ(original.copyWith({}), original);
}

// The name is cut at the last backslash even where that is not the platform's separator. An audio
// clip is marked as having sound from the start, while a video clip is not.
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

// A record counts as default when its numbers lie within a thousandth of the defaults: a scale of
// 1.0009 is 0.0009 off and passes, 1.002 is 0.002 off and does not.
TEST(TimelineClipTest, IsDefaultAllowsAThousandthAndIgnoresADisabledKey) {
    ClipTransform transform;
    transform.scale = 1.0009;
    EXPECT_TRUE(transform.isDefault());
    transform.scale = 1.002;
    EXPECT_FALSE(transform.isDefault());
    // NaN must not pass for a default. A test written as "difference greater than the tolerance"
    // would be false for NaN and would wrongly accept it.
    transform.scale = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(transform.isDefault());

    ClipEffects effects;
    // The key colour has no bearing while the key is disabled, and an empty overlay id counts as
    // no overlay. Enabling the key is then enough to end the default state.
    effects.chromaKey.colorHex = "0000FF";
    effects.overlayEffectId = "";
    EXPECT_TRUE(effects.isDefault());
    effects.chromaKey.enabled = true;
    EXPECT_FALSE(effects.isDefault());

    ColorGrade grade;
    // An empty LUT id means no LUT, just like an unset one, although the two are different values
    // of the optional.
    grade.lutId = "";
    EXPECT_TRUE(grade.isDefault());
    grade.lutId = "mono";
    EXPECT_FALSE(grade.isDefault());

    ClipMotion motion;
    motion.reverse = true;
    EXPECT_FALSE(motion.isDefault());

    ClipAudio audio;
    // The tolerance applies on both sides of the default, so a slightly negative fade is still
    // accepted.
    audio.fadeInSeconds = -0.0005;
    EXPECT_TRUE(audio.isDefault());
    audio.voiceEffect = VoiceEffect::pitchUp;
    EXPECT_FALSE(audio.isDefault());
}

// Starts with a field two levels down, which a comparison of only the clip's own members would
// miss. Setting it back must make the clips equal again and give equal hashes, as unordered
// containers require.
TEST(TimelineClipTest, EqualityAndHashingCoverNestedFields) {
    TimelineClip a;
    TimelineClip b;
    b.effects.chromaKey.despill = 0.2;
    EXPECT_NE(a, b);
    b.effects.chromaKey.despill = 0;
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<TimelineClip>{}(a), std::hash<TimelineClip>{}(b));

    // A text record full of defaults is not the same as no text at all, so the clips differ until
    // both have one.
    b.text = TextSpec{};
    EXPECT_NE(a, b);
    a.text = TextSpec{};
    EXPECT_EQ(a, b);

    // Zero and negative zero compare equal but differ in their bits. A hash taken over the raw
    // bytes would break the rule that equal clips have equal hashes.
    a.transform.x = 0.0;
    b.transform.x = -0.0;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hashValue(), b.hashValue());

    // The volume differs in all 50 clips while the track number repeats every six, so no two clips
    // are equal. Asking for more than 45 different hashes leaves room for a few collisions but
    // fails if the volume is left out of the hash, when at most six would remain.
    std::unordered_set<std::size_t> hashes;
    for (int i = 0; i < 50; ++i) {
        hashes.insert(
            TimelineClip{}.copyWith({.trackIndex = i % 6, .volume = i * 0.01}).hashValue());
    }
    EXPECT_GT(hashes.size(), 45u);
}

TEST(TextSpecTest, NewOverlayIsTheDefaultStyleWithPlaceholderText) {
    // Comparing the whole record shows that only the content departs from the defaults, so a later
    // change to the default style reaches new overlays as well.
    EXPECT_EQ(TextSpec::newOverlay(), TextSpec{.content = "Your text"});
}

}  // namespace
}  // namespace orvella
