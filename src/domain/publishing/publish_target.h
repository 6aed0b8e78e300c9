#pragma once

// The destinations a video can be published to, in the one order every list,
// loop and status table of publishing follows.

#include <array>
#include <string_view>

#include "domain/common/enum_names.h"

namespace orvella {

enum class PublishTarget { youtubeShort, tiktok, instagramReel };

template <>
struct EnumNames<PublishTarget> {
    static constexpr std::array<std::string_view, 3> values = {"youtubeShort", "tiktok",
                                                               "instagramReel"};
};

inline constexpr std::array<PublishTarget, 3> kPublishTargets = {
    PublishTarget::youtubeShort, PublishTarget::tiktok, PublishTarget::instagramReel};

// The user-facing name: every message that names a destination uses it.
constexpr std::string_view publishTargetLabel(PublishTarget target) {
    switch (target) {
        case PublishTarget::youtubeShort:
            return "YouTube Short";
        case PublishTarget::tiktok:
            return "TikTok";
        case PublishTarget::instagramReel:
            return "Instagram Reel";
    }
    return {};
}

// What follows "oauth_" in the key of the destination's stored credentials.
constexpr std::string_view tokenKeySuffix(PublishTarget target) {
    switch (target) {
        case PublishTarget::youtubeShort:
            return "youtube";
        case PublishTarget::tiktok:
            return "tiktok";
        case PublishTarget::instagramReel:
            return "instagram";
    }
    return {};
}

}  // namespace orvella
