// The web build's files: those it reads are packed into its code (packed_files.hpp), and it has
// no file system and no standard input.
#include "platform/runtime/file_text.hpp"
#include "platform/web/packed_files.hpp"

namespace esc {

std::optional<std::string> readFileText(const std::string& path) {
    if (const PackedFile* file = findPackedFile(path)) return std::string(file->bytes);
    return std::nullopt;
}

std::optional<std::string> readAllText(std::FILE*) { return std::nullopt; }

}  // namespace esc
