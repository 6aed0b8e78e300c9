/*
 * Runs one resumable upload as a chain of requests, each answer choosing the next step. begin()
 * either resumes a recorded session through askWhereItStands() or calls openSession(); sendChunk()
 * and chunkAnswered() then alternate until the video comes back. Trouble leads through a wait to a
 * status check, and standing() sets the position to go on from. `offset_` is where the next chunk
 * starts, and `confirmed_` is the mark that progress is measured against. Both change only as
 * answers arrive or a new session opens.
 */
#include "infrastructure/publishing/youtube/youtube_upload.h"

#include <algorithm>
#include <charconv>

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

#include "domain/common/json.h"
#include "domain/publishing/server_text.h"
#include "infrastructure/publishing/http/file_range_device.h"
#include "infrastructure/publishing/http/response_json.h"
#include "infrastructure/publishing/oauth/token_request.h"
#include "infrastructure/publishing/youtube/google_api_error.h"

namespace orvella {
namespace {

TimerSource& timersOf(const YoutubePublisher::Settings& settings) {
    // Static, so the reference handed to a run's backoff stays valid after this call.
    static QtTimerSource qtTimers;
    return settings.timers != nullptr ? *settings.timers : qtTimers;
}

// The offset after the last byte a 308's "range" header confirms, if it
// confirms any.
std::optional<qint64> nextOffsetFrom(const QByteArray& range) {
    static const QRegularExpression pattern(QStringLiteral("bytes=0-(\\d+)$"));
    const auto match = pattern.match(QString::fromLatin1(range.trimmed()));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const std::string digits = match.captured(1).toStdString();
    qint64 last = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), last);
    // Rejects numbers too big for qint64, and also INT64_MAX itself, as adding one would overflow.
    // "bytes=0-8388607" passes and gives 8388608, the first byte still to send.
    if (error != std::errc{} || end != digits.data() + digits.size() || last == INT64_MAX) {
        return std::nullopt;
    }
    return last + 1;
}

// `end` is exclusive but the header's last byte is inclusive: (0, 8388608, 20000000) gives "bytes
// 0-8388607/20000000". The range must hold at least one byte.
QByteArray contentRange(qint64 first, qint64 end, qint64 total) {
    return "bytes " + QByteArray::number(first) + '-' + QByteArray::number(end - 1) + '/' +
           QByteArray::number(total);
}

// These answers are met with a new session, not with a retry of the same URL.
bool isSessionGone(int status) {
    return status == 404 || status == 410;
}

std::string statusText(const HttpResponse& response) {
    return "HTTP " + std::to_string(response.status);
}

}  // namespace

// `backoff_` is built from `settings_`, so `settings_` must be declared before it in the class:
// members are initialised in declaration order, whatever this list says.
YoutubeUpload::YoutubeUpload(std::shared_ptr<HttpClient> http, YoutubePublisher::Settings settings,
                             PublishJob job, OAuthCredentials credentials, CredentialsRenewal renew)
    : UploadRun(std::move(http), std::move(job), std::move(credentials), std::move(renew),
                "YouTube"),
      settings_(std::move(settings)),
      backoff_(timersOf(settings_), settings_.backoff, settings_.random) {}

// A 401 let through here reaches the answer handler, where refused() finds the sentence about
// creating a channel.
bool YoutubeUpload::refusesCredentials(const HttpResponse& response) const {
    // A Google account without a channel is refused with 401 as well; no
    // renewal makes a channel.
    return response.status == 401 &&
           !GoogleApiError::of(response).hasReason("youtubeSignupRequired");
}

