/*
 * Answers environment queries from a map and a directory handed to the constructor, so the results
 * do not depend on the machine.
 */
#pragma once

#include <map>
#include <optional>

#include <QString>

#include "application/system/environment.h"

namespace orvella {

// Variables and a working directory given up front.
class FixedEnvironment final : public Environment {
public:
    FixedEnvironment(std::map<QString, QString> variables, QString workingDirectory)
        : variables_(std::move(variables)), workingDirectory_(std::move(workingDirectory)) {}

    std::optional<QString> variable(const QString& name) const override;
    QString workingDirectory() const override { return workingDirectory_; }

private:
    // Neither member changes through the class's own methods, so repeated queries agree.
    std::map<QString, QString> variables_;
    QString workingDirectory_;
};

}  // namespace orvella
