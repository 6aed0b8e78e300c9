#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "theme/text_theme.h"

class QLabel;
class QWidget;

namespace orvella {

// A one-off text look for a label, beside the theme's fifteen styles: small
// capitals, display headings at their own sizes. The colour goes through the
// label's palette; an invalid colour keeps the palette's text colour.
struct LabelLook {
    QString family = QString::fromLatin1(kTextFontFamily);
    int pixelSize = 14;
    int weight = QFont::Normal;
    double letterSpacing = 0;
    QColor color;

    QFont font() const;

    // Small extra-bold capitals ("LOCAL WORKSPACE", "WELCOME BACK").
    static LabelLook overline(const QColor& color);
    // The small headings of the hub ("YOUR STUDIO", "LAST OPENED"): size 11,
    // semi-bold, letter spacing 1.1.
    static LabelLook smallHeading(const QColor& color);
    // Bricolage Grotesque at `pixelSize`.
    static LabelLook display(int pixelSize, int weight, const QColor& color);
    // Archivo at `pixelSize`.
    static LabelLook text(int pixelSize, int weight, const QColor& color);
};

void applyLook(QLabel* label, const LabelLook& look);
QLabel* makeLabel(const QString& text, const LabelLook& look, QWidget* parent);

}  // namespace orvella
