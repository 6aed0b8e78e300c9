#pragma once

#include <QFont>
#include <QRectF>
#include <QWidget>

namespace orvella {

// Where the parts of a wordmark go, computed apart from painting.
struct BrandWordmarkGeometry {
    QRectF logo;  // empty without the logo
    QRectF text;  // the text's line box (line height 1.0)
    QSizeF size;  // the whole row, as narrow as its content

    // `textWidth` is the advance of the text in wordmarkFont(size).
    static BrandWordmarkGeometry compute(int size, bool withLogo, double textWidth);
};

// "ORVELLA" in one row, optionally led by the logo (1.75 × size, arc in the
// accent and letter in ink, then a gap of 0.55 × size).
class BrandWordmark : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kText = "ORVELLA";

    explicit BrandWordmark(int size, bool withLogo = false, QWidget* parent = nullptr);

    // Bricolage Grotesque extra bold at `size` pixels, letter spacing 0.06 × size.
    static QFont wordmarkFont(int size);

    int markSize() const { return size_; }
    bool withLogo() const { return withLogo_; }
    BrandWordmarkGeometry geometry() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int size_;
    bool withLogo_;
};

}  // namespace orvella
