#pragma once

// The process environment the studio reads its folders from, passed in so that
// tests can give each store its own variables without touching the real ones
// (which every thread of the process shares).

#include <map>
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

// Variables and a working directory given up front.
class FixedEnvironment final : public Environment {
public:
    FixedEnvironment(std::map<QString, QString> variables, QString workingDirectory)
        : variables_(std::move(variables)), workingDirectory_(std::move(workingDirectory)) {}

    std::optional<QString> variable(const QString& name) const override;
    QString workingDirectory() const override { return workingDirectory_; }

private:
    std::map<QString, QString> variables_;
    QString workingDirectory_;
};

}  // namespace orvella
