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
    std::optional<std::string> text;
    // A file of known size comes in one read; anything else (a pipe, say) in chunks.
    long size = -1;
    if (std::fseek(in, 0, SEEK_END) == 0) size = std::ftell(in);
    if (size >= 0 && std::fseek(in, 0, SEEK_SET) == 0) {
        text.emplace(static_cast<std::size_t>(size), '\0');
        text->resize(std::fread(text->data(), 1, text->size(), in));
        // A file that grew since is read to its end.
        if (std::optional<std::string> rest = readAllText(in)) *text += *rest;
        else text.reset();
    } else {
        std::clearerr(in);
        text = readAllText(in);
    }
    std::fclose(in);
    return text;
}

}  // namespace esc
