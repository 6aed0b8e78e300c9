/*
 * Formats byte counts for messages and JSON documents for storage.
 */
#include "domain/common/json_document.h"

#include <cstdio>

namespace orvella {
std::string describeByteCount(std::size_t bytes) {
    char buffer[32];
    // The unit is chosen before rounding: 1536 gives "1.5 KB", and one byte short of a megabyte
    // gives "1024.0 KB".
    if (bytes >= 1024 * 1024) {
        std::snprintf(buffer, sizeof buffer, "%.1f MB",
                      static_cast<double>(bytes) / (1024.0 * 1024.0));
    } else if (bytes >= 1024) {
        std::snprintf(buffer, sizeof buffer, "%.1f KB", static_cast<double>(bytes) / 1024.0);
    } else {
        std::snprintf(buffer, sizeof buffer, "%zu bytes", bytes);
    }
    return buffer;
}

std::string encodeJsonDocument(const Json& document) {
    std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace);
    // dump() itself ends without a line feed.
    text.push_back('\n');
    return text;
}

}  // namespace orvella
