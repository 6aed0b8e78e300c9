#pragma once

// A horizontal slider that tells assistive technologies its value the way the
// screen writes it ("40%", "1:05.3") rather than as its raw step number, and
// sends a value-changed event when that text changes. Its accessible name is
// the label it is given.

#include <QSlider>
#include <QString>

namespace orvella {

class ValueSlider : public QSlider {
    Q_OBJECT

public:
    explicit ValueSlider(QWidget* parent = nullptr);

    void setValueText(const QString& text);
    const QString& valueText() const { return valueText_; }

private:
    QString valueText_;
};

}  // namespace orvella
