#pragma once

// Scripted stand-ins for an authenticator and a publisher, for the use cases.

#include <chrono>
#include <deque>
#include <memory>
#include <vector>

#include <QObject>
#include <QPromise>
#include <QTimer>

#include "application/async/shared_promise.h"
#include "application/publishing/oauth_authenticator.h"
#include "application/publishing/publish_stream.h"
#include "application/publishing/video_publisher.h"

namespace orvella::test {

// Answers each call with the next scripted result, after `delay`.
class FakeAuthenticator final : public OAuthAuthenticator {
public:
    using Outcome = AuthResult<OAuthCredentials>;

    QFuture<Outcome> authorize() override {
        ++authorizeCalls;
        return answer(signIns);
    }
    QFuture<Outcome> refresh(const OAuthCredentials& credentials) override {
        refreshed.push_back(credentials);
        return answer(refreshes);
    }

    std::deque<Outcome> signIns;
    std::deque<Outcome> refreshes;
    std::chrono::milliseconds delay{0};
    int authorizeCalls = 0;
    std::vector<OAuthCredentials> refreshed;

private:
    QFuture<Outcome> answer(std::deque<Outcome>& script) {
        Outcome next = script.empty() ? Outcome::error("nothing scripted") : script.front();
        if (!script.empty()) {
            script.pop_front();
        }
        SharedPromise<Outcome> promise;
        QTimer::singleShot(delay, &context_, [promise, next] { promise.settle(next); });
        return promise.future();
    }

    QObject context_;
};

// Plays `events` one by one, `spacing` apart, then ends the stream (with
// `streamError` when set). Records each job and the credentials it got.
class FakePublisher final : public VideoPublisher {
public:
    PublishStream* publish(const PublishJob& job, const OAuthCredentials& credentials) override {
        jobs.push_back(job);
        credentialsSeen.push_back(credentials);
        auto* stream = new PublishStream;
        play(stream, 0);
        return stream;
    }

    std::vector<PublishProgress> events;
    std::chrono::milliseconds spacing{0};
    std::optional<std::string> streamError;
    std::vector<PublishJob> jobs;
    std::vector<OAuthCredentials> credentialsSeen;

private:
    void play(PublishStream* stream, std::size_t index) {
        QTimer::singleShot(spacing, stream, [this, stream, index] {
            if (index < events.size()) {
                stream->add(events[index]);
                play(stream, index + 1);
            } else if (streamError) {
                stream->closeWithError(*streamError);
            } else {
                stream->close();
            }
        });
    }
};

inline PublishProgress event(PublishTarget target, PublishJobStatus status, std::string message,
                             std::optional<double> progress = std::nullopt) {
    return {
        .target = target, .status = status, .message = std::move(message), .progress = progress};
}

}  // namespace orvella::test
