#pragma once

// The studio's EditPresetLibrary: an AutoEditPresetStore whose calls run one
// at a time, in call order, on a thread of the library's own (SerialWorker).

#include "application/async/serial_worker.h"
#include "application/library/auto_edit_preset_store.h"
#include "application/library/edit_preset_library.h"

namespace orvella {

class BackgroundEditPresetLibrary final : public EditPresetLibrary {
public:
    // The store must outlive the library.
    explicit BackgroundEditPresetLibrary(const AutoEditPresetStore& store) : store_(store) {}

    QFuture<Result<std::vector<AutoEditPreset>>> load() override {
        return worker_.run<Result<std::vector<AutoEditPreset>>>([this] { return store_.load(); });
    }
    QFuture<Status> saveAll(std::vector<AutoEditPreset> presets) override {
        return worker_.run<Status>(
            [this, presets = std::move(presets)] { return store_.saveAll(presets); });
    }

private:
    const AutoEditPresetStore& store_;
    SerialWorker worker_{QStringLiteral("edit presets")};
};

}  // namespace orvella
