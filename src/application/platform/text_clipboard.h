#pragma once

// The system clipboard, for text.

#include <QString>

namespace orvella {

class TextClipboard {
public:
    virtual ~TextClipboard() = default;

    // False when the text could not be put on the clipboard.
    virtual bool setText(const QString& text) = 0;
};

}  // namespace orvella
