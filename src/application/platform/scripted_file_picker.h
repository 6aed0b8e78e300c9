/*
 * Keeps one reply queue and one call counter for each dialog method. Replies are queued first,
 * directly or through the path and error shorthands; the overrides then all go through one private
 * method, which counts the call and takes the oldest reply.
 */
#pragma once

// A FilePicker that answers from a script, for tests and pictures: each
// method hands out its queued replies in order, then "nothing chosen". Calls
// are counted per method.

#include <deque>
#include <map>
#include <string>

#include "application/async/ready_future.h"
#include "application/platform/file_picker.h"

namespace orvella {

class ScriptedFilePicker final : public FilePicker {
public:
    enum class Method { pickVideo, pickVideos, pickAudio, pickProject, saveProject };

    void queue(Method method, FilePickerReply reply) {
        replies_[method].push_back(std::move(reply));
    }
    void queuePaths(Method method, QStringList paths) { queue(method, {std::move(paths), {}}); }
    // Passing no message makes messageOr fall back to the caller's own text.
    void queueError(Method method, std::optional<QString> message) {
        queue(method, {{}, FilePickerError{QStringLiteral("dialog_failed"), std::move(message)}});
    }
    int calls(Method method) const {
        const auto found = calls_.find(method);
        return found == calls_.end() ? 0 : found->second;
    }

    QFuture<FilePickerReply> pickVideo() override { return answer(Method::pickVideo); }
    QFuture<FilePickerReply> pickVideos() override { return answer(Method::pickVideos); }
    QFuture<FilePickerReply> pickAudio() override { return answer(Method::pickAudio); }
    QFuture<FilePickerReply> pickProject() override { return answer(Method::pickProject); }
    QFuture<FilePickerReply> saveProject() override { return answer(Method::saveProject); }

private:
    QFuture<FilePickerReply> answer(Method method) {
        // Counted before the queue is looked at, so calls beyond the script count too: one queued
        // reply and three calls give a count of 3, the last two answered with no paths.
        ++calls_[method];
        std::deque<FilePickerReply>& queued = replies_[method];
        if (queued.empty()) {
            return readyFuture(FilePickerReply{});
        }
        // Moved out first, because pop_front destroys the element that front() refers to.
        FilePickerReply reply = std::move(queued.front());
        queued.pop_front();
        return readyFuture(std::move(reply));
    }

    std::map<Method, std::deque<FilePickerReply>> replies_;
    std::map<Method, int> calls_;
};

}  // namespace orvella
