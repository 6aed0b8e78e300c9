#pragma once

#include <QStringList>

namespace orvella {

// Creates the host window with the application in it and runs the event loop
// until the window is closed. Needs a QApplication. Returns the process exit
// code: 0 after a normal close, 1 when the window could not be created.
int runHost(const QStringList& arguments);

}  // namespace orvella
