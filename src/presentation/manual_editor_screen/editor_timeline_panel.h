#pragma once

// The editor's "Timeline" panel: the timeline's length and the ruler's tick
// interval as chips in its header, and the painted strip (TimelineView)
// scrolling sideways below. The wheel zooms about the pointer (the time under
// it stays under it); while playing, the strip scrolls to keep the playhead
// in view.

#include "presentation/manual_editor_screen/editor_panel.h"

class QScrollArea;

namespace orvella {

class InfoChip;
class ManualEditorScreenState;
class TimelineView;

class EditorTimelinePanel : public EditorPanel {
    Q_OBJECT

public:
    explicit EditorTimelinePanel(ManualEditorScreenState& state, QWidget* parent = nullptr);

    TimelineView* view() const { return view_; }
    QScrollArea* scrollArea() const { return scroll_; }
    InfoChip* durationChip() const { return durationChip_; }
    InfoChip* zoomChip() const { return zoomChip_; }

    void refresh();

private:
    void keepPlayheadInView();

    ManualEditorScreenState& state_;
    InfoChip* durationChip_;
    InfoChip* zoomChip_;
    QScrollArea* scroll_;
    TimelineView* view_;
};

}  // namespace orvella
