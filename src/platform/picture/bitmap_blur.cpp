#include "platform/picture/bitmap_blur.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace esc {
namespace {

// One box pass along `lines` lines of `len` pixels each. Pixel i of line l is at
// l * lineStep + i * step. `work` is scratch: the line unpacked to floats with a zero border.
void boxPass(std::uint32_t* px, int len, int lines, std::ptrdiff_t step, std::ptrdiff_t lineStep,
             double width, std::vector<float>& work) {
    if (width <= 1 || len <= 0) return;
    const double half = (width - 1) / 2;
    const int n = static_cast<int>(half);
    const float frac = static_cast<float>(half - n);
    const float inv = static_cast<float>(1.0 / (2 * n + 1 + 2 * frac));
    const int pad = n + 1;
    work.assign(static_cast<std::size_t>(len + 2 * pad) * 4, 0.0f);

    for (int l = 0; l < lines; ++l) {
        std::uint32_t* line = px + l * lineStep;
        for (int i = 0; i < len; ++i) {
            std::uint32_t v = line[i * step];
            float* w = &work[static_cast<std::size_t>(i + pad) * 4];
            w[0] = static_cast<float>(v >> 24);
            w[1] = static_cast<float>((v >> 16) & 0xff);
            w[2] = static_cast<float>((v >> 8) & 0xff);
            w[3] = static_cast<float>(v & 0xff);
        }
        // Running sum of the whole-weight window [i - n, i + n], in padded coordinates.
        float sum[4] = {0, 0, 0, 0};
        for (int k = pad - n; k <= pad + n - 1; ++k)
            for (int c = 0; c < 4; ++c) sum[c] += work[static_cast<std::size_t>(k) * 4 + c];
        for (int i = 0; i < len; ++i) {
            const int centre = i + pad;
            const float* enter = &work[static_cast<std::size_t>(centre + n) * 4];
            for (int c = 0; c < 4; ++c) sum[c] += enter[c];
            const float* lo = &work[static_cast<std::size_t>(centre - n - 1) * 4];
            const float* hi = &work[static_cast<std::size_t>(centre + n + 1) * 4];
            float out[4];
            for (int c = 0; c < 4; ++c) out[c] = (sum[c] + frac * (lo[c] + hi[c])) * inv;
            const float* leave = &work[static_cast<std::size_t>(centre - n) * 4];
            for (int c = 0; c < 4; ++c) sum[c] -= leave[c];
            // Rounding must not leave a colour above its alpha in premultiplied form.
            auto a = static_cast<std::uint32_t>(std::min(255.0f, out[0] + 0.5f));
            auto ch = [a](float f) { return std::min(a, static_cast<std::uint32_t>(f + 0.5f)); };
            line[i * step] = a << 24 | ch(out[1]) << 16 | ch(out[2]) << 8 | ch(out[3]);
        }
    }
}

}  // namespace

void boxBlur(Bitmap& bitmap, double blurX, double blurY, int quality) {
    if (bitmap.width <= 0 || bitmap.height <= 0) return;
    std::vector<float> work;
    const int w = bitmap.width, h = bitmap.height;
    for (int pass = 0; pass < quality; ++pass) {
        boxPass(bitmap.pixels.data(), w, h, 1, w, blurX, work);
        boxPass(bitmap.pixels.data(), h, w, w, 1, blurY, work);
    }
}

}  // namespace esc
