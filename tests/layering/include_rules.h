#pragma once

// Which folder of the tree may include which: the layers of the studio and
// the programs around them, checked on the `#include` lines of the sources.
//
// An include names a file of the tree either beside the including file (as
// the compiler looks first) or from the include roots: `src/` for the layers
// ("domain/...", "presentation/...") and the tree's root for the folders
// beside it ("theme/...", "cli/...", "host/...", "testing/..."). Includes
// that name nothing of the tree (the standard library, Qt, third parties) are
// free, except that the domain includes no Qt header at all.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace orvella::test {

struct IncludeViolation {
    std::string file;     // relative to the checked root, with '/'
    int line = 0;         // 1-based
    std::string include;  // as written between the quotes or brackets
    std::string rule;     // the rule broken, as a sentence

    // "file:line: includes \"x\": rule", for a test failure message.
    std::string describe() const;
};

struct IncludeReport {
    std::vector<IncludeViolation> violations;
    // Sources read per checked folder ("domain", "cli", ...).
    std::map<std::string, int> sourcesRead;
};

// Reads every C++ source of the checked folders below `root` (a tree laid out
// as the studio's: src/<layer>, theme, cli, host, testing).
IncludeReport checkIncludeDirections(const std::filesystem::path& root);

}  // namespace orvella::test
