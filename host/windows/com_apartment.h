#pragma once

// COM initialised as a single-threaded apartment for the life of the object,
// on the thread that creates it; the common file dialogs need it. Nothing
// happens on other systems.

#ifdef _WIN32
#include <objbase.h>
#endif

namespace orvella {

class ComApartment {
public:
    ComApartment() {
#ifdef _WIN32
        initialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
#endif
    }
    ~ComApartment() {
#ifdef _WIN32
        if (initialized_) {
            CoUninitialize();
        }
#endif
    }

    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    bool initialized() const {
        return initialized_;
    }

private:
    bool initialized_ = false;
};

}  // namespace orvella
