#include "infrastructure/publishing/youtube/youtube_publisher.h"

#include <algorithm>
#include <charconv>

#include <QRegularExpression>

#include "domain/common/text.h"
#include "infrastructure/publishing/http/file_range_device.h"
#include "infrastructure/publishing/http/response_json.h"
#include "infrastructure/publishing/oauth/token_request.h"
#include "infrastructure/publishing/upload_run.h"

namespace orvella {
namespace {

std::string privacyStatus(PublishPrivacy privacy) {
    switch (privacy) {
        case PublishPrivacy::public_:
            return "public";
        case PublishPrivacy::unlisted:
            return "unlisted";
        case PublishPrivacy::private_:
        case PublishPrivacy::draft:
            return "private";
    }
    return "private";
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
    if (error != std::errc{} || end != digits.data() + digits.size() || last == INT64_MAX) {
        return std::nullopt;
    }
    return last + 1;
}

class YoutubeUpload final : public UploadRun {
public:
    YoutubeUpload(std::shared_ptr<HttpClient> http, YoutubePublisher::Settings settings,
                  PublishJob job, std::string accessToken)
        : UploadRun(std::move(http), std::move(job), std::move(accessToken)),
          settings_(std::move(settings)) {}

private:
    void begin() override {
        if (!openVideo(false)) {
            return;
        }
        report(PublishJobStatus::uploading, "Starting YouTube upload.", 0.0);
        openSession();
    }

    void openSession() {
        HttpRequest request;
        request.method = "POST";
        request.url = QUrl(settings_.apiBase +
                           "/upload/youtube/v3/videos?uploadType=resumable&part=snippet,status");
        request.headers = {{"Authorization", bearer(accessToken())},
                           {"Content-Type", "application/json; charset=UTF-8"},
                           {"X-Upload-Content-Length", QByteArray::number(total())},
                           {"X-Upload-Content-Type", "video/*"}};
        request.body = QByteArray::fromStdString(
            compactJson(YoutubePublisher::buildVideoResource(job().metadata)));
        await(send(std::move(request)), [this](const HttpResult& sent) {
            if (!sent) {
                described(sent.message());
                return;
            }
            if (sent->status != 200) {
                raised("YouTube upload could not start: " + sent->text().toStdString());
                return;
            }
            uploadUrl_ = QUrl(QString::fromLatin1(sent->header("location")));
            if (!isWebUrl(uploadUrl_)) {
                raised("YouTube upload session did not return a URL.");
                return;
            }
            sendChunk();
        });
    }

    void sendChunk() {
        if (offset_ >= total()) {
            raised("YouTube upload ended before completion.");
            return;
        }
        const qint64 end = std::min(offset_ + settings_.chunkSize, total());
        HttpRequest request;
        request.method = "PUT";
        request.url = uploadUrl_;
        request.headers = {
            {"Authorization", bearer(accessToken())},
            {"Content-Type", "video/*"},
            {"Content-Range", "bytes " + QByteArray::number(offset_) + '-' +
                                  QByteArray::number(end - 1) + '/' + QByteArray::number(total())}};
        request.bodyDevice = std::make_unique<FileRangeDevice>(file(), offset_, end - offset_);
        await(send(std::move(request)),
              [this, end](const HttpResult& sent) { chunkAnswered(sent, end); });
    }

    void chunkAnswered(const HttpResult& sent, qint64 end) {
        if (!sent) {
            described(sent.message());
            return;
        }
        if (sent->status == 200 || sent->status == 201) {
            const auto answer = jsonObjectOf(sent->body);
            if (!answer) {
                described("YouTube answered the finished upload with something that is not JSON.");
                return;
            }
            const auto id = textMember(answer->root(), "id");
            if (!id) {
                raised("YouTube upload finished without a video id.");
                return;
            }
            reportConfirmed(total());
            endWith(PublishJobStatus::completed, "Published to YouTube.", 1.0,
                    (settings_.webBase + "/shorts/").toStdString() + *id);
            return;
        }
        if (sent->status == 308) {
            offset_ = nextOffsetFrom(sent->header("range")).value_or(end);
            reportConfirmed(offset_);
            sendChunk();
            return;
        }
        raised("YouTube upload failed: " + sent->text().toStdString());
    }

    void reportConfirmed(qint64 confirmed) {
        std::optional<double> share;
        if (total() > 0) {
            share = static_cast<double>(confirmed) / static_cast<double>(total());
        }
        report(PublishJobStatus::uploading, "Uploading to YouTube.", share);
    }

    YoutubePublisher::Settings settings_;
    qint64 offset_ = 0;
    QUrl uploadUrl_;
};

}  // namespace

YoutubePublisher::YoutubePublisher(std::shared_ptr<HttpClient> http, Settings settings)
    : http_(std::move(http)), settings_(std::move(settings)) {}

std::unique_ptr<PublishRun> YoutubePublisher::publish(const PublishJob& job,
                                                      const OAuthCredentials& credentials) {
    return std::make_unique<YoutubeUpload>(http_, settings_, job, credentials.accessToken);
}

Json YoutubePublisher::buildVideoResource(const PublishMetadata& metadata) {
    const std::string_view description = trimWhiteSpace(metadata.description);
    Json snippet = Json::object();
    snippet["title"] = std::string(trimWhiteSpace(metadata.title));
    snippet["description"] =
        description.empty() ? std::string("#Shorts") : std::string(description) + "\n\n#Shorts";
    const std::vector<std::string> tags = metadata.hashtagWords();
    if (!tags.empty()) {
        snippet["tags"] = tags;
    }
    snippet["categoryId"] = "20";
    Json status = Json::object();
    status["privacyStatus"] = privacyStatus(metadata.privacy);
    status["selfDeclaredMadeForKids"] = metadata.selfDeclaredMadeForKids;
    Json resource = Json::object();
    resource["snippet"] = std::move(snippet);
    resource["status"] = std::move(status);
    return resource;
}

}  // namespace orvella
