/*
 * Turns a publish target into Qt strings for its label, icon and object name. Each result is
 * computed from the arguments, with no state kept between calls.
 */
#include "presentation/publishing/publish_target_display.h"

namespace orvella {

QString targetLabel(PublishTarget target) {
    const std::string_view label = publishTargetLabel(target);
    // A string_view need not end in a zero byte, so its length is passed along.
    return QString::fromUtf8(label.data(), qsizetype(label.size()));
}

QString targetIconName(PublishTarget target) {
    switch (target) {
        case PublishTarget::youtubeShort:
            return QStringLiteral("smart_display");
        case PublishTarget::tiktok:
            return QStringLiteral("music_note");
        case PublishTarget::instagramReel:
            return QStringLiteral("photo_camera");
    }
    return {};
}

QString targetObjectName(const char* prefix, PublishTarget target) {
    const std::string_view name = enumName(target);
    return QString::fromLatin1(prefix) + QString::fromLatin1(name.data(), qsizetype(name.size()));
}

}  // namespace orvella
