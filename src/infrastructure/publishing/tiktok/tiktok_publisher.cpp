/*
 * Uploads one video to TikTok as a chain of asynchronous steps, each started by the answer to the
 * one before: creator info, init, chunks in order, then status polls. The publisher itself holds
 * only the client and settings and makes a new run for each job; the run keeps the chunk plan, the
 * post's id and the upload address between steps. API calls go through sendAuthorized with the
 * current token, while chunks go to the upload address without one. Retries and polls wait on
 * timers that check the run is still live.
 */
#include "infrastructure/publishing/tiktok/tiktok_publisher.h"

#include <algorithm>

#include <QTimer>

#include "domain/common/json_fields.h"
#include "domain/publishing/server_text.h"
#include "infrastructure/publishing/http/file_range_device.h"
#include "infrastructure/publishing/http/response_json.h"
#include "infrastructure/publishing/oauth/token_request.h"
#include "infrastructure/publishing/tiktok/tiktok_error.h"
#include "infrastructure/publishing/upload_run.h"

namespace orvella {
namespace {

// Counted per chunk: the number starts again at 1 when the next chunk begins.
constexpr int kChunkAttempts = 3;

const std::string kStillProcessing =
    "Uploaded to TikTok. Finish posting from the TikTok app (inbox/drafts) if it does not appear "
    "automatically.";

// One post in progress. The steps run strictly one after another, so the members need no guard
// against each other: the plan is set in begin, the id and address by the init answer, and later
// steps only read them.
class TiktokPost final : public UploadRun {
public:
    TiktokPost(std::shared_ptr<HttpClient> http, TiktokPublisher::Settings settings, PublishJob job,
               OAuthCredentials credentials, CredentialsRenewal renew)
        : UploadRun(std::move(http), std::move(job), std::move(credentials), std::move(renew),
                    "TikTok"),
          settings_(std::move(settings)) {}

private:
    void begin() override {
        if (!openVideo(true)) {
            return;
        }
        // Needs the video opened first, since the plan is worked out from total(), which must be
        // positive.
        plan_ = TiktokChunkPlan::forVideo(total(), settings_.chunkSize);
        report(PublishJobStatus::uploading, "Starting TikTok upload.", 0.0);
        fetchCreatorInfo();
    }

    // A JSON request to the Open API, with the current token; sent with
    // sendAuthorized, so a refused token is renewed once.
    MakeRequest jsonRequest(QString path, QByteArray body) const {
        // Builds the request anew at each call instead of once, so that a repeat after a renewal
        // reads the new token. A request stored ready-made would send the refused token again.
        return [this, path = std::move(path), body = std::move(body)] {
            HttpRequest request;
            request.method = "POST";
            request.url = QUrl(settings_.apiBase + path);
            request.headers = {{"Authorization", bearer(accessToken())},
                               {"Content-Type", "application/json; charset=UTF-8"}};
            request.body = body;
            return request;
        };
    }

    void fetchCreatorInfo() {
        sendAuthorized(
            jsonRequest("/v2/post/publish/creator_info/query/", {}),
            [this](const HttpResult& sent) {
                std::vector<std::string> allowed;
                // A failure here does not end the job. With no answer, another status or a body
                // that is not JSON, the list stays empty and the post goes on with the privacy the
                // user asked for.
                const auto answer =
                    sent && sent->status == 200 ? jsonObjectOf(sent->body) : std::nullopt;
                if (answer) {
                    const JsonValue options = answer->root()["data"]["privacy_level_options"];
                    for (const JsonValue option : options.elements()) {
                        if (option.isString()) {
                            allowed.emplace_back(option.asString());
                        }
                    }
                }
                initUpload(allowed);
            });
    }

    void initUpload(const std::vector<std::string>& allowed) {
        // The size and count announced here come from the same plan that later cuts the file, so
        // TikTok is told exactly the chunks it will get.
        const Json body = TiktokPublisher::buildInitRequest(
            allowed, plan_.chunkSize, job().metadata, plan_.totalChunkCount, total());
        sendAuthorized(jsonRequest("/v2/post/publish/video/init/",
                                   QByteArray::fromStdString(compactJson(body))),
                       [this](const HttpResult& sent) {
                           const auto answer = readAnswer(sent, "TikTok upload could not start");
                           if (!answer) {
                               return;
                           }
                           const JsonValue data = answer->root()["data"];
                           const auto publishId = textMember(data, "publish_id");
                           const auto uploadUrl = textMember(data, "upload_url");
                           const QUrl url(QString::fromStdString(uploadUrl.value_or("")));
                           // The address comes out of an answer, so it is checked against the API
                           // base before any of the video is sent to it.
                           if (!publishId || !isUploadUrl(url, settings_.apiBase)) {
                               raised("TikTok init returned no upload URL.");
                               return;
                           }
                           // Both are stored before the first chunk starts: sendChunk reads the
                           // address, and the polls read the id.
                           publishId_ = *publishId;
                           uploadUrl_ = url;
                           sendChunk(0, 1);
                       });
    }

