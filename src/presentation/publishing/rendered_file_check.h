#pragma once

// Whether a rendered video can still be published: the file may have been
// moved, deleted or locked away since it was rendered.

#include <functional>

#include <QString>

namespace orvella {

enum class RenderedFileCheck {
    present,     // a file that can be read
    missing,     // nothing at the path, or a folder
    unreadable,  // the path or the file cannot be looked at or opened
};

RenderedFileCheck checkRenderedFile(const QString& path);

using RenderedFileChecker = std::function<RenderedFileCheck(const QString& path)>;

}  // namespace orvella
