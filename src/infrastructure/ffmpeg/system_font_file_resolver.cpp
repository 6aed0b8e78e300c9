/*
 * Maps a font family name to a font file path, by a fixed table on Windows and by asking
 * fontconfig elsewhere. The fontconfig route tries the family, then "sans-serif", then a fixed
 * path, and remembers the answer, so later lookups of that family skip the matching.
 */
#include "infrastructure/ffmpeg/system_font_file_resolver.h"

#include <array>
#include <filesystem>
#include <utility>

#include <QtGlobal>

#include "application/system/environment.h"

#ifndef Q_OS_WIN
#include <fontconfig/fontconfig.h>
#endif

namespace orvella {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kWindowsFontFiles{{
    {"Arial", "arial.ttf"},
    {"Calibri", "calibri.ttf"},
    {"Verdana", "verdana.ttf"},
    {"Georgia", "georgia.ttf"},
    {"Times New Roman", "times.ttf"},
    {"Courier New", "cour.ttf"},
    {"Impact", "impact.ttf"},
}};

#ifndef Q_OS_WIN
// The file fontconfig would draw `family` with, or empty.
std::string fontconfigFile(const std::string& family) {
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) {
        return {};
    }
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must run before the match: they add the configured aliases and the
    // default values that FcFontMatch relies on.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* value = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) {
        // The string belongs to the match pattern, so it is copied before that pattern is
        // destroyed.
        file = reinterpret_cast<const char*>(value);
    }
    if (match != nullptr) {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    std::error_code error;
    // A file that fontconfig still lists but that is gone from disk counts as not found, which
    // lets the caller try its next fallback.
    return std::filesystem::is_regular_file(file, error) ? file : std::string();
}
#endif

}  // namespace

std::string SystemFontFileResolver::windowsFontFile(std::string_view family,
                                                    std::string_view windowsFolder) {
    // Names are compared exactly, case included: "Georgia" gives georgia.ttf, while "georgia"
    // matches no entry and keeps arial.ttf.
    std::string_view file = "arial.ttf";
    for (const auto& [name, fileName] : kWindowsFontFiles) {
        if (name == family) {
            file = fileName;
        }
    }
    std::string path(windowsFolder.empty() ? std::string_view("C:\\Windows") : windowsFolder);
    return path + "\\Fonts\\" + std::string(file);
}

std::string SystemFontFileResolver::fileFor(std::string_view family) const {
#ifdef Q_OS_WIN
    const auto windowsFolder = environment_.variable(QStringLiteral("WINDIR")).value_or(QString());
    return windowsFontFile(family, windowsFolder.toStdString());
#else
    if (const auto cached = cache_.find(family); cached != cache_.end()) {
        return cached->second;
    }
    std::string file = fontconfigFile(std::string(family));
    if (file.empty()) {
        file = fontconfigFile("sans-serif");
    }
    if (file.empty()) {
        file = kDefaultSansFile;
    }
    // The fallback result is cached as well, so an unknown family goes through fontconfig once
    // only.
    cache_.emplace(std::string(family), file);
    return file;
#endif
}

}  // namespace orvella
