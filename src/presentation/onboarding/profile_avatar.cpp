/*
 * Reduces a profile name to one letter and paints it, centred, on a filled circle in the theme's
 * accent colours.
 */
#include "presentation/onboarding/profile_avatar.h"

#include <QPainter>
#include <QTextBoundaryFinder>

#include "theme/studio_theme.h"
#include "theme/text_theme.h"

namespace orvella {

QString profileInitial(const QString& name, const QString& fallback) {
    if (name.isEmpty()) {
        return fallback;
    }
    // Cutting by grapheme rather than by QChar keeps surrogate pairs and combining accents whole.
    // If no boundary is found the full name is used, and upper-casing may lengthen the result: "ß"
    // becomes "SS".
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = graphemes.toNextBoundary();
    return name.left(end > 0 ? end : name.size()).toUpper();
}

ProfileAvatar::ProfileAvatar(QString initial, int diameter, QWidget* parent)
    : QWidget(parent), initial_(std::move(initial)), diameter_(diameter) {
    setFixedSize(diameter, diameter);
    // The name beside it says who this is.
    setAccessibleName(QString());
}

void ProfileAvatar::paintEvent(QPaintEvent*) {
    const StudioTheme theme = StudioTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.accentSoft);
    painter.drawEllipse(QRectF(rect()));
    QFont font(QString::fromLatin1(kDisplayFontFamily));
    // The letter scales with the circle and the size is cut to whole pixels: a diameter of 40
    // gives 16.8, so 16.
    font.setPixelSize(static_cast<int>(diameter_ * 0.42));
    font.setWeight(QFont::ExtraBold);
    painter.setFont(font);
    painter.setPen(theme.accent);
    painter.drawText(rect(), Qt::AlignCenter, initial_);
}

}  // namespace orvella
