#pragma once

// Posts one rendered file to TikTok through the Content Posting API with a
// direct file upload: asks which privacy levels the creator may use,
// initialises the post (caption, privacy, chunk plan), uploads the chunks to
// the URL it gets (each tried up to three times, after waits of 2 s and 4 s;
// a 4xx answer fails at once), then polls the post's status every 2 s, at
// most 90 times. TikTok still processing after that is reported as completed
// with a note to finish the post in the app. A poll that gets no answer or a
// 5xx is a blip, not a failure: the next poll asks again (failing the post
// there would make a retry post the video twice). A refused token (401) is
// renewed once (see UploadRun); error codes people can act on have their own
// sentences (tiktok_error.h).
//
// Events: uploading from 0 with the share sent after every chunk, processing
// while polling, then completed or failed. Every failure becomes one failed
// event. The file is read by position while each chunk is sent.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "application/publishing/video_publisher.h"
#include "domain/common/json.h"
#include "domain/publishing/publish_metadata.h"
#include "infrastructure/publishing/http/http_client.h"
#include "infrastructure/publishing/tiktok/tiktok_chunk_plan.h"

namespace orvella {

class TiktokPublisher final : public VideoPublisher {
public:
    struct Settings {
        QString apiBase;  // scheme and host of TikTok's Open API
        qint64 chunkSize = TiktokChunkPlan::kChunkSize;
        std::chrono::milliseconds pollInterval{std::chrono::seconds(2)};
        int maxPolls = 90;
        // A failed chunk is tried again after one, then two of these.
        std::chrono::milliseconds retryWait{std::chrono::seconds(2)};
    };

    TiktokPublisher(std::shared_ptr<HttpClient> http, Settings settings);

    std::unique_ptr<PublishRun> publish(const PublishJob& job,
                                        const OAuthCredentials& credentials) override;
    std::unique_ptr<PublishRun> publishWithRenewal(const PublishJob& job,
                                                   const OAuthCredentials& credentials,
                                                   CredentialsRenewal renew) override;

    // "PUBLIC_TO_EVERYONE" for public, else "SELF_ONLY"; when the creator
    // may not use it, "SELF_ONLY" if allowed, else the first allowed level.
    static std::string privacyLevel(PublishPrivacy privacy,
                                    const std::vector<std::string>& allowed);

    static Json buildInitRequest(const std::vector<std::string>& allowed, std::int64_t chunkSize,
                                 const PublishMetadata& metadata, std::int64_t totalChunkCount,
                                 std::int64_t videoSize);

private:
    std::shared_ptr<HttpClient> http_;
    Settings settings_;
};

}  // namespace orvella
