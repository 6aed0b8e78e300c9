#pragma once

namespace orvella {

// Teaches Qt's accessibility layer about the hub's project list: a list
// whose items are the project rows (named after the project, described by
// their workflow and date, pressed to open), each with the two buttons a row
// shows, "Open …" and "Remove … from library", that can be pressed like any
// button. Idempotent; the list calls it when it is created.
void installProjectListAccessibility();

}  // namespace orvella
