#pragma once

// The workflow a library project was created for.

#include <array>
#include <string_view>

#include "domain/common/enum_names.h"

namespace orvella {

enum class ProjectPipeline {
    simple,  // Auto Render
    custom,  // Custom Timeline
};

template <>
struct EnumNames<ProjectPipeline> {
    static constexpr std::array<std::string_view, 2> values{"simple", "custom"};
};

// The name users see for the workflow.
constexpr std::string_view projectPipelineLabel(ProjectPipeline pipeline) {
    return pipeline == ProjectPipeline::custom ? "Custom Timeline" : "Auto Render";
}

}  // namespace orvella
