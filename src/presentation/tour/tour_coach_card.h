#pragma once

#include <QColor>
#include <QFrame>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace orvella {

class IconView;

// What the coach card shows for one step.
struct TourCardContent {
    int step = 1;
    int totalSteps = 13;
    QString title;
    QString body;
    QColor accent;
    // The main button: `actionLabel` when set, else "Next" when `hasNext`,
    // else the hint to use the highlighted control.
    QString actionLabel;
    bool hasNext = false;
};

// The tour's card: a white card with an accent border, the "STEP n OF 13"
// badge and "Skip tour" on top, the title, the body and the main button or
// the hint. Title and body are live text: each new step is announced. Enter
// presses the card's button that has the focus, as Space does.
class TourCoachCard : public QFrame {
    Q_OBJECT

public:
    static constexpr int kRadius = 18;

    explicit TourCoachCard(QWidget* parent = nullptr);

    void setContent(const TourCardContent& content);

    QPushButton* skipButton() const { return skip_; }
    // Null while the hint is shown.
    QPushButton* mainButton() const;
    QLabel* hint() const { return hint_; }

signals:
    void skipClicked();
    void mainClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor accent_;
    QLabel* badge_;
    QPushButton* skip_;
    QLabel* title_;
    QLabel* body_;
    QPushButton* main_;
    QWidget* hintRow_;
    IconView* hintIcon_;
    QLabel* hint_;
};

}  // namespace orvella
