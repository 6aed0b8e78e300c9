#pragma once

// Drives the hub's project list as a pointer would: a click on a row, on its
// open button or on its remove button.

#include <QAbstractItemModel>

#include "presentation/onboarding/project_list_model.h"
#include "presentation/onboarding/project_list_view.h"
#include "support/themed_test_environment.h"

namespace orvella::test {

inline QPoint projectRowPoint(ProjectListView* list, int row,
                              ProjectRowDelegate::Part part = ProjectRowDelegate::Part::row) {
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    switch (part) {
        case ProjectRowDelegate::Part::open:
            return list->rowDelegate()->openRect(rect).center();
        case ProjectRowDelegate::Part::remove:
            return list->rowDelegate()->removeRect(rect).center();
        default:
            return {rect.left() + 120, rect.center().y()};
    }
}

inline void pressProjectRow(ProjectListView* list, int row,
                            ProjectRowDelegate::Part part = ProjectRowDelegate::Part::row) {
    press(list->viewport(), projectRowPoint(list, row, part));
}

// The names of the rows, top to bottom.
inline QStringList projectRowNames(const ProjectListView* list) {
    QStringList names;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        names << list->model()->index(row, 0).data().toString();
    }
    return names;
}

}  // namespace orvella::test
