// The files the web build reads (its clip library, the snow's list of pictures, the publisher's
// settings), packed into its code by tools/pack_files.py: they come with the code, so the game
// starts without a download of its own for them and without a file system to read them from.
#pragma once

#include <span>
#include <string_view>

#include "platform/runtime/clip_library.hpp"

namespace esc {

struct PackedFile {
    std::string_view path;  // as the game reads it: /assets/publisher.json
    std::string_view bytes;
};

// Sorted by path.
std::span<const PackedFile> packedFiles();

// The file at `path`, or none.
const PackedFile* findPackedFile(std::string_view path);

// The clip library's classes, each its text within its packed file's, sorted by name, and the root
// class its files name ("" when none does), found as the files were packed.
std::span<const ListedClass> packedClasses();
std::string_view packedRootClass();

}  // namespace esc
