#pragma once

// A real Secret Service for keychain tests: GNOME Keyring on a private session
// bus, with a fresh, unlocked keyring in a temporary home. The keychain
// library keeps its first session bus for the life of the process and ends
// the process when that bus goes away, so there is one service per process,
// set up on first use and left to end with the process.

#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTemporaryDir>

#include "support/private_session_bus.h"
#include "support/wait_until.h"

namespace orvella::test {

class SecretService {
public:
    // The process's service; problem() says why there is none.
    static SecretService& instance() {
        static auto* service = new SecretService;  // never deleted, see above
        return *service;
    }

    const QString& problem() const { return problem_; }

private:
    SecretService() {
        if (!bus_.ok()) {
            problem_ = bus_.problem();
            return;
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus_.address().toUtf8());
        qputenv("XDG_DATA_HOME", home_.filePath("data").toUtf8());
        qputenv("XDG_RUNTIME_DIR", home_.path().toUtf8());
        qputenv("HOME", home_.path().toUtf8());
        PrivateSessionBus::endWithThisProcess(keyring_);
        keyring_.start("gnome-keyring-daemon",
                       {"--foreground", "--unlock", "--components=secrets"});
        if (!keyring_.waitForStarted(10000)) {
            problem_ = "gnome-keyring-daemon: " + keyring_.errorString();
            return;
        }
        keyring_.write("orvella-test-password");
        keyring_.closeWriteChannel();
        QDBusConnection watcher = bus_.connect();
        if (!waitUntil([&] {
                return watcher.interface()->isServiceRegistered("org.freedesktop.secrets").value();
            })) {
            problem_ = "the Secret Service did not appear";
        }
    }

    QTemporaryDir home_;
    PrivateSessionBus bus_;
    QProcess keyring_;
    QString problem_;
};

}  // namespace orvella::test
