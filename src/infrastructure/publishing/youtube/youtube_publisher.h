#pragma once

// Uploads one rendered file to YouTube as a Short through the YouTube Data
// API's resumable upload: one request opens the upload with the video's
// metadata and gets an upload URL; the file then goes up in chunks, each
// naming its byte range, until the server answers with the video's id. A 308
// answer asks for more, from just after the last byte its "range" header
// confirms (so bytes the server did not keep are sent again).
//
// Events: uploading from 0 with the confirmed share after every chunk, then
// completed with the Short's link; any failure ends with one failed event.
// Nothing is retried here: a failed destination is retried from the panel
// with a new upload. The file is read by position, a piece at a time, while
// each chunk is sent; it is never held whole.

#include <memory>

#include <QString>

#include "application/publishing/video_publisher.h"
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
    };

    YoutubePublisher(std::shared_ptr<HttpClient> http, Settings settings);

    std::unique_ptr<PublishRun> publish(const PublishJob& job,
                                        const OAuthCredentials& credentials) override;

    // The JSON body that opens the upload: snippet (title, description with
    // "#Shorts", tags when any, category "20") and status (privacy,
    // made-for-kids), in that order.
    static Json buildVideoResource(const PublishMetadata& metadata);

private:
    std::shared_ptr<HttpClient> http_;
    Settings settings_;
};

}  // namespace orvella
