#pragma once

// The advanced video inspector's section tabs: "Previous inspector section",
// a strip with the sections' tabs (each with its icon) that scrolls to keep
// the current one in view, and "Next inspector section". The buttons step one
// section; the first section is the first tab.

#include <QList>
#include <QString>
#include <QWidget>

class QScrollArea;
class QTabBar;
class QToolButton;

namespace orvella {

class InspectorSectionNavigator : public QWidget {
    Q_OBJECT

public:
    struct Section {
        QString label;
        QString icon;
    };

    explicit InspectorSectionNavigator(const QList<Section>& sections, QWidget* parent = nullptr);

    int currentIndex() const;
    void setCurrentIndex(int index);
    QTabBar* tabs() const { return tabs_; }

signals:
    void currentChanged(int index);

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    QList<Section> sections_;
    QToolButton* previous_;
    QTabBar* tabs_;
    QScrollArea* strip_ = nullptr;
    QToolButton* next_;
};

}  // namespace orvella
