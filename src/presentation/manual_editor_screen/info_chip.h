#pragma once

// A small chip with an icon and a short text: times, sizes, zoom. It reads
// as its text to assistive technologies and tells them when it changes.

#include <QString>

#include "presentation/shared/rounded_box.h"

class QLabel;

namespace orvella {

class IconView;

class InfoChip : public RoundedBox {
    Q_OBJECT

public:
    InfoChip(const QString& icon, const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    void setIcon(const QString& icon);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColors();

    IconView* icon_;
    QLabel* text_;
};

}  // namespace orvella
