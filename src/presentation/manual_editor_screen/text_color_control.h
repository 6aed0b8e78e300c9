#pragma once

// The text inspector's colour control: a row with the label "Text colour" and
// a swatch of the current colour, eight preset swatches (the current one
// ringed in dark green) and a "Hex colour" field. A swatch sets its colour;
// the field applies what is entered (typed, or set by assistive technology)
// once it reads as six hexadecimal digits (with or without "#", in either
// case), stored upper case; a half-typed value changes nothing. Whenever
// the colour changes the field shows it again as "#" and the six digits.

#include <vector>

#include <QAbstractButton>
#include <QString>
#include <QWidget>

class QLineEdit;

namespace orvella {

class ColorSwatch;
class TextField;

class TextColorControl : public QWidget {
    Q_OBJECT

public:
    explicit TextColorControl(QWidget* parent = nullptr);

    // Six hexadecimal digits, as the clip stores them.
    void setColor(const QString& hex);
    QString color() const { return color_; }

    QLineEdit* hexField() const;
    ColorSwatch* swatch(int index) const { return swatches_.at(static_cast<std::size_t>(index)); }

signals:
    // The user chose `hex` (six upper-case digits).
    void colorChosen(const QString& hex);

private:
    void refresh();

    QString color_;
    ColorSwatch* current_;
    std::vector<ColorSwatch*> swatches_;
    TextField* hexField_;
};

// A round colour swatch, a button named by its tooltip ("#C9F63C"); the one
// for the current colour only shows it and takes no focus.
class ColorSwatch : public QAbstractButton {
    Q_OBJECT

public:
    ColorSwatch(int diameter, QWidget* parent = nullptr);

    void setColor(const QString& hex);
    QString color() const { return hex_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

    QSize sizeHint() const override { return {diameter_, diameter_}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int diameter_;
    QString hex_;
    bool selected_ = false;
};

}  // namespace orvella
