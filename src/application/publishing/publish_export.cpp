#include "application/publishing/publish_export.h"

#include <functional>
#include <memory>

#include <QPointer>

#include "application/async/when_finished.h"
#include "application/publishing/current_time.h"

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

// One call's jobs. It owns itself and goes once every job has ended, whether
// or not anybody still listens to the output stream.
class PublishExportRun final : public QObject {
public:
    PublishExportRun(PublishingServices services, const Clock& clock, PublishStream* output,
                     std::vector<PublishJob> jobs)
        : services_(std::move(services)),
          clock_(clock),
          output_(output),
          jobs_(std::move(jobs)),
          running_(jobs_.size()) {}

    void start() {
        if (jobs_.empty()) {
            finishAll();
            return;
        }
        for (const PublishJob& job : jobs_) {
            runOne(job);
        }
    }

private:
    using CredentialsDone = std::function<void(const AuthResult<OAuthCredentials>&)>;

    void runOne(const PublishJob& job) {
        auto publisher = services_.publishers.find(job.target);
        if (publisher == services_.publishers.end() || !publisher->second) {
            endJob(failedEvent(job.target, label(job.target) + " is not supported."));
            return;
        }
        if (auto problem = job.validate()) {
            endJob(failedEvent(job.target, std::move(*problem)));
            return;
        }
        ensureCredentials(job.target, [this, job](const AuthResult<OAuthCredentials>& obtained) {
            if (!obtained) {
                endJob(failedEvent(
                    job.target, obtained.isOAuthException() ? obtained.message() : kInterrupted));
                return;
            }
            startPublisher(job, obtained.value());
        });
    }

    void startPublisher(const PublishJob& job, const OAuthCredentials& credentials) {
        PublishStream* events = services_.publishers.at(job.target)->publish(job, credentials);
        connect(events, &PublishStream::progressed, this,
                [this](const PublishProgress& event) { forward(event); });
        connect(events, &PublishStream::ended, this,
                [this, target = job.target](const Status& outcome) {
                    std::optional<PublishProgress> last;
                    if (!outcome) {
                        last = failedEvent(target, kInterrupted);
                    }
                    endJob(std::move(last));
                });
    }

    std::shared_ptr<OAuthAuthenticator> authenticatorFor(PublishTarget target) const {
        auto found = services_.authenticators.find(target);
        return found == services_.authenticators.end() ? nullptr : found->second;
    }

    void ensureCredentials(PublishTarget target, CredentialsDone done) {
        auto authenticator = authenticatorFor(target);
        if (!authenticator) {
            done(OAuthCredentials{});
            return;
        }
        whenFinished(
            services_.tokenStore->read(target), this,
            [this, target, authenticator,
             done](const Result<std::optional<OAuthCredentials>>& stored) {
                if (!stored) {
                    done(AuthResult<OAuthCredentials>(stored.error()));
                    return;
                }
                const std::optional<OAuthCredentials>& credentials = stored.value();
                if (credentials && !credentials->isExpired(currentTime(clock_))) {
                    done(*credentials);
                    return;
                }
                const bool refreshable = credentials && credentials->canRefresh();
                if (target == PublishTarget::instagramReel) {
                    // The hand-off needs no account: never a browser here.
                    if (!refreshable) {
                        done(OAuthCredentials{});
                        return;
                    }
                    refresh(target, *authenticator, *credentials,
                            [done](const AuthResult<OAuthCredentials>& renewed) {
                                done(renewed.isOAuthException() ? OAuthCredentials{} : renewed);
                            });
                    return;
                }
                if (!refreshable) {
                    signIn(target, *authenticator, done);
                    return;
                }
                refresh(target, *authenticator, *credentials,
                        [this, target, authenticator,
                         done](const AuthResult<OAuthCredentials>& renewed) {
                            if (renewed.isOAuthException()) {
                                signIn(target, *authenticator, done);
                                return;
                            }
                            done(renewed);
                        });
            });
    }

    // Refreshes and stores the result; `done` hears the stored credentials or
    // the failure of either step.
    void refresh(PublishTarget target, OAuthAuthenticator& authenticator,
                 const OAuthCredentials& credentials, CredentialsDone done) {
        whenFinished(authenticator.refresh(credentials), this,
                     [this, target, done](const AuthResult<OAuthCredentials>& renewed) {
                         store(target, renewed, done);
                     });
    }

    void signIn(PublishTarget target, OAuthAuthenticator& authenticator, CredentialsDone done) {
        forward({.target = target,
                 .status = PublishJobStatus::authorizing,
                 .message = "Waiting for " + label(target) + " sign-in in your browser."});
        whenFinished(authenticator.authorize(), this,
                     [this, target, done](const AuthResult<OAuthCredentials>& signedIn) {
                         store(target, signedIn, done);
                     });
    }

    // New credentials are written before the publisher starts, so a later
    // publish finds them.
    void store(PublishTarget target, const AuthResult<OAuthCredentials>& obtained,
               CredentialsDone done) {
        if (!obtained) {
            done(obtained);
            return;
        }
        whenFinished(services_.tokenStore->write(target, obtained.value()), this,
                     [done, obtained](const Status& written) {
                         done(written ? obtained : AuthResult<OAuthCredentials>(written.error()));
                     });
    }

    void forward(const PublishProgress& event) {
        if (output_ && !output_->isClosed()) {
            output_->add(event);
        }
    }

    void endJob(std::optional<PublishProgress> last) {
        if (last) {
            forward(*last);
        }
        if (--running_ == 0) {
            finishAll();
        }
    }

    void finishAll() {
        if (output_) {
            output_->close();
        }
        deleteLater();
    }

    PublishingServices services_;
    const Clock& clock_;
    QPointer<PublishStream> output_;
    std::vector<PublishJob> jobs_;
    std::size_t running_;
};

}  // namespace

PublishExport::PublishExport(PublishingServices services, const Clock& clock)
    : services_(std::move(services)), clock_(clock) {}

PublishStream* PublishExport::call(std::vector<PublishJob> jobs) {
    auto* output = new PublishStream;
    auto* run = new PublishExportRun(services_, clock_, output, std::move(jobs));
    run->start();
    return output;
}

}  // namespace orvella
