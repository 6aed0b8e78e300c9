/*
 * Reduces a command's output to its last few lines for an error message, trimming spaces, tabs and
 * carriage returns, and gives the fallback text when nothing but blank lines is left.
 */
#include "domain/common/failure_text.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

TEST(FailureTextTest, KeepsTheLastNonEmptyTrimmedLines) {
    struct Case {
        const char* output;
        std::size_t lineCount;
        const char* expected;
    };
    for (const auto& c : {
             Case{"1\n2\n3\n4\n5\n6\n7\n", 5, "3\n4\n5\n6\n7"},
             Case{"  a  \r\n\n\n b\t\r\n", 5, "a\nb"},
             Case{"only", 5, "only"},
             Case{"1\n2\n3\n4\n5\n6\n7\n8\n9", 8, "2\n3\n4\n5\n6\n7\n8\n9"},
             Case{"", 5, "fallback"},
             Case{" \n\t\n\r\n  ", 5, "fallback"},
         }) {
        EXPECT_EQ(failureText(c.output, c.lineCount, "fallback"), c.expected) << c.output;
    }
}

}  // namespace
}  // namespace orvella
