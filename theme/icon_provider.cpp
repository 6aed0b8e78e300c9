/*
 * Turns SVG symbols into icons of a given colour, drawn only when a size is asked for. A request
 * goes through icon(), which finds or builds a QIcon per name and colour pair; renderer() supplies
 * the parsed SVG, shared by all colours of the same name. The engine inside the QIcon then
 * renders, tints and keeps one picture per size, mode and state. The constructor registers the
 * compiled-in resource, so that the default folder can be read before the first lookup.
 */
#include "theme/icon_provider.h"

#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "theme/studio_assets.h"

namespace orvella {
namespace {

constexpr double kDisabledOpacity = 0.38;

QImage renderTinted(QSvgRenderer& renderer, const QColor& color, QSize pixels) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // An image with a zero side is null and a painter cannot begin on it, so it goes back undrawn.
    if (pixels.isEmpty()) {
        return image;
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The symbols are square. A wider request keeps the square at the left, so
    // the extra width becomes a gap before a button's text; a taller one
    // centres it.
    const int side = std::min(pixels.width(), pixels.height());
    // A request of 22x18 gives side 18 and leaves 4 empty pixels at the right; 18x22 gives the
    // same square moved down by 2.
    const QRectF target(0, (pixels.height() - side) / 2.0, side, side);
    renderer.render(&painter, target);
    // Keep the shape's coverage, replace its colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // SourceIn multiplies the fill by the alpha already there, so a half-covered edge pixel filled
    // at alpha 0.38 ends at 0.19 and edges stay smooth when dimmed.
    painter.fillRect(image.rect(), color);
    return image;
}

class TintedSvgIconEngine final : public QIconEngine {
public:
    TintedSvgIconEngine(std::shared_ptr<QSvgRenderer> renderer, QColor color,
                        std::optional<QColor> checkedColor)
        : renderer_(std::move(renderer)), color_(color), checkedColor_(checkedColor) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // The picture is made in device pixels and then tagged with the ratio: a 20x20 rect at
        // ratio 1.5 renders 30x30 pixels that still cover 20x20 units.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pixmap = render(rect.size() * ratio, mode, state);
        pixmap.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, pixmap);
    }

    // `size` is in device pixels; QIcon applies the pixel ratio itself.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return render(size, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    // The copy shares the parsed renderer and takes along the pictures made so far; pictures added
    // later belong to one engine only.
    QIconEngine* clone() const override { return new TintedSvgIconEngine(*this); }
    QString key() const override { return QStringLiteral("orvella-tinted-svg"); }
    bool isNull() override { return !renderer_ || !renderer_->isValid(); }

private:
    QPixmap render(const QSize& pixels, QIcon::Mode mode, QIcon::State state) {
        // The colours are left out of the key because they never change within an engine. A
        // normal, unchecked 22x18 request gives "22x18:0:1".
        const QString key = QStringLiteral("%1x%2:%3:%4")
                                .arg(pixels.width())
                                .arg(pixels.height())
                                .arg(static_cast<int>(mode))
                                .arg(static_cast<int>(state));
        if (const auto found = cache_.constFind(key); found != cache_.constEnd()) {
            return *found;
        }
        QColor color = (state == QIcon::On && checkedColor_) ? *checkedColor_ : color_;
        // Runs after the checked colour is chosen, so a disabled checked button shows that colour
        // dimmed. The alpha is scaled, not replaced: 0.5 becomes 0.19.
        if (mode == QIcon::Disabled) {
            color.setAlphaF(static_cast<float>(color.alphaF() * kDisabledOpacity));
        }
        const QPixmap pixmap = QPixmap::fromImage(renderTinted(*renderer_, color, pixels));
        cache_.insert(key, pixmap);
        return pixmap;
    }

    std::shared_ptr<QSvgRenderer> renderer_;
    QColor color_;
    std::optional<QColor> checkedColor_;
    QHash<QString, QPixmap> cache_;
};

QString colorKey(const QColor& color) {
    return color.name(QColor::HexArgb);
}

}  // namespace

IconProvider::IconProvider(QString folder) : folder_(std::move(folder)) {
    registerStudioAssets();
}

IconProvider& IconProvider::shared() {
    static IconProvider provider;
    return provider;
}

// Loads and caches the symbol as a side effect, and logs the warning for an unknown name.
bool IconProvider::contains(const QString& name) const {
    return renderer(name) != nullptr;
}

// A failed lookup is stored as a null pointer too, so a wrong name reads the file and warns once,
// not at every call. The cache is mutable because contains() is const.
std::shared_ptr<QSvgRenderer> IconProvider::renderer(const QString& name) const {
    if (const auto found = renderers_.constFind(name); found != renderers_.constEnd()) {
        return *found;
    }
    std::shared_ptr<QSvgRenderer> result;
    // Names are plain file names; anything that could leave the folder is refused.
    if (!name.isEmpty() && !name.contains('/') && !name.contains('\\') && !name.contains("..")) {
        QFile file(folder_ + '/' + name + ".svg");
        if (file.open(QIODevice::ReadOnly)) {
            auto candidate = std::make_shared<QSvgRenderer>(file.readAll());
            if (candidate->isValid()) {
                result = std::move(candidate);
            }
        }
    }
    if (!result) {
        qWarning("IconProvider: no icon named \"%s\"", qPrintable(name));
    }
    renderers_.insert(name, result);
    return result;
}

QIcon IconProvider::icon(const QString& name, const QColor& color,
                         const std::optional<QColor>& checkedColor) {
    // The key holds alpha as well, so two colours that differ only in opacity get separate icons.
    // Without a checked colour the last part is empty, which no real colour produces.
    const QString key =
        name + '|' + colorKey(color) + '|' + (checkedColor ? colorKey(*checkedColor) : QString());
    if (const auto found = icons_.constFind(key); found != icons_.constEnd()) {
        return *found;
    }
    auto svg = renderer(name);
    // The QIcon takes ownership of the engine. Only a valid renderer reaches it, which is why the
    // engine's render() can dereference it unchecked.
    QIcon icon =
        svg ? QIcon(new TintedSvgIconEngine(std::move(svg), color, checkedColor)) : QIcon();
    icons_.insert(key, icon);
    return icon;
}

QPixmap IconProvider::pixmap(const QString& name, const QColor& color, QSize size,
                             qreal devicePixelRatio) {
    const QIcon tinted = icon(name, color);
    if (tinted.isNull()) {
        return {};
    }
    // The size is in logical units: 24x24 at ratio 2 asks the engine for 48x48 pixels.
    return tinted.pixmap(size, devicePixelRatio);
}

}  // namespace orvella
