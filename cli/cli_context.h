#pragma once

// What every command of the tool works with, and its exit statuses.

#include <optional>
#include <string>
#include <string_view>

#include <QEventLoop>
#include <QFuture>

#include "application/async/when_finished.h"
#include "cli/cli_engine.h"
#include "cli/command_line.h"
#include "cli/console.h"
#include "cli/interrupt_signals.h"
#include "domain/common/json.h"

namespace orvella::cli {

namespace exit_status {
constexpr int kSuccess = 0;
constexpr int kFailure = 1;        // the job or the render failed
constexpr int kUsage = 2;          // a bad command line, or a file that cannot be read
constexpr int kInterrupted = 130;  // Ctrl+C or SIGTERM
}  // namespace exit_status

struct CliContext {
    static constexpr std::string_view kProgram = "orvella-cli";

    const Console& console;
    InterruptSignals& interrupts;
    CliEngine& engine;

    // Runs the event loop until `future` has its result; nothing when an
    // interrupt came first.
    template <typename T>
    std::optional<T> await(const QFuture<T>& future) {
        std::optional<T> result;
        QEventLoop loop;
        whenFinished(future, &loop, [&](const T& value) {
            result = value;
            loop.quit();
        });
        QObject::connect(&interrupts, &InterruptSignals::interrupted, &loop, &QEventLoop::quit);
        if (!interrupts.wasInterrupted()) {
            loop.exec();
        }
        return result;
    }

    // Runs the event loop until `source` emits `finished`; an interrupt calls
    // `cancel` (the source still ends, after cleaning up).
    template <typename Source, typename Cancel>
    void runUntilFinished(Source& source, Cancel cancel) {
        QEventLoop loop;
        QObject::connect(&source, &Source::finished, &loop, &QEventLoop::quit);
        QObject::connect(&interrupts, &InterruptSignals::interrupted, &source, cancel);
        if (interrupts.wasInterrupted()) {
            cancel();
        }
        loop.exec();
    }
};

// A bad command line, the conventional way: what is wrong, the usage, where
// to find help; the usage exit status.
int reportUsageError(const Console& console, const CommandSpec& spec, std::string_view complaint);

}  // namespace orvella::cli
