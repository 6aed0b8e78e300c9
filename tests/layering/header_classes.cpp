/*
 * Scans the headers line by line with one regular expression, without parsing C++, and gathers for
 * each class name the headers that define it. Names with more than one header go into the report.
 */
#include "layering/header_classes.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace orvella::test {

namespace fs = std::filesystem;

HeaderClassReport findClassesDefinedTwice(const fs::path& root) {
    // `:(?!:)` accepts a base list but not `Name::Inner`, and `$` accepts a line that ends after
    // the name or `final`.
    static const std::regex definition(
        R"(^(?:class|struct)\s+([A-Za-z_]\w*)(?:\s+final)?\s*(?:\{|:(?!:)|$))");
    HeaderClassReport report;
    // The set counts a header once however often it matches, and both containers are sorted, which
    // gives the report its order.
    std::map<std::string, std::set<std::string>> definedIn;
    for (const char* folder :
         {"src", "theme", "cli", "host", "testing", "tests", "tools", "bench"}) {
        const fs::path top = root / folder;
        // Lets a small fixture tree leave folders out.
        if (!fs::is_directory(top)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(top)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".hpp")) {
                continue;
            }
            ++report.headersRead;
            const std::string relative = entry.path().lexically_relative(root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            std::smatch match;
            while (std::getline(in, line)) {
                if (std::regex_search(line, match, definition)) {
                    definedIn[match[1].str()].insert(relative);
                }
            }
        }
    }
    for (const auto& [name, headers] : definedIn) {
        if (headers.size() > 1) {
            report.twice.push_back({name, {headers.begin(), headers.end()}});
        }
    }
    return report;
}

}  // namespace orvella::test
