/*
 * Opens a JSON document within size and depth limits, refuses a root that is not one preset
 * object, and passes on an open error unchanged.
 */
#include "cli/preset_file.h"

#include <QDir>

#include "application/storage/document_file.h"

namespace orvella::cli {
namespace {

// Presets are a few hundred bytes; anything far larger is not one.
constexpr JsonDocumentLimits kLimits{.maxBytes = 1024 * 1024, .maxDepth = 32};

}  // namespace

Result<AutoEditPreset> readAutoEditPreset(const QString& path) {
    const auto tree = DocumentFile::open(path, kLimits);
    if (!tree) {
        return tree.error();
    }
    const JsonValue root = tree->root();
    // An object holding a "presets" array is a whole list of presets, so it is refused although it
    // is an object.
    if (!root.isObject() || root["presets"].isArray()) {
        return Result<AutoEditPreset>::failure("Could not open " +
                                               QDir::toNativeSeparators(path).toStdString() +
                                               ": a preset file must contain one preset object.");
    }
    return AutoEditPreset::fromJson(root);
}

}  // namespace orvella::cli
