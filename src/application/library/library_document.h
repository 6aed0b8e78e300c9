#pragma once

// One of the studio's own documents in its data folder (session.json,
// auto_edit_presets.json): read afresh on every call, replaced whole.
//
// A replacement happens under a DocumentLock, so read-modify-write cycles of
// the same file never interleave; writes go through a temporary file and a
// rename. A document that exists but is not a readable JSON object (not JSON,
// not UTF-8, nested too deep, over the size limit, or some other JSON value)
// is renamed to "<name>.corrupt-<timestamp>" before the first write over it,
// so a damaged or hand-edited library is never silently destroyed.

#include <chrono>
#include <functional>
#include <string>

#include <QString>

#include "domain/common/clock.h"
#include "domain/common/json_document.h"
#include "domain/common/json_value.h"
#include "domain/common/result.h"

namespace orvella {

class LibraryDocument {
public:
    struct Options {
        JsonDocumentLimits limits;
        // How long a save waits for another save of the same file to finish.
        std::chrono::milliseconds lockTimeout{5000};
    };

    // What a read found. A file over the size limit is not read at all and
    // reports the tooLarge problem.
    struct Contents {
        bool exists = false;
        JsonTree::ParseResult parsed;

        bool isObject() const { return parsed.ok() && parsed.tree.root().isObject(); }
        // The root object, or null when the document is missing or no object.
        JsonValue object() const { return isObject() ? parsed.tree.root() : JsonValue(); }
    };

    // The new document text, built from what the file held just before.
    using Compose = std::function<std::string(const Contents&)>;

    LibraryDocument(QString path, const Clock& clock, Options options)
        : path_(std::move(path)), clock_(clock), options_(options) {}

    const QString& path() const { return path_; }

    // Fails only when the file exists and cannot be read (a folder in its
    // place, no permission, an I/O error).
    Result<Contents> read() const;

    // Locks, reads, keeps an unreadable document aside, and writes what
    // `compose` returns. On failure the file keeps its previous content.
    Status replace(const Compose& compose) const;

private:
    QString path_;
    const Clock& clock_;
    Options options_;
};

}  // namespace orvella
