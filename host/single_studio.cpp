/*
 * Turns the data folder into a key, builds the platform's link from it and carries command lines
 * through that link. Outgoing arguments become UTF-8 strings in claim(); incoming ones are turned
 * back in the receiver, which posts them to this object's thread before requested() is emitted.
 */
#include "host/single_studio.h"

#include <QCryptographicHash>
#include <QDir>
#include <QUrl>

#include "application/storage/studio_cache_folder.h"

#ifdef _WIN32
#include "host/windows/win32_instance_link.h"
#else
#include "host/local_socket_instance_link.h"
#endif

namespace orvella {

SingleStudio::SingleStudio(std::unique_ptr<StudioInstanceLink> link, QObject* parent)
    : QObject(parent), link_(std::move(link)) {}

SingleStudio::~SingleStudio() {
    // The link stops listening before the object its answers are posted to goes.
    link_.reset();
}

QString SingleStudio::instanceKey(const QString& dataFolder) {
    const QByteArray digest =
        QCryptographicHash::hash(dataFolder.toUtf8(), QCryptographicHash::Sha256).toHex();
    // 16 hex digits are the first 8 bytes of the digest. Two starts meet only when they compute
    // the same string, so its form must stay the same for all of them.
    return QStringLiteral("orvella-") + QString::fromLatin1(digest.left(16));
}

std::unique_ptr<StudioInstanceLink> SingleStudio::linkForThisUser() {
    const QString key = instanceKey(studioDataFolder(ProcessEnvironment()));
#ifdef _WIN32
    return std::make_unique<Win32InstanceLink>(Win32InstanceLink::pipeNameFor(key.toStdWString()));
#else
    return std::make_unique<LocalSocketInstanceLink>(LocalSocketInstanceLink::runtimeFolder(), key);
#endif
}

StudioInstanceLink::Claim SingleStudio::claim(const QStringList& arguments) {
    std::vector<std::string> message;
    for (const QString& argument : arguments) {
        message.push_back(argument.toStdString());
    }
    // Capturing `this` is sound because the destructor resets the link before the rest of the
    // object goes.
    return link_->claim(message, [this](std::vector<std::string> received) {
        QStringList list;
        for (const std::string& argument : received) {
            list.append(QString::fromStdString(argument));
        }
        // The Windows link answers on a thread of its own.
        QMetaObject::invokeMethod(
            this, [this, list] { emit requested(list); }, Qt::QueuedConnection);
    });
}

QStringList SingleStudio::absoluteArguments(const QStringList& arguments,
                                            const QString& workingDirectory) {
    QStringList absolute;
    // True until the first "--". In /home/u, "-a.orvproj" alone passes unchanged as an option, but
    // after "--" it becomes "/home/u/-a.orvproj".
    bool options = true;
    for (const QString& argument : arguments) {
        if (options && argument == QLatin1String("--")) {
            options = false;
            absolute.append(argument);
        } else if (options && argument.startsWith(u'-')) {
            absolute.append(argument);
        } else if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) &&
                   QUrl(argument).isLocalFile()) {
            absolute.append(QDir::toNativeSeparators(QUrl(argument).toLocalFile()));
        } else {
            // An argument that is already absolute ignores the working directory; "../x/p.orvproj"
            // in /home/u becomes "/home/x/p.orvproj".
            absolute.append(QDir::toNativeSeparators(
                QDir::cleanPath(QDir(workingDirectory).absoluteFilePath(argument))));
        }
    }
    return absolute;
}

}  // namespace orvella
