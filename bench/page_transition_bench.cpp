// What one frame of the page transition costs to draw: the hub rising over
// the login screen, with the library filled, at common window sizes. The
// transition draws a fresh picture of the rising screen every frame, so this
// has to stay well inside a 60 Hz frame (16.7 ms).

#include <memory>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "app/navigator.h"
#include "application/library/local_date_time.h"
#include "application/timing/timer_source.h"
#include "domain/common/clock.h"
#include "domain/common/id_source.h"
#include "presentation/onboarding/login_screen.h"
#include "presentation/onboarding/login_state.h"
#include "presentation/onboarding/project_hub_screen.h"
#include "presentation/onboarding/project_hub_state.h"
#include "testing/in_memory_session_library.h"
#include "testing/manual_animation_driver.h"

namespace orvella {
namespace {

SessionLibrary::Library filledLibrary() {
    SessionLibrary::Library library{.profiles = {{.id = "1", .name = "Maya Chen"}}, .projects = {}};
    const auto now = std::chrono::system_clock::now();
    for (int i = 0; i < 40; ++i) {
        const DateTime opened = localDateTime(now - std::chrono::hours(i));
        library.projects.push_back(
            {.id = std::to_string(100 + i),
             .name = "Project " + std::to_string(i),
             .pipeline = i % 2 ? ProjectPipeline::custom : ProjectPipeline::simple,
             .ownerId = "1",
             .createdAt = opened,
             .lastOpenedAt = opened,
             .projectFilePath = std::nullopt});
    }
    return library;
}

void settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

void BM_TransitionFrame(benchmark::State& state) {
    InMemorySessionLibrary library(filledLibrary(), true);
    SystemClock clock;
    IdSource ids(clock);
    QtTimerSource timers;
    const ScreenServices services{.library = library, .clock = clock, .ids = ids, .timers = timers};
    bool instant = true;
    Navigator navigator(nullptr, [&instant] { return instant; });
    navigator.resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    navigator.show();
    navigator.push(new LoginScreen(new LoginState(services, false, {})));
    settle();
    instant = false;
    ManualAnimationDriver time;
    navigator.replace(new ProjectHubScreen(
        new ProjectHubState(services, library.library().profiles.front(), false, {})));
    settle();
    time.advanceBy(150);
    settle();
    if (!navigator.isTransitioning()) {
        state.SkipWithError("the transition is not running");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(navigator.grab());
    }
}
BENCHMARK(BM_TransitionFrame)->Args({1280, 800})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvella
