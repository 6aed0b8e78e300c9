#pragma once

// A stand-in for Google's token endpoint, the YouTube channel lookup and the
// resumable upload, for the end-to-end publishing tests: every step answers
// as the real service does when all goes well, and the video's id is
// "e2eVideo".

#include "fake_http_server.h"

namespace orvella::test {

inline FakeResponse youtubeStandIn(const FakeHttpServer& server, const RecordedRequest& request) {
    if (request.path == "/token") {
        return FakeResponse::json(
            200, R"({"access_token":"ya29.e2e","refresh_token":"1//e2e","expires_in":3599})");
    }
    if (request.path == "/youtube/v3/channels") {
        return FakeResponse::json(200, R"({"items":[{"snippet":{"title":"Pier Films"}}]})");
    }
    if (request.path == "/upload/youtube/v3/videos") {
        return FakeResponse{200, {{"Location", (server.base() + "/session").toLatin1()}}, {}};
    }
    if (request.path == "/session") {
        return FakeResponse::json(200, R"({"id":"e2eVideo"})");
    }
    return FakeResponse::text(404, "");
}

}  // namespace orvella::test
