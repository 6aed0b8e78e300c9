#pragma once

#include <QLabel>

namespace orvella {

// A one-line label that cuts its text with an ellipsis to the width it is
// given, and keeps the whole text for assistive technologies and the tooltip.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(const QString& text = {}, QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return fullText_; }

    // As wide as the whole text; the layout may give less, down to a few
    // characters, and the text is cut to fit.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void elide();

    QString fullText_;
};

}  // namespace orvella
