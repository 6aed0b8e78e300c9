#include "host/windows/com_apartment.h"

#include <optional>
#include <thread>

#include <gtest/gtest.h>

namespace orvella {
namespace {

// The calling thread's apartment, none when COM is not initialised on it.
std::optional<APTTYPE> apartment() {
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    if (FAILED(CoGetApartmentType(&type, &qualifier))) {
        return std::nullopt;
    }
    return type == APTTYPE_MAINSTA ? APTTYPE_STA : type;
}

struct ApartmentCase {
    const char* name;
    std::optional<DWORD> before;  // how the thread initialised COM itself, if it did
    bool initialized;             // what the guard reports
    std::optional<APTTYPE> inside;
};

class ComApartmentTest : public ::testing::TestWithParam<ApartmentCase> {};

// Each case on a thread of its own: COM state belongs to the thread.
TEST_P(ComApartmentTest, SingleThreadedWhileItLivesAndBalancedAfter) {
    const ApartmentCase& c = GetParam();
    std::thread([&] {
        if (c.before) {
            ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, *c.before)));
        }
        const std::optional<APTTYPE> outside = apartment();
        {
            const ComApartment com;
            EXPECT_EQ(com.initialized(), c.initialized);
            EXPECT_EQ(apartment(), c.inside);
        }
        // Whatever the thread had before, it has again: the guard undid
        // exactly what it did.
        EXPECT_EQ(apartment(), outside);
        if (c.before) {
            CoUninitialize();
        }
    }).join();
}

INSTANTIATE_TEST_SUITE_P(
    Threads, ComApartmentTest,
    ::testing::Values(
        ApartmentCase{"Uninitialised", std::nullopt, true, APTTYPE_STA},
        // Asked again for the apartment it already has, COM counts one more use.
        ApartmentCase{"AlreadySingleThreaded", COINIT_APARTMENTTHREADED, true, APTTYPE_STA},
        // A multithreaded thread cannot change; the guard leaves it alone.
        ApartmentCase{"AlreadyMultithreaded", COINIT_MULTITHREADED, false, APTTYPE_MTA}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace orvella
