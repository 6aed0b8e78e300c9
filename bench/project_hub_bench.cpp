// The project hub with 10,000 projects of one profile.
// Goals: typing one character into "Search projects" until the list is
// painted, at most 16 ms; opening the hub until its first frame with the
// library painted, at most 150 ms.

#include <memory>
#include <string>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "application/library/app_session_store.h"
#include "application/library/background_session_library.h"
#include "application/timing/timer_source.h"
#include "domain/common/id_source.h"
#include "presentation/onboarding/project_hub_screen.h"
#include "presentation/onboarding/project_hub_state.h"
#include "testing/fixed_environment.h"
#include "testing/in_memory_session_library.h"

namespace orvella {
namespace {

constexpr std::int64_t kFirstMicros = 1734220800000000;
const UserProfile kCreator{.id = "1", .name = "Maya Chen"};

SessionLibrary::Library largeLibrary(std::int64_t projects) {
    SessionLibrary::Library library{.profiles = {kCreator, {.id = "2", .name = "Jonas"}},
                                    .projects = {}};
    for (int i = 0; i < projects; ++i) {
        const DateTime opened =
            DateTime::fromLocalMicros(kFirstMicros + std::int64_t{i} * 97'000'000);
        library.projects.push_back(
            {.id = std::to_string(kFirstMicros + 1000 + i),
             .name = "Weekend highlights, part " + std::to_string(i),
             .pipeline = i % 3 == 0 ? ProjectPipeline::custom : ProjectPipeline::simple,
             .ownerId = kCreator.id,
             .createdAt = opened,
             .lastOpenedAt = opened,
             .projectFilePath = std::nullopt});
    }
    return library;
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
}

// Counts the paintings of the library panel (the card the rows are drawn
// on), to know a frame reached the list.
class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

// A key pressed and released in `widget`, as the keyboard delivers it.
void typeKey(QWidget* widget, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

// The hub opened in a window that is already on screen, as the studio opens
// it after the login: the window's backing store exists, the hub's widgets,
// its load and its first frame are what it costs.
struct OpenHub {
    SystemClock clock;
    IdSource ids{clock};
    QtTimerSource timers;
    QWidget window;
    std::unique_ptr<ProjectHubScreen> screen;
    PaintCounter panelPaints;

    OpenHub() {
        window.resize(1440, 900);
        window.show();
        settle();
    }

    void open(SessionLibrary& library) {
        screen = std::make_unique<ProjectHubScreen>(
            new ProjectHubState({.library = library, .clock = clock, .ids = ids, .timers = timers},
                                kCreator, false, {}),
            &window);
        screen->setGeometry(window.rect());
        screen->show();
        screen->findChild<QWidget*>(QStringLiteral("libraryPanel"))
            ->installEventFilter(&panelPaints);
    }

    bool ready() const { return screen->state().phase() == ProjectHubState::Phase::ready; }

    // Paints the window now, as its next frame would; true when the library
    // was part of it.
    bool paintFrame() {
        const int before = panelPaints.paints;
        window.repaint();
        return panelPaints.paints > before;
    }

    void close() {
        screen.reset();
        settle();
    }
};

// From creating the screen to its first frame with the library painted; the
// load answers as soon as it is asked (held in memory).
void BM_OpenHub(benchmark::State& state) {
    InMemorySessionLibrary library(largeLibrary(state.range(0)), true);
    OpenHub hub;
    for (auto _ : state) {
        hub.open(library);
        while (!hub.ready()) {
            QApplication::processEvents();
        }
        const bool painted = hub.paintFrame();
        state.PauseTiming();
        hub.close();
        if (!painted) {
            state.SkipWithError("the frame did not paint the library");
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenHub)->ArgName("projects")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same from the session file: the load reads and parses session.json on
// the library's thread.
void BM_OpenHubFromFile(benchmark::State& state) {
    QTemporaryDir dir;
    const FixedEnvironment environment{{{QStringLiteral("APPDATA"), dir.path()}}, dir.path()};
    const SystemClock clock;
    IdSource ids(clock);
    const AppSessionStore store(environment, clock, ids);
    const auto library = largeLibrary(state.range(0));
    if (const Status saved = store.save(library.profiles, library.projects); !saved) {
        state.SkipWithError(saved.message().c_str());
        return;
    }
    BackgroundSessionLibrary background(store);
    OpenHub hub;
    for (auto _ : state) {
        hub.open(background);
        while (!hub.ready()) {
            // Sleeps until the answer comes back: the thread's CPU time is
            // the hub's own work.
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        const bool painted = hub.paintFrame();
        state.PauseTiming();
        hub.close();
        if (!painted) {
            state.SkipWithError("the frame did not paint the library");
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenHubFromFile)
    ->ArgName("projects")
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One key into "Search projects" until the list is painted: "7" narrows the
// 10,000 rows to the names holding a 7, Backspace brings them all back.
void BM_SearchKeystroke(benchmark::State& state) {
    InMemorySessionLibrary library(largeLibrary(state.range(0)), true);
    OpenHub hub;
    hub.open(library);
    while (!hub.ready()) {
        QApplication::processEvents();
    }
    settle();
    auto* editor = hub.screen->findChild<QLineEdit*>(QStringLiteral("projectSearchEditor"));
    if (editor == nullptr) {
        state.SkipWithError("no search field");
        return;
    }
    QApplication::setActiveWindow(&hub.window);
    editor->setFocus();
    const bool narrowing = state.range(1) == 1;
    int missed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Start from the other state: all rows before "7", "7" before Backspace.
        if (narrowing) {
            editor->clear();
            hub.screen->state().setSearchText(QString());
        } else {
            editor->setText(QStringLiteral("7"));
            hub.screen->state().setSearchText(QStringLiteral("7"));
        }
        settle();
        const int paintsBefore = hub.panelPaints.paints;
        state.ResumeTiming();

        typeKey(editor, narrowing ? Qt::Key_7 : Qt::Key_Backspace,
                narrowing ? QStringLiteral("7") : QString());
        // The layout request, then the frame that paints the list.
        QApplication::processEvents();
        QApplication::processEvents();

        state.PauseTiming();
        if (hub.panelPaints.paints == paintsBefore) {
            ++missed;
        }
        state.ResumeTiming();
    }
    if (missed > 0) {
        state.SkipWithError("a keystroke did not paint the list");
    }
    state.counters["rows"] = static_cast<double>(hub.screen->state().shownProjects().size());
}
BENCHMARK(BM_SearchKeystroke)
    ->ArgNames({"projects", "narrowing"})
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvella
