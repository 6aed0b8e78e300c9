#pragma once

#include <vector>

#include <QWidget>

class QBoxLayout;
class QLabel;
class QSpacerItem;

namespace orvella {

class DisplayText;

// The login screen's story: the logo and wordmark, the headline "A good
// story." / "Your cut.", the promise line and the creation rail (EDIT,
// RENDER, PUBLISH chips that wrap). Full: at most 680 wide, left-aligned;
// compact (narrow windows): at most 620 wide, centred, a smaller headline.
class LoginStory : public QWidget {
    Q_OBJECT

public:
    explicit LoginStory(QWidget* parent = nullptr);

    void setCompact(bool compact);
    bool isCompact() const { return compact_; }

private:
    void addRow(QWidget* widget, int stretch = 0);

    QBoxLayout* column_;
    DisplayText* headline_;
    QLabel* promise_;
    std::vector<QSpacerItem*> leadingSpace_;
    bool compact_ = false;
};

// One chip of the creation rail: a number, an icon and a label.
QWidget* makeCreationStep(const QString& number, const QString& icon, const QString& label,
                          QWidget* parent);

}  // namespace orvella
