#include "cli/preset_file.h"

#include <QDir>

#include "application/storage/document_file.h"

namespace orvella::cli {
namespace {

// Presets are a few hundred bytes; anything far larger is not one.
constexpr JsonDocumentLimits kLimits{.maxBytes = 1024 * 1024, .maxDepth = 32};

}  // namespace

Result<AutoEditPreset> readAutoEditPreset(const QString& path) {
    const std::string shown = QDir::toNativeSeparators(path).toStdString();
    const auto read = DocumentFile::read(path, kLimits);
    if (!read) {
        return read.error();
    }
    if (!read->exists) {
        return Result<AutoEditPreset>::failure("Could not open " + shown +
                                               ": the file does not exist.");
    }
    if (!read->parsed.ok()) {
        return Result<AutoEditPreset>::failure("Could not open " + shown + ": " +
                                               read->parsed.error.message);
    }
    const JsonValue root = read->parsed.tree.root();
    if (!root.isObject() || root["presets"].isArray()) {
        return Result<AutoEditPreset>::failure("Could not open " + shown +
                                               ": a preset file must contain one preset object.");
    }
    return AutoEditPreset::fromJson(root);
}

}  // namespace orvella::cli
