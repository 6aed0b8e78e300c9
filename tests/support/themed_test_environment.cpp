/*
 * Prepares the application once before the tests run, and gives them synthetic clicks and rendered
 * images of widgets. The environment registers itself during static initialisation, but its
 * SetUp() runs inside RUN_ALL_TESTS(), when main has already built the QApplication that qApp
 * refers to.
 */
#include "support/themed_test_environment.h"

#include <memory>

#include <QApplication>
#include <QLayout>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "presentation/shared/button_accessibility.h"
#include "theme/app_theme.h"
#include "theme/studio_fonts.h"
#include "theme/theme_builders.h"

namespace orvella::test {
namespace {

class ThemedEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(StudioFonts::load().ok());
        installTheme(*qApp, std::make_shared<const AppTheme>(buildEditorTheme()));
        installButtonAccessibility();
    }
};

// GoogleTest takes ownership of the environment and deletes it.
[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new ThemedEnvironment);

}  // namespace

void press(QWidget* widget, QPoint pos, bool release) {
    // QPoint(0, 0) counts as null too, so asking for the top-left corner presses the centre.
    const QPointF local = pos.isNull() ? QPointF(widget->rect().center()) : QPointF(pos);
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent down(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &down);
    if (release) {
        // No button is listed as held, since the left one has just gone up.
        QMouseEvent up(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(widget, &up);
    }
}

QImage render(QWidget* widget) {
    widget->ensurePolished();
    if (widget->layout() != nullptr) {
        widget->layout()->activate();
    }
    QApplication::processEvents();
    return widget->grab().toImage();
}

}  // namespace orvella::test
