#pragma once

// The Instagram hand-off: Instagram posting is finished by the user in
// Instagram, so "publishing" puts the caption on the clipboard and shows the
// rendered file selected in the file manager. Three events: processing while
// copying, processing while showing, completed. A clipboard that cannot be
// written only changes the final message; nothing here fails. A cancel
// before the copy leaves the clipboard alone; the file manager, once asked,
// is not called back.

#include "application/platform/file_revealer.h"
#include "application/platform/text_clipboard.h"
#include "application/publishing/video_publisher.h"

namespace orvella {

class InstagramPublisher final : public VideoPublisher {
public:
    // Both must outlive every publish this starts.
    InstagramPublisher(TextClipboard& clipboard, FileRevealer& revealer);

    // Credentials are not used.
    std::unique_ptr<PublishRun> publish(const PublishJob& job,
                                        const OAuthCredentials& credentials) override;

private:
    TextClipboard& clipboard_;
    FileRevealer& revealer_;
};

}  // namespace orvella
