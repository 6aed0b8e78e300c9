/*
 * Checks that text from a server is squeezed onto one line and cut to a character limit, so that
 * it can be quoted in a short message.
 */
#include "domain/publishing/server_text.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

struct QuoteCase {
    // Names the test case, so it must be unique and made of letters, digits or underscores.
    const char* label;
    std::string text;
    std::size_t limit;
    std::string quoted;
};

class ServerTextTest : public ::testing::TestWithParam<QuoteCase> {};

// The ellipsis counts towards the limit: 301 letters at a limit of 300 keep 299. A run of
// whitespace and control bytes becomes one space, or nothing at either end.
TEST_P(ServerTextTest, QuotesOnOneShortLine) {
    EXPECT_EQ(quotedServerText(GetParam().text, GetParam().limit), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ServerTextTest,
    ::testing::Values(
        QuoteCase{"HtmlPageOnOneLine", "<html>\r\n  <body>\n\tBad\x01 gateway</body>\n</html>\n",
                  300, "<html> <body> Bad gateway</body> </html>"},
        QuoteCase{"ShortTextAsItIs", "Quota exceeded.", 300, "Quota exceeded."},
        QuoteCase{"ExactlyTheLimit", std::string(300, 'x'), 300, std::string(300, 'x')},
        QuoteCase{"CutWithAnEllipsis", std::string(301, 'x'), 300,
                  std::string(299, 'x') + "\u2026"},
        // Characters, not bytes: a cut never splits one.
        QuoteCase{"CountsCharacters", "\u00e9\u00e9\u00e9\u00e9\u00e9", 4,
                  "\u00e9\u00e9\u00e9\u2026"},
        QuoteCase{"Blank", " \n\t ", 300, ""}),
    [](const auto& param) { return std::string(param.param.label); });

}  // namespace
}  // namespace orvella
