#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

namespace orvella {

// Lines of display text with an exact line height (a multiple of the font
// size), each line in its own colour: headings such as "A good story." /
// "Your cut.". The glyphs sit in each line box the way the font's ascent and
// descent divide it. Lines do not wrap.
class DisplayText : public QWidget {
    Q_OBJECT

public:
    struct Line {
        QString text;
        QColor color;
    };

    DisplayText(QList<Line> lines, QFont font, double lineHeight, QWidget* parent = nullptr);

    void setFont(const QFont& font);  // hides QWidget::setFont: the size hint follows
    void setAlignment(Qt::Alignment alignment);
    QString text() const;  // the lines joined with "\n"

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double lineBox() const;

    QList<Line> lines_;
    QFont font_;
    double lineHeight_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
};

}  // namespace orvella
