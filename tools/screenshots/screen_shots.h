#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace orvella {

// Pictures of the studio's screens in chosen states, built on an in-memory
// library with a fixed clock: the splash, the login screen, the project hub
// and the project workspace, wide and narrow.
QStringList screenShotNames();
// The picture `name` (one of screenShotNames()), or a null image.
QImage renderScreenShot(const QString& name);

}  // namespace orvella