    // The answer's JSON object; on a transport error, a body that is not JSON
    // or an error object the job fails and nothing is returned.
    std::optional<JsonTree> readAnswer(const HttpResult& sent, const std::string& context) {
        if (!sent) {
            described(sent.message());
            return std::nullopt;
        }
        // The HTTP status is not looked at here. A refusal with a JSON body therefore reaches
        // failedOn, which can give the code's own sentence instead of a bare status.
        auto answer = jsonObjectOf(sent->text());
        if (!answer) {
            described(context + ": TikTok answered with something that is not JSON.");
            return std::nullopt;
        }
        if (failedOn(answer->root(), context)) {
            return std::nullopt;
        }
        return answer;
    }

    // Ends the job when the answer carries an error; true then.
    bool failedOn(const JsonValue& answer, const std::string& context) {
        const auto error = tiktokErrorIn(answer, context);
        if (!error) {
            return false;
        }
        // Sentences from the table and quoted server text end the job through different calls, so
        // the base class can tell them apart.
        if (error->explained) {
            explained(error->text);
        } else {
            raised(error->text);
        }
        return true;
    }

    // Sends the bytes from start up to but not including end. Content-Range names the last byte
    // itself, hence end - 1: for a 70 MiB file in two chunks, index 1 sends "bytes
    // 33554432-73400319/73400320".
    void sendChunk(std::int64_t index, int attempt) {
        const std::int64_t start = index * plan_.chunkSize;
        const std::int64_t end = plan_.chunkEnd(index, total());
        HttpRequest request;
        request.method = "PUT";
        request.url = uploadUrl_;
        request.headers = {
            {"Content-Type", "video/mp4"},
            {"Content-Range", "bytes " + QByteArray::number(start) + '-' +
                                  QByteArray::number(end - 1) + '/' + QByteArray::number(total())}};
        // The request owns its device, so each attempt makes a new one that begins at the chunk's
        // first byte.
        request.bodyDevice = std::make_unique<FileRangeDevice>(file(), start, end - start);
        await(send(std::move(request)), [this, index, attempt, end](const HttpResult& sent) {
            chunkAnswered(sent, index, attempt, end);
        });
    }

    // Decides what follows a chunk: the next chunk, the first poll, another attempt or the end of
    // the job.
    void chunkAnswered(const HttpResult& sent, std::int64_t index, int attempt, std::int64_t end) {
        if (sent && (sent->status == 200 || sent->status == 201 || sent->status == 206)) {
            // The share counts whole chunks by their end: 70 MiB in two chunks reports 32/70,
            // about 0.46, and then 1.0.
            report(PublishJobStatus::uploading, "Uploading to TikTok.",
                   static_cast<double>(end) / static_cast<double>(total()));
            if (index + 1 < plan_.totalChunkCount) {
                sendChunk(index + 1, 1);
            } else {
                report(PublishJobStatus::processing, "TikTok is processing the video.", 1.0);
                schedulePoll(1);
            }
            return;
        }
        std::string lastError;
        if (!sent) {
            lastError = sent.message();
        } else {
            const std::string refused =
                "TikTok chunk upload failed: " + quotedServerText(sent->text().toStdString());
            // The server has refused the request itself, so sending the same bytes again is not
            // tried. Other unexpected statuses and transport errors fall through to the retry.
            if (sent->status >= 400 && sent->status <= 499) {
                raised(refused);
                return;
            }
            lastError = "Exception: " + refused;
        }
        if (attempt >= kChunkAttempts) {
            raised("TikTok chunk upload failed after retries: " + lastError);
            return;
        }
        // The wait grows with the attempt number. Using the run as the timer's context drops the
        // call if the run is destroyed meanwhile, and isLive covers a run that still exists but
        // has ended.
        QTimer::singleShot(settings_.retryWait * attempt, this, [this, index, attempt] {
            if (isLive()) {
                sendChunk(index, attempt + 1);
            }
        });
    }

    void schedulePoll(int attempt) {
        // The wait also comes before the first poll. With the defaults, 90 polls take at least 180
        // seconds.
        QTimer::singleShot(settings_.pollInterval, this, [this, attempt] {
            if (isLive()) {
                poll(attempt);
            }
        });
    }

