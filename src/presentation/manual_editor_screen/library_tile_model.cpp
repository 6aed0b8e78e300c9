/*
 * Supplies the library's tiles to list views and packs the dragged one into a
 * TimelineDragMimeData. Views read tiles through data() with the roles in LibraryTileRoles, and a
 * drag asks mimeData() for the payload. The media tiles are a filtered list of the timeline's
 * clips, replaced as a whole by setClips(); the transition tiles are fixed and come straight from
 * the enum. The row marked as dragging lives in the shared base class.
 */
#include "presentation/manual_editor_screen/library_tile_model.h"

#include <set>

#include "domain/common/enum_names.h"
#include "domain/editing/time_label.h"
#include "domain/editing/transition_label.h"
#include "presentation/manual_editor_screen/timeline_drag_payload.h"
#include "presentation/manual_editor_screen/transition_icons.h"

namespace orvella {
namespace {

// Rows are cast straight to TimelineTransition, so the enumerators must run from 0 without gaps
// for each row to name one.
constexpr int kTransitionCount = static_cast<int>(EnumNames<TimelineTransition>::values.size());

}  // namespace

TimelineClipList mediaBinTiles(const TimelineClipList& clips) {
    TimelineClipList tiles;
    std::set<std::string> seen;
    for (auto it = clips.begin(); it != clips.end(); ++it) {
        // Text clips are ruled out before the insert, so their paths never enter the set. For
        // media paths a, b, a the third insert reports a duplicate and two tiles remain.
        if (it->type != TimelineClipType::text && seen.insert(it->path).second) {
            tiles.push_back(it.shared());
        }
    }
    return tiles;
}

void LibraryTileModel::setDraggingRow(int row) {
    const int old = draggingRow_;
    draggingRow_ = row;
    // Both rows need a repaint: the old one to lose its mark, the new one to gain it. Going from
    // -1 to 3 signals row 3 alone, and the range check also drops an old row that a shorter list
    // no longer has.
    for (int r : {old, row}) {
        if (r >= 0 && r < rowCount()) {
            emit dataChanged(index(r), index(r), {LibraryTileRoles::dragging});
        }
    }
}

Qt::ItemFlags LibraryTileModel::flags(const QModelIndex& index) const {
    return QAbstractListModel::flags(index) | Qt::ItemIsDragEnabled;
}

QStringList LibraryTileModel::mimeTypes() const {
    return {QString::fromLatin1(TimelineDragMimeData::kMimeType)};
}

void MediaBinModel::setClips(const TimelineClipList& clips, const std::string& selectedPath) {
    TimelineClipList tiles = mediaBinTiles(clips);
    // A reset makes views drop their current index and selection, so it is skipped when pointers()
    // and the selected path are unchanged.
    if (tiles.pointers() == tiles_.pointers() && selectedPath == selectedPath_) {
        return;
    }
    beginResetModel();
    tiles_ = std::move(tiles);
    selectedPath_ = selectedPath;
    endResetModel();
}

int MediaBinModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(tiles_.size());
}

QVariant MediaBinModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const TimelineClip& clip = clipAt(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return QString::fromStdString(clip.name);
        case Qt::ToolTipRole:
            return QString::fromStdString(clip.path);
        case LibraryTileRoles::icon:
            return clip.type == TimelineClipType::video ? QStringLiteral("movie")
                                                        : QStringLiteral("graphic_eq");
        case LibraryTileRoles::subtitle:
            return QString::fromStdString(timeLabel(clip.timelineStartSeconds) + " - " +
                                          timeLabel(clip.endSeconds()));
        case LibraryTileRoles::highlighted:
            // Matching by path highlights the tile even when the selected clip is a later use of
            // that source. An empty selected path highlights nothing.
            return !selectedPath_.empty() && clip.path == selectedPath_;
        case LibraryTileRoles::dragging:
            return isDragging(index);
        default:
            return {};
    }
}

QMimeData* MediaBinModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty() || !indexes.front().isValid()) {
        return nullptr;
    }
    return new TimelineDragMimeData(MediaClipDragPayload{clipAt(indexes.front().row())});
}

int TransitionLibraryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kTransitionCount;
}

QVariant TransitionLibraryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const auto transition = static_cast<TimelineTransition>(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return QString::fromUtf8(transitionLabel(transition).data(),
                                     static_cast<qsizetype>(transitionLabel(transition).size()));
        case LibraryTileRoles::icon:
            return transitionIconName(transition);
        case LibraryTileRoles::highlighted:
            return false;
        case LibraryTileRoles::dragging:
            return isDragging(index);
        // The subtitle role ends up here, and the empty value makes paintTile choose its one-line
        // layout with the drag handle.
        default:
            return {};
    }
}

QMimeData* TransitionLibraryModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty() || !indexes.front().isValid()) {
        return nullptr;
    }
    return new TimelineDragMimeData(
        TransitionDragPayload{static_cast<TimelineTransition>(indexes.front().row()), {}});
}

}  // namespace orvella
