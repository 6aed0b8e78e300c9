#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QVariantAnimation;

namespace orvella {

// A filled text field with a floating label, a hint and an optional prefix
// icon, drawn from the theme's field style with its exact border widths. The
// label sits inside the field while it is empty and unfocused, and rises
// above the text when the field has content or focus; the hint shows only
// then. The QLineEdit inside carries the text and selection.
//
// Screens listen to `edited`, not to the editor's signals: QLineEdit's
// textEdited misses text that assistive technology or automation sets (it
// arrives through QLineEdit::setText), and textChanged also repeats what the
// screen itself shows through setText().
class TextField : public QWidget {
    Q_OBJECT

public:
    explicit TextField(QWidget* parent = nullptr);

    QLineEdit* editor() const { return editor_; }
    QString text() const;
    // Shows `text` without emitting `edited`: how a screen shows its state.
    void setText(const QString& text);

    QString label() const { return label_; }
    void setLabel(const QString& label);
    QString hint() const { return hint_; }
    void setHint(const QString& hint);
    void setPrefixIcon(const QString& iconName);
    void setError(bool error);

    // 0: the label rests inside the field; 1: it has risen above the text.
    double labelLift() const { return lift_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The text was changed by anyone but the screen's own setText(): typing,
    // pasting, undo, or assistive technology setting, inserting or deleting
    // text through the accessibility tree.
    void edited(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool labelRaised() const;
    void updateLabel(bool animate);
    void updateMargins();
    QRectF labelRect(double lift) const;

    QLineEdit* editor_;
    QVariantAnimation* liftMotion_;
    QString label_;
    QString hint_;
    QString prefixIcon_;
    double lift_ = 0;
    bool error_ = false;
    bool showing_ = false;  // inside setText()
};

}  // namespace orvella
