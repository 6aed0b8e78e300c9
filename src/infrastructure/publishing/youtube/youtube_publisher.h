#pragma once

// Uploads one rendered file to YouTube as a Short through the YouTube Data
// API's resumable upload: one request opens the upload with the video's
// metadata and gets an upload URL (the session); the file then goes up in
// chunks, each naming its byte range, until the server answers with the
// video's id. A 308 answer asks for more, from just after the last byte its
// "range" header confirms (so bytes the server did not keep are sent again).
//
// The upload survives what networks do to long transfers (youtube_upload.h):
// after a dropped connection, a 5xx, or a chunk the server kept nothing of,
// it asks the session how far it got and goes on from there, waiting longer
// between tries (1, 2, 4 … 32 s with jitter) for up to 10 minutes of
// failures in a row. With an UploadSessionStore, the session is kept on
// record, so a later publish of the same unchanged file to the same account
// continues it, even after a restart.
//
// Events: uploading from 0 with the confirmed share as it grows, then
// completed with the Short's link; any failure ends with one failed event.
// The file is read by position, a piece at a time, while each chunk is sent;
// it is never held whole.

#include <memory>

#include <QString>

#include "application/publishing/upload_session_store.h"
#include "application/publishing/video_publisher.h"
#include "application/timing/retry_backoff.h"
#include "application/timing/timer_source.h"
#include "domain/common/json.h"
#include "domain/publishing/publish_metadata.h"
#include "infrastructure/publishing/http/http_client.h"

namespace orvella {

class YoutubePublisher final : public VideoPublisher {
public:
    static constexpr qint64 kDefaultChunkSize = 8 * 1024 * 1024;

    struct Settings {
        QString apiBase;  // scheme and host of the upload endpoint
        QString webBase;  // scheme and host of the Shorts links
        qint64 chunkSize = kDefaultChunkSize;
        // Waits between tries; null: Qt's timers. Must outlive every run.
        TimerSource* timers = nullptr;
        RetryBackoff::Rules backoff;
        RetryBackoff::Random random;  // the jitter; empty: the system's generator
        // Where sessions are kept between runs; null: only within a run.
        std::shared_ptr<const UploadSessionStore> sessions;
        // Status checks in a row that find the upload no further before it fails.
        int stuckChecks = 5;
        // Sessions one run may open before it gives up on them expiring.
        int sessionLimit = 3;
    };

    YoutubePublisher(std::shared_ptr<HttpClient> http, Settings settings);

    std::unique_ptr<PublishRun> publish(const PublishJob& job,
                                        const OAuthCredentials& credentials) override;
    std::unique_ptr<PublishRun> publishWithRenewal(const PublishJob& job,
                                                   const OAuthCredentials& credentials,
                                                   CredentialsRenewal renew) override;

    // The JSON body that opens the upload: snippet (title, description with
    // "#Shorts", tags when any, category "20") and status (privacy,
    // made-for-kids), in that order.
    static Json buildVideoResource(const PublishMetadata& metadata);

private:
    std::shared_ptr<HttpClient> http_;
    Settings settings_;
};

}  // namespace orvella
