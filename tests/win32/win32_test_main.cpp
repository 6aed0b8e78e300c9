// orvella_win32_tests.exe: the tests of the Qt-free Windows pieces, run on
// Windows or under Wine.

#include <string_view>

#include <gtest/gtest.h>

#include "win32/console_roles.h"
#include "win32/instance_roles.h"

int wmain(int argc, wchar_t** argv) {
    using namespace orvella::test;
    if (argc == 3 && std::wstring_view(argv[1]) == kConsoleOwnerRole) {
        return runConsoleOwner(argv[2]);
    }
    if (argc == 2 && std::wstring_view(argv[1]) == kConsoleChildRole) {
        return runConsoleChild();
    }
    if (argc == 4 && std::wstring_view(argv[1]) == kLaterStartRole) {
        return runLaterStart(argv[2], argv[3]);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
