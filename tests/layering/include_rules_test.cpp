/*
 * Runs the include checker over the real source tree and over small fixture trees written for each
 * test. The real tree must give no violation and must show that sources were read in each expected
 * folder. The fixture tests then pin the checker itself: which directives it reports, which it
 * lets pass, and the exact text of a report. Each fixture test writes its files first and calls
 * the checker once on the root, so the violations have to be matched back to the files by path.
 */
#include "layering/include_rules.h"

#include <string>

#include <gtest/gtest.h>

#include "layering/fixture_tree.h"

namespace orvella::test {
namespace {

TEST(LayerIncludes, TheStudioTreeFollowsTheLayerRules) {
    const IncludeReport report = checkIncludeDirections(ORVELLA_SOURCE_DIR);
    for (const IncludeViolation& violation : report.violations) {
        // Not fatal, so one run lists every forbidden include in the tree instead of stopping at
        // the first.
        ADD_FAILURE() << violation.describe();
    }
    // A checker that found no sources would pass whatever the tree holds.
    for (const char* folder : {"domain", "application", "infrastructure", "theme", "presentation",
                               "app", "cli", "host", "testing"}) {
        // The keys are layer names without a leading "src/", the same names the rule texts use.
        // The end check has to come first, because a folder with no entry has no count to read.
        const auto read = report.sourcesRead.find(folder);
        EXPECT_TRUE(read != report.sourcesRead.end() && read->second > 0)
            << "no source read in " << folder;
    }
}

TEST(LayerIncludes, EveryOutwardIncludeIsReportedWithFileLineAndRule) {
    struct Case {
        const char* file;
        const char* include;  // the whole directive
        const char* broken;   // the start of the rule broken; nullptr: allowed
    };
    // Violations are matched to cases by path, so each case needs a path of its own. A second case
    // with the same path would overwrite the first one's file.
    const Case cases[] = {
        {"src/domain/a.h", R"(#include "application/library/x.h")",
         "domain may not include application"},
        {"src/domain/b.cpp", "#include <QString>", "domain may not include Qt"},
        {"src/domain/c.cpp", "#  include <QtCore/qglobal.h>", "domain may not include Qt"},
        {"src/domain/d.cpp", R"(#include "../../tests/support/x.h")",
         "domain may not include tests/support/x.h"},
        {"src/domain/e.cpp", R"(#include "domain/common/x.h")", nullptr},
        {"src/domain/f.cpp", "#include <vector>", nullptr},
        {"src/domain/g.cpp", "#include <nlohmann/json.hpp>", nullptr},
        {"src/application/a.cpp", R"(#include "presentation/shared/x.h")",
         "application may not include presentation"},
        {"src/application/b.cpp", R"(#include "infrastructure/process/x.h")",
         "application may not include infrastructure"},
        {"src/application/c.cpp", R"(#include "testing/manual_clock.h")",
         "application may not include testing"},
        {"src/application/d.cpp", "#include <QString>", nullptr},
        {"src/infrastructure/a.cpp", R"(#include "presentation/x.h")",
         "infrastructure may not include presentation"},
        {"src/infrastructure/b.cpp", R"(#include "app/x.h")", "infrastructure may not include app"},
        {"src/infrastructure/c.cpp", R"(#include "application/x.h")", nullptr},
        {"src/presentation/a.cpp", R"(#include "infrastructure/ffmpeg/x.h")",
         "presentation may not include infrastructure"},
        {"src/presentation/b.cpp", R"(#include "../infrastructure/x.h")",
         "presentation may not include infrastructure"},
        {"src/presentation/c.cpp", R"(#include "app/navigator.h")",
         "presentation may not include app"},
        {"src/presentation/d.cpp", R"(#include "theme/app_theme.h")", nullptr},
        {"src/app/a.cpp", R"(#include "host/host_window.h")", "app may not include host"},
        {"src/app/b.cpp", R"(#include "cli/console.h")", "app may not include cli"},
        {"src/app/c.cpp", R"(#include "infrastructure/x.h")", nullptr},
        {"theme/a.cpp", R"(#include "application/x.h")", "theme may not include application"},
        {"theme/b.cpp", R"(#include "presentation/x.h")", "theme may not include presentation"},
        {"theme/c.cpp", R"(#include "domain/x.h")", nullptr},
        {"cli/a.cpp", R"(#include "presentation/x.h")", "cli may not include presentation"},
        {"cli/b.cpp", R"(#include "host/x.h")", "cli may not include host"},
        {"cli/c.cpp", R"(#include "infrastructure/x.h")", nullptr},
        {"host/a.cpp", R"(#include "cli/command_line.h")", "host may not include cli"},
        {"host/windows/b.cpp", R"(#include "resource.h")", nullptr},
        {"testing/a.cpp", R"(#include "infrastructure/x.h")",
         "testing may not include infrastructure"},
        {"testing/b.cpp", R"(#include "application/x.h")", nullptr},
    };
    FixtureTree tree;
    // These three files are the targets of the includes written relative to the including file:
    // "../infrastructure/x.h" from src/presentation, "../../tests/support/x.h" from src/domain and
    // "resource.h" from host/windows. The targets that start with a layer's name are mostly not
    // written, and the cases still expect a verdict on them.
    tree.write("src/infrastructure/x.h", "#pragma once\n");
    tree.write("tests/support/x.h", "#pragma once\n");
    tree.write("host/windows/resource.h", "#pragma once\n");
    for (const Case& c : cases) {
        // The directive on line 3, after a comment and a standard include.
        tree.write(c.file, std::string("// probe\n#include <string>\n") + c.include + "\n");
    }

    const IncludeReport report = checkIncludeDirections(tree.root());
    for (const Case& c : cases) {
        std::vector<IncludeViolation> found;
        for (const IncludeViolation& violation : report.violations) {
            if (violation.file == c.file) {
                found.push_back(violation);
            }
        }
        if (!c.broken) {
            // The message is built only when the check fails, and then there is at least one
            // element, so front() is not called on an empty vector.
            EXPECT_TRUE(found.empty()) << c.file << ": " << found.front().describe();
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << c.file << " " << c.include;
        EXPECT_EQ(found[0].line, 3) << c.file;
        // Only the start is compared, since the rule goes on with the list of allowed layers in
        // brackets, as the next test shows in full.
        EXPECT_TRUE(found[0].rule.starts_with(c.broken)) << found[0].describe();
    }
}

TEST(LayerIncludes, AViolationNamesFileLineIncludeAndTheAllowedLayers) {
    FixtureTree tree;
    tree.write("src/presentation/shared/player.cpp",
               "#include \"presentation/shared/player.h\"\n\n"
               "#include \"infrastructure/process/piped_output_process.h\"\n");
    const IncludeReport report = checkIncludeDirections(tree.root());
    ASSERT_EQ(report.violations.size(), 1u);
    EXPECT_EQ(report.violations[0].describe(),
              "src/presentation/shared/player.cpp:3: includes "
              "\"infrastructure/process/piped_output_process.h\": presentation may not include "
              "infrastructure (presentation may include only itself and domain, application, "
              "theme)");
}

}  // namespace
}  // namespace orvella::test