void YoutubeUpload::begin() {
    if (!openVideo(false)) {
        return;
    }
    report(PublishJobStatus::uploading, "Starting YouTube upload.", 0.0);
    const QFileInfo info(QString::fromStdString(job().videoPath));
    // The facts a kept session is looked up by. Size, modification time and the metadata digest
    // tell a changed file or text from the one the session was opened for. The session URL is
    // still unset; rememberSession() adds it to a copy.
    record_ = UploadSessionRecord{
        .target = job().target,
        .path = info.absoluteFilePath().toStdString(),
        .size = total(),
        .modifiedMs = info.lastModified().toMSecsSinceEpoch(),
        .account = credentials().accountName,
        .metadataDigest =
            QCryptographicHash::hash(QByteArray::fromStdString(compactJson(
                                         YoutubePublisher::buildVideoResource(job().metadata))),
                                     QCryptographicHash::Sha256)
                .toHex()
                .toStdString()};
    if (settings_.sessions) {
        const auto kept = settings_.sessions->find(*record_);
        // The URL comes from storage and will be sent the access token, so it must pass the same
        // check as one fresh from the server.
        if (kept &&
            isUploadUrl(QUrl(QString::fromStdString(kept->sessionUrl)), settings_.apiBase)) {
            uploadUrl_ = QUrl(QString::fromStdString(kept->sessionUrl));
            // Makes standing() lenient with this session: finding nothing uploaded does not count
            // as stuck, and a refusal opens a new session.
            fromRecord_ = true;
            askWhereItStands();
            return;
        }
    }
    openSession();
}

void YoutubeUpload::openSession() {
    // Counts the sessions opened by this run, not one resumed from a record. With the default
    // limit of 3, the fourth call ends the run.
    if (sessionsOpened_ >= settings_.sessionLimit) {
        explained("YouTube ended the upload session again and again. Publish again later.");
        return;
    }
    ++sessionsOpened_;
    fromRecord_ = false;
    // A new session holds no bytes, so the position and the stuck count from the old one must not
    // carry over.
    offset_ = 0;
    confirmed_ = 0;
    stuckChecks_ = 0;
    sendAuthorized(
        [this] {
            // Built inside the lambda so that a repeat after a renewal picks up the new token; the
            // other requests here do the same.
            HttpRequest request;
            request.method = "POST";
            request.url =
                QUrl(settings_.apiBase +
                     "/upload/youtube/v3/videos?uploadType=resumable&part=snippet,status");
            request.headers = {{"Authorization", bearer(accessToken())},
                               {"Content-Type", "application/json; charset=UTF-8"},
                               {"X-Upload-Content-Length", QByteArray::number(total())},
                               {"X-Upload-Content-Type", "video/*"}};
            request.body = QByteArray::fromStdString(
                compactJson(YoutubePublisher::buildVideoResource(job().metadata)));
            return request;
        },
        [this](const HttpResult& sent) {
            if (!sent) {
                described(sent.message());
                return;
            }
            if (sent->status != 200) {
                refused(*sent, "YouTube upload could not start: ");
                return;
            }
            const QUrl url(QString::fromLatin1(sent->header("location")));
            if (!isUploadUrl(url, settings_.apiBase)) {
                raised("YouTube upload session did not return a URL.");
                return;
            }
            uploadUrl_ = url;
            // Recorded before the first chunk goes out, so a run that stops during that chunk can
            // still be continued.
            rememberSession();
            sendChunk();
        });
}

void YoutubeUpload::sendChunk() {
    // Reached when an offset lies past the end of the file, and for an empty file right after its
    // session opens.
    if (offset_ >= total()) {
        raised("YouTube upload ended before completion.");
        return;
    }
    const qint64 start = offset_;
    // The last chunk is cut to the file: 20000000 bytes in chunks of 8388608 end with one from
    // 16777216 that holds 3222784 bytes.
    const qint64 end = std::min(start + settings_.chunkSize, total());
    sendAuthorized(
        [this, start, end] {
            HttpRequest request;
            request.method = "PUT";
            request.url = uploadUrl_;
            request.headers = {{"Authorization", bearer(accessToken())},
                               {"Content-Type", "video/*"},
                               {"Content-Range", contentRange(start, end, total())}};
            // Each attempt needs its own device, as the request owns it; the open file behind them
            // is shared.
            request.bodyDevice = std::make_unique<FileRangeDevice>(file(), start, end - start);
            return request;
        },
        [this](const HttpResult& sent) { chunkAnswered(sent); });
}

