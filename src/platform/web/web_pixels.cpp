/*
 * Converts between premultiplied ARGB words and straight RGBA bytes, rounding to nearest in both
 * directions, so faint pixels can lose colour detail on a round trip.
 */
#include "platform/web/web_pixels.hpp"

#include <algorithm>
#include <cstdint>

namespace esc {

std::vector<unsigned char> straightRgba(const Bitmap& bitmap) {
    std::vector<unsigned char> out(bitmap.pixels.size() * 4);
    for (std::size_t i = 0; i < bitmap.pixels.size(); ++i) {
        const std::uint32_t p = bitmap.pixels[i];
        const unsigned a = p >> 24;
        auto channel = [&](int shift) {
            const unsigned v = (p >> shift) & 0xff;
            // Alpha 0 would divide by zero, so its colour becomes 0; min() caps a channel larger
            // than its alpha. With a = 128, v = 64 gives (16320 + 64) / 128 = 128.
            return static_cast<unsigned char>(a == 0 ? 0 : std::min(255u, (v * 255 + a / 2) / a));
        };
        out[i * 4] = channel(16);
        out[i * 4 + 1] = channel(8);
        out[i * 4 + 2] = channel(0);
        out[i * 4 + 3] = static_cast<unsigned char>(a);
    }
    return out;
}

void setFromStraightRgba(Bitmap& bitmap, const std::vector<unsigned char>& rgba) {
    // Stops at the shorter of the two, leaving any pixels without a full four bytes unchanged.
    for (std::size_t i = 0; i < bitmap.pixels.size() && i * 4 + 3 < rgba.size(); ++i) {
        const unsigned a = rgba[i * 4 + 3];
        auto channel = [&](std::size_t at, int shift) {
            // The reverse of the example above: (128 * 128 + 127) / 255 = 64.
            return static_cast<std::uint32_t>((rgba[at] * a + 127) / 255) << shift;
        };
        bitmap.pixels[i] = std::uint32_t(a) << 24 | channel(i * 4, 16) | channel(i * 4 + 1, 8) | channel(i * 4 + 2, 0);
    }
}

}  // namespace esc
