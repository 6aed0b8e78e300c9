#pragma once

#include <QStringList>

namespace orvella {

class SingleStudio;

// Creates the host window with the application in it and runs the event loop
// until the window is closed; what later starts ask `single` for goes to the
// window. Needs a QApplication. Returns the process exit code: 0 after a
// normal close, 1 when the window could not be created.
int runHost(const QStringList& arguments, SingleStudio* single = nullptr);

}  // namespace orvella
