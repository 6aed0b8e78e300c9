#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace orvella {

struct AppTheme;

// Writes the one application style sheet of a theme. Widgets opt into a look
// through dynamic properties (see style_roles.h): buttons by "variant", labels
// by "textStyle" and "tone", frames by "surface". Plain Qt widgets (line edits,
// combo boxes, spin boxes, check boxes, sliders, progress bars, scroll bars,
// menus, tooltips, dialogs) are styled without opting in.
//
// Style sheet borders are whole pixels: a fractional width (1.4) is drawn
// rounded. Widgets that need the exact width paint themselves (TextField).
class StyleSheetBuilder {
public:
    explicit StyleSheetBuilder(const AppTheme& theme) : theme_(theme) {}

    QString build() const;

    // "#RRGGBB" for opaque colours, else "rgba(r, g, b, a)" with alpha 0..255.
    static QString color(const QColor& color);

private:
    void buttons(QStringList& out) const;
    void fields(QStringList& out) const;
    void chipsAndSegments(QStringList& out) const;
    void toggles(QStringList& out) const;
    void rangeControls(QStringList& out) const;
    void popups(QStringList& out) const;
    void surfaces(QStringList& out) const;
    void text(QStringList& out) const;

    const AppTheme& theme_;
};

}  // namespace orvella
