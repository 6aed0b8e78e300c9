#pragma once

// What the workspace shows once a render has completed: a card holding the
// rendered clip player for the file and, under the card, the place of the
// publish panel for the same file (its initial title: the file name without
// extension). The section is made for one path; a new result gets a new
// section, so the player and the panel start afresh. It enters with the
// brand entrance (240 ms, 8 pixels).
//
// The publish panel comes from a PublishPanelFactory; without one the place
// stays empty and takes no room.

#include <functional>

#include <QString>
#include <QWidget>

#include "presentation/shared/preview_services.h"

namespace orvella {

class BrandEntrance;
class RenderedClipPlayer;

// Builds the publish panel for `path` under `parent`; null for none.
using PublishPanelFactory =
    std::function<QWidget*(const QString& path, const QString& initialTitle, QWidget* parent)>;

class RenderResultSection : public QWidget {
    Q_OBJECT

public:
    RenderResultSection(const PreviewServices& services, const QString& path,
                        const PublishPanelFactory& publishPanel, QWidget* parent = nullptr);

    const QString& path() const { return path_; }
    RenderedClipPlayer* player() const { return player_; }
    // Where the publish panel goes (empty and hidden without one).
    QWidget* publishSlot() const { return publishSlot_; }
    BrandEntrance* entrance() const { return entrance_; }

private:
    QString path_;
    RenderedClipPlayer* player_;
    QWidget* publishSlot_;
    BrandEntrance* entrance_;
};

}  // namespace orvella
