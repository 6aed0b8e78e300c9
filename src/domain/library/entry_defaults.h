#pragma once

// What library entries read without an identity or a time are given.
//
// One instance serves one read of the library: every entry without "id" gets
// a new identity from the studio's IdSource, so it never equals another new
// identity of the process (of this read, of an earlier read, or of a profile
// or project made meanwhile); every entry without a readable time gets the
// read's local time.

#include <string>

#include "domain/common/id_source.h"
#include "domain/library/date_time.h"

namespace orvella {

class EntryDefaults {
public:
    // The identity source must outlive the defaults.
    EntryDefaults(IdSource& ids, DateTime localNow) : ids_(ids), localNow_(localNow) {}

    std::string newIdentity() { return ids_.next(); }
    const DateTime& localNow() const { return localNow_; }

private:
    IdSource& ids_;
    DateTime localNow_;
};

}  // namespace orvella
