/*
 * Lets one process per folder and name become the running studio and has later ones pass it their
 * command line. The lock file decides who is first; the local socket only carries the message and
 * its one-byte answer. The first process serves clients from signals, so its event loop must run
 * before a handover can succeed, while a later process blocks inside claim() until it is answered
 * or gives up.
 */
#include "host/local_socket_instance_link.h"

#include <memory>
#include <thread>

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include "host/instance_message.h"

namespace orvella {

// lockPath() reads folder_ and name_, so both must be declared before lock_ in the class, whatever
// order this list has.
LocalSocketInstanceLink::LocalSocketInstanceLink(QString folder, QString name,
                                                 std::chrono::milliseconds patience,
                                                 QObject* parent)
    : QObject(parent),
      folder_(std::move(folder)),
      name_(std::move(name)),
      patience_(patience),
      lock_(lockPath()) {
    // Only the dead holder's lock is stale: a studio runs for days.
    lock_.setStaleLockTime(0);
}

LocalSocketInstanceLink::~LocalSocketInstanceLink() {
    // This runs before the members are destroyed, so the lock is still held while the socket file
    // goes. A successor cannot yet have created its own socket there.
    if (server_ != nullptr) {
        server_->close();  // removes the socket file
    }
}

QString LocalSocketInstanceLink::socketPath() const {
    return QDir(folder_).filePath(name_ + QStringLiteral(".socket"));
}

QString LocalSocketInstanceLink::lockPath() const {
    return QDir(folder_).filePath(name_ + QStringLiteral(".lock"));
}

QString LocalSocketInstanceLink::runtimeFolder() {
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) {
        return xdg;
    }
    // Qt makes it private (0700) and warns that the variable is missing.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

StudioInstanceLink::Claim LocalSocketInstanceLink::claim(const std::vector<std::string>& arguments,
                                                         Receiver receive) {
    const auto message = instance_message::encode(arguments);
    // The folder must exist before the lock file can be created in it. A link that is already
    // serving refuses a second claim.
    if (!message || server_ != nullptr || !QDir().mkpath(folder_)) {
        return Claim::unavailable;
    }
    const QDeadlineTimer deadline(patience_);
    // Neither step may work at first: the holder may have the lock but not listen yet, or be
    // shutting down. Each round therefore tries both again. The deadline is checked after the
    // attempts, so even a patience of zero gets one full round.
    for (;;) {
        // Only the lock's holder may clear the address; doing so earlier could remove the socket
        // of a living studio.
        if (lock_.tryLock(0)) {
            // Whatever is at the address belongs to a studio that is gone.
            QLocalServer::removeServer(socketPath());
            server_ = new QLocalServer(this);
            // Has to be set before listen(), which creates the socket with access for this user
            // only.
            server_->setSocketOptions(QLocalServer::UserAccessOption);
            if (!server_->listen(socketPath())) {
                // Undoes the claim completely, so that another process can take the lock and this
                // object can try again.
                delete server_;
                server_ = nullptr;
                lock_.unlock();
                return Claim::unavailable;
            }
            receive_ = std::move(receive);
            connect(server_, &QLocalServer::newConnection, this, [this] {
                // Several clients may be waiting behind one signal, so the queue is emptied each
                // time.
                while (QLocalSocket* client = server_->nextPendingConnection()) {
                    serve(client);
                }
            });
            return Claim::first;
        }
        if (handOver(*message)) {
            return Claim::handedOver;
        }
        if (deadline.hasExpired()) {
            return Claim::unavailable;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

bool LocalSocketInstanceLink::handOver(const std::string& message) const {
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(500)) {
        return false;
    }
    socket.write(message.data(), static_cast<qint64>(message.size()));
    // One deadline covers both writing and waiting for the answer, so many short waits cannot add
    // up beyond kClientTimeout.
    const QDeadlineTimer deadline(kClientTimeout);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) {
            return false;
        }
    }
    // The answer may already have arrived during the writes; waiting for new data without this
    // test could then time out.
    while (socket.bytesAvailable() == 0) {
        if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            return false;
        }
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == instance_message::kTaken;
}

void LocalSocketInstanceLink::serve(QLocalSocket* client) {
    // A message may come in several chunks. The buffer is shared with the readyRead handler and
    // lives as long as that connection does.
    auto received = std::make_shared<std::string>();
    // As a child of the client, the timer dies with it and cannot fire on a deleted socket.
    auto* timeout = new QTimer(client);
    timeout->setSingleShot(true);
    connect(timeout, &QTimer::timeout, client, [client] {
        client->abort();
        client->deleteLater();
    });
    timeout->start(kClientTimeout);
    connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    connect(client, &QLocalSocket::readyRead, this, [this, client, received] {
        const QByteArray chunk = client->readAll();
        received->append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
        auto decoded = instance_message::decode(*received);
        if (decoded.state == instance_message::Decoded::State::incomplete) {
            return;
        }
        // One message per connection: nothing after it is read.
        disconnect(client, &QLocalSocket::readyRead, this, nullptr);
        if (decoded.state == instance_message::Decoded::State::malformed) {
            client->abort();
            client->deleteLater();
            return;
        }
        // The answer goes out before the receiver runs, so the sender does not wait for whatever
        // the application does with the request. disconnectFromServer() still lets pending bytes
        // be written before it closes.
        client->putChar(instance_message::kTaken);
        client->flush();
        client->disconnectFromServer();
        if (receive_) {
            receive_(std::move(decoded.arguments));
        }
    });
}

}  // namespace orvella
