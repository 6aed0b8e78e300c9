/*
 * Swaps separators in a copy, so C:/clips/a.mp4 gives /select,C:\clips\a.mp4.
 */
#include "infrastructure/platform/explorer_select.h"

#include <algorithm>

namespace orvella {

std::string explorerSelectArgument(std::string_view path) {
    std::string native(path);
    std::replace(native.begin(), native.end(), '/', '\\');
    return "/select," + native;
}

}  // namespace orvella
