#pragma once

#include <QEvent>
#include <QImage>
#include <QPoint>
#include <QWidget>

namespace orvella::test {

// Every presentation test runs with the fonts loaded, the editor theme and the
// button accessibility installed on the application, as the studio starts (see the environment in
// themed_test_environment.cpp).

// Sends a left-button press (and release) to `widget` at `pos`, through the
// application so event filters see it as they see a real click.
void press(QWidget* widget, QPoint pos = {}, bool release = true);

// The widget as painted, after pending layout and style work.
QImage render(QWidget* widget);

}  // namespace orvella::test
