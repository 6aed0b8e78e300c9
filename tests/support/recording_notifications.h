#pragma once

// Desktop notifications that are only recorded, for tests that check what the
// studio announced.

#include <utility>
#include <vector>

#include <QFuture>
#include <QString>

#include "application/async/ready_future.h"
#include "application/platform/desktop_notifications.h"

namespace orvella::test {

class RecordingNotifications final : public DesktopNotifications {
public:
    QFuture<void> show(const QString& title, const QString& body) override {
        shown.emplace_back(title, body);
        return readyFuture();
    }
    std::vector<std::pair<QString, QString>> shown;
};

}  // namespace orvella::test
