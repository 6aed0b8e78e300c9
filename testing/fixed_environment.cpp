/*
 * Looks names up in the given map; an absent name yields nullopt, not an empty string.
 */
#include "testing/fixed_environment.h"

namespace orvella {

std::optional<QString> FixedEnvironment::variable(const QString& name) const {
    const auto found = variables_.find(name);
    if (found == variables_.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace orvella
