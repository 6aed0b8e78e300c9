#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace orvella {

// The avatar letter of a profile name: its first user-perceived character
// (a whole emoji, a letter with its accents) in upper case, or `fallback`
// for an empty name.
QString profileInitial(const QString& name, const QString& fallback);

// A round avatar holding a profile's initial.
class ProfileAvatar : public QWidget {
    Q_OBJECT

public:
    ProfileAvatar(QString initial, int diameter, QWidget* parent = nullptr);

    QString initial() const { return initial_; }

    QSize sizeHint() const override { return {diameter_, diameter_}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString initial_;
    int diameter_;
};

}  // namespace orvella
