/*
 * Builds the PowerShell arguments for a toast by plain string joining, keeping no state between
 * calls. Title and body each go through escapeXml before they are set between fixed pieces of
 * script, because they land in XML text and in a quoted PowerShell literal at once. The finished
 * script becomes the last argument.
 */
#include "infrastructure/notifications/windows_toast_script.h"

#include <array>
#include <utility>

namespace orvella {
namespace {

// Searching resumes after each match in the original text, so inserted text is not scanned again
// and replacing & with &amp; ends. An empty `from` would match without advancing and loop forever.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    for (std::size_t found; (found = text.find(from, at)) != std::string::npos;
         at = found + from.size()) {
        out.append(text, at, found - at);
        out.append(to);
    }
    // Copies the tail after the last match, or the whole text when nothing matched.
    out.append(text, at);
    text = std::move(out);
}

}  // namespace

std::string escapeXml(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kSteps = {{
        {"&", "&amp;"},
        {"<", "&lt;"},
        {">", "&gt;"},
        {"'", "&apos;"},
        {"\"", "&quot;"},
        {"\xE2\x80\x98", "&#8216;"},  // U+2018 left single quotation mark
        {"\xE2\x80\x99", "&#8217;"},  // U+2019 right single quotation mark
        {"\xE2\x80\x9A", "&#8218;"},  // U+201A single low-9 quotation mark
        {"\xE2\x80\x9B", "&#8219;"},  // U+201B single high-reversed-9 quotation mark
    }};
    std::string escaped(text);
    // Each step sees the result of the one before: &< becomes &amp;< and then &amp;&lt;.
    for (const auto& [from, to] : kSteps) {
        replaceAll(escaped, from, to);
    }
    return escaped;
}

std::string windowsToastScript(std::string_view title, std::string_view body) {
    std::string script =
        "$null = [Windows.UI.Notifications.ToastNotificationManager, "
        "Windows.UI.Notifications, ContentType = WindowsRuntime];"
        "$xml = New-Object Windows.Data.Xml.Dom.XmlDocument;"
        "$xml.LoadXml('<toast><visual><binding template=\"ToastGeneric\"><text>";
    script += escapeXml(title);
    script += "</text><text>";
    script += escapeXml(body);
    script +=
        "</text></binding></visual></toast>');"
        "$toast = New-Object Windows.UI.Notifications.ToastNotification $xml;"
        "[Windows.UI.Notifications.ToastNotificationManager]::CreateToastNotifier('Orvella')"
        ".Show($toast);";
    return script;
}

std::vector<std::string> windowsToastArguments(std::string_view title, std::string_view body) {
    return {"-NoProfile", "-NonInteractive", "-WindowStyle",
            "Hidden",     "-Command",        windowsToastScript(title, body)};
}

}  // namespace orvella
