#include "application/export/render_run.h"

#include <utility>

#include <QMetaObject>

namespace orvella {
namespace {

class FailingRun final : public RenderRun {
public:
    explicit FailingRun(std::string message) {
        QMetaObject::invokeMethod(
            this,
            [this, message = std::move(message)] {
                report(RenderProgress::failed(message));
                finish();
            },
            Qt::QueuedConnection);
    }

    void cancel() override {
        if (markCancelled()) {
            finishLater();
        }
    }
};

}  // namespace

std::unique_ptr<RenderRun> RenderRun::failing(std::string message) {
    return std::make_unique<FailingRun>(std::move(message));
}

void RenderRun::report(const RenderProgress& event) {
    if (!cancelled_ && !finished_) {
        emit progressed(event);
    }
}

bool RenderRun::markCancelled() {
    if (cancelled_ || finished_) {
        return false;
    }
    cancelled_ = true;
    return true;
}

void RenderRun::finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    emit finished();
}

void RenderRun::finishLater() {
    QMetaObject::invokeMethod(this, &RenderRun::finish, Qt::QueuedConnection);
}

}  // namespace orvella
