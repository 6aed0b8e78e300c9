/*
 * Turns a small description of a text style into a font and palette colours on a label. The named
 * factories fill in a LabelLook, font() converts it, and makeLabel() creates a label and passes it
 * through applyLook().
 */
#include "presentation/shared/label_look.h"

#include <QLabel>

namespace orvella {

QFont LabelLook::font() const {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    // Absolute spacing adds a fixed distance after each letter, whatever the font size; percentage
    // spacing would read 1.2 quite differently.
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

LabelLook LabelLook::overline(const QColor& color) {
    // Fields not named here keep their defaults, so the family stays the text font.
    return {.pixelSize = 11, .weight = QFont::ExtraBold, .letterSpacing = 1.2, .color = color};
}

LabelLook LabelLook::smallHeading(const QColor& color) {
    return {.pixelSize = 11, .weight = QFont::DemiBold, .letterSpacing = 1.1, .color = color};
}

LabelLook LabelLook::display(int pixelSize, int weight, const QColor& color) {
    return {.family = QString::fromLatin1(kDisplayFontFamily),
            .pixelSize = pixelSize,
            .weight = weight,
            .color = color};
}

LabelLook LabelLook::text(int pixelSize, int weight, const QColor& color) {
    return {.pixelSize = pixelSize, .weight = weight, .color = color};
}

void applyLook(QLabel* label, const LabelLook& look) {
    label->setFont(look.font());
    if (look.color.isValid()) {
        // Starts from the label's own palette, so the roles not set below are kept.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, look.color);
        palette.setColor(QPalette::Text, look.color);
        // Inside a button a label draws with the button's foreground role.
        palette.setColor(QPalette::ButtonText, look.color);
        label->setPalette(palette);
    }
}

QLabel* makeLabel(const QString& text, const LabelLook& look, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    applyLook(label, look);
    return label;
}

}  // namespace orvella
