// The program's side of the window: the window module found and loaded only when a window is
// to be opened, so that a headless run never loads SDL, Xlib or the sound libraries.
#pragma once

#include <string>
#include <vector>

namespace vuk {

// Where the module may be, in the order looked at: beside the program, then in the library
// folder it is installed in, both from `programFile`, the program's own file (never from the
// environment or the working directory).
std::vector<std::string> WindowModulePlaces(const std::string& programFile);

// The program in a window through the module, which reads the command line `argc`, `argv`
// as main was given it; a module that is missing, cannot be loaded or is of another build is
// said in one line, with status 2, as is a display that cannot be opened.
int RunInWindowModule(int argc, char** argv);

}  // namespace vuk
