#pragma once

// Following a RenderRun in tests: every event it reported and how often it ended.

#include <vector>

#include "application/export/render_run.h"
#include "support/wait_until.h"

namespace orvella::test {

struct RunRecord {
    std::vector<RenderProgress> events;
    int endings = 0;

    std::vector<RenderProgress> finalEvents() const {
        std::vector<RenderProgress> finals;
        for (const RenderProgress& event : events) {
            if (event.isFinal()) {
                finals.push_back(event);
            }
        }
        return finals;
    }
};

// Records `run` into `record`, which must outlive the run.
inline void follow(RenderRun& run, RunRecord& record) {
    QObject::connect(&run, &RenderRun::progressed,
                     [&record](const RenderProgress& event) { record.events.push_back(event); });
    QObject::connect(&run, &RenderRun::finished, [&record] { ++record.endings; });
}

// Runs the event loop until the run has ended (false when it did not in time).
inline bool awaitEnd(const RunRecord& record, int limitMs = 60000) {
    return waitUntil([&record] { return record.endings > 0; }, limitMs);
}

}  // namespace orvella::test
