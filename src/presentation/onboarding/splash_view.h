#pragma once

#include <QWidget>

namespace orvella {

class BrandEntrance;

// What the studio shows while it learns whether the guided tour was
// completed: the logo, the wordmark and an indeterminate bar, centred, rising
// in with the brand entrance.
class SplashView : public QWidget {
    Q_OBJECT

public:
    explicit SplashView(QWidget* parent = nullptr);

    BrandEntrance* entrance() const { return entrance_; }

private:
    BrandEntrance* entrance_;
};

}  // namespace orvella
