/*
 * Exposes the painted timeline to assistive tools as a list with one item per shown clip, although
 * the clips are not widgets. A factory builds the list interface for a TimelineView, and the list
 * creates an item the first time its index is asked for, then keeps that item's registered id
 * under the clip id. Items hold a clip id instead of a clip pointer and look the clip up in the
 * editor state on each query, so edits show at once and a deleted clip turns its item invalid.
 * Pressing an item goes back to the state as a selection.
 */
#include "presentation/manual_editor_screen/timeline_view_accessible.h"

#include <map>
#include <string>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include "presentation/manual_editor_screen/manual_editor_screen_state.h"
#include "presentation/manual_editor_screen/timeline_view.h"

namespace orvella {
namespace {

// The shown clips in drawing order (images have no track and are not shown).
std::vector<const TimelineClip*> shownClips(const TimelineView* view) {
    // The pointers refer to clips found through the state, so callers use them within one call and
    // keep ids for anything longer.
    std::vector<const TimelineClip*> shown;
    if (view == nullptr) {
        return shown;
    }
    for (const TimelineClip& clip : view->state().clips()) {
        // rowOf gives -1 for a track that is not shown, and 0 is a valid row, hence the comparison
        // with zero.
        if (view->rowOf({clip.type, clip.trackIndex}) >= 0) {
            shown.push_back(&clip);
        }
    }
    return shown;
}

// One clip block, found again by its id each time it is asked.
class ClipBlockAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ClipBlockAccessible(TimelineView* view, std::string id) : view_(view), id_(std::move(id)) {}

    const TimelineClip* clip() const {
        // The QPointer turns null when the view is destroyed, so an item that outlives the view
        // answers null here instead of reaching into a dead widget.
        return view_ != nullptr ? view_->state().clipById(id_) : nullptr;
    }

    bool isValid() const override { return clip() != nullptr; }
    // A block is painted and has no QObject of its own, which is why items are registered and
    // found by interface id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return view_ != nullptr ? view_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(view_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        const TimelineClip* found = clip();
        if (found == nullptr) {
            return {};
        }
        if (t == QAccessible::Name) {
            return QString::fromStdString(found->name);
        }
        if (t == QAccessible::Description) {
            const TrackSpec track{found->type, found->trackIndex};
            // A clip that is both locked and disabled reads as its track label followed by ",
            // locked, hidden".
            return QString::fromStdString(track.label()) +
                   (found->locked ? QStringLiteral(", locked") : QString()) +
                   (found->enabled ? QString() : QStringLiteral(", hidden"));
        }
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const TimelineClip* found = clip();
        if (found == nullptr) {
            return {};
        }
        // Block edges are fractional, so the rectangle grows outward to whole pixels: edges at
        // 10.4 and 50.2 become 10 and 51, a width of 41.
        const QRect local = view_->blockRect(*found).toAlignedRect();
        return {view_->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        const TimelineClip* found = clip();
        if (found == nullptr) {
            state.invisible = true;
            return state;
        }
        state.selectable = true;
        state.selected = view_->state().selectedClipId() == found->id;
        // The visible region leaves out what is scrolled away or covered, so a block counts as on
        // screen as soon as a part of it shows.
        state.offscreen =
            !view_->visibleRegion().intersects(view_->blockRect(*found).toAlignedRect());
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters because the class has two bases: the void pointer must point at the
        // action part of the object, not at its start.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override {
        // The clip may have been deleted since the client obtained this item, so it is checked
        // again before the selection.
        if (action == pressAction() && isValid()) {
            view_->state().selectClip(id_);
        }
    }

private:
    QPointer<TimelineView> view_;
    std::string id_;
};

// The list itself. Indexes follow the order of shownClips and shift when clips change, while
// blocks_ is keyed by clip id, so a clip keeps the same interface when its index moves.
class TimelineAccessible final : public QAccessibleWidget {
public:
    explicit TimelineAccessible(TimelineView* view) : QAccessibleWidget(view, QAccessible::List) {}
    ~TimelineAccessible() override {
        // The items were registered by child() and belong to this list, so they are deleted with
        // it.
        for (const auto& [id, handle] : blocks_) {
            QAccessible::deleteAccessibleInterface(handle);
        }
    }

    TimelineView* view() const { return static_cast<TimelineView*>(widget()); }

    int childCount() const override { return static_cast<int>(shownClips(view()).size()); }
    QAccessibleInterface* child(int index) const override {
        const auto shown = shownClips(view());
        if (index < 0 || index >= static_cast<int>(shown.size())) {
            return nullptr;
        }
        const std::string& id = shown[static_cast<std::size_t>(index)]->id;
        auto found = blocks_.find(id);
        // Registering hands the new item to Qt's cache, and the id is what gets stored, so
        // repeated calls for one clip return the same object.
        if (found == blocks_.end()) {
            found = blocks_
                        .emplace(id, QAccessible::registerAccessibleInterface(
                                         new ClipBlockAccessible(view(), id)))
                        .first;
        }
        return QAccessible::accessibleInterface(found->second);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto shown = shownClips(view());
        for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
            const auto found = blocks_.find(shown[static_cast<std::size_t>(i)]->id);
            // A clip whose item was not yet created by child() cannot be the one asked about, so
            // it is skipped without creating it.
            if (found != blocks_.end() &&
                QAccessible::accessibleInterface(found->second) == child) {
                return i;
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPointF local = view()->mapFromGlobal(QPointF(x, y));
        const auto shown = shownClips(view());
        // Goes from last to first because later clips in a row are painted over earlier ones, so
        // the block seen at the point wins where two overlap.
        for (int i = static_cast<int>(shown.size()) - 1; i >= 0; --i) {
            if (view()->blockRect(*shown[static_cast<std::size_t>(i)]).contains(local)) {
                return child(i);
            }
        }
        return nullptr;
    }

private:
    // Interfaces of clips that are gone stay registered (and report
    // themselves invalid) until the timeline's own goes.
    mutable std::map<std::string, QAccessible::Id> blocks_;
};

QAccessibleInterface* timelineFactory(const QString& className, QObject* object) {
    // Qt may offer this factory other classes too; returning null leaves those to the other
    // factories.
    if (className == QLatin1String("orvella::TimelineView")) {
        if (auto* view = qobject_cast<TimelineView*>(object)) {
            return new TimelineAccessible(view);
        }
    }
    return nullptr;
}

}  // namespace

void installTimelineAccessibility() {
    // A static local is initialised once, so the factory is installed by the first call and later
    // calls do nothing.
    static const bool installed = [] {
        QAccessible::installFactory(timelineFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace orvella
