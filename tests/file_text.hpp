// The whole content of a file as text, byte for byte; empty when it cannot be read. Depends on
// nothing but the standard library.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace esc::test {

inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace esc::test
