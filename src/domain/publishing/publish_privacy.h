#pragma once

// The visibility a user asks for. Each platform maps it its own way: YouTube
// uploads a draft as private, TikTok knows only public and "only me", and the
// Instagram hand-off ignores it.

#include <array>
#include <string_view>

#include "domain/common/enum_names.h"

namespace orvella {

// `public` and `private` are C++ keywords, hence the trailing underscores; the
// value names are the plain words.
enum class PublishPrivacy { public_, unlisted, private_, draft };

template <>
struct EnumNames<PublishPrivacy> {
    static constexpr std::array<std::string_view, 4> values = {"public", "unlisted", "private",
                                                               "draft"};
};

inline constexpr std::array<PublishPrivacy, 4> kPublishPrivacies = {
    PublishPrivacy::public_, PublishPrivacy::unlisted, PublishPrivacy::private_,
    PublishPrivacy::draft};

}  // namespace orvella
