#pragma once

#include <nlohmann/json.hpp>

namespace orvella {

// Every document of the studio is read and written through this type: it keeps
// the key order of the file and writes whole reals as 8.0.
using Json = nlohmann::ordered_json;

}  // namespace orvella
