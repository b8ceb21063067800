// Where the desktop program finds its assets: installed, they lie in share/escape/assets beside
// the program's bin/ folder (a Debian package puts them in /usr/share/escape/assets); run from the
// build tree, they are the source tree's assets/ folder, named at build time. Must not depend on
// game code.
#pragma once

#include <string>

namespace esc {

// The installed assets folder when there is one next to the running program, else `builtIn`.
std::string findAssetsDir(const std::string& builtIn);

}  // namespace esc
