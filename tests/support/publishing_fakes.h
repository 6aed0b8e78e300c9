#pragma once

// Scripted stand-ins for an authenticator and a publisher, for the use cases.

#include <chrono>
#include <deque>
#include <memory>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QTimer>

#include "application/async/shared_promise.h"
#include "application/publishing/oauth_authenticator.h"
#include "application/publishing/publish_run.h"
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

// A run that plays `events` one by one, `spacing` apart, then ends.
class ScriptedPublishRun final : public PublishRun {
public:
    ScriptedPublishRun(std::vector<PublishProgress> events, std::chrono::milliseconds spacing)
        : events_(std::move(events)), spacing_(spacing) {}

private:
    void begin() override { play(0); }

    void play(std::size_t index) {
        QTimer::singleShot(spacing_, this, [this, index] {
            if (!isLive()) {
                return;
            }
            if (index == events_.size()) {
                finish();
                return;
            }
            report(events_[index]);
            play(index + 1);
        });
    }

    std::vector<PublishProgress> events_;
    std::chrono::milliseconds spacing_;
};

// Hands out scripted runs of `events` (leave out the final event for a run
// that is cut short). Records each job and the credentials it got.
class FakePublisher final : public VideoPublisher {
public:
    std::unique_ptr<PublishRun> publish(const PublishJob& job,
                                        const OAuthCredentials& credentials) override {
        jobs.push_back(job);
        credentialsSeen.push_back(credentials);
        auto run = std::make_unique<ScriptedPublishRun>(events, spacing);
        runs.emplace_back(run.get());
        return run;
    }
    std::unique_ptr<PublishRun> publishWithRenewal(const PublishJob& job,
                                                   const OAuthCredentials& credentials,
                                                   CredentialsRenewal renew) override {
        renewals.push_back(std::move(renew));
        return publish(job, credentials);
    }

    std::vector<PublishProgress> events;
    std::chrono::milliseconds spacing{0};
    std::vector<PublishJob> jobs;
    std::vector<OAuthCredentials> credentialsSeen;
    std::vector<QPointer<PublishRun>> runs;    // null once destroyed
    std::vector<CredentialsRenewal> renewals;  // what each run may renew with
};

inline PublishProgress event(PublishTarget target, PublishJobStatus status, std::string message,
                             std::optional<double> progress = std::nullopt) {
    return {
        .target = target, .status = status, .message = std::move(message), .progress = progress};
}

}  // namespace orvella::test
