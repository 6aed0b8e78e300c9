/*
 * Leaves splitting the output and choosing its last lines to LineTail, fed in a single append.
 */
#include "domain/common/failure_text.h"

#include "domain/common/line_tail.h"

namespace orvella {

std::string failureText(std::string_view errorOutput, std::size_t lineCount,
                        std::string_view fallback) {
    LineTail tail(lineCount);
    tail.append(errorOutput);
    return tail.text(fallback);
}

}  // namespace orvella
