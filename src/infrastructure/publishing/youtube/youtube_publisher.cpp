/*
 * Starts one YoutubeUpload per publish call and builds the JSON that describes the video. The runs
 * share the HTTP client, while job, credentials and settings are handed to each.
 */
#include "infrastructure/publishing/youtube/youtube_publisher.h"

#include "domain/common/text.h"
#include "infrastructure/publishing/youtube/youtube_upload.h"

namespace orvella {
namespace {

// A draft goes up as private. The last return covers a value outside the enum and picks the least
// visible setting.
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

}  // namespace

YoutubePublisher::YoutubePublisher(std::shared_ptr<HttpClient> http, Settings settings)
    : http_(std::move(http)), settings_(std::move(settings)) {}

// With an empty renewal, a 401 that refuses the credentials ends the run at once with the request
// to connect the account again.
std::unique_ptr<PublishRun> YoutubePublisher::publish(const PublishJob& job,
                                                      const OAuthCredentials& credentials) {
    return publishWithRenewal(job, credentials, {});
}

std::unique_ptr<PublishRun> YoutubePublisher::publishWithRenewal(
    const PublishJob& job, const OAuthCredentials& credentials, CredentialsRenewal renew) {
    return std::make_unique<YoutubeUpload>(http_, settings_, job, credentials, std::move(renew));
}

// The upload uses this both as the opening request's body and for the digest in its session
// record, so equal metadata must give equal JSON. A description of " Hi " becomes "Hi\n\n#Shorts";
// a blank one becomes just "#Shorts".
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
