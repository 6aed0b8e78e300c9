/*
 * Defines the choices a clip can hold and pairs each enumeration with a table of its names. A
 * name's position in the table must equal its enumerator's value, so both lists change together.
 * Since the names are stored in documents, renaming one stops older documents from matching it.
 */
#pragma once

// The enumerations of a timeline clip. Each is written to documents by its
// value name, exactly as spelled here; the order is the order of the names.

#include <array>
#include <string_view>

#include "domain/common/enum_names.h"

namespace orvella {

// Also separates clips during placement, where clips of different types never block each other,
// even with the same track index.
enum class TimelineClipType { video, audio, text, image };

// cut is the value a clip gets when its document names no transition.
enum class TimelineTransition {
    cut,
    dissolve,
    fadeThroughBlack,
    slideLeft,
    slideRight,
    slideUp,
    slideDown,
    wipeLeft,
    wipeRight,
    wipeUp,
    wipeDown,
    zoomIn,
    zoomOut,
    circleOpen,
    circleClose,
    whipPan,
};

enum class ClipAnimationType {
    none,
    kenBurnsIn,
    kenBurnsOut,
    zoomPunch,
    slideIn,
    popIn,
    fadeIn,
    fadeOut
};

// One set serves both the entrance and the exit of a text overlay.
enum class TextAnimationType { none, fade, slide, pop, typewriter };

enum class ClipBlendMode { normal, screen, multiply, overlay, add, lighten, darken };

enum class VoiceEffect { none, pitchUp, pitchDown, echo, reverb };

template <>
struct EnumNames<TimelineClipType> {
    static constexpr std::array<std::string_view, 4> values{"video", "audio", "text", "image"};
};

template <>
struct EnumNames<TimelineTransition> {
    // The size is written out by hand. With a larger size than names, the last entries would be
    // empty without a compile error; with a smaller one, the code would not compile.
    static constexpr std::array<std::string_view, 16> values{
        "cut",       "dissolve",   "fadeThroughBlack", "slideLeft", "slideRight", "slideUp",
        "slideDown", "wipeLeft",   "wipeRight",        "wipeUp",    "wipeDown",   "zoomIn",
        "zoomOut",   "circleOpen", "circleClose",      "whipPan"};
};

template <>
struct EnumNames<ClipAnimationType> {
    static constexpr std::array<std::string_view, 8> values{
        "none", "kenBurnsIn", "kenBurnsOut", "zoomPunch", "slideIn", "popIn", "fadeIn", "fadeOut"};
};

template <>
struct EnumNames<TextAnimationType> {
    static constexpr std::array<std::string_view, 5> values{"none", "fade", "slide", "pop",
                                                            "typewriter"};
};

template <>
struct EnumNames<ClipBlendMode> {
    static constexpr std::array<std::string_view, 7> values{
        "normal", "screen", "multiply", "overlay", "add", "lighten", "darken"};
};

template <>
struct EnumNames<VoiceEffect> {
    static constexpr std::array<std::string_view, 5> values{"none", "pitchUp", "pitchDown", "echo",
                                                            "reverb"};
};

}  // namespace orvella
