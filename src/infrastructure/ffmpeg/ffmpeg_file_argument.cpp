#include "infrastructure/ffmpeg/ffmpeg_file_argument.h"

namespace orvella {
namespace {

bool isSchemeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
}

// "C:..." is a drive on Windows; elsewhere it is a relative name like any other.
bool isDrivePath([[maybe_unused]] std::string_view path,
                 [[maybe_unused]] std::size_t schemeLength) {
#ifdef _WIN32
    return schemeLength == 1 &&
           ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
#else
    return false;
#endif
}

}  // namespace

std::string ffmpegFileArgument(std::string_view path) {
    std::size_t scheme = 0;
    while (scheme < path.size() && isSchemeChar(path[scheme])) {
        ++scheme;
    }
    const bool looksLikeOption = path.starts_with('-');
    // ffmpeg also takes "subfile,<options>:<url>" as its subfile protocol.
    const bool looksLikeSubfile =
        path.starts_with("subfile,") && path.find(':', 8) != std::string_view::npos;
    const bool looksLikeProtocol =
        (scheme > 0 && scheme < path.size() && path[scheme] == ':' && !isDrivePath(path, scheme)) ||
        looksLikeSubfile;
    if (looksLikeOption || looksLikeProtocol) {
        return "./" + std::string(path);
    }
    return std::string(path);
}

}  // namespace orvella
