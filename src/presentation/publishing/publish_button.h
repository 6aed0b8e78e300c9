#pragma once

#include <QPushButton>

namespace orvella {

class CircularProgressIndicator;
class IconView;

// The publish panel's main button: a filled button whose rocket icon gives
// way to a small spinner while a publish runs. The icon is a child drawn
// beside the centred text, so the spinner can turn in its place.
class PublishButton : public QPushButton {
    Q_OBJECT

public:
    static constexpr int kMarkSize = 18;
    static constexpr int kGap = 8;

    explicit PublishButton(QWidget* parent = nullptr);

    // Use this rather than setText, so the mark follows the text's width.
    void setLabel(const QString& label);
    void setBusy(bool busy);
    bool isBusy() const { return busy_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void placeMark();
    void colourMark();

    // Made before the button takes its look, whose changes move them.
    IconView* icon_ = nullptr;
    CircularProgressIndicator* spinner_ = nullptr;
    bool busy_ = false;
};

}  // namespace orvella
