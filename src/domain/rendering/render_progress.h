#pragma once

// The events of every render: a run reports `running` events while it works and
// ends with one `completed` or `failed` event. `canceled` is never produced by a
// render itself; it is how a batch records that the user stopped it.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "domain/common/enum_names.h"

namespace orvella {

enum class RenderJobStatus { running, completed, failed, canceled };

template <>
struct EnumNames<RenderJobStatus> {
    static constexpr std::array<std::string_view, 4> values{"running", "completed", "failed",
                                                            "canceled"};
};

struct RenderProgress {
    RenderJobStatus status = RenderJobStatus::running;
    std::string message;                    // one line for the user
    std::optional<double> progress;         // 0-1; absent when the length is not known
    std::optional<std::string> outputPath;  // the written file, on `completed`

    static RenderProgress running(std::string message, std::optional<double> progress) {
        return {RenderJobStatus::running, std::move(message), progress, std::nullopt};
    }
    static RenderProgress completed(std::string message, std::string outputPath) {
        return {RenderJobStatus::completed, std::move(message), 1.0, std::move(outputPath)};
    }
    static RenderProgress failed(std::string message) {
        return {RenderJobStatus::failed, std::move(message), std::nullopt, std::nullopt};
    }
    static RenderProgress canceled(std::string message) {
        return {RenderJobStatus::canceled, std::move(message), std::nullopt, std::nullopt};
    }

    // True for the events that end a render.
    bool isFinal() const { return status != RenderJobStatus::running; }

    friend bool operator==(const RenderProgress&, const RenderProgress&) = default;
};

}  // namespace orvella
