#include "platform/web/packed_files.hpp"

#include <algorithm>

namespace esc {

const PackedFile* findPackedFile(std::string_view path) {
    const std::span<const PackedFile> files = packedFiles();
    const auto it = std::lower_bound(files.begin(), files.end(), path,
                                     [](const PackedFile& f, std::string_view p) { return f.path < p; });
    return it != files.end() && it->path == path ? &*it : nullptr;
}

std::vector<const PackedFile*> packedFilesIn(std::string_view folder, std::string_view extension) {
    std::vector<const PackedFile*> found;
    for (const PackedFile& f : packedFiles()) {
        if (f.path.size() <= folder.size() + 1 || !f.path.starts_with(folder) || f.path[folder.size()] != '/') continue;
        const std::string_view name = f.path.substr(folder.size() + 1);
        if (name.find('/') == std::string_view::npos && name.ends_with(extension)) found.push_back(&f);
    }
    return found;
}

}  // namespace esc
