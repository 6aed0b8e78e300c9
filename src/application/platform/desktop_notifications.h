#pragma once

// Desktop notifications for work that ends while the user may be looking
// elsewhere (a finished export, a failed render, a published video). A
// courtesy: callers never wait for it, and it never reports an error.

#include <QFuture>
#include <QString>

namespace orvella {

class DesktopNotifications {
public:
    virtual ~DesktopNotifications() = default;

    // `title` is the emphasised first line, `body` the second. The future
    // finishes when the attempt is over, shown or not.
    virtual QFuture<void> show(const QString& title, const QString& body) = 0;
};

}  // namespace orvella
