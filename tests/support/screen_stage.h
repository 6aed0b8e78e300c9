#pragma once

// What a screen test builds its state classes with: an in-memory library, a
// clock standing at a fixed instant, the identity source on that clock and
// timers that move only when told.

#include <chrono>
#include <optional>
#include <string>

#include <QCoreApplication>

#include "application/library/local_date_time.h"
#include "application/timing/timer_source.h"
#include "domain/common/clock.h"
#include "presentation/shared/screen_services.h"
#include "support/wait_until.h"
#include "testing/in_memory_session_library.h"
#include "testing/manual_clock.h"
#include "testing/manual_timer_source.h"

namespace orvella::test {

using Operation = InMemorySessionLibrary::Operation;

// 14 March 2026, 10:00 UTC.
inline const std::chrono::system_clock::time_point kStageNow{std::chrono::seconds(1'773'482'400)};

struct ScreenStage {
    InMemorySessionLibrary library;
    ManualClock clock{kStageNow};
    IdSource ids{clock};
    ManualTimerSource timers;
    bool accessibleNavigation = false;

    ScreenServices services() {
        return {.library = library,
                .clock = clock,
                .ids = ids,
                .timers = timers,
                .accessibleNavigation = [this] { return accessibleNavigation; }};
    }
};

// A library entry last opened `hoursAgo` before the stage's instant.
inline ProjectSummary stageProject(std::string id, std::string name, ProjectPipeline pipeline,
                                   std::string owner, int hoursAgo,
                                   std::optional<std::string> file = std::nullopt) {
    const DateTime opened = localDateTime(kStageNow - std::chrono::hours(hoursAgo));
    return {.id = std::move(id),
            .name = std::move(name),
            .pipeline = pipeline,
            .ownerId = std::move(owner),
            .createdAt = opened,
            .lastOpenedAt = opened,
            .projectFilePath = std::move(file)};
}

}  // namespace orvella::test
