#pragma once

// The test program also plays the processes of the console tests, picked by
// its first argument: a "console owner" that starts a child and reports what
// reached its console, and the child that attaches as the host does.

namespace orvella::test {

inline constexpr wchar_t kConsoleOwnerRole[] = L"--console-owner";
inline constexpr wchar_t kConsoleChildRole[] = L"--console-child";

int runConsoleOwner(const wchar_t* childOutput);
int runConsoleChild();

}  // namespace orvella::test
