#pragma once

#include <string>
#include <string_view>

namespace orvella {

// Turns a font family name from a text overlay into the font file drawtext loads.
class FontFileResolver {
public:
    virtual ~FontFileResolver() = default;

    // A path to a font file; never empty.
    virtual std::string fileFor(std::string_view family) const = 0;
};

}  // namespace orvella
