#pragma once

// The test program also plays a later start of the studio for the named-pipe
// tests: given the pipe and one argument, it claims and exits with the
// outcome (0 handed over, 1 first, 2 unavailable).

namespace orvella::test {

inline constexpr wchar_t kLaterStartRole[] = L"--later-start";

int runLaterStart(const wchar_t* pipe, const wchar_t* argument);

}  // namespace orvella::test
