/*
 * Writes the pieces of ffmpeg filter text for colour, effects, titles and sound. Numbers pass
 * through one formatter, and text and paths through one escaping routine, so that a value cannot
 * break the syntax around it. Snippets that have nothing to do come back as an empty string or
 * list, which the caller must leave out of the chain. Apart from titles, which need the font
 * resolver and the capabilities, the functions depend on their arguments alone.
 */
#include "infrastructure/ffmpeg/filter_snippets.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "domain/common/numbers.h"
#include "domain/rendering/interpolation_quality.h"

namespace orvella {
namespace {

// clamp that tolerates an empty range (gives `low`) and NaN (gives `low`).
double limit(double value, double low, double high) {
    // The argument order carries the NaN rule: std::min and std::max return their first argument
    // when the comparison is false, so NaN passes through min and then loses to `low`. Swapped
    // arguments would let it out.
    return std::max(low, std::min(value, high));
}

// Values this close to 0, on either side, count as neutral and add no filter.
bool isSet(double value) {
    return std::abs(value) > 0.001;
}

// Doubles below 2^49 that are whole sixteenths are the only ones whose
// decimal expansion can end exactly on a half at the fourth decimal.
constexpr double kSixteenthsLimit = 562949953421312.0;  // 2^49

// The sign is written apart from the digits because -500 / 1000 is 0 and would lose it; -500 gives
// "-0.500".
std::string thousandthsText(long long thousandths) {
    std::array<char, 32> buffer{};
    const long long magnitude = thousandths < 0 ? -thousandths : thousandths;
    std::snprintf(buffer.data(), buffer.size(), "%s%lld.%03lld", thousandths < 0 ? "-" : "",
                  magnitude / 1000, magnitude % 1000);
    return buffer.data();
}

std::string withoutTrailingZeros(std::string text) {
    if (text.find('.') == std::string::npos) {
        return text;  // "nan", "inf"
    }
    // The decimal point stops the loop, so zeros of the whole part stay: "10.000" becomes "10."
    // and then "10".
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    // A small negative such as -0.0001 is rounded to "-0.000" and would otherwise end as "-0".
    return text == "-0" ? "0" : text;
}

bool isEdgeSpace(char c) {
    // What the option parser trims around a value.
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

// Quoted-value escaping shared by text and paths; `backslash` is what a "\" becomes.
std::string escapeQuoted(std::string_view value, std::string_view backslash) {
    // Finds the part between the outer white space. For a value of white space alone, `first`
    // reaches the end, so each character counts as edge and is escaped.
    std::size_t first = 0;
    while (first < value.size() && isEdgeSpace(value[first])) {
        ++first;
    }
    std::size_t last = value.size();
    while (last > first && isEdgeSpace(value[last - 1])) {
        --last;
    }
    std::string escaped;
    escaped.reserve(value.size() + 8);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\\') {
            escaped += backslash;
        } else if (c == ':') {
            escaped += "\\:";
        } else if (c == '\'') {
            // A quote cannot be escaped inside quotes, so this closes them, writes three
            // backslashes and a quote, and opens them again. The graph parser reduces the middle
            // to \' and the option parser reduces that to the plain quote.
            escaped += "'\\\\\\''";
        } else {
            if (i < first || i >= last) {
                escaped += '\\';
            }
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace

FilterSnippets::FilterSnippets(const FontFileResolver& fonts, FfmpegCapabilities capabilities)
    : fonts_(fonts), capabilities_(capabilities) {}

// Rounds to three decimals with ties away from zero, which to_chars alone would not do: it rounds
// ties to even. 0.0625 is 1 sixteenth, so 125 half-thousandths; halved that is 62, and the odd
// remainder makes it 63, giving "0.063" where to_chars gives "0.062".
std::string FilterSnippets::number(double value) {
    const double sixteenths = value * 16;  // exact: a power-of-two scale
    if (std::abs(value) < kSixteenthsLimit && sixteenths == std::trunc(sixteenths)) {
        // value * 2000 is a whole number here; an odd one is a tie, rounded away from zero.
        const long long twiceThousandths = static_cast<long long>(sixteenths) * 125;
        // The limit on the value keeps the product near 1.1e18 at most, which fits a long long.
        // Division cuts towards zero, so the correction below has to follow the sign.
        long long thousandths = twiceThousandths / 2;
        if (twiceThousandths % 2 != 0) {
            thousandths += twiceThousandths > 0 ? 1 : -1;
        }
        return withoutTrailingZeros(thousandthsText(thousandths));
    }
    // No ties are possible: the correctly rounded fixed form is the answer.
    std::array<char, 400> buffer{};
    // The longest double has 309 digits before the point; with sign, point and three decimals that
    // is 314 characters, so the buffer cannot run out. NaN and infinity come here too and are
    // written as words.
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, 3);
    return withoutTrailingZeros(std::string(buffer.data(), written.ptr));
}

std::string FilterSnippets::escapeText(std::string_view text) {
    return escapeQuoted(text, "\\\\");
}

// Backslashes become forward slashes, so C:\fonts\a.ttf is written as C\:/fonts/a.ttf.
std::string FilterSnippets::escapePath(std::string_view path) {
    return escapeQuoted(path, "/");
}

// Accepts exactly six hex digits, without "#" or "0x". The fallback is returned unchecked, so it
// must already have that form.
std::string FilterSnippets::hexColor(std::string_view value, std::string_view fallback) {
    const bool valid =
        value.size() == 6 && std::all_of(value.begin(), value.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        });
    return std::string(valid ? value : fallback);
}

std::string FilterSnippets::grade(const ColorGrade& grade) {
    return "eq=brightness=" + number(grade.brightness) + ":saturation=" + number(grade.saturation) +
           ":contrast=" + number(grade.contrast) + ":gamma=" + number(grade.gamma);
}

std::vector<std::string> FilterSnippets::look(const ColorGrade& grade) {
    std::vector<std::string> filters;
    if (isSet(grade.temperature)) {
        // 0 sits at the neutral 6500 K, 1 gives 10000 and -1 gives 3000. The bounds are the range
        // colortemperature accepts.
        filters.push_back("colortemperature=temperature=" +
                          number(limit(grade.temperature * 3500 + 6500, 1000, 40000)));
    }
    if (isSet(grade.tint)) {
        // The sign is turned round: a positive tint takes green out of the midtones, which shifts
        // them to magenta. 0.4 gives gm=-0.1.
        filters.push_back("colorbalance=gm=" + number(-grade.tint * 0.25));
    }
    if (isSet(grade.highlights) || isSet(grade.shadows) || isSet(grade.fade)) {
        // Fade lifts the black point, and the quarter point rises by half as much so the curve
        // stays smooth. With fade 0.2, shadows 0.5 and highlights 0 the points are 0/0.2,
        // 0.25/0.44, 0.75/0.75 and 1/1.
        const double black = limit(grade.fade, 0, 0.45);
        const double quarter = limit(grade.shadows * 0.18 + 0.25 + black * 0.5, 0, 1);
        const double threeQuarter = limit(grade.highlights * 0.18 + 0.75, 0, 1);
        filters.push_back("curves=all='0/" + number(black) + " 0.25/" + number(quarter) + " 0.75/" +
                          number(threeQuarter) + " 1/1'");
    }
    if (isSet(grade.vignette)) {
        // Maps 0 to 1 onto angles from 0.2 to 1.4; 0.5 gives 0.8.
        filters.push_back("vignette=angle=" +
                          number(limit(limit(grade.vignette, 0, 1) * 1.2 + 0.2, 0.2, 1.4)));
    }
    return filters;
}

std::string FilterSnippets::lut(const ColorGrade& grade, std::string_view lutFolder) {
    // The intensity decides here whether there is a filter at all; its amount is not in the text,
    // so 0.3 and 1 give the same string.
    if (!grade.lutId || grade.lutId->empty() || grade.lutIntensity <= 0.001) {
        return {};
    }
    const std::string path = std::string(lutFolder) + "/" + *grade.lutId + ".cube";
    return "lut3d='" + escapePath(path) + "'";
}

// The second 5:5 group is for chroma, and its amount of 0 leaves colour unsharpened.
std::string FilterSnippets::sharpness(const ClipEffects& effects) {
    return "unsharp=5:5:" + number(effects.sharpness) + ":5:5:0";
}

std::string FilterSnippets::chromaKey(const ChromaKeySpec& key) {
    if (!key.enabled) {
        return {};
    }
    return "chromakey=0x" + hexColor(key.colorHex, ChromaKeySpec{}.colorHex) + ":" +
           number(key.similarity) + ":" + number(key.blend);
}

std::string FilterSnippets::panningBlur(const ClipMotion& motion) {
    // Written as a negated test so that NaN is turned away as well.
    if (!(motion.panningBlurIntensity > 0)) {
        return {};
    }
    // The width comes out odd in both cases: intensity 0.5 gives 10 and so 11, 0.15 gives 3 and so
    // 5.
    const long long k = std::llround(motion.panningBlurIntensity * 20);
    const long long width = k % 2 == 0 ? k + 1 : k + 2;
    return "avgblur=sizeX=" + std::to_string(width) + ":sizeY=1";
}

std::string FilterSnippets::motionInterpolation(const ClipMotion& motion, int frameRate) {
    if (!motion.motionInterpolation) {
        return {};
    }
    return "minterpolate=" + minterpolateOptions(InterpolationQuality::balanced, frameRate);
}

std::string FilterSnippets::kenBurns(const ClipAnimation& animation, std::string_view labelSuffix) {
    std::string zoom;
    switch (animation.type) {
        case ClipAnimationType::kenBurnsIn:
            // Grows by 0.0015 a frame and reaches 1.18 at n = 119, which is 4 s at 30 frames per
            // second. The comma is escaped because a bare one would end the filter.
            zoom = "min(1+0.0015*(n+1)\\,1.18)";
            break;
        case ClipAnimationType::kenBurnsOut:
            // The way back: 1.18 at n = 0, down to 1 at n = 120, where it stays.
            zoom = "max(1.18-n*0.0015\\,1)";
            break;
        default:
            return {};
    }
    // zoompan would need the clip's size up front (it defaults to 1280x720)
    // and zooms into the top-left corner. Instead the frame is enlarged per
    // frame and laid, centred, on a transparent copy of itself, which keeps
    // the size and any keyed-out transparency.
    const std::string suffix(labelSuffix);
    // Link labels must be unique within a graph, so two clips animated in the same graph need
    // different suffixes.
    const std::string source = "[kenburns" + suffix + "]";
    const std::string canvas = "[kenburnscanvas" + suffix + "]";
    const std::string zoomed = "[kenburnszoomed" + suffix + "]";
    // The base copy gets an alpha plane before lut sets it to 0, and as the first overlay input it
    // fixes the output size. eval=frame is needed because scale otherwise works out its size once
    // and the zoom would stand still. The last filter has no output label, so the caller's chain
    // can go on from it.
    return "split=2" + source + "[kenburnsbase" + suffix + "];[kenburnsbase" + suffix +
           "]format=yuva420p,lut=a=0" + canvas + ";" + source + "scale=w=iw*" + zoom + ":h=ih*" +
           zoom + ":eval=frame" + zoomed + ";" + canvas + zoomed + "overlay=x=(W-w)/2:y=(H-h)/2";
}

std::string FilterSnippets::drawText(const TextSpec& text, double startSeconds,
                                     double endSeconds) const {
    static const TextSpec defaults;
    // expansion=none makes drawtext print "%" sequences as they are typed.
    std::string filter = "drawtext=text='" + escapeText(text.content) +
                         "':expansion=none:fontfile='" + escapePath(fonts_.fileFor(text.font)) +
                         "':fontsize=" + number(text.size) + ":fontcolor=0x" +
                         hexColor(text.colorHex, defaults.colorHex);
    // Not each ffmpeg knows text_align, and an unknown option would fail the whole graph. Any
    // value other than left or right is centred.
    if (capabilities_.drawTextAlign) {
        const char* letter = text.align == "left" ? "L" : text.align == "right" ? "R" : "C";
        filter += std::string(":text_align=") + letter;
    }
    // Offsets count from the centred position, so 0,0 is the middle of the frame. A negative one
    // gives "+-40", which the expression parser accepts.
    filter += ":x=(w-text_w)/2+" + number(text.x) + ":y=(h-text_h)/2+" + number(text.y);
    if (text.strokeWidth > 0) {
        filter += ":borderw=" + number(text.strokeWidth) + ":bordercolor=0x" +
                  hexColor(text.strokeColorHex, defaults.strokeColorHex);
    }
    if (text.shadow) {
        filter += ":shadowcolor=black:shadowx=2:shadowy=2";
    }
    if (text.box) {
        filter += ":box=1:boxcolor=black@0.45:boxborderw=18";
    }
    const double visible = std::max(endSeconds - startSeconds, 0.0);
    // A fade cannot outlast the text: shown from 2 to 5 with a fade of 4, it is cut to 3, so alpha
    // falls from 1 at 2 s to 0 at 5 s. With the end before the start, there is no fade and the
    // enable test below is never true.
    const double fade = limit(text.fadeOutSeconds, 0, visible);
    if (fade > 0.001) {
        filter += ":alpha='min(1\\,max(0\\,(" + number(endSeconds) + "-t)/" + number(fade) + "))'";
    }
    filter += ":enable='between(t," + number(startSeconds) + "," + number(endSeconds) + ")'";
    return filter;
}

std::vector<std::string> FilterSnippets::afade(const ClipAudio& audio, double durationSeconds) {
    std::vector<std::string> filters;
    if (audio.fadeInSeconds > 0) {
        filters.push_back("afade=t=in:st=0:d=" + number(audio.fadeInSeconds));
    }
    if (audio.fadeOutSeconds > 0) {
        // A 3 s fade on a 10 s clip starts at 7; one longer than the clip starts at 0. Times count
        // from the clip's own beginning, so its timestamps must already start there.
        const double start = limit(durationSeconds - audio.fadeOutSeconds, 0, durationSeconds);
        filters.push_back("afade=t=out:st=" + number(start) + ":d=" + number(audio.fadeOutSeconds));
    }
    return filters;
}

std::vector<std::string> FilterSnippets::audioTempo(double speed) {
    if (isNear(speed, 1)) {
        return {};
    }
    // The bounds also make the loops end: a speed of 0 would be doubled for ever, and an infinite
    // one halved for ever.
    double remaining = limit(speed, 0.1, 100);
    std::vector<std::string> filters;
    // Splits the speed into steps between 0.5 and 2, since atempo takes nothing below 0.5 and
    // drops samples above 2. The steps multiply back to the speed: 5 gives 2, 2 and 1.25, and 0.2
    // gives 0.5, 0.5 and 0.8.
    while (remaining > 2) {
        filters.emplace_back("atempo=2");
        remaining /= 2;
    }
    while (remaining < 0.5) {
        filters.emplace_back("atempo=0.5");
        remaining *= 2;
    }
    filters.push_back("atempo=" + number(remaining));
    return filters;
}

// The timestamps are reset before resampling, so first_pts=0 does not fill the time before a cut
// with silence. async=1 fills gaps inside the sound, and the fixed format lets branches from
// different sources be joined.
std::string FilterSnippets::audioFromZero() {
    return "asetpts=PTS-STARTPTS,aresample=async=1:first_pts=0,"
           "aformat=sample_fmts=fltp:sample_rates=48000:channel_layouts=stereo";
}

}  // namespace orvella
