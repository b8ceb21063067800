// Pixel bitmaps: premultiplied RGBA, drawn by scripts (the snow flakes) and shown by clips.
// Depends on the standard library only.
#pragma once

#include <cstdint>
#include <vector>

namespace esc {

struct Bitmap {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // premultiplied ARGB, row by row (Cairo's ARGB32 layout)

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {}
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace esc
