#include "platform/runtime/file_text.hpp"

namespace esc {

std::optional<std::string> readAllText(std::FILE* in) {
    std::string text;
    char chunk[16384];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) text.append(chunk, n);
    if (std::ferror(in)) return std::nullopt;
    return text;
}

std::optional<std::string> readFileText(const std::string& path) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) return std::nullopt;
    std::optional<std::string> text = readAllText(in);
    std::fclose(in);
    return text;
}

}  // namespace esc
