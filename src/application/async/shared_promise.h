#pragma once

#include <memory>

#include <QFuture>
#include <QPromise>

namespace orvella {

// A promise that continuations can copy around: every copy settles the same
// future, the first settle wins and later ones are ignored. When the last
// copy goes without settling (the work behind it was dropped), the future
// ends cancelled.
template <typename T>
class SharedPromise {
public:
    SharedPromise() : promise_(std::make_shared<QPromise<T>>()) { promise_->start(); }

    QFuture<T> future() const { return promise_->future(); }

    void settle(T value) const {
        if (promise_->future().isFinished()) {
            return;
        }
        promise_->addResult(std::move(value));
        promise_->finish();
    }

private:
    std::shared_ptr<QPromise<T>> promise_;
};

}  // namespace orvella
