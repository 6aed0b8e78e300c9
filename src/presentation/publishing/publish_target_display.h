#pragma once

// How the publishing screens show a destination: its name, its icon, and the
// object names of its widgets.

#include <QString>

#include "domain/publishing/publish_target.h"

namespace orvella {

// "YouTube Short", "TikTok", "Instagram Reel".
QString targetLabel(PublishTarget target);
// YouTube: a video display, TikTok: a music note, Instagram: a camera.
QString targetIconName(PublishTarget target);
// `prefix` followed by the destination's value name: "connectButton_tiktok".
QString targetObjectName(const char* prefix, PublishTarget target);

}  // namespace orvella
