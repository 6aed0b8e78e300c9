// Loading and saving a large library through AppSessionStore.
// Goal: a library of 10,000 projects loads and saves in at most 50 ms each.

#include <string>

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "application/library/app_session_store.h"
#include "domain/common/id_source.h"
#include "testing/fixed_environment.h"

namespace orvella {
namespace {

// Ids and dates both count up from this fixed base, so each run builds the same library.
constexpr std::int64_t kFirstMicros = 1734220800000000;

AppSessionStore::Library largeLibrary(int projectCount) {
    AppSessionStore::Library library;
    for (int i = 0; i < 8; ++i) {
        library.profiles.push_back(
            {std::to_string(kFirstMicros + i), "Creator " + std::to_string(i)});
    }
    for (int i = 0; i < projectCount; ++i) {
        ProjectSummary project;
        // Profiles take offsets 0 to 7 from the same base, so starting projects at 1000 keeps the
        // ids distinct.
        project.id = std::to_string(kFirstMicros + 1000 + i);
        project.name = "Weekend highlights, part " + std::to_string(i);
        // Projects 0, 3, 6 and so on are custom, and only these get a file path below: 3,334 of
        // 10,000.
        project.pipeline = i % 3 == 0 ? ProjectPipeline::custom : ProjectPipeline::simple;
        project.ownerId = library.profiles[static_cast<std::size_t>(i % 8)].id;
        // The index is widened before multiplying because the product outgrows a 32-bit int from i
        // = 36 on (36 * 61,000,123 = 2,196,004,428). The larger step for lastOpenedAt keeps it
        // from falling before createdAt; both are equal for project 0.
        project.createdAt = DateTime::fromLocalMicros(kFirstMicros + std::int64_t{i} * 61'000'123);
        project.lastOpenedAt =
            DateTime::fromLocalMicros(kFirstMicros + std::int64_t{i} * 97'000'000);
        if (project.pipeline == ProjectPipeline::custom) {
            project.projectFilePath =
                "C:\\Users\\Creator\\Videos\\Orvella\\Highlights " + std::to_string(i) + ".orvproj";
        }
        library.projects.push_back(std::move(project));
    }
    return library;
}

// A data folder holding the library, saved once before timing starts.
struct BenchFolder {
    explicit BenchFolder(const AppSessionStore::Library& library)
        : written(store.save(library.profiles, library.projects)) {}

    QTemporaryDir dir;
    FixedEnvironment environment{{{QStringLiteral("APPDATA"), dir.path()}}, dir.path()};
    SystemClock clock;
    IdSource ids{clock};
    AppSessionStore store{environment, clock, ids};
    // Must stay the last member: its initialiser calls save on store, which needs the folder,
    // environment, clock and ids above to exist already.
    Status written;
};

// Each save also reads the previous document (for the tutorial flag), as in use.
void BM_SaveLibrary(benchmark::State& state) {
    const auto library = largeLibrary(static_cast<int>(state.range(0)));
    const BenchFolder folder(library);
    if (!folder.written) {
        state.SkipWithError(folder.written.message().c_str());
        return;
    }
    for (auto _ : state) {
        // BenchFolder has saved once by now, so even the first timed save finds a previous
        // document to read.
        const auto saved = folder.store.save(library.profiles, library.projects);
        if (!saved) {
            state.SkipWithError(saved.message().c_str());
        }
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(folder.store.filePath()).size());
}
BENCHMARK(BM_SaveLibrary)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadLibrary(benchmark::State& state) {
    const auto library = largeLibrary(static_cast<int>(state.range(0)));
    const BenchFolder folder(library);
    if (!folder.written) {
        state.SkipWithError(folder.written.message().c_str());
        return;
    }
    for (auto _ : state) {
        const auto loaded = folder.store.load();
        // Comparing the counts makes a load that succeeds but drops projects fail the benchmark
        // instead of passing as a fast one.
        if (!loaded || loaded->projects.size() != library.projects.size()) {
            state.SkipWithError("the library did not load whole");
        }
        // Keeps the compiler from discarding the loaded library as unused.
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadLibrary)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvella
