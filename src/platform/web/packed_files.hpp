// The files the web build reads (its clip library, the snow's list of pictures, the publisher's
// settings), packed into its code by tools/pack_files.py: they come with the code, so the game
// starts without a download of its own for them and without a file system to read them from.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace esc {

struct PackedFile {
    std::string_view path;  // as the game reads it: /assets/publisher.json
    std::string_view bytes;
};

// Sorted by path.
std::span<const PackedFile> packedFiles();

// The file at `path`, or none.
const PackedFile* findPackedFile(std::string_view path);

// The files directly in `folder` whose names end in `extension`, sorted by path.
std::vector<const PackedFile*> packedFilesIn(std::string_view folder, std::string_view extension);

}  // namespace esc
