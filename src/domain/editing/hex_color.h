#pragma once

// Colours written as six hexadecimal digits ("C9F63C"), the form clips store,
// as the editor reads them for drawing and as its hex field accepts them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvella {

struct RgbColor {
    std::uint8_t red = 255;
    std::uint8_t green = 255;
    std::uint8_t blue = 255;

    friend bool operator==(const RgbColor&, const RgbColor&) = default;
};

// Every "#" removed and white space trimmed, the rest read as one hexadecimal
// number whose bits 16-23, 8-15 and 0-7 are red, green and blue. Text that is
// not a hexadecimal number (a colour name, nothing at all) gives white.
RgbColor colorFromHex(std::string_view text);

// What typing `text` into a hex colour field stores: every "#" removed, white
// space trimmed, upper case, and then only exactly six hexadecimal digits; a
// half-typed or wrong value gives nothing.
std::optional<std::string> hexColorFromField(std::string_view text);

}  // namespace orvella
