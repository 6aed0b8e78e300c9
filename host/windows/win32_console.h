#pragma once

// Console output for a GUI-subsystem program: started from a terminal, its
// output goes to that terminal; started under a debugger without one, it gets
// a console of its own; started by double-click, no console appears.

namespace orvella {

#ifdef _WIN32
void attachToConsole();
#else
inline void attachToConsole() {}
#endif

}  // namespace orvella
