/*
 * Finds a packed file by binary search, which holds only while packedFiles() stays sorted by path
 * in the order of string_view's less-than.
 */
#include "platform/web/packed_files.hpp"

#include <algorithm>

namespace esc {

const PackedFile* findPackedFile(std::string_view path) {
    const std::span<const PackedFile> files = packedFiles();
    const auto it = std::lower_bound(files.begin(), files.end(), path,
                                     [](const PackedFile& f, std::string_view p) { return f.path < p; });
    // lower_bound stops at the first path not less than the asked one, so a missing path gives a
    // neighbour or the end.
    return it != files.end() && it->path == path ? &*it : nullptr;
}

}  // namespace esc
