/*
 * Reads the real process environment through Qt, testing for presence first so that a variable set
 * to nothing gives an empty string, not nullopt.
 */
#include "application/system/environment.h"

#include <QDir>
#include <QtGlobal>

namespace orvella {

std::optional<QString> ProcessEnvironment::variable(const QString& name) const {
    const QByteArray key = name.toLocal8Bit();
    if (!qEnvironmentVariableIsSet(key.constData())) {
        return std::nullopt;
    }
    return qEnvironmentVariable(key.constData());
}

QString ProcessEnvironment::workingDirectory() const {
    return QDir::currentPath();
}

}  // namespace orvella
