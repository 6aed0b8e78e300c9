/*
 * Runs a batch of publish jobs side by side and merges their events into one run. Each job passes
 * from the lookup of its publisher through validation and credentials to a publisher run, and
 * whichever step ends it calls endJob(), which counts down to the end of the whole. The per-job
 * vectors share one index, and the callbacks of a job carry that index. Work on credentials can
 * outlast the run, so what it is given holds a QPointer or shared copies instead of a bare pointer
 * to the run.
 */
#include "application/publishing/publish_export.h"

#include <QPointer>

#include "application/async/retire_job.h"
#include "application/publishing/publish_credentials.h"

namespace orvella {
namespace {

const std::string kInterrupted =
    "Upload interrupted. Check your connection and retry this destination.";

std::string label(PublishTarget target) {
    return std::string(publishTargetLabel(target));
}

PublishProgress failedEvent(PublishTarget target, std::string message) {
    return {.target = target, .status = PublishJobStatus::failed, .message = std::move(message)};
}

// One call's jobs, each with the publisher run it started once it had
// credentials.
class PublishExportRun final : public PublishRun {
public:
    // The sizes come from the member jobs_, as the parameter has been moved from by then. This
    // relies on jobs_ being declared before the members sized from it.
    PublishExportRun(PublishingServices services, const Clock& clock, std::vector<PublishJob> jobs)
        : services_(std::move(services)),
          clock_(clock),
          jobs_(std::move(jobs)),
          runs_(jobs_.size()),
          sawFinal_(jobs_.size(), false),
          running_(jobs_.size()) {}

    // Signals are cut before the members go, so a publisher run that emits while it is being
    // destroyed cannot reach lambdas that use these vectors.
    ~PublishExportRun() override {
        for (const auto& run : runs_) {
            if (run) {
                run->disconnect(this);
            }
        }
    }

private:
    void begin() override {
        // With no jobs nothing would ever count running_ down, so the run has to finish here.
        if (jobs_.empty()) {
            finish();
            return;
        }
        // A job can fail inside runOne(), and a listener may cancel on hearing that event, so each
        // start checks again that the run is live.
        for (std::size_t index = 0; index < jobs_.size() && isLive(); ++index) {
            runOne(index);
        }
    }

    // The publisher runs may be inside their own signal (a listener that
    // cancels on hearing an event): they stop now and go once they have ended.
    void stopWork() override {
        for (auto& run : runs_) {
            retireJob(std::move(run), this);
        }
        finishLater();
    }

    void runOne(std::size_t index) {
        const PublishJob& job = jobs_[index];
        auto publisher = services_.publishers.find(job.target);
        // A null publisher counts as a missing one. Passing this check is what lets
        // startPublisher() use at() and the pointer without looking again.
        if (publisher == services_.publishers.end() || !publisher->second) {
            endJob(failedEvent(job.target, label(job.target) + " is not supported."));
            return;
        }
        // Validation comes before the credentials, so an invalid job fails without asking the user
        // to sign in.
        if (auto problem = job.validate()) {
            endJob(failedEvent(job.target, std::move(*problem)));
            return;
        }
        await(obtainPublishCredentials(credentialsRequest(job.target)),
              [this, index](const AuthResult<OAuthCredentials>& obtained) {
                  const PublishTarget target = jobs_[index].target;
                  if (!obtained) {
                      endJob(failedEvent(
                          target, obtained.isOAuthException() ? obtained.message() : kInterrupted));
                      return;
                  }
                  startPublisher(index, obtained.value());
              });
    }

    CredentialsRequest credentialsRequest(PublishTarget target) {
        auto authenticator = services_.authenticators.find(target);
        // A sign-in may go on after this run was destroyed. The QPointer turns null then, so
        // `wanted` answers false, as it also does after a cancel, and `signingIn` reports nothing.
        const QPointer<PublishExportRun> self(this);
        return {.target = target,
                .authenticator = authenticator == services_.authenticators.end()
                                     ? nullptr
                                     : authenticator->second,
                .tokenStore = services_.tokenStore,
                .clock = &clock_,
                .wanted = [self] { return self && self->isLive(); },
                .signingIn =
                    [self, target] {
                        if (self) {
                            self->report({.target = target,
                                          .status = PublishJobStatus::authorizing,
                                          .message = "Waiting for " + label(target) +
                                                     " sign-in in your browser."});
                        }
                    }};
    }