    // A transport error or a 5xx while TikTok processes is a blip: the next
    // poll asks again. Only "FAILED", an error object or another 4xx end the
    // post as failed.
    void poll(int attempt) {
        Json body = Json::object();
        body["publish_id"] = publishId_;
        sendAuthorized(
            jsonRequest("/v2/post/publish/status/fetch/",
                        QByteArray::fromStdString(compactJson(body))),
            [this, attempt](const HttpResult& sent) {
                // Must come first: the lines below read through sent, which holds no response
                // after a transport error. It also keeps an error object in a 5xx body from ending
                // the post.
                if (!sent || sent->status >= 500) {
                    pollAgain(attempt);
                    return;
                }
                const auto answer = jsonObjectOf(sent->text());
                // Looked at before the status, so a 4xx answer with a known code shows its
                // sentence and not the raw body.
                if (answer && failedOn(answer->root(), "TikTok publish failed")) {
                    return;
                }
                // Placed before the JSON check so that a 4xx with a plain text body still quotes
                // that text.
                if (sent->status >= 400) {
                    raised("TikTok publish failed: " +
                           quotedServerText(sent->text().toStdString()));
                    return;
                }
                if (!answer) {
                    described(
                        "TikTok publish failed: TikTok answered with something that is not "
                        "JSON.");
                    return;
                }
                const JsonValue data = answer->root()["data"];
                const auto status = textMember(data, "status");
                if (status == "PUBLISH_COMPLETE") {
                    endWith(PublishJobStatus::completed, "Published to TikTok.", 1.0);
                    return;
                }
                if (status == "FAILED") {
                    endWith(PublishJobStatus::failed,
                            "TikTok reported the upload failed: " +
                                textForm(data["fail_reason"]).value_or("unknown"));
                    return;
                }
                // Any other status, or none at all, is taken as still processing.
                pollAgain(attempt);
            });
    }

    void pollAgain(int attempt) {
        // Blips count towards the limit as well, so a server that stays unreachable cannot keep
        // the run polling forever. The end is "completed" because the whole file has been
        // delivered by then.
        if (attempt >= settings_.maxPolls) {
            endWith(PublishJobStatus::completed, kStillProcessing, 1.0);
            return;
        }
        schedulePoll(attempt + 1);
    }

    TiktokPublisher::Settings settings_;
    TiktokChunkPlan plan_;
    std::string publishId_;
    QUrl uploadUrl_;
};

}  // namespace

TiktokPublisher::TiktokPublisher(std::shared_ptr<HttpClient> http, Settings settings)
    : http_(std::move(http)), settings_(std::move(settings)) {}

std::unique_ptr<PublishRun> TiktokPublisher::publish(const PublishJob& job,
                                                     const OAuthCredentials& credentials) {
    // Passes an empty renewal, so this run has no means of getting a new token.
    return publishWithRenewal(job, credentials, {});
}

std::unique_ptr<PublishRun> TiktokPublisher::publishWithRenewal(const PublishJob& job,
                                                                const OAuthCredentials& credentials,
                                                                CredentialsRenewal renew) {
    // The run gets its own copy of the settings and job but shares the HTTP client, which the
    // shared pointer keeps alive for it.
    return std::make_unique<TiktokPost>(http_, settings_, job, credentials, std::move(renew));
}

std::string TiktokPublisher::privacyLevel(PublishPrivacy privacy,
                                          const std::vector<std::string>& allowed) {
    const std::string wanted =
        privacy == PublishPrivacy::public_ ? "PUBLIC_TO_EVERYONE" : "SELF_ONLY";
    auto allows = [&allowed](const std::string& level) {
        return std::find(allowed.begin(), allowed.end(), level) != allowed.end();
    };
    // An empty list means the levels are unknown, not that none is allowed, so the wish is sent as
    // it is. Returning here also means front() below is never called on an empty list.
    if (allowed.empty() || allows(wanted)) {
        return wanted;
    }
    // For a public wish with "MUTUAL_FOLLOW_FRIENDS" and "SELF_ONLY" allowed, this gives
    // "SELF_ONLY", whatever the order of the list.
    if (allows("SELF_ONLY")) {
        return "SELF_ONLY";
    }
    return allowed.front();
}

// The three numbers share one type, so swapped arguments would still compile; the order is chunk
// size, chunk count, video size.
Json TiktokPublisher::buildInitRequest(const std::vector<std::string>& allowed,
                                       std::int64_t chunkSize, const PublishMetadata& metadata,
                                       std::int64_t totalChunkCount, std::int64_t videoSize) {
    Json postInfo = Json::object();
    postInfo["title"] = metadata.caption();
    postInfo["privacy_level"] = privacyLevel(metadata.privacy, allowed);
    postInfo["disable_duet"] = false;
    postInfo["disable_comment"] = false;
    postInfo["disable_stitch"] = false;
    postInfo["brand_content_toggle"] = false;
    postInfo["brand_organic_toggle"] = false;
    // A 70 MiB file gives video_size 73400320, chunk_size 33554432 and total_chunk_count 2. For a
    // file sent in one chunk, chunk_size equals video_size.
    Json sourceInfo = Json::object();
    sourceInfo["source"] = "FILE_UPLOAD";
    sourceInfo["video_size"] = videoSize;
    sourceInfo["chunk_size"] = chunkSize;
    sourceInfo["total_chunk_count"] = totalChunkCount;
    Json request = Json::object();
    request["post_info"] = std::move(postInfo);
    request["source_info"] = std::move(sourceInfo);
    return request;
}

}  // namespace orvella
