#pragma once

// A D-Bus session bus of a test's own: a dbus-daemon child process, gone with
// the object. Keeps tests away from the user's real session and its services.

#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QProcess>
#include <QUuid>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace orvella::test {

class PrivateSessionBus {
public:
    PrivateSessionBus() {
        endWithThisProcess(daemon_);
        daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (!daemon_.waitForStarted(10000)) {
            problem_ = "dbus-daemon did not start: " + daemon_.errorString();
            return;
        }
        QDeadlineTimer deadline(10000);
        while (!daemon_.canReadLine() && !deadline.hasExpired()) {
            daemon_.waitForReadyRead(100);
        }
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        if (address_.isEmpty()) {
            problem_ = "dbus-daemon printed no address";
        }
    }

    ~PrivateSessionBus() {
        for (const QString& name : connections_) {
            QDBusConnection::disconnectFromBus(name);
        }
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }

    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Makes `process` end when the test process does, even one that never
    // gets to clean up.
    static void endWithThisProcess(QProcess& process) {
#ifdef Q_OS_LINUX
        process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#else
        Q_UNUSED(process);
#endif
    }

    bool ok() const {
        return problem_.isEmpty();
    }
    const QString& problem() const {
        return problem_;
    }
    const QString& address() const {
        return address_;
    }

    // A new connection to this bus.
    QDBusConnection connect() {
        const QString name = "test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
        connections_.append(name);
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    QProcess daemon_;
    QString address_;
    QString problem_;
    QStringList connections_;
};

}  // namespace orvella::test
