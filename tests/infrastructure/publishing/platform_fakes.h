/*
 * Lets tests decide whether the clipboard accepts text and how long the file manager takes, and
 * records what each was asked to do.
 */
#pragma once

// Stand-ins for the clipboard and the file manager.

#include <chrono>
#include <memory>

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QStringList>
#include <QTimer>

#include "application/platform/file_revealer.h"
#include "application/platform/text_clipboard.h"

namespace orvella::test {

class FakeClipboard final : public TextClipboard {
public:
    // Records the text even when refusing it, so a test can tell a failed attempt from none;
    // content changes only on success.
    bool setText(const QString& text) override {
        offered.append(text);
        if (works) {
            content = text;
        }
        return works;
    }

    bool works = true;
    QString content;
    QStringList offered;
};

// Shows nothing; the future ends after `delay`.
class FakeRevealer final : public FileRevealer {
public:
    QFuture<void> reveal(const QString& path) override {
        revealed.append(path);
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        // The timer is tied to context, so destroying the revealer drops it. The promise is shared
        // because QPromise can't be copied.
        QTimer::singleShot(delay, &context, [promise] { promise->finish(); });
        return promise->future();
    }
    QString placeName() const override { return place; }

    QString place = "your file manager";
    std::chrono::milliseconds delay{20};
    QStringList revealed;
    QObject context;
};

}  // namespace orvella::test
