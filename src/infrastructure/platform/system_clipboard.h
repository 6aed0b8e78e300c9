#pragma once

// The application's QClipboard. Needs a QGuiApplication.

#include "application/platform/text_clipboard.h"

namespace orvella {

class SystemClipboard final : public TextClipboard {
public:
    // Puts the text on the clipboard and reads it back: Qt reports no failure
    // itself, and a clipboard another program holds locked (Windows) keeps
    // its old content.
    bool setText(const QString& text) override;
};

}  // namespace orvella
