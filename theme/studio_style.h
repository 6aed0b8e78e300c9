#pragma once

#include <QProxyStyle>

namespace orvella {

// Fusion with the studio's own drawing where style sheets fall short: check
// boxes, radio buttons and arrows in the theme's colours with exact border
// widths (a sheet can only put images there), combo boxes as filled fields
// like the sheet's line edits, a focus ring only for keyboard
// focus, and popups with see-through corners so rounded menus and tooltips
// show no square edges.
class StudioStyle : public QProxyStyle {
    Q_OBJECT

public:
    StudioStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;

private:
    void drawFieldBox(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawCheckBox(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawFocusRing(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawRadioButton(const QStyleOption* option, QPainter* painter,
                         const QWidget* widget) const;
    void drawChevron(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const;
};

}  // namespace orvella
