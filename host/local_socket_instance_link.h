#pragma once

// The one-studio link on Linux (StudioInstanceLink): a local socket
// "<name>.socket" in a folder only the user can enter (the runtime folder),
// claimed through the lock file "<name>.lock" beside it.
//
// The lock says who listens: whoever holds it serves the socket, and a start
// that cannot take it sends to the socket. A studio that crashed leaves both
// files behind; its lock names a process that is gone, so the next start
// takes the lock over (QLockFile) and replaces the socket left with it. A
// studio that holds the lock but does not listen yet (it is starting) is
// tried again for `patience`.
//
// The running studio takes a request once the whole message has arrived and
// answers it with one byte before `receive` is called (on the event loop); a
// connection that sends something else or stalls for kClientTimeout is
// dropped. Sending blocks the calling thread, which is fine for a process
// about to end.

#include <chrono>
#include <string>

#include <QLockFile>
#include <QObject>
#include <QString>

#include "host/studio_instance_link.h"

class QLocalServer;
class QLocalSocket;

namespace orvella {

class LocalSocketInstanceLink final : public QObject, public StudioInstanceLink {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kPatience{4000};
    static constexpr std::chrono::milliseconds kClientTimeout{5000};

    // `folder` should be private to the user (see runtimeFolder); it is made
    // when missing.
    LocalSocketInstanceLink(QString folder, QString name,
                            std::chrono::milliseconds patience = kPatience,
                            QObject* parent = nullptr);
    ~LocalSocketInstanceLink() override;

    Claim claim(const std::vector<std::string>& arguments, Receiver receive) override;

    QString socketPath() const;
    QString lockPath() const;

    // The user's runtime folder: XDG_RUNTIME_DIR when it is set and absolute,
    // else Qt's private fallback in the temporary folder.
    static QString runtimeFolder();

private:
    bool handOver(const std::string& message) const;
    void serve(QLocalSocket* client);

    QString folder_;
    QString name_;
    std::chrono::milliseconds patience_;
    QLockFile lock_;
    QLocalServer* server_ = nullptr;
    Receiver receive_;
};

}  // namespace orvella
