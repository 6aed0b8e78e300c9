#include "presentation/publishing/rendered_file_check.h"

#include <filesystem>
#include <system_error>

#include <QFile>

namespace orvella {

RenderedFileCheck checkRenderedFile(const QString& path) {
    if (path.trimmed().isEmpty()) {
        return RenderedFileCheck::missing;
    }
    std::error_code error;
    const std::filesystem::file_status status =
        std::filesystem::status(std::filesystem::path(path.toStdU16String()), error);
    if (error && error != std::errc::no_such_file_or_directory &&
        error != std::errc::not_a_directory) {
        return RenderedFileCheck::unreadable;  // a folder on the way cannot be searched
    }
    if (!std::filesystem::is_regular_file(status)) {
        return RenderedFileCheck::missing;
    }
    // Opening says what the permission bits alone do not (a lock, an ACL).
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return RenderedFileCheck::unreadable;
    }
    return RenderedFileCheck::present;
}

}  // namespace orvella