    void startPublisher(std::size_t index, const OAuthCredentials& credentials) {
        const PublishJob& job = jobs_[index];
        // The run is stored before its signals are connected, so that stopWork() and the
        // destructor can reach it from the first event on.
        runs_[index] =
            services_.publishers.at(job.target)
                ->publishWithRenewal(job, credentials, renewalFor(job.target, credentials));
        PublishRun* run = runs_[index].get();
        connect(run, &PublishRun::progressed, this, [this, index](const PublishProgress& event) {
            // The flag is set before the event goes out and stays set: an event that follows the
            // final one cannot clear it.
            sawFinal_[index] = sawFinal_[index] || event.isFinal();
            report(event);
        });
        connect(run, &PublishRun::finished, this, [this, index] {
            // The publisher run is still inside its own `finished` signal here, so it is retired
            // rather than deleted on the spot.
            retireJob(std::move(runs_[index]), this);
            std::optional<PublishProgress> last;
            // A run that sent `completed` passes no event on and is only counted. One that stopped
            // after, say, two progress events gets its failed event here, so the destination still
            // ends with a final one.
            if (!sawFinal_[index]) {
                last = failedEvent(jobs_[index].target, kInterrupted);
            }
            endJob(std::move(last));
        });
    }

    // Each renewal refreshes the credentials the last one gave.
    CredentialsRenewal renewalFor(PublishTarget target, const OAuthCredentials& credentials) const {
        auto authenticator = services_.authenticators.find(target);
        if (authenticator == services_.authenticators.end() || !authenticator->second) {
            return {};
        }
        // The returned function and its pending continuations share this copy and use nothing of
        // the run. A platform may replace the refresh token at each refresh, so a second renewal
        // must start from the first one's answer and not from the original credentials.
        auto latest = std::make_shared<OAuthCredentials>(credentials);
        return [target, authenticator = authenticator->second, tokenStore = services_.tokenStore,
                latest] {
            return renewPublishCredentials(target, authenticator, tokenStore, *latest)
                .then([latest](const AuthResult<OAuthCredentials>& renewed) {
                    // A failed renewal leaves the last good credentials in place for the next
                    // attempt.
                    if (renewed) {
                        *latest = renewed.value();
                    }
                    return renewed;
                });
        };
    }

    // Must be called once per job. With three jobs the count goes 3, 2, 1, 0 and the last call
    // finishes the run; a second call for one job would finish it while another is still
    // uploading. The event is reported before finish(), because report() drops whatever comes
    // after it.
    void endJob(std::optional<PublishProgress> last) {
        if (last) {
            report(*last);
        }
        if (--running_ == 0) {
            finish();
        }
    }

    PublishingServices services_;
    const Clock& clock_;
    std::vector<PublishJob> jobs_;
    // An entry stays null until its job has credentials, and for good if the job fails before
    // that.
    std::vector<std::unique_ptr<PublishRun>> runs_;
    std::vector<bool> sawFinal_;
    // Jobs that have not ended yet, counting those not started, so an early failure in begin()
    // cannot finish the run before the later jobs had their turn.
    std::size_t running_;
};

}  // namespace

PublishExport::PublishExport(PublishingServices services, const Clock& clock)
    : services_(std::move(services)), clock_(clock) {}

// The run gets its own copy of the services and may outlive this object; the clock is only
// referred to.
std::unique_ptr<PublishRun> PublishExport::call(std::vector<PublishJob> jobs) const {
    return std::make_unique<PublishExportRun>(services_, clock_, std::move(jobs));
}

}  // namespace orvella
