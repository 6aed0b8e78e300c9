/*
 * Runs the duplicate-class check twice: on the real source tree, where it must find nothing, and
 * on a small made-up tree with one known duplicate among several lookalikes. The second test shows
 * that a clean result in the first means something.
 */
#include "layering/header_classes.h"

#include <gtest/gtest.h>

#include "layering/fixture_tree.h"

namespace orvella::test {
namespace {

TEST(HeaderClasses, TheTreeDefinesEachClassInOneHeader) {
    const HeaderClassReport report = findClassesDefinedTwice(ORVELLA_SOURCE_DIR);
    for (const ClassDefinedTwice& twice : report.twice) {
        std::string where;
        for (const std::string& header : twice.headers) {
            where += "\n  " + header;
        }
        ADD_FAILURE() << twice.name << " is defined in" << where;
    }
    EXPECT_GT(report.headersRead, 100) << "a check that read no headers would pass anything";
}

// Two stages of a test each with their own scripted run, as it happened.
TEST(HeaderClasses, FindsASecondDefinitionAndNothingElse) {
    // The two real definitions are written differently, one with its base list on the same line
    // and one with it on the next, so both forms must be recognised.
    FixtureTree tree;
    tree.write("tests/support/scripted_render.h",
               "namespace orvella::test {\n"
               "class ScriptedRun final : public RenderRun {\n"
               "public:\n"
               "    struct Settings {\n"
               "    };\n"
               "};\n"
               "}\n");
    tree.write("tests/presentation/editor_stage.h",
               "namespace orvella::test {\n"
               "class ScriptedRun final\n"
               "    : public RenderRun {\n"
               "    struct Settings {};\n"
               "};\n"
               "struct EditorStage {};\n"
               "}\n");
    // Not definitions: a declaration, a nested class defined outside its
    // class, a class of a source file, a class in a comment.
    tree.write("src/application/export/render_run.h",
               "class ScriptedRun;\n"
               "struct EditorStage::Clips {};\n"
               "// class EditorStage {\n");
    tree.write("tests/presentation/editor_test.cpp", "struct EditorStage {};\n");
    // `build` is not among the folders searched, so this neither counts as read nor adds a third
    // header.
    tree.write("build/presentation/moc_editor_stage.h", "class ScriptedRun {};\n");

    const HeaderClassReport report = findClassesDefinedTwice(tree.root());
    // `Settings` is in both headers too, but nested and indented, so it must not appear.
    ASSERT_EQ(report.twice.size(), 1u);
    EXPECT_EQ(report.twice[0].name, "ScriptedRun");
    EXPECT_EQ(report.twice[0].headers,
              (std::vector<std::string>{"tests/presentation/editor_stage.h",
                                        "tests/support/scripted_render.h"}));
    // The two test headers and render_run.h; the .cpp file and the one under build/ are left out.
    EXPECT_EQ(report.headersRead, 3);
}

}  // namespace
}  // namespace orvella::test
