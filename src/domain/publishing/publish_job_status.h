#pragma once

// Where one destination of a publish stands. Its value name ("uploading") is
// the status word a progress row shows.

#include <array>
#include <string_view>

#include "domain/common/enum_names.h"

namespace orvella {

enum class PublishJobStatus { queued, authorizing, uploading, processing, completed, failed };

template <>
struct EnumNames<PublishJobStatus> {
    static constexpr std::array<std::string_view, 6> values = {
        "queued", "authorizing", "uploading", "processing", "completed", "failed"};
};

// A destination's events end with one of the final states.
constexpr bool isFinal(PublishJobStatus status) {
    return status == PublishJobStatus::completed || status == PublishJobStatus::failed;
}

}  // namespace orvella
