#pragma once

#include <deque>
#include <utility>

#include <QPromise>

#include "application/async/ready_future.h"
#include "application/platform/file_picker.h"

namespace orvella {

// A FilePicker whose dialogs answer what the test scripted: each kind of
// dialog hands out the replies queued for it, in order. A dialog with nothing
// queued stays open (its future does not finish), as a real one does until
// the user answers; an empty reply is "nothing chosen".
class ScriptedFilePicker final : public FilePicker {
public:
    std::deque<FilePickerReply> videos;  // for pickVideo and pickVideos
    std::deque<FilePickerReply> audios, projects, saves;
    int calls = 0;  // dialogs opened, of every kind

    QFuture<FilePickerReply> pickVideo() override { return next(videos); }
    QFuture<FilePickerReply> pickVideos() override { return next(videos); }
    QFuture<FilePickerReply> pickAudio() override { return next(audios); }
    QFuture<FilePickerReply> pickProject() override { return next(projects); }
    QFuture<FilePickerReply> saveProject() override { return next(saves); }

private:
    QFuture<FilePickerReply> next(std::deque<FilePickerReply>& replies) {
        ++calls;
        if (replies.empty()) {
            QPromise<FilePickerReply>& open = open_.emplace_back();
            open.start();
            return open.future();
        }
        FilePickerReply reply = std::move(replies.front());
        replies.pop_front();
        return readyFuture(std::move(reply));
    }

    std::deque<QPromise<FilePickerReply>> open_;
};

}  // namespace orvella
