#pragma once

// A local creator profile: projects point to it through their ownerId.

#include <cstddef>
#include <string>

#include "domain/common/json_value.h"
#include "domain/common/json_writer.h"
#include "domain/library/entry_defaults.h"

namespace orvella {

struct UserProfile {
    std::string id;
    std::string name = "Creator";

    // "id" and "name" in their text form (7 reads as "7"; "" stays ""); a
    // missing or null "id" takes a fresh identity from `defaults`, a missing
    // or null "name" gives "Creator". A value that is not an object reads as {}.
    static UserProfile fromJson(const JsonValue& value, EntryDefaults& defaults);
    void write(JsonSink& sink) const;
    Json toJson() const { return toJsonValue(*this); }

    std::size_t hashValue() const;
    friend bool operator==(const UserProfile&, const UserProfile&) = default;
};

}  // namespace orvella
