#pragma once

#include <memory>
#include <optional>

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QSvgRenderer;

namespace orvella {

// Material Symbols (outlined) drawn in any colour. Each SVG is parsed once;
// an icon renders it on demand at the size and pixel ratio it is drawn at, so
// it stays crisp on every screen, and keeps the pictures it has made.
//
// Icons are named after their file in the resource's icons folder, without the
// extension ("arrow_forward", "check_circle-fill").
class IconProvider {
public:
    explicit IconProvider(QString folder = QStringLiteral(":/icons"));

    // The process-wide provider the widgets use (the icons never change while
    // the studio runs, so one cache serves every screen).
    static IconProvider& shared();

    bool contains(const QString& name) const;

    // The icon `name` in `color`; a checkable button shows it in `checkedColor`
    // while checked, when one is given. The disabled mode draws at 38 %
    // opacity. An unknown name gives a null icon and a warning.
    QIcon icon(const QString& name, const QColor& color,
               const std::optional<QColor>& checkedColor = std::nullopt);

    // The picture itself, `size` device-independent pixels at `devicePixelRatio`.
    QPixmap pixmap(const QString& name, const QColor& color, QSize size,
                   qreal devicePixelRatio = 1.0);

private:
    std::shared_ptr<QSvgRenderer> renderer(const QString& name) const;

    QString folder_;
    mutable QHash<QString, std::shared_ptr<QSvgRenderer>> renderers_;
    QHash<QString, QIcon> icons_;
};

}  // namespace orvella
