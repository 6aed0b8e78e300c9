#pragma once

// File helpers for tests of the stores.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#ifdef __linux__
#include <signal.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace orvella::test {

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Creates missing folders, then replaces the file's content.
inline void writeFile(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

#ifdef __linux__
// While it lives, files this process writes cannot grow past `bytes`: a disk
// that fills up mid-save. Writes past the limit fail instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &original_);
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limited = original_;
        limited.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &original_);
        signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return active_; }

private:
    rlimit original_{};
    sighandler_t previousHandler_ = nullptr;
    bool active_ = false;
};

// While it lives, file access from this thread is checked as for the
// unprivileged user "nobody", even when the tests run as root (as CI does):
// changing the file-system user id drops root's permission override. Folders
// the test touches must be reachable by others (mode 0755 or so).
class UnprivilegedFileAccess {
public:
    UnprivilegedFileAccess() {
        if (geteuid() == 0) {
            setfsgid(kNobody);
            setfsuid(kNobody);
            switched_ = true;
        }
    }
    ~UnprivilegedFileAccess() {
        if (switched_) {
            setfsuid(0);
            setfsgid(0);
        }
    }
    UnprivilegedFileAccess(const UnprivilegedFileAccess&) = delete;
    UnprivilegedFileAccess& operator=(const UnprivilegedFileAccess&) = delete;

private:
    static constexpr unsigned kNobody = 65534;
    bool switched_ = false;
};
#endif

}  // namespace orvella::test
