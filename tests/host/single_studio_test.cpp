/*
 * Checks two static helpers of SingleStudio on plain strings, without starting a studio. One turns
 * a command line into the form handed to a running studio, the other derives a key from the data
 * folder. Expected paths are built with native separators, as the helper's results are.
 */
#include "host/single_studio.h"

#include <QDir>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace orvella {
namespace {

// The running studio has its own working folder: files travel as absolute
// paths, options as they are.
TEST(SingleStudioTest, ArgumentsTravelAsAbsolutePaths) {
    const QString cwd = QDir::cleanPath(QDir::tempPath() + "/work dir");
    auto at = [&](const QString& relative) {
        return QDir::toNativeSeparators(QDir::cleanPath(cwd + "/" + relative));
    };
    struct Case {
        QStringList given;
        QStringList sent;
    };
    // Dots are resolved, so ./cuts/../a "b".orvproj ends up directly under the work folder. After
    // -- a leading dash no longer marks an option, so -dash.orvproj becomes a path. A file URL is
    // decoded: %C3%A9 becomes é and %20 a space.
    const Case cases[] = {
        {{}, {}},
        {{"promo.orvproj"}, {at("promo.orvproj")}},
        {{"./cuts/../a \"b\".orvproj"}, {at("a \"b\".orvproj")}},
        {{"--some-option", "x.orvproj"}, {"--some-option", at("x.orvproj")}},
        {{"--", "-dash.orvproj"}, {"--", at("-dash.orvproj")}},
        {{"file:///tmp/caf%C3%A9%20x.orvproj"}, {QDir::toNativeSeparators("/tmp/café x.orvproj")}},
        {{QDir::rootPath() + "abs/p.orvproj"},
         {QDir::toNativeSeparators(QDir::rootPath() + "abs/p.orvproj")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SingleStudio::absoluteArguments(c.given, cwd), c.sent)
            << c.given.join(' ').toStdString();
    }
}

// One studio per library: the key follows the data folder.
TEST(SingleStudioTest, TheKeyFollowsTheDataFolder) {
    const QString key = SingleStudio::instanceKey("/home/ana/.local/share/Orvella");
    EXPECT_EQ(key, SingleStudio::instanceKey("/home/ana/.local/share/Orvella"));
    EXPECT_NE(key, SingleStudio::instanceKey("/home/leo/.local/share/Orvella"));
    EXPECT_TRUE(key.startsWith("orvella-"));
    // The prefix orvella- takes 8 characters, and 16 more follow it.
    EXPECT_EQ(key.size(), 8 + 16);
}

}  // namespace
}  // namespace orvella
