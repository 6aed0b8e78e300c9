#pragma once

// This process's memory figures from /proc/self/status (Linux).

#include <QByteArray>
#include <QFile>

namespace orvella::bench {

// "VmHWM:" (the peak resident size) or "VmRSS:" of this process, in bytes; 0
// where there is no such file.
inline double processStatusBytes(const char* field) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(static_cast<qsizetype>(qstrlen(field)))
                       .trimmed()
                       .split(' ')[0]
                       .toDouble() *
                   1024;
        }
    }
    return 0;
}

}  // namespace orvella::bench
