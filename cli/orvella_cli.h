#pragma once

// orvella-cli: the studio's engine without its windows.
//
//   orvella-cli check  PROJECT.orvproj
//   orvella-cli args   PROJECT.orvproj [-o OUT]
//   orvella-cli render PROJECT.orvproj [-o OUT]
//   orvella-cli shorts SOURCE... [options]
//   orvella-cli probe  FILE
//   orvella-cli publish FILE --to LIST --title TEXT [options]
//
// run() reads the command and its arguments (the program name excluded),
// runs it on the event loop and answers the exit status. Needs a
// QCoreApplication.

#include <QStringList>

namespace orvella::cli {

int runOrvellaCli(const QStringList& arguments);

}  // namespace orvella::cli
