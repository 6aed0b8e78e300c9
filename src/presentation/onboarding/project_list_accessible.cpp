/*
 * Gives screen readers a three-level tree over the project list: the list, its rows, and an open
 * and a remove button in each row. Rows and buttons have no widget behind them, so their
 * interfaces are made on first request, registered with Qt by hand and kept by id in their parent,
 * which also deletes them. They hold just a row number and read names, rectangles and state from
 * the view and its model at the time of the call. A rebuild can put another project at the same
 * number, so the list drops its row interfaces on rowsRebuilt. Presses go back to the view as its
 * openRequested and removeRequested signals.
 */
#include "presentation/onboarding/project_list_accessible.h"

#include <array>
#include <map>
#include <optional>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include "presentation/onboarding/project_list_model.h"
#include "presentation/onboarding/project_list_view.h"

namespace orvella {
namespace {

using Part = ProjectRowDelegate::Part;

// Guards the row lookups below. The view is null once it has been destroyed, and a row number can
// outlive its row: with 3 rows, 0 to 2 pass and 3 fails.
bool rowExists(const ProjectListView* view, int row) {
    return view != nullptr && view->projectModel() != nullptr && row >= 0 &&
           row < view->projectModel()->rowCount();
}

// The model clears the enabled flag while the hub is busy, so a row can exist and still refuse
// actions.
bool rowEnabled(const ProjectListView* view, int row) {
    return rowExists(view, row) &&
           (view->projectModel()->flags(view->projectModel()->index(row)) & Qt::ItemIsEnabled);
}

// Accessible rectangles are in screen coordinates; moving the top-left corner is enough because
// the size stays the same.
QRect globalRect(const ProjectListView* view, const QRect& local) {
    return QRect(view->mapToGlobal(local.topLeft()), local.size());
}

// Deleting by id also destroys the interface object. The reset leaves the slot empty, so a second
// call does nothing and a later request can fill it again.
void forget(std::optional<QAccessible::Id>& id) {
    if (id) {
        QAccessible::deleteAccessibleInterface(*id);
        id.reset();
    }
}

// The open or remove button of one row.
class RowButtonAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RowButtonAccessible(ProjectListView* view, int row, Part part)
        : view_(view), row_(row), part_(part) {}

    bool isValid() const override { return rowExists(view_, row_); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return view_ != nullptr ? view_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) {
            return {};
        }
        // The model words both labels, so a project named Atlas gives "Open Atlas" or "Remove
        // Atlas from library".
        const auto role = part_ == Part::open ? ProjectListModel::openLabelRole
                                              : ProjectListModel::removeLabelRole;
        return view_->projectModel()->index(row_).data(role).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        // The delegate derives the button's place from the row's rectangle, so the reported area
        // moves with scrolling and resizing.
        const QRect row = view_->rowRect(row_);
        return globalRect(view_, part_ == Part::open ? view_->rowDelegate()->openRect(row)
                                                     : view_->rowDelegate()->removeRect(row));
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State state;
        // A missing row counts as disabled too, while invisible is set just for a missing row.
        state.disabled = !rowEnabled(view_, row_);
        state.invisible = !isValid();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: the action interface is a second base at its own address, and the void
        // pointer must point at that part of the object.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action != pressAction()) {
            return {};
        }
        return {part_ == Part::open ? QStringLiteral("Return") : QStringLiteral("Delete")};
    }
    void doAction(const QString& action) override {
        // Enabled is checked again at the press, since the hub may have become busy after the
        // client read the state.
        if (action != pressAction() || !rowEnabled(view_, row_)) {
            return;
        }
        // A handler may rebuild the rows, which deletes this object, so no member may be used
        // after the emit.
        if (part_ == Part::open) {
            emit view_->openRequested(row_);
        } else {
            emit view_->removeRequested(row_);
        }
    }

private:
    // A client can hold this interface longer than the view lives; the pointer then turns null and
    // isValid() becomes false.
    QPointer<ProjectListView> view_;
    int row_;
    Part part_;
};

