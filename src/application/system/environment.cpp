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

std::optional<QString> FixedEnvironment::variable(const QString& name) const {
    const auto found = variables_.find(name);
    if (found == variables_.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace orvella
