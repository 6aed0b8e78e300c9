#pragma once

// Classes defined in more than one header of the tree. Two headers that
// define the same class break the one-definition rule as soon as both are
// linked into one program (the layout and virtual table the linker keeps are
// then anyone's guess); in different namespaces they still leave a reader
// guessing which of two behaviours a test gets. Test doubles are where this
// happens: one per seam, in testing/.
//
// The tree does not indent namespaces, so a class of a header's namespace
// starts its line: `class Name` or `struct Name`, then a base list, a body or
// the end of the line. Declarations (`class Name;`), nested classes
// (indented) and members defined outside their class (`Name::Inner`) are not
// definitions of a header's own class.

#include <filesystem>
#include <string>
#include <vector>

namespace orvella::test {

struct ClassDefinedTwice {
    std::string name;
    std::vector<std::string> headers;  // relative to the root, with '/', sorted
};

struct HeaderClassReport {
    std::vector<ClassDefinedTwice> twice;  // by name
    int headersRead = 0;
};

// Reads every header below the tree's source folders (src, theme, cli, host,
// testing, tests, tools, bench) of `root`.
HeaderClassReport findClassesDefinedTwice(const std::filesystem::path& root);

}  // namespace orvella::test
