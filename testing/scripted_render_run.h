#pragma once

#include "application/export/render_run.h"

namespace orvella {

// A render that does nothing by itself: it reports what the test sends and
// ends when the test says. Cancelling it is counted and ends it.
class ScriptedRenderRun final : public RenderRun {
public:
    void send(const RenderProgress& event) { report(event); }
    void end() { finish(); }

    int cancelCalls = 0;

private:
    void begin() override {}
    void stopWork() override {
        ++cancelCalls;
        finishLater();
    }
};

}  // namespace orvella
