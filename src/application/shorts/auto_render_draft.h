#pragma once

// Everything the user has typed and chosen in the Auto Render workflow of one
// project, as one value: the fields the batch rules read, the canvas and
// colour style as chosen, and the output the workflow suggested last (an
// output equal to it still follows the selected video). Copying it is all it
// takes to keep or restore the workflow's settings.

#include <optional>
#include <string>

#include "application/shorts/color_style.h"
#include "application/shorts/output_resolution.h"
#include "application/shorts/shorts_batch.h"

namespace orvella {

struct AutoRenderDraft {
    ShortsBatchFields fields;
    OutputResolution outputResolution = OutputResolution::vertical;
    ColorStyle colorStyle = ColorStyle::vibrant;
    std::optional<std::string> lastSuggestedOutputPath;

    friend bool operator==(const AutoRenderDraft&, const AutoRenderDraft&) = default;
};

}  // namespace orvella