// Decides the step after a chunk: finish, go on, wait and ask, start a new session, or fail. After
// a lost connection or a 5xx the server may still have stored bytes, so the chunk is not simply
// sent again.
void YoutubeUpload::chunkAnswered(const HttpResult& sent) {
    if (!sent) {
        trouble(sent.message());
        return;
    }
    const int status = sent->status;
    if (status == 200 || status == 201) {
        finished(*sent);
    } else if (status == 308) {
        const auto next = nextOffsetFrom(sent->header("range"));
        // The server may keep only part of a chunk. If it confirms up to byte 12582911 of a chunk
        // that ends at 16777215, sending goes on from 12582912.
        if (next && *next > confirmed_) {
            goOnFrom(*next);
        } else {
            trouble("YouTube kept nothing of the last chunk.");
        }
    } else if (isSessionGone(status)) {
        sessionExpired();
    } else if (status >= 500) {
        trouble("YouTube answered " + statusText(*sent) + ".");
    } else {
        refused(*sent, "YouTube upload failed: ");
    }
}

// Handles failures that may pass. The wait ends in a status check, not a resend, because only the
// session knows which bytes arrived. Once the backoff declines to wait any longer, the run ends,
// but the session record stays for a later publish.
void YoutubeUpload::trouble(const std::string& what) {
    const bool waiting = backoff_.failed([this] {
        // The run may have been cancelled during the wait.
        if (isLive()) {
            askWhereItStands();
        }
    });
    if (!waiting) {
        explained("YouTube upload stopped after failing for " +
                  std::to_string(std::chrono::duration_cast<std::chrono::minutes>(
                                     settings_.backoff.giveUpAfter)
                                     .count()) +
                  " minutes in a row (" + quotedServerText(what) +
                  "). Publish again later to continue where it stopped.");
    }
}

void YoutubeUpload::askWhereItStands() {
    sendAuthorized(
        [this] {
            HttpRequest request;
            request.method = "PUT";
            request.url = uploadUrl_;
            request.headers = {{"Authorization", bearer(accessToken())},
                               {"Content-Range", "bytes */" + QByteArray::number(total())}};
            return request;
        },
        [this](const HttpResult& sent) { standing(sent); });
}

// Reads the status answer. Unlike chunkAnswered(), it takes a 308 without progress as a position
// to send from, and leaves it to the stuck count to end a session that never advances.
void YoutubeUpload::standing(const HttpResult& sent) {
    if (!sent) {
        trouble(sent.message());
        return;
    }
    const int status = sent->status;
    // Cleared by the first HTTP answer. A transport failure returns above and leaves it set, so
    // the next check still treats the session as a recorded one.
    const bool fromRecord = std::exchange(fromRecord_, false);
    if (status == 200 || status == 201) {
        finished(*sent);
        return;
    }
    if (status == 308) {
        // A 308 that confirms no range means that nothing is stored, so sending starts at byte 0.
        const qint64 next = nextOffsetFrom(sent->header("range")).value_or(0);
        if (next <= confirmed_) {
            // Only checks without progress count, and goOnFrom() resets the count on any gain.
            // With the default of 5, the fifth such check in a row ends the run.
            if (!fromRecord && ++stuckChecks_ >= settings_.stuckChecks) {
                explained("YouTube is not taking more of the upload: " +
                          std::to_string(settings_.stuckChecks) +
                          " checks in a row found it stuck at " + std::to_string(next) + " of " +
                          std::to_string(total()) +
                          " bytes. Publish again later to continue from there.");
                return;
            }
            // The server's word counts, also when it kept less than it
            // confirmed before.
            confirmed_ = next;
        }
        // After a step back, say from 16777216 to 8388608, `confirmed_` already equals `next`, so
        // goOnFrom() sees no gain and keeps the stuck count and backoff running.
        goOnFrom(next);
        return;
    }
    if (isSessionGone(status)) {
        sessionExpired();
        return;
    }
    if (status >= 500) {
        trouble("YouTube answered " + statusText(*sent) + ".");
        return;
    }
    if (fromRecord) {
        // A session kept from an earlier run that this account cannot ask
        // about: start afresh rather than fail on an old record.
        forgetSession();
        openSession();
        return;
    }
    refused(*sent, "YouTube upload failed: ");
}

