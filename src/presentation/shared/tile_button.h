#pragma once

#include <QAbstractButton>

namespace orvella {

// A button that is a whole tile with other controls on it (a profile, a
// project row, a workflow card): the pointer hand, keyboard focus, Enter and
// Space to activate, and a hover state for the tile's own painting. Controls
// on it (remove, open) take their own clicks.
class TileButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit TileButton(QWidget* parent = nullptr);

    bool isHovered() const { return hovered_; }

protected:
    virtual void hoverChanged(bool hovered);

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool hovered_ = false;
};

}  // namespace orvella
