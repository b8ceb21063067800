// The whole content of a file, byte for byte, read through C stdio: the web build links no C++
// streams (their locale machinery is a large part of the download). Must not depend on game code.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace esc {

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> readFileText(const std::string& path);
// Everything left in an open stream (standard input, say), or nothing on a read error.
std::optional<std::string> readAllText(std::FILE* in);

}  // namespace esc
