/*
 * Checks the text of the PowerShell command that shows a toast. Titles and bodies pass through two
 * layers, XML inside a single-quoted PowerShell string, so escaping has to satisfy both at once.
 * The cases cover the escaping alone, then the full argument list and the empty body.
 */
#include "infrastructure/notifications/windows_toast_script.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

// Both strings are UTF-8 bytes, written as hex escapes where they are not ASCII.
struct EscapeCase {
    const char* text;
    const char* escaped;
};

class EscapeXmlTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeXmlTest, EscapesForXmlInsideASingleQuotedString) {
    EXPECT_EQ(escapeXml(GetParam().text), GetParam().escaped);
}

// PowerShell also accepts curly single quotes as string delimiters, so these become numeric
// references: E2 80 99 is U+2019, hence &#8217;. Curly double quotes can't end a single-quoted
// string and stay, as do $(...) and backticks, which are not expanded there. The literals around
// "double" are split because the d would otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, EscapeXmlTest,
    ::testing::Values(EscapeCase{"'\"&<>", "&apos;&quot;&amp;&lt;&gt;"},
                      EscapeCase{"&amp;", "&amp;amp;"},  // escaped again, so shown as written
                      EscapeCase{"&lt;b&gt;", "&amp;lt;b&amp;gt;"},
                      EscapeCase{"Director\xE2\x80\x99s cut.mp4", "Director&#8217;s cut.mp4"},
                      EscapeCase{"\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9A\xE2\x80\x9B",
                                 "&#8216;&#8217;&#8218;&#8219;"},
                      EscapeCase{"\xE2\x80\x9C"
                                 "double"
                                 "\xE2\x80\x9D",
                                 "\xE2\x80\x9C"
                                 "double"
                                 "\xE2\x80\x9D"},
                      EscapeCase{"", ""},
                      EscapeCase{"C:\\clips\\beach.mov", "C:\\clips\\beach.mov"},
                      EscapeCase{"$(Remove-Item x); `n", "$(Remove-Item x); `n"}));

TEST(WindowsToastScriptTest, SixArgumentsWithTheScriptLast) {
    // The apostrophe in the body must arrive as &apos;, or it would end the string passed to
    // LoadXml.
    const std::string script =
        "$null = [Windows.UI.Notifications.ToastNotificationManager, Windows.UI.Notifications, "
        "ContentType = WindowsRuntime];$xml = New-Object Windows.Data.Xml.Dom.XmlDocument;"
        "$xml.LoadXml('<toast><visual><binding template=\"ToastGeneric\"><text>Export "
        "complete</text><text>It&apos;s &quot;cut&quot; &amp; &lt;final&gt;</text></binding>"
        "</visual></toast>');$toast = New-Object Windows.UI.Notifications.ToastNotification "
        "$xml;[Windows.UI.Notifications.ToastNotificationManager]::CreateToastNotifier('Orvella')"
        ".Show($toast);";
    EXPECT_EQ(windowsToastArguments("Export complete", "It's \"cut\" & <final>"),
              (std::vector<std::string>{"-NoProfile", "-NonInteractive", "-WindowStyle", "Hidden",
                                        "-Command", script}));
}

TEST(WindowsToastScriptTest, EmptyBodyStillMakesTwoTextLines) {
    EXPECT_NE(
        windowsToastScript("Render failed", "").find("<text>Render failed</text><text></text>"),
        std::string::npos);
}

}  // namespace
}  // namespace orvella
