#pragma once

// An EditPresetLibrary held in memory, for tests and pictures of the
// workspace: it keeps what a save would write, can make either operation fail
// with a sentence, and answers at once.

#include <optional>
#include <string>

#include "application/async/ready_future.h"
#include "application/library/edit_preset_library.h"

namespace orvella {

class InMemoryEditPresetLibrary final : public EditPresetLibrary {
public:
    explicit InMemoryEditPresetLibrary(std::vector<AutoEditPreset> presets = {})
        : presets_(std::move(presets)) {}

    QFuture<Result<std::vector<AutoEditPreset>>> load() override {
        ++loads_;
        if (loadFailure_) {
            return readyFuture(Result<std::vector<AutoEditPreset>>(Error{*loadFailure_}));
        }
        return readyFuture(Result<std::vector<AutoEditPreset>>(presets_));
    }
    QFuture<Status> saveAll(std::vector<AutoEditPreset> presets) override {
        ++saves_;
        if (saveFailure_) {
            return readyFuture(Status(Error{*saveFailure_}));
        }
        presets_ = std::move(presets);
        return readyFuture(Status::success());
    }

    const std::vector<AutoEditPreset>& presets() const { return presets_; }
    // While set, the operation fails with this sentence and changes nothing.
    void setLoadFailure(std::optional<std::string> message) { loadFailure_ = std::move(message); }
    void setSaveFailure(std::optional<std::string> message) { saveFailure_ = std::move(message); }
    int loads() const { return loads_; }
    int saves() const { return saves_; }

private:
    std::vector<AutoEditPreset> presets_;
    std::optional<std::string> loadFailure_;
    std::optional<std::string> saveFailure_;
    int loads_ = 0;
    int saves_ = 0;
};

}  // namespace orvella
