#pragma once

// The installed font for a family name.
//
// Windows: the Windows folder (WINDIR, or C:\Windows when unset) + "\Fonts\" +
// the file of the family in a fixed table (Arial, Calibri, Verdana, Georgia,
// Times New Roman, Courier New, Impact); any other name uses arial.ttf.
// Elsewhere there is no Windows folder: fontconfig picks the file it would
// draw the family with (Debian's Liberation fonts stand in, metric for metric,
// for Arial, Times New Roman and Courier New), falling back to a default sans
// file. Lookups are cached per family for the object's life; use it from one
// thread.

#include <map>
#include <string>
#include <string_view>

#include "infrastructure/ffmpeg/font_file_resolver.h"

namespace orvella {

class Environment;

class SystemFontFileResolver final : public FontFileResolver {
public:
    // `environment` (read for WINDIR on Windows) must outlive the resolver.
    explicit SystemFontFileResolver(const Environment& environment) : environment_(environment) {}

    std::string fileFor(std::string_view family) const override;

    // The Windows rule for a given Windows folder (empty: not set).
    static std::string windowsFontFile(std::string_view family, std::string_view windowsFolder);

    // Used when fontconfig finds nothing.
    static constexpr std::string_view kDefaultSansFile =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

private:
    [[maybe_unused]] const Environment& environment_;  // only Windows reads it
    mutable std::map<std::string, std::string, std::less<>> cache_;
};

}  // namespace orvella
