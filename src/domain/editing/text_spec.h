#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "domain/common/json_value.h"
#include "domain/common/json_writer.h"
#include "domain/editing/timeline_enums.h"

namespace orvella {

// The text and style of a text overlay clip.
struct TextSpec {
    std::string content;
    std::string font = "Arial";
    double size = 64;  // output pixels
    std::string colorHex = "FFFFFF";
    std::string strokeColorHex = "000000";
    double strokeWidth = 0;  // 0 is no outline
    bool shadow = false;
    bool box = false;
    std::string align = "center";  // "left", "right"; any other word centres
    double x = 0;                  // centre offset from the canvas centre, output pixels
    double y = 0;                  // positive downwards
    TextAnimationType animIn = TextAnimationType::none;
    TextAnimationType animOut = TextAnimationType::none;
    double fadeOutSeconds = 0.5;

    struct Changes {
        std::optional<std::string> content;
        std::optional<std::string> font;
        std::optional<double> size;
        std::optional<std::string> colorHex;
        std::optional<std::string> strokeColorHex;
        std::optional<double> strokeWidth;
        std::optional<bool> shadow;
        std::optional<bool> box;
        std::optional<std::string> align;
        std::optional<double> x;
        std::optional<double> y;
        std::optional<TextAnimationType> animIn;
        std::optional<TextAnimationType> animOut;
        std::optional<double> fadeOutSeconds;
    };

    // What the editor puts on a new text overlay.
    static TextSpec newOverlay();

    static TextSpec fromJson(const JsonValue& value);
    void write(JsonSink& sink) const;
    Json toJson() const { return toJsonValue(*this); }

    // Replaces the given fields and keeps the rest.
    TextSpec copyWith(const Changes& changes) const;

    std::size_t hashValue() const;
    friend bool operator==(const TextSpec&, const TextSpec&) = default;
};

}  // namespace orvella
