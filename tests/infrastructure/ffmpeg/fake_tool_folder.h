#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "application/system/environment.h"
#include "infrastructure/ffmpeg/ffmpeg_executables.h"
#include "infrastructure/process/process_launcher.h"
#include "testing/fixed_environment.h"

namespace orvella::test {

// A folder of stand-in FFmpeg programs (POSIX shell scripts) and an
// environment whose FFMPEG_LOCATION points at it. Every script notes each run
// in "<tool>.runs", so a test can count how often a tool was started.
class FakeToolFolder {
public:
    FakeToolFolder() = default;
    FakeToolFolder(const FakeToolFolder&) = delete;
    FakeToolFolder& operator=(const FakeToolFolder&) = delete;

    const Environment& environment() const { return environment_; }
    QString path() const { return dir_.path(); }
    QString toolPath(const QString& tool) const { return dir_.filePath(tool); }

    // Writes `tool` as a script running `body`; `executable` false leaves it
    // a plain file that cannot be started.
    void write(const QString& tool, const QString& body, bool executable = true) const {
        QFile::remove(toolPath(tool));  // a new file, so no permission carries over
        QFile file(toolPath(tool));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QString script =
            QStringLiteral("#!/bin/sh\necho run >> '%1.runs'\n%2\n").arg(toolPath(tool), body);
        file.write(script.toUtf8());
        file.close();
        if (executable) {
            file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
        }
    }

    int runs(const QString& tool) const {
        QFile file(toolPath(tool) + ".runs");
        if (!file.open(QIODevice::ReadOnly)) {
            return 0;
        }
        return static_cast<int>(file.readAll().count('\n'));
    }

private:
    QTemporaryDir dir_;
    // Blanks around the folder are trimmed by the lookup.
    FixedEnvironment environment_{{{"FFMPEG_LOCATION", "  " + dir_.path() + " "}}, QString()};
};

// Tests that start stand-in tools from a FakeToolFolder.
class FakeToolTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef Q_OS_UNIX
        GTEST_SKIP() << "stand-in tools are shell scripts";
#endif
    }

    FakeToolFolder folder;
    QtProcessLauncher launcher;
    FfmpegExecutables executables{folder.environment()};
};

}  // namespace orvella::test
