#pragma once

// One YouTube upload while it runs (see YoutubePublisher).
//
// The session: opened with the video's metadata (POST), or taken from the
// record of an earlier run of the same upload. The chunks: PUT one after the
// other from the offset the server confirmed.
//
// A chunk answered with 308 and a range that covers the whole file is not
// the end (a finished session answers so to a chunk sent again): the session
// is asked where it stands at once, and its 200 or 201 names the video.
//
// When something goes wrong on the way (no answer, a dropped connection, a
// 5xx, a 308 that confirms nothing new) the upload asks the session where it
// stands: a PUT with an empty body and "Content-Range: bytes */TOTAL", after
// the backoff's wait. Its answer decides:
//   308 with a range   go on just after it; if that is the end of the
//                      file, ask again (after a wait if it was known)
//   308 without one    go on from byte 0
//   200 or 201         the upload is complete (its final answer was lost):
//                      the video is reported, nothing is sent again
//   404 or 410         the session expired: a new one is opened
//   5xx, no answer     ask again after the next wait
// Failures in a row end the upload after the backoff's time limit; a range
// that does not grow over `stuckChecks` answers in a row ends it too. A
// session opened for another run that cannot be asked about (another 4xx)
// is dropped and a new one opened.
//
// The session record (UploadSessionStore) is written as soon as the session
// is open and removed when the upload completes or its session expired; a
// failed or cancelled upload keeps it, so the next publish continues.

#include <optional>
#include <string>

#include <QUrl>

#include "domain/publishing/upload_session_record.h"
#include "infrastructure/publishing/upload_run.h"
#include "infrastructure/publishing/youtube/youtube_publisher.h"

namespace orvella {

class YoutubeUpload final : public UploadRun {
public:
    YoutubeUpload(std::shared_ptr<HttpClient> http, YoutubePublisher::Settings settings,
                  PublishJob job, OAuthCredentials credentials, CredentialsRenewal renew);

private:
    void begin() override;
    void stopped() override { backoff_.cancel(); }
    bool refusesCredentials(const HttpResponse& response) const override;

    void openSession();
    void sendChunk();
    void chunkAnswered(const HttpResult& sent);
    void askWhereItStands();
    void standing(const HttpResult& sent);
    // Something went wrong that asking the session may mend.
    void trouble(const std::string& what);
    void goOnFrom(qint64 offset);
    void sessionExpired();
    void finished(const HttpResponse& response);
    // A refusal: its own sentence, else `prefix` and what the server said.
    void refused(const HttpResponse& response, const std::string& prefix);
    void reportConfirmed(qint64 confirmed);

    void rememberSession();
    void forgetSession();

    YoutubePublisher::Settings settings_;
    RetryBackoff backoff_;
    std::optional<UploadSessionRecord> record_;  // this upload, without its session
    QUrl uploadUrl_;
    bool fromRecord_ = false;  // the session came from an earlier run, unasked so far
    int sessionsOpened_ = 0;
    qint64 offset_ = 0;     // where the next chunk starts
    qint64 confirmed_ = 0;  // the most the server has confirmed
    int stuckChecks_ = 0;
};

}  // namespace orvella
