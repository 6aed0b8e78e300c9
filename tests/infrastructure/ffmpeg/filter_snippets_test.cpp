/*
 * Compares the filter strings that FilterSnippets writes with exact expected text, without running
 * ffmpeg. Most snippets are static functions from a settings struct to a string or a list of
 * filters, where an empty result means that no filter is needed. drawText needs an object, because
 * it depends on a font file resolver and on the capabilities of ffmpeg. The number and escaping
 * rules come first, since the later expectations build on them.
 */
#include "infrastructure/ffmpeg/filter_snippets.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvella {
namespace {

using ::testing::HasSubstr;

using Filters = std::vector<std::string>;

// Hands out one Windows-style path and remembers the family asked for.
class FixedFontFile final : public FontFileResolver {
public:
    std::string fileFor(std::string_view family) const override {
        // Copies the family name, because the view need not stay valid after the call.
        asked = family;
        // The drive colon and the backslashes make the path escaping visible on any platform: the
        // filters below must contain C\:/Windows/Fonts/arial.ttf.
        return "C:\\Windows\\Fonts\\arial.ttf";
    }
    mutable std::string asked;
};

TEST(FilterSnippetsTest, NumbersHaveThreeDecimalsRoundedHalfAwayWithoutTrailingZeros) {
    struct Case {
        double value;
        const char* expected;
    };
    // Besides rounding, the cases fix two forms: a small negative value gives 0 without a minus
    // sign, and 1e20 is written out without an exponent.
    for (const auto& c : {
             Case{2, "2"},
             Case{0.5, "0.5"},
             Case{0.35, "0.35"},
             Case{10, "10"},
             Case{100, "100"},
             Case{60, "60"},
             Case{0.0004, "0"},
             Case{-0.0004, "0"},
             Case{-0.2, "-0.2"},
             Case{1.5625, "1.563"},  // exact tie: away from zero, not to even
             Case{-1.5625, "-1.563"},
             Case{0.0625, "0.063"},
             Case{2.0625, "2.063"},
             Case{0.0005, "0.001"},  // stored a hair above the half
             Case{1.0005, "1"},      // stored a hair below the half
             Case{0.1 + 0.2, "0.3"},
             Case{12.3456, "12.346"},
             Case{1e20, "100000000000000000000"},
             Case{-1234567.8904, "-1234567.89"},
         }) {
        EXPECT_EQ(FilterSnippets::number(c.value), c.expected) << c.value;
    }
}

TEST(FilterSnippetsTest, EscapedValuesSurviveBothFilterParsers) {
    struct Case {
        const char* input;
        const char* text;
        const char* path;
    };
    // The values end up inside single quotes and are unescaped twice. For It's, the quote closes,
    // \\\' follows outside it, and the quote opens again. The graph parser turns that into \', and
    // the option parser turns \' into the apostrophe. Blanks at either end need a backslash
    // because the parsers trim them, while inner blanks stay as they are. Paths differ from text
    // in that a backslash becomes a slash.
    for (const auto& c : {
             Case{"It's 5:00", R"(It'\\\''s 5\:00)", R"(It'\\\''s 5\:00)"},
             Case{R"(a\b:c)", R"(a\\b\:c)", R"(a/b\:c)"},
             Case{R"(C:\App\it's)", R"(C\:\\App\\it'\\\''s)", R"(C\:/App/it'\\\''s)"},
             Case{"  two  inner  ", R"(\ \ two  inner\ \ )", R"(\ \ two  inner\ \ )"},
             Case{"\tline\n", "\\\tline\\\n", "\\\tline\\\n"},
             Case{"50% off; [sale], %{pts}", "50% off; [sale], %{pts}", "50% off; [sale], %{pts}"},
             Case{"", "", ""},
         }) {
        EXPECT_EQ(FilterSnippets::escapeText(c.input), c.text) << c.input;
        EXPECT_EQ(FilterSnippets::escapePath(c.input), c.path) << c.input;
    }
}

TEST(FilterSnippetsTest, NeutralGradeStillGivesEqAndUnsharpButNoLooks) {
    EXPECT_EQ(FilterSnippets::grade({}), "eq=brightness=0:saturation=1:contrast=1:gamma=1");
    EXPECT_EQ(FilterSnippets::grade(
                  {.saturation = 1.25, .brightness = -0.1, .contrast = 1.1, .gamma = 0.9}),
              "eq=brightness=-0.1:saturation=1.25:contrast=1.1:gamma=0.9");
    // The sharpness goes into the luma amount, the third value; the chroma amount at the end stays
    // 0.
    EXPECT_EQ(FilterSnippets::sharpness({}), "unsharp=5:5:0:5:5:0");
    EXPECT_EQ(FilterSnippets::sharpness({.sharpness = 0.8}), "unsharp=5:5:0.8:5:5:0");
    EXPECT_EQ(FilterSnippets::look({}), Filters{});
}

TEST(FilterSnippetsTest, LooksFollowTheirFormulasAndLimits) {
    struct Case {
        ColorGrade grade;
        Filters expected;
    };
    // Temperature follows 6500 + 3500 * value, so 1 gives 10000 and -1 gives 3000, while -2 would
    // give -500 and is held at 1000. Tint is multiplied by -0.25. The vignette angle follows 0.2 +
    // 1.2 * value and stays between 0.2 and 1.4. Curve points are held between 0 and 1. The last
    // case fixes the order: temperature, tint, curve, vignette.
    const Case cases[] = {
        {{.temperature = 5}, {"colortemperature=temperature=24000"}},
        {{.temperature = -2}, {"colortemperature=temperature=1000"}},
        {{.temperature = -1}, {"colortemperature=temperature=3000"}},
        {{.temperature = 0.001}, {}},
        {{.tint = 0.4}, {"colorbalance=gm=-0.1"}},
        {{.fade = 1}, {"curves=all='0/0.45 0.25/0.475 0.75/0.75 1/1'"}},
        {{.highlights = 2, .shadows = -3}, {"curves=all='0/0 0.25/0 0.75/1 1/1'"}},
        {{.vignette = 0.5}, {"vignette=angle=0.8"}},
        {{.vignette = -0.5}, {"vignette=angle=0.2"}},
        {{.vignette = 3}, {"vignette=angle=1.4"}},
        {{.temperature = 1, .tint = -1, .shadows = 0.5, .vignette = 1},
         {"colortemperature=temperature=10000", "colorbalance=gm=0.25",
          "curves=all='0/0 0.25/0.34 0.75/0.75 1/1'", "vignette=angle=1.4"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FilterSnippets::look(c.grade), c.expected) << c.expected.size();
    }
}

TEST(FilterSnippetsTest, LutIsOnlyWrittenForANamedLutThatIsOn) {
    const ColorGrade film{.lutId = "film"};
    EXPECT_EQ(FilterSnippets::lut(film, "C:\\App\\assets\\luts"),
              "lut3d='C\\:/App/assets/luts/film.cube'");
    EXPECT_EQ(FilterSnippets::lut(film, "/opt/it's here"),
              R"(lut3d='/opt/it'\\\''s here/film.cube')");
    EXPECT_EQ(FilterSnippets::lut({}, "/luts"), "");
    EXPECT_EQ(FilterSnippets::lut({.lutId = ""}, "/luts"), "");
    // The intensity acts as a switch: 0.001 still counts as off and 0.002 as on, and the number
    // itself does not appear in the filter.
    EXPECT_EQ(FilterSnippets::lut({.lutId = "film", .lutIntensity = 0.001}, "/luts"), "");
    EXPECT_EQ(FilterSnippets::lut({.lutId = "film", .lutIntensity = 0.002}, "/luts"),
              "lut3d='/luts/film.cube'");
}

TEST(FilterSnippetsTest, ChromaKeyAndMotionFilters) {
    EXPECT_EQ(FilterSnippets::chromaKey({}), "");
    EXPECT_EQ(FilterSnippets::chromaKey({.enabled = true}), "chromakey=0x00FF00:0.18:0.08");
    // despill is set but leaves no trace in the chromakey filter.
    EXPECT_EQ(
        FilterSnippets::chromaKey(
            {.enabled = true, .colorHex = "0000ff", .similarity = 0.3, .blend = 0, .despill = 0.5}),
        "chromakey=0x0000ff:0.3:0");

    struct BlurCase {
        double intensity;
        const char* expected;
    };
    // The sizes are odd and at least 3: 20 * 0.5 = 10 becomes 11, and 20 * 0.1 = 2 becomes 3.
    // sizeY=1 keeps the blur horizontal.
    for (const auto& c :
         {BlurCase{0.5, "avgblur=sizeX=11:sizeY=1"},
          BlurCase{0.025, "avgblur=sizeX=3:sizeY=1"},  // 0.5 rounds up to 1
          BlurCase{0.1, "avgblur=sizeX=3:sizeY=1"}, BlurCase{1, "avgblur=sizeX=21:sizeY=1"},
          BlurCase{0, ""}, BlurCase{-1, ""}}) {
        EXPECT_EQ(FilterSnippets::panningBlur({.panningBlurIntensity = c.intensity}), c.expected)
            << c.intensity;
    }

    EXPECT_EQ(FilterSnippets::motionInterpolation({}, 60), "");
    EXPECT_EQ(FilterSnippets::motionInterpolation({.motionInterpolation = true}, 60),
              "minterpolate=fps=60:mi_mode=mci:mc_mode=obmc:me_mode=bidir:search_param=24:"
              "scd=fdiff");

    // One copy of the picture becomes a transparent canvas of the original size, and the other is
    // scaled per frame and centred on it, so the output size stays fixed while the picture grows.
    // The zoom reaches 1.18 at n = 119, as 0.0015 * 120 = 0.18. The given 3 ends every link label,
    // which keeps labels apart when several clips share a graph.
    EXPECT_EQ(FilterSnippets::kenBurns({.type = ClipAnimationType::kenBurnsIn}, "3"),
              "split=2[kenburns3][kenburnsbase3];[kenburnsbase3]format=yuva420p,lut=a=0"
              "[kenburnscanvas3];[kenburns3]scale=w=iw*min(1+0.0015*(n+1)\\,1.18):"
              "h=ih*min(1+0.0015*(n+1)\\,1.18):eval=frame[kenburnszoomed3];"
              "[kenburnscanvas3][kenburnszoomed3]overlay=x=(W-w)/2:y=(H-h)/2");
    // The reverse zoom starts at 1.18 and reaches 1 at n = 120.
    EXPECT_THAT(FilterSnippets::kenBurns({.type = ClipAnimationType::kenBurnsOut}, "0"),
                HasSubstr("scale=w=iw*max(1.18-n*0.0015\\,1):h=ih*max(1.18-n*0.0015\\,1)"));
    EXPECT_EQ(FilterSnippets::kenBurns({.type = ClipAnimationType::zoomPunch}, "0"), "");
    EXPECT_EQ(FilterSnippets::kenBurns({}, "0"), "");
}

TEST(FilterSnippetsTest, DrawTextWritesEveryPartInOrder) {
    FixedFontFile fonts;
    const FilterSnippets snippets(fonts, {});
    const TextSpec text{.content = "It's 5:00",
                        .font = "Comic Sans MS",
                        .size = 72.5,
                        .colorHex = "FFCC00",
                        .strokeColorHex = "101010",
                        .strokeWidth = 3,
                        .shadow = true,
                        .box = true,
                        .align = "right",
                        .x = -12,
                        .y = 40.25};
    // Offsets are added to the centred position, so -12 is written as +-12, which is a valid
    // expression. The fade was not set and is half a second: at t = 11.75 the alpha is 0.25 / 0.5
    // = 0.5.
    EXPECT_EQ(snippets.drawText(text, 10, 12),
              R"(drawtext=text='It'\\\''s 5\:00':expansion=none:)"
              R"(fontfile='C\:/Windows/Fonts/arial.ttf':fontsize=72.5:fontcolor=0xFFCC00:)"
              R"(text_align=R:x=(w-text_w)/2+-12:y=(h-text_h)/2+40.25:)"
              R"(borderw=3:bordercolor=0x101010:shadowcolor=black:shadowx=2:shadowy=2:)"
              R"(box=1:boxcolor=black@0.45:boxborderw=18:)"
              R"(alpha='min(1\,max(0\,(12-t)/0.5))':enable='between(t,10,12)')");
    EXPECT_EQ(fonts.asked, "Comic Sans MS");
}

TEST(FilterSnippetsTest, DrawTextOptionalParts) {
    FixedFontFile fonts;
    const FilterSnippets snippets(fonts, {});
    const auto filter = [&](const TextSpec& text, double start = 10, double end = 12) {
        return snippets.drawText(text, start, end);
    };
    // Ends right before the alignment letter, which each case adds.
    const std::string head =
        "drawtext=text='Hi':expansion=none:fontfile='C\\:/Windows/Fonts/arial.ttf':fontsize=64:"
        "fontcolor=0xFFFFFF:text_align=";
    const std::string place = ":x=(w-text_w)/2+0:y=(h-text_h)/2+0";
    const std::string window = ":enable='between(t,10,12)'";

    EXPECT_EQ(filter({.content = "Hi", .fadeOutSeconds = 0}), head + "C" + place + window);
    EXPECT_EQ(filter({.content = "Hi", .align = "left", .fadeOutSeconds = 0}),
              head + "L" + place + window);
    // Alignment names are case-sensitive, and an unknown one falls back to centred.
    EXPECT_EQ(filter({.content = "Hi", .align = "Left", .fadeOutSeconds = 0}),
              head + "C" + place + window);
    // The fade cannot be longer than the text is visible.
    EXPECT_EQ(filter({.content = "Hi", .fadeOutSeconds = 5}),
              head + "C" + place + ":alpha='min(1\\,max(0\\,(12-t)/2))'" + window);
    // With the end before the start there is no visible time to fade over, so alpha is left out
    // although a fade was asked for.
    EXPECT_EQ(filter({.content = "Hi", .fadeOutSeconds = 0.5}, 12, 10),
              head + "C" + place + ":enable='between(t,12,10)'");

    // Colours that are not six hex digits cannot reach the graph.
    const TextSpec hostile{.content = "Hi",
                           .colorHex = "FFFFFF:text='x'",
                           .strokeColorHex = "red",
                           .strokeWidth = 2,
                           .fadeOutSeconds = 0};
    // The text falls back to white and the stroke to black.
    EXPECT_EQ(filter(hostile), head + "C" + place + ":borderw=2:bordercolor=0x000000" + window);
}

TEST(FilterSnippetsTest, DrawTextLeavesOutTextAlignWhenFfmpegLacksIt) {
    FixedFontFile fonts;
    const FilterSnippets snippets(fonts, FfmpegCapabilities{.drawTextAlign = false});
    EXPECT_EQ(snippets.drawText({.content = "Hi", .align = "right", .fadeOutSeconds = 0}, 0, 1),
              "drawtext=text='Hi':expansion=none:fontfile='C\\:/Windows/Fonts/arial.ttf':"
              "fontsize=64:fontcolor=0xFFFFFF:x=(w-text_w)/2+0:y=(h-text_h)/2+0:"
              "enable='between(t,0,1)'");
}

TEST(FilterSnippetsTest, AudioFadesAndTempo) {
    EXPECT_EQ(FilterSnippets::afade({}, 4), Filters{});
    // The fade-out starts at the length minus the fade: 4 - 1 = 3.
    EXPECT_EQ(FilterSnippets::afade({.fadeInSeconds = 0.5, .fadeOutSeconds = 1}, 4),
              (Filters{"afade=t=in:st=0:d=0.5", "afade=t=out:st=3:d=1"}));
    // 0.6 - 1 would be negative, so the start is held at 0 while the fade keeps its full second.
    EXPECT_EQ(FilterSnippets::afade({.fadeOutSeconds = 1}, 0.6), Filters{"afade=t=out:st=0:d=1"});

    struct Case {
        double speed;
        Filters expected;
    };
    // Speeds above 100 are treated as 100: six doublings give 64, and 100 / 64 = 1.5625 is left,
    // written as 1.563.
    const Filters hundred = {"atempo=2", "atempo=2", "atempo=2",    "atempo=2",
                             "atempo=2", "atempo=2", "atempo=1.563"};
    // The steps stay between 0.5 and 2 and multiply to the speed: 3 = 2 * 1.5 and 0.2 = 0.5 * 0.5
    // * 0.8. A speed of 0.01 is raised to 0.1, and one that rounds to 1 needs no filter.
    for (const auto& c : {
             Case{1, {}},
             Case{1.0004, {}},
             Case{1.002, {"atempo=1.002"}},
             Case{3, {"atempo=2", "atempo=1.5"}},
             Case{0.2, {"atempo=0.5", "atempo=0.5", "atempo=0.8"}},
             Case{4, {"atempo=2", "atempo=2"}},
             Case{150, hundred},
             Case{0.01, {"atempo=0.5", "atempo=0.5", "atempo=0.5", "atempo=0.8"}},
         }) {
        EXPECT_EQ(FilterSnippets::audioTempo(c.speed), c.expected) << c.speed;
    }
}

}  // namespace
}  // namespace orvella
