/*
 * Builds the view of one finished render: a card with the clip player and, below it, a slot for an
 * optional publish panel. Everything is assembled once in the constructor for a single path, and
 * the finished column is then wrapped in the entrance animation.
 */
#include "presentation/render_home_screen/render_result_section.h"

#include <QFileInfo>
#include <QFrame>
#include <QVBoxLayout>

#include "presentation/shared/brand_entrance.h"
#include "presentation/shared/rendered_clip_player.h"
#include "theme/style_roles.h"

namespace orvella {

RenderResultSection::RenderResultSection(const PreviewServices& services, const QString& path,
                                         const PublishPanelFactory& publishPanel, QWidget* parent)
    : QWidget(parent), path_(path) {
    setObjectName(QStringLiteral("renderResultSection"));
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    auto* card = new QFrame(content);
    card->setObjectName(QStringLiteral("renderResultCard"));
    setSurface(card, Surface::card);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(20, 20, 20, 20);
    player_ = new RenderedClipPlayer(services, path, card);
    cardLayout->addWidget(player_);
    column->addWidget(card);

    publishSlot_ = new QWidget(content);
    publishSlot_->setObjectName(QStringLiteral("publishPanelSlot"));
    auto* slotLayout = new QVBoxLayout(publishSlot_);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    // The factory may be unset, and it may also return null; both leave panel null. The title
    // drops only the last suffix, so "clip.v2.mp4" gives "clip.v2".
    QWidget* panel = publishPanel
                         ? publishPanel(path, QFileInfo(path).completeBaseName(), publishSlot_)
                         : nullptr;
    if (panel != nullptr) {
        slotLayout->addWidget(panel);
    }
    // A hidden widget is left out by the box layout, so without a panel the column's 20 pixel gap
    // goes as well.
    publishSlot_->setVisible(panel != nullptr);
    column->addWidget(publishSlot_);

    // The entrance is the only widget in this section's own layout, so the card and the slot come
    // in together as one piece.
    entrance_ = new BrandEntrance(content, BrandEntrance::Timing{}, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(entrance_);
}

}  // namespace orvella
