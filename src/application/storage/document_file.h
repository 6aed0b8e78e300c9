#pragma once

// Whole-document file access shared by every store of the studio.
//
// Documents are written to a temporary file in the target's folder and renamed
// over the target, so a crash, a full disk or a killed process mid-save leaves
// the previous document intact. Reads refuse files larger than a limit before
// reading a byte of them.

#include <cstddef>
#include <optional>
#include <string>

#include <QDateTime>
#include <QString>

#include "domain/common/json.h"
#include "domain/common/json_document.h"
#include "domain/common/json_value.h"
#include "domain/common/result.h"

namespace orvella {

class DocumentFile {
public:
    // The file's bytes, nothing when no file exists at `path`, or a sentence
    // naming the path and the file-system's reason.
    static Result<std::optional<std::string>> readBytes(const QString& path, std::size_t maxBytes);

    // Reads and parses a document. `exists` is false when there is no file;
    // a file that cannot be parsed is reported in `parsed.error`.
    struct Decoded {
        bool exists = false;
        JsonTree::ParseResult parsed;
    };
    static Result<Decoded> read(const QString& path, const JsonDocumentLimits& limits = {});
    // A document the user asked to open: its parsed tree, or "Could not open
    // <path>: the file does not exist." / "Could not open <path>: <why>".
    static Result<JsonTree> open(const QString& path, const JsonDocumentLimits& limits = {});

    // Creates the folder (with ancestors) and replaces the file atomically.
    static Status writeBytes(const QString& path, const std::string& bytes);
    static Status write(const QString& path, const Json& document);

    // Renames a document that could not be parsed to "<path>.corrupt-<timestamp>"
    // so that the next write cannot destroy it; returns the new path.
    static Result<QString> keepAside(const QString& path, const QDateTime& now);
};

}  // namespace orvella
