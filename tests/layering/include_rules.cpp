/*
 * Checks each area's sources against a table of allowed includes. checkIncludeDirections() walks
 * the areas and hands each source to checkFile(), which picks out the include lines, lets
 * resolve() find what a quoted name reaches and records a violation if the table does not allow
 * it. Paths are handled relative to the root, and areas are passed around as pointers into kAreas,
 * so two of them are the same area exactly when the pointers are equal.
 */
#include "layering/include_rules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string_view>

namespace orvella::test {
namespace {

namespace fs = std::filesystem;

struct Area {
    std::string_view name;
    std::string_view folder;  // relative to the tree's root
    std::set<std::string_view> mayInclude;
};

// Each folder may include itself and what is listed (docs/ARCHITECTURE.md,
// "Layers and targets"). `testing` holds the test doubles: nothing the product
// builds may include them.
const std::array<Area, 9> kAreas = {{
    {"domain", "src/domain", {"domain"}},
    {"application", "src/application", {"domain", "application"}},
    {"infrastructure", "src/infrastructure", {"domain", "application", "infrastructure"}},
    {"theme", "theme", {"domain", "theme"}},
    {"presentation", "src/presentation", {"domain", "application", "theme", "presentation"}},
    {"app", "src/app", {"domain", "application", "infrastructure", "theme", "presentation", "app"}},
    {"cli", "cli", {"domain", "application", "infrastructure", "cli"}},
    {"host",
     "host",
     {"domain", "application", "infrastructure", "theme", "presentation", "app", "host"}},
    {"testing", "testing", {"domain", "application", "testing"}},
}};

// What an include reaches: one of the areas, or another file of the tree
// (tests, tools, benchmarks), named by its path.
struct Target {
    // Null for a file inside the tree that belongs to no area, which no area may include.
    const Area* area = nullptr;
    std::string path;
};

// Compares whole path components, not characters: "src/application/x.h" does not start with
// "src/app", as a plain string comparison would claim.
bool startsWith(const fs::path& path, const fs::path& prefix) {
    auto it = path.begin();
    for (const auto& part : prefix) {
        if (it == path.end() || *it != part) {
            return false;
        }
        ++it;
    }
    return true;
}

// No area's folder lies inside another's, so at most one can match and the order of the table does
// not matter.
const Area* areaOf(const fs::path& relative) {
    for (const Area& area : kAreas) {
        if (startsWith(relative, fs::path(area.folder))) {
            return &area;
        }
    }
    return nullptr;
}

// Leaves out the area itself, which ruleText() already names: for infrastructure this gives
// "domain, application", for domain "nothing else".
std::string joined(const std::set<std::string_view>& names, std::string_view own) {
    std::string text;
    for (const Area& area : kAreas) {  // in layer order, not alphabetical
        if (area.name != own && names.contains(area.name)) {
            text += (text.empty() ? "" : ", ") + std::string(area.name);
        }
    }
    return text.empty() ? "nothing else" : text;
}

std::string ruleText(const Area& from, std::string_view what) {
    return std::string(from.name) + " may not include " + std::string(what) + " (" +
           std::string(from.name) + " may include only itself and " +
           joined(from.mayInclude, from.name) + ")";
}

// The file of the tree an include names, if any.
std::optional<Target> resolve(const fs::path& root, const fs::path& source,
                              const std::string& name) {
    // The including file's own folder comes first, and here the file must exist; otherwise the
    // name is tried from the include roots.
    const fs::path beside = (root / source).parent_path() / fs::path(name);
    if (fs::is_regular_file(beside)) {
        // Folds ".." before the area is looked up: "../app/x.h" from src/domain becomes
        // src/app/x.h and counts as app, not as domain.
        const fs::path relative = beside.lexically_normal().lexically_relative(root);
        if (relative.empty() || *relative.begin() == "..") {
            return std::nullopt;  // outside the tree
        }
        return Target{areaOf(relative), relative.generic_string()};
    }
    fs::path named = fs::path(name).lexically_normal();
    // "src/domain/x.h" and "domain/x.h" name the same file, so both are brought to the short form.
    if (!named.empty() && *named.begin() == "src") {
        named = named.lexically_relative("src");
    }
    for (const Area& area : kAreas) {
        const fs::path folder(area.folder);
        // The layers are included from src/, the folders beside it from the root.
        const fs::path includedAs =
            *folder.begin() == "src" ? folder.lexically_relative("src") : folder;
        // Goes by the name alone, so an include of a header that does not exist is still held to
        // the rules.
        if (startsWith(named, includedAs)) {
            return Target{&area, (folder / named.lexically_relative(includedAs)).generic_string()};
        }
    }
    return std::nullopt;
}

bool isQtHeader(const std::string& name) {
    // <QString>, <QtCore/QString>, <qglobal.h>
    const bool className =
        name.size() > 1 && name[0] == 'Q' && std::isupper(static_cast<unsigned char>(name[1]));
    // The capital after Q keeps names such as "Queue" out. "QtCore/QString" has a small t there
    // and is caught by the "Qt" prefix instead.
    return className || name.starts_with("Qt") || (name.starts_with("q") && name.ends_with(".h"));
}

bool isSource(const fs::path& path) {
    static const std::set<std::string> kExtensions = {".h", ".hpp", ".cpp", ".cc", ".mm"};
    return kExtensions.contains(path.extension().string());
}

void checkFile(const fs::path& root, const fs::path& relative, const Area& from,
               std::vector<IncludeViolation>& out) {
    // The # must be the first thing on the line after blanks, so an include behind `//` is not
    // matched.
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::ifstream in(root / relative);
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        std::smatch match;
        if (!std::regex_search(text, match, kInclude)) {
            continue;
        }
        const std::string name = match[2].str();
        const auto report = [&](std::string rule) {
            out.push_back({relative.generic_string(), lineNumber, name, std::move(rule)});
        };
        // Includes in angle brackets are not resolved against the tree; the one rule for them is
        // that the domain takes no Qt.
        if (match[1] == "<") {
            if (from.name == "domain" && isQtHeader(name)) {
                report(ruleText(from, "Qt"));
            }
            continue;
        }
        const std::optional<Target> target = resolve(root, relative, name);
        if (!target) {
            continue;
        }
        if (!target->area) {
            report(ruleText(from, target->path));
        } else if (target->area != &from && !from.mayInclude.contains(target->area->name)) {
            // `from` and the target both refer to elements of kAreas, so comparing addresses is
            // enough to let an area include itself.
            report(ruleText(from, target->area->name));
        }
    }
}

}  // namespace

std::string IncludeViolation::describe() const {
    return file + ":" + std::to_string(line) + ": includes \"" + include + "\": " + rule;
}

IncludeReport checkIncludeDirections(const fs::path& tree) {
    // resolve() compares paths as text, so the root must be free of ".." and links, or files of
    // the tree would seem to lie outside it.
    const fs::path root = fs::weakly_canonical(tree);
    IncludeReport report;
    for (const Area& area : kAreas) {
        const fs::path folder = root / area.folder;
        // A missing folder gets no entry in sourcesRead, while one without sources gets 0, so a
        // caller can tell them apart.
        if (!fs::is_directory(folder)) {
            continue;
        }
        std::vector<fs::path> sources;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && isSource(entry.path())) {
                sources.push_back(entry.path().lexically_relative(root));
            }
        }
        // Directory iteration has no fixed order; sorting keeps the violations in the same order
        // from run to run.
        std::sort(sources.begin(), sources.end());
        for (const fs::path& source : sources) {
            checkFile(root, source, area, report.violations);
        }
        report.sourcesRead[std::string(area.name)] = static_cast<int>(sources.size());
    }
    return report;
}

}  // namespace orvella::test
