#pragma once

// The card every panel of the Custom Timeline editor sits in: a header row
// with the panel's title (bold, one line, cut with an ellipsis) and, at the
// right, the panel's own chips or buttons; below it the content.

#include <QFrame>
#include <QString>

class QHBoxLayout;
class QVBoxLayout;

namespace orvella {

class ElidedLabel;

class EditorPanel : public QFrame {
    Q_OBJECT

public:
    explicit EditorPanel(const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    // Adds a chip or button at the right of the header.
    void addTrailing(QWidget* widget);
    // Where the content goes, below the header.
    QVBoxLayout* content() const { return content_; }

private:
    ElidedLabel* title_;
    QHBoxLayout* trailing_;
    QVBoxLayout* content_;
};

}  // namespace orvella