// Takes the server's position as the new start. Only a gain over `confirmed_` resets the backoff
// and the stuck count, so repeated answers at the same position still run into their limits.
void YoutubeUpload::goOnFrom(qint64 offset) {
    const bool gained = offset > confirmed_;
    if (gained) {
        confirmed_ = offset;
        stuckChecks_ = 0;
        backoff_.succeeded();
    }
    // Set before the report and sendChunk(), which reads it as the start of the next range.
    offset_ = offset;
    reportConfirmed(offset);
    if (offset != total()) {
        sendChunk();  // which refuses a range past the end of the file
        return;
    }
    // Every byte is in, yet the answer was a range, not the video: a chunk
    // sent again (by us or by the network layer) reached a session that had
    // already finished. Its status carries the video, as after a lost answer;
    // a session that still only confirms the range is asked after a wait.
    if (gained) {
        askWhereItStands();
    } else {
        trouble("YouTube confirmed every byte but named no video.");
    }
}

// Bytes in an expired session are lost, so progress drops back to 0 and the file goes up again
// from the start. openSession() limits how often this can happen.
void YoutubeUpload::sessionExpired() {
    forgetSession();
    reportConfirmed(0);
    openSession();
}

void YoutubeUpload::finished(const HttpResponse& response) {
    // Done before the answer is read: the session is over even if the answer proves unusable, and
    // a later publish must not resume it.
    forgetSession();
    const auto answer = jsonObjectOf(response.body);
    if (!answer) {
        described("YouTube answered the finished upload with something that is not JSON.");
        return;
    }
    const JsonValue video = answer->root();
    const auto id = textMember(video, "id");
    if (!id) {
        raised("YouTube upload finished without a video id.");
        return;
    }
    reportConfirmed(total());
    // A video requested as private or draft gets the plain message, as does an answer that names
    // no privacy status.
    const bool askedToShow = job().metadata.privacy == PublishPrivacy::public_ ||
                             job().metadata.privacy == PublishPrivacy::unlisted;
    const bool keptPrivate =
        askedToShow && textMember(video["status"], "privacyStatus") == "private";
    endWith(PublishJobStatus::completed,
            keptPrivate ? std::string(kYoutubeKeptPrivate) : "Published to YouTube.", 1.0,
            (settings_.webBase + "/shorts/").toStdString() + *id);
}

// A reason with its own sentence replaces the prefix and quote entirely, since it already tells
// the user what to do.
void YoutubeUpload::refused(const HttpResponse& response, const std::string& prefix) {
    const GoogleApiError error = GoogleApiError::of(response);
    if (auto sentence = error.sentence()) {
        explained(std::move(*sentence));
        return;
    }
    raised(prefix + error.quote);
}

void YoutubeUpload::reportConfirmed(qint64 confirmed) {
    std::optional<double> share;
    // Without a size there is no share to compute, and the event goes out without progress.
    // Otherwise 8388608 of 20000000 bytes gives about 0.42.
    if (total() > 0) {
        share = static_cast<double>(confirmed) / static_cast<double>(total());
    }
    report(PublishJobStatus::uploading, "Uploading to YouTube.", share);
}

void YoutubeUpload::rememberSession() {
    // An empty file has nothing to continue, so it leaves no record. The result of remember() is
    // ignored: the upload goes on even if the session could not be kept.
    if (settings_.sessions && record_ && total() > 0) {
        UploadSessionRecord record = *record_;
        record.sessionUrl = uploadUrl_.toString(QUrl::FullyEncoded).toStdString();
        static_cast<void>(settings_.sessions->remember(record));
    }
}

// Called when a session finishes, expires or is refused on resuming. The endings in trouble() and
// the stuck check skip it, which lets a later publish pick the session up.
void YoutubeUpload::forgetSession() {
    if (settings_.sessions && record_) {
        static_cast<void>(settings_.sessions->forget(*record_));
    }
}

}  // namespace orvella
