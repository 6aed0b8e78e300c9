/*
 * Offers a text colour through preset swatches and a hex field, and keeps both showing the current
 * one. Choosing only emits colorChosen; color_ changes in setColor alone, so the owner has to pass
 * the chosen colour back for the control to show it. From there refresh carries color_ to the
 * current swatch, the preset rings and the field.
 */
#include "presentation/manual_editor_screen/text_color_control.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "domain/editing/hex_color.h"
#include "domain/editing/inspector_choices.h"
#include "presentation/shared/flow_layout.h"
#include "presentation/shared/icon_view.h"
#include "presentation/shared/text_field.h"
#include "theme/studio_theme.h"
#include "theme/style_roles.h"

namespace orvella {
namespace {

const QColor kSelectedRing(0x1B, 0x5E, 0x20);  // dark green
const QColor kRing(0x9E, 0x9E, 0x9E);

QColor qColorOf(const QString& hex) {
    const RgbColor rgb = colorFromHex(hex.toStdString());
    return {rgb.red, rgb.green, rgb.blue};
}

}  // namespace

ColorSwatch::ColorSwatch(int diameter, QWidget* parent)
    : QAbstractButton(parent), diameter_(diameter) {
    setFixedSize(diameter, diameter);
    setCursor(Qt::PointingHandCursor);
}

void ColorSwatch::setColor(const QString& hex) {
    // An unchanged colour costs no repaint; refresh may pass the same one again.
    if (hex != hex_) {
        hex_ = hex;
        update();
    }
}

void ColorSwatch::setSelected(bool selected) {
    if (selected != selected_) {
        selected_ = selected;
        update();
    }
}

void ColorSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double ring = selected_ ? 3 : 1;
    // A pen is centred on its path, so half its width would fall outside the widget and be cut
    // off. A 28-pixel swatch with the ring of 3 is inset by 1.5 on each side, giving an ellipse 25
    // wide whose stroke ends right at the edge.
    const QRectF area = QRectF(rect()).adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2);
    painter.setBrush(qColorOf(hex_));
    painter.setPen(QPen(selected_ ? kSelectedRing : kRing, ring));
    painter.drawEllipse(area);
    // A second, dotted outline, so that keyboard focus can be told from the ring that marks the
    // selection.
    if (hasFocus() && focusPolicy() != Qt::NoFocus) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(StudioTheme::of(this).accent, 1.5, Qt::DotLine));
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

TextColorControl::TextColorControl(QWidget* parent)
    : QWidget(parent), current_(new ColorSwatch(24, this)), hexField_(new TextField(this)) {
    setObjectName(QStringLiteral("textColorControl"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* header = new QHBoxLayout();
    header->setSpacing(8);
    header->addWidget(new IconView(QStringLiteral("format_color_text"),
                                   StudioTheme::of(this).inkMuted, 18, this));
    auto* label = new QLabel(QStringLiteral("Text colour"), this);
    setTextStyle(label, TextStyle::bodyMedium);
    header->addWidget(label, 1);
    current_->setObjectName(QStringLiteral("textColorCurrent"));
    current_->setFocusPolicy(Qt::NoFocus);
    // Together with the missing focus this makes the swatch a mere display, although its class is
    // a button.
    current_->setAttribute(Qt::WA_TransparentForMouseEvents);
    current_->setAccessibleName(QStringLiteral("Text colour"));
    header->addWidget(current_);
    column->addLayout(header);

    auto* swatchRow = new QWidget(this);
    auto* flow = new FlowLayout(swatchRow, 8, 8);
    for (const std::string_view preset : InspectorChoices::textSwatches()) {
        // A string_view need not end in a null character, so its length is passed along.
        const QString hex = QString::fromUtf8(preset.data(), static_cast<qsizetype>(preset.size()));
        auto* swatch = new ColorSwatch(28, swatchRow);
        swatch->setObjectName(QStringLiteral("textSwatch") + hex);
        swatch->setColor(hex);
        swatch->setToolTip(u'#' + hex);
        swatch->setAccessibleName(u'#' + hex);
        swatch->setCheckable(false);
        flow->addWidget(swatch);
        // Kept in the order of the presets, which is the order swatch(index) counts in.
        swatches_.push_back(swatch);
        // The lambda holds its own copy of the hex value, as the loop's variable is gone by the
        // time of a click. Clicking the current colour emits nothing.
        connect(swatch, &QAbstractButton::clicked, this, [this, hex] {
            if (hex != color_) {
                emit colorChosen(hex);
            }
        });
    }
    column->addWidget(swatchRow);

    hexField_->setObjectName(QStringLiteral("textHexColor"));
    // Room for "#" and six digits.
    hexField_->editor()->setMaxLength(7);
    hexField_->setHint(QStringLiteral("Hex colour"));
    hexField_->setAccessibleName(QStringLiteral("Hex colour"));
    hexField_->editor()->setAccessibleName(QStringLiteral("Hex colour"));
    // Runs on each edit. An entry that does not yet read as a colour yields no value and is passed
    // over, and so is one naming the current colour.
    connect(hexField_, &TextField::edited, this, [this](const QString& typed) {
        const auto hex = hexColorFromField(typed.toStdString());
        if (hex && QString::fromStdString(*hex) != color_) {
            emit colorChosen(QString::fromStdString(*hex));
        }
    });
    column->addWidget(hexField_);
    // Stands last because refresh writes to the swatches and the field, which must exist by then.
    // White is shown until the owner sets a colour.
    setColor(QStringLiteral("FFFFFF"));
}

QLineEdit* TextColorControl::hexField() const {
    return hexField_->editor();
}

void TextColorControl::setColor(const QString& hex) {
    // Compared in upper case, so "c9f63c" and "C9F63C" count as the same colour and do not rewrite
    // the field.
    const QString upper = hex.toUpper();
    if (upper == color_) {
        return;  // the field keeps what is being typed
    }
    // Stored before refresh, which reads it. The text written to the field then names the current
    // colour, so the field's handler has nothing to emit for it.
    color_ = upper;
    refresh();
}

void TextColorControl::refresh() {
    current_->setColor(color_);
    current_->setAccessibleDescription(u'#' + color_);
    for (ColorSwatch* swatch : swatches_) {
        swatch->setSelected(InspectorChoices::isSwatchSelected(swatch->color().toStdString(),
                                                               color_.toStdString()));
    }
    hexField_->setText(u'#' + color_);
}

}  // namespace orvella
