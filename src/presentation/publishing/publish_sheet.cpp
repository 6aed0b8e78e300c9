/*
 * Builds the sheet's content as a single column: a clip player first, then the panel that the
 * factory returns. Both are created for the same path and under the same content widget.
 */
#include "presentation/publishing/publish_sheet.h"

#include <QVBoxLayout>

#include "presentation/shared/rendered_clip_player.h"

namespace orvella {

PublishSheet::PublishSheet(QWidget* window, const PreviewServices& preview, const QString& path,
                           const QString& initialTitle, const MakePublishPanel& makePanel,
                           std::function<bool()> reducedMotion)
    : BottomSheet(window, tr("Preview & publish"), std::move(reducedMotion)), path_(path) {
    setObjectName(QStringLiteral("publishSheet"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 8, 24, 24);
    column->setSpacing(20);

    player_ = new RenderedClipPlayer(preview, path, content);
    column->addWidget(player_);

    if (makePanel) {
        panel_ = makePanel(path, initialTitle, content);
    }
    // A null panel, from an empty factory or from one that returned nothing, leaves the player
    // alone in the column.
    if (panel_ != nullptr) {
        column->addWidget(panel_);
    }
    column->addStretch(1);
    setContent(content);
}

}  // namespace orvella
