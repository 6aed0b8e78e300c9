#pragma once

// The process environment the studio reads its folders from, passed in so that
// tests can give each store its own variables without touching the real ones
// (which every thread of the process shares).

#include <optional>

#include <QString>

namespace orvella {

class Environment {
public:
    virtual ~Environment() = default;

    // The variable's value, or nothing when it is not set.
    virtual std::optional<QString> variable(const QString& name) const = 0;
    // The process's current directory.
    virtual QString workingDirectory() const = 0;
};

class ProcessEnvironment final : public Environment {
public:
    std::optional<QString> variable(const QString& name) const override;
    QString workingDirectory() const override;
};

}  // namespace orvella
