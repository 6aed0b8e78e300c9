#pragma once

// Pieces of FFmpeg filter-graph text for the per-clip settings: colour grade,
// looks, LUT, sharpness, chroma key, motion filters, Ken Burns zoom, text,
// audio fades and tempo. An empty text means no filter is needed; no piece
// starts with a comma, the command builders join them.
//
// Every number goes through number(): three decimals, rounded half away from
// zero, then trailing zeros and a bare point dropped (1.5625 -> "1.563",
// 2.0 -> "2", 0.0004 -> "0").
//
// Text and paths reach ffmpeg through two parsers inside -filter_complex: the
// graph parser takes quotes off first, the option parser takes backslashes off
// second. escapeText/escapePath write values that survive both exactly as
// given, whatever they hold: inside '...', a quote becomes '\\\'' (close, an
// escaped backslash and quote, reopen), ':' becomes '\:', and white space at
// either end is escaped so it is not trimmed. Colours that are not six hex
// digits fall back to the record's default, so a project file cannot splice
// options into a graph.
//
// Everything here is pure except drawText, which asks the font resolver for
// the font file and leaves out "text_align" when the installed ffmpeg lacks it.

#include <string>
#include <string_view>
#include <vector>

#include "domain/editing/chroma_key_spec.h"
#include "domain/editing/clip_animation.h"
#include "domain/editing/clip_audio.h"
#include "domain/editing/clip_effects.h"
#include "domain/editing/clip_motion.h"
#include "domain/editing/color_grade.h"
#include "domain/editing/text_spec.h"
#include "infrastructure/ffmpeg/ffmpeg_capabilities.h"
#include "infrastructure/ffmpeg/font_file_resolver.h"

namespace orvella {

class FilterSnippets {
public:
    // `fonts` must outlive the snippets.
    FilterSnippets(const FontFileResolver& fonts, FfmpegCapabilities capabilities);

    static std::string number(double value);

    static std::string escapeText(std::string_view text);
    static std::string escapePath(std::string_view path);
    // `value` when it is six hex digits, else `fallback`: colours are written unquoted.
    static std::string hexColor(std::string_view value, std::string_view fallback);

    static std::string grade(const ColorGrade& grade);
    static std::vector<std::string> look(const ColorGrade& grade);
    static std::string lut(const ColorGrade& grade, std::string_view lutFolder);
    static std::string sharpness(const ClipEffects& effects);
    static std::string chromaKey(const ChromaKeySpec& key);
    static std::string panningBlur(const ClipMotion& motion);
    static std::string motionInterpolation(const ClipMotion& motion, int frameRate);
    // A zoom about the centre that keeps the clip's own size and alpha: 0.0015
    // per frame from 1.0015 up to 1.18 (in) or from 1.18 down to 1 (out). It
    // names its inner pads with `labelSuffix`, which must be unique in the graph.
    static std::string kenBurns(const ClipAnimation& animation, std::string_view labelSuffix);
    // Start and end are seconds on the output timeline.
    std::string drawText(const TextSpec& text, double startSeconds, double endSeconds) const;
    static std::vector<std::string> afade(const ClipAudio& audio, double durationSeconds);
    static std::vector<std::string> audioTempo(double speed);
    // Right after a trim: timestamps back to 0 (aresample's async fill would
    // otherwise pad from 0 to the trim start with silence, delaying the
    // sound), then 48 kHz stereo float.
    static std::string audioFromZero();

private:
    const FontFileResolver& fonts_;
    FfmpegCapabilities capabilities_;
};

}  // namespace orvella
