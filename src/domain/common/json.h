#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace orvella {

// Every document of the studio is read and written through this type: it keeps
// the key order of the file and writes whole reals as 8.0.
using Json = nlohmann::ordered_json;

// One line of JSON, whatever bytes its texts hold (invalid UTF-8 becomes
// U+FFFD rather than an exception).
inline std::string compactJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace orvella
