#pragma once

// The tiles of the editor's library as list models: MediaBinModel holds one
// tile per source file among the media clips (the first clip with that path
// stands for it), TransitionLibraryModel the sixteen transitions. Dragging a
// tile carries a TimelineDragMimeData: the tile's clip, or the transition
// without a source clip.

#include <string>
#include <vector>

#include <QAbstractListModel>

#include "domain/editing/timeline_clip_list.h"

namespace orvella {

struct LibraryTileRoles {
    enum : int {
        icon = Qt::UserRole + 1,  // QString, an icon name
        subtitle,                 // QString, may be empty
        highlighted,              // bool
        dragging,                 // bool: the tile is being dragged
    };
};

// One clip per distinct source path among the clips that are not text, in
// list order.
TimelineClipList mediaBinTiles(const TimelineClipList& clips);

// What both tile lists share: tiles are dragged in the editor's format, and
// the tile being dragged is marked for drawing.
class LibraryTileModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setDraggingRow(int row);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;

protected:
    bool isDragging(const QModelIndex& index) const { return index.row() == draggingRow_; }

private:
    int draggingRow_ = -1;
};

class MediaBinModel : public LibraryTileModel {
    Q_OBJECT

public:
    using LibraryTileModel::LibraryTileModel;

    // Resets the tiles only when they differ; `selectedPath` highlights.
    void setClips(const TimelineClipList& clips, const std::string& selectedPath);
    const TimelineClip& clipAt(int row) const { return tiles_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

private:
    TimelineClipList tiles_;
    std::string selectedPath_;
};

class TransitionLibraryModel : public LibraryTileModel {
    Q_OBJECT

public:
    using LibraryTileModel::LibraryTileModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
};

}  // namespace orvella
