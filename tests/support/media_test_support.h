#pragma once

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace orvella::test {

// Runs the real ffmpeg ("-v error -y" first) to make test media, usually
// from lavfi sources; false, with the reason as a test failure, when it fails.
[[nodiscard]] inline bool makeMedia(const QStringList& arguments) {
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", QStringList{"-v", "error", "-y"} + arguments);
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0) {
        ADD_FAILURE() << "ffmpeg could not make test media: "
                      << ffmpeg.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

}  // namespace orvella::test
