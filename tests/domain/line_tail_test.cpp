#include "domain/common/line_tail.h"

#include <string>

#include <gtest/gtest.h>

#include "domain/common/failure_text.h"

namespace orvella {
namespace {

// Output in pieces of any size gives what the whole output gives at once.
TEST(LineTailTest, PiecesGiveTheSameLinesAsTheWhole) {
    std::string output;
    for (int i = 1; i <= 20; ++i) {
        output += "  error line " + std::to_string(i) + " \r\n" + (i % 3 == 0 ? "\n \t\n" : "");
    }
    output += "unfinished";
    const std::string whole = failureText(output, 8, "none");
    EXPECT_EQ(whole,
              "error line 14\nerror line 15\nerror line 16\nerror line 17\nerror line 18\n"
              "error line 19\nerror line 20\nunfinished");
    for (std::size_t piece = 1; piece <= 16; ++piece) {
        LineTail tail(8);
        for (std::size_t at = 0; at < output.size(); at += piece) {
            tail.append(std::string_view(output).substr(at, piece));
        }
        EXPECT_EQ(tail.text("none"), whole) << "pieces of " << piece;
    }
}

TEST(LineTailTest, AnEndlessLineKeepsItsBeginningWithoutSplittingACharacter) {
    LineTail tail(8, 9);
    tail.append("   \t");  // leading blanks do not use the room
    tail.append("ab\xC3\xA9\xC3\xA9\xC3");
    tail.append("\xA9\xC3\xA9");  // the ninth byte is in the middle of a character
    for (int i = 0; i < 1000; ++i) {
        tail.append(std::string(1000, 'x'));
    }
    tail.append("\nnext\n");
    EXPECT_EQ(tail.text(""), "ab\xC3\xA9\xC3\xA9\xC3\xA9\nnext");
}

TEST(LineTailTest, NothingButBlanksGivesTheFallback) {
    LineTail tail(8);
    tail.append(" \n\t\r\n   ");
    EXPECT_EQ(tail.text("FFmpeg exited without details."), "FFmpeg exited without details.");
    LineTail none(0);
    none.append("a\nb\n");
    EXPECT_EQ(none.text("fallback"), "fallback");
}

}  // namespace
}  // namespace orvella
