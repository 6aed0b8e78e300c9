/*
 * Reads and writes a user profile as a JSON object with two keys, keeping the default name when
 * none is given.
 */
#include "domain/library/user_profile.h"

#include "domain/common/hashing.h"
#include "domain/common/json_fields.h"

namespace orvella {

UserProfile UserProfile::fromJson(const JsonValue& value, EntryDefaults& defaults) {
    const JsonFields fields(value);
    UserProfile profile;
    auto id = textForm(fields.value("id"));
    // A new identity is drawn only if the entry has no id of its own.
    profile.id = id ? std::move(*id) : defaults.newIdentity();
    profile.name = textForm(fields.value("name")).value_or(profile.name);
    return profile;
}

void UserProfile::write(JsonSink& sink) const {
    sink.beginObject();
    sink.member("id", id);
    sink.member("name", name);
    sink.endObject();
}

std::size_t UserProfile::hashValue() const {
    return hashFields(id, name);
}

}  // namespace orvella