// One project row: a list item named after the project, with its buttons.
class RowAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RowAccessible(ProjectListView* view, int row) : view_(view), row_(row) {}
    // The buttons go with their row. They have no QObject whose destruction would clear them from
    // Qt's cache.
    ~RowAccessible() override {
        for (auto& id : buttons_) {
            forget(id);
        }
    }

    int row() const { return row_; }
    ProjectListView* view() const { return view_; }

    bool isValid() const override { return rowExists(view_, row_); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return view_ != nullptr ? view_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        // Qt keeps one interface per object, so this yields the list's existing interface.
        return QAccessible::queryAccessibleInterface(view_.data());
    }
    int childCount() const override { return isValid() ? 2 : 0; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        // Child 0 is open and child 1 is remove. The stored id makes repeated requests return the
        // same interface instead of registering another.
        auto& id = buttons_[static_cast<std::size_t>(index)];
        if (!id) {
            id = QAccessible::registerAccessibleInterface(
                new RowButtonAccessible(view_, row_, index == 0 ? Part::open : Part::remove));
        }
        return QAccessible::accessibleInterface(*id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < 2; ++i) {
            // An empty slot is skipped, not filled: a button that was never made can't be the one
            // asked about.
            if (buttons_[static_cast<std::size_t>(i)] &&
                QAccessible::accessibleInterface(*buttons_[static_cast<std::size_t>(i)]) == child) {
                return i;
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            // Both the point and the button's rectangle are in screen coordinates. A point on the
            // row but outside both buttons gives null, leaving the row itself as the hit.
            if (QAccessibleInterface* button = child(i); button->rect().contains(x, y)) {
                return button;
            }
        }
        return nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) {
            return {};
        }
        const QModelIndex index = view_->projectModel()->index(row_);
        switch (t) {
            case QAccessible::Name:
                return index.data(Qt::AccessibleTextRole).toString();
            case QAccessible::Description:
                // The model's description holds just the workflow label, so the date is joined on
                // here.
                return index.data(Qt::AccessibleDescriptionRole).toString() +
                       QStringLiteral(" · last opened ") +
                       index.data(ProjectListModel::dateTextRole).toString();
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return isValid() ? globalRect(view_, view_->rowRect(row_)) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        // Returns before the view is used below, as it may already be null.
        if (!isValid()) {
            state.invisible = true;
            return state;
        }
        state.focusable = true;
        state.selectable = true;
        state.disabled = !rowEnabled(view_, row_);
        const bool current = view_->currentRow() == row_;
        // The current row stays active when the list loses focus, but counts as focused only while
        // the list has it.
        state.active = current;
        state.focused = current && view_->hasFocus();
        state.offscreen = !view_->visibleRegion().intersects(view_->rowRect(row_));
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    QStringList keyBindingsForAction(const QString& action) const override {
        return action == pressAction() ? QStringList{QStringLiteral("Return")} : QStringList{};
    }
    void doAction(const QString& action) override {
        // Covers both actions, so a busy hub refuses focus moves as well as presses.
        if (!rowEnabled(view_, row_)) {
            return;
        }
        if (action == pressAction()) {
            emit view_->openRequested(row_);
        } else if (action == setFocusAction()) {
            // Both calls are needed: state() reports a row as focused when the view has focus and
            // the row is current.
            view_->setFocus(Qt::OtherFocusReason);
            view_->setCurrentRow(row_);
        }
    }

private:
    QPointer<ProjectListView> view_;
    int row_;
    // Mutable because child() is const yet fills these slots on first use.
    mutable std::array<std::optional<QAccessible::Id>, 2> buttons_;
};

// Goes through the list instead of keeping a pointer to the row, so no stale row can be returned.
// The list hands back the row's interface, making it if needed, or null when the row is out of
// range.
QAccessibleInterface* RowButtonAccessible::parent() const {
    auto* list = QAccessible::queryAccessibleInterface(view_.data());
    return list != nullptr ? list->child(row_) : nullptr;
}

// The list: its children are the rows, made when asked for and forgotten
// when the rows are rebuilt.
class ProjectListAccessible final : public QAccessibleWidget {
public:
    explicit ProjectListAccessible(ProjectListView* view)
        : QAccessibleWidget(view, QAccessible::List) {
        // The lambda holds this object, while the connection's context is the view, so the
        // connection has to be cut by hand in the destructor.
        reset_ =
            QObject::connect(view, &ProjectListView::rowsRebuilt, view, [this] { forgetRows(); });
    }
    ~ProjectListAccessible() override {
        QObject::disconnect(reset_);
        forgetRows();
    }

    ProjectListView* view() const { return static_cast<ProjectListView*>(widget()); }

    int childCount() const override {
        return view()->projectModel() != nullptr ? view()->projectModel()->rowCount() : 0;
    }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        // Looking first avoids registering a second interface for a row that has one; emplace
        // would drop its id and nothing would delete it.
        auto found = rows_.find(index);
        if (found == rows_.end()) {
            found = rows_
                        .emplace(index, QAccessible::registerAccessibleInterface(
                                            new RowAccessible(view(), index)))
                        .first;
        }
        return QAccessible::accessibleInterface(found->second);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [row, id] : rows_) {
            if (QAccessible::accessibleInterface(id) == child) {
                return row;
            }
        }
        return -1;
    }
    QAccessibleInterface* focusChild() const override {
        const int row = view()->currentRow();
        // Null when the list lacks focus or has no current row, which shows as a negative number.
        return view()->hasFocus() && row >= 0 ? child(row) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // indexAt() expects viewport coordinates, so the screen point is converted first. A point
        // below the last row gives an invalid index and so null.
        const QPoint local = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = view()->indexAt(local);
        return index.isValid() ? child(index.row()) : nullptr;
    }

private:
    // Deleting a row interface runs its destructor, which removes its buttons too. Clearing the
    // map lets child() build fresh rows on the next request.
    void forgetRows() {
        for (const auto& [row, id] : rows_) {
            QAccessible::deleteAccessibleInterface(id);
        }
        rows_.clear();
    }

    mutable std::map<int, QAccessible::Id> rows_;
    QMetaObject::Connection reset_;
};

QAccessibleInterface* projectListFactory(const QString& className, QObject* object) {
    // Qt passes the class name from the meta-object, so this string must change along with the
    // class or namespace name. Null for other classes lets Qt go on looking.
    if (className == QLatin1String("orvella::ProjectListView")) {
        if (auto* view = qobject_cast<ProjectListView*>(object)) {
            return new ProjectListAccessible(view);
        }
    }
    return nullptr;
}

}  // namespace

void installProjectListAccessibility() {
    // The static's initialiser runs once, on the first call, so creating several lists installs a
    // single factory.
    static const bool installed = [] {
        QAccessible::installFactory(projectListFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace orvella
