#pragma once

// "Preview & publish" for one exported file, as a bottom sheet over the
// window: the rendered clip player for the file and, under it, the publish
// panel for the same file with the file name without its extension as the
// initial title. Closing the sheet deletes both: the player stops its
// picture and sound, and a publish still running goes on to its end unseen.

#include <QString>

#include "presentation/publishing/publish_panel.h"
#include "presentation/shared/bottom_sheet.h"
#include "presentation/shared/preview_services.h"

namespace orvella {

class RenderedClipPlayer;

class PublishSheet : public BottomSheet {
    Q_OBJECT

public:
    // `makePanel` may be empty: the sheet then holds the player alone.
    PublishSheet(QWidget* window, const PreviewServices& preview, const QString& path,
                 const QString& initialTitle, const MakePublishPanel& makePanel,
                 std::function<bool()> reducedMotion = {});

    const QString& path() const { return path_; }
    RenderedClipPlayer* player() const { return player_; }
    PublishPanel* publishPanel() const { return panel_; }

private:
    QString path_;
    RenderedClipPlayer* player_;
    PublishPanel* panel_ = nullptr;
};

}  // namespace orvella
