#include "platform/picture/sprite_blend_avx2.hpp"

#if defined(__AVX2__)
#include <immintrin.h>

namespace esc {
namespace {

// The arithmetic of the four-pixel blend in sprite_blend.cpp, eight or four pixels wide: each
// word's red and blue, and its alpha and green, scaled by 255 - alpha in 16-bit lanes, with
// (t + (t >> 8)) >> 8 as the high half of t * 257, then the source added, saturating.
[[gnu::always_inline]] inline __m256i over8(__m256i src, __m256i dst) {
    const __m256i low = _mm256_set1_epi16(0xff), half = _mm256_set1_epi16(0x80), by257 = _mm256_set1_epi16(257);
    __m256i keep = _mm256_srli_epi16(_mm256_xor_si256(src, _mm256_set1_epi32(-1)), 8);
    keep = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(keep, _MM_SHUFFLE(3, 3, 1, 1)), _MM_SHUFFLE(3, 3, 1, 1));
    auto scaled = [&](__m256i d) {
        return _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(d, keep), half), by257);
    };
    const __m256i blueRed = scaled(_mm256_and_si256(dst, low)), greenAlpha = scaled(_mm256_srli_epi16(dst, 8));
    return _mm256_adds_epu8(_mm256_or_si256(blueRed, _mm256_slli_epi16(greenAlpha, 8)), src);
}

[[gnu::always_inline]] inline __m128i over4(__m128i src, __m128i dst) {
    const __m128i low = _mm_set1_epi16(0xff), half = _mm_set1_epi16(0x80), by257 = _mm_set1_epi16(257);
    __m128i keep = _mm_srli_epi16(_mm_xor_si128(src, _mm_set1_epi32(-1)), 8);
    keep = _mm_shufflehi_epi16(_mm_shufflelo_epi16(keep, _MM_SHUFFLE(3, 3, 1, 1)), _MM_SHUFFLE(3, 3, 1, 1));
    auto scaled = [&](__m128i d) { return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(d, keep), half), by257); };
    const __m128i blueRed = scaled(_mm_and_si128(dst, low)), greenAlpha = scaled(_mm_srli_epi16(dst, 8));
    return _mm_adds_epu8(_mm_or_si128(blueRed, _mm_slli_epi16(greenAlpha, 8)), src);
}

[[gnu::always_inline]] inline void line(std::uint32_t* to, const std::uint32_t* from, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        auto* at = reinterpret_cast<__m256i*>(to + i);
        _mm256_storeu_si256(at, over8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i)), _mm256_loadu_si256(at)));
    }
    if (i + 4 <= n) {
        auto* at = reinterpret_cast<__m128i*>(to + i);
        _mm_storeu_si128(at, over4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)), _mm_loadu_si128(at)));
        i += 4;
    }
    // The last few a pixel at a time, in the low word of the four.
    for (; i < n; ++i)
        to[i] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(over4(_mm_cvtsi32_si128(static_cast<int>(from[i])),
                                                                    _mm_cvtsi32_si128(static_cast<int>(to[i])))));
}

// The colour's pixel scaled by 255 - its alpha in 16-bit lanes, as the four-pixel colour blend of
// sprite_blend.cpp: unpacking and packing keep each 128-bit half's pixels in their places.
[[gnu::always_inline]] inline __m256i colourOver8(__m256i dst, __m256i keep, __m256i add) {
    const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(0x80), by257 = _mm256_set1_epi16(257);
    auto scaled = [&](__m256i d) {
        return _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(d, keep), half), by257);
    };
    const __m256i low = scaled(_mm256_unpacklo_epi8(dst, zero)), high = scaled(_mm256_unpackhi_epi8(dst, zero));
    return _mm256_adds_epu8(_mm256_packus_epi16(low, high), add);
}

}  // namespace

void blendColourLineAvx2(std::uint32_t* to, const std::uint32_t* from, std::uint32_t colour, std::size_t n) {
    const __m256i keep = _mm256_set1_epi16(static_cast<short>(255 - (colour >> 24)));
    const __m256i add = _mm256_set1_epi32(static_cast<int>(colour));
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i),
                            colourOver8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i)), keep, add));
    if (i == n) return;
    // The last few through a line of eight.
    alignas(32) std::uint32_t rest[8] = {};
    for (std::size_t j = i; j < n; ++j) rest[j - i] = from[j];
    const __m256i out = colourOver8(_mm256_load_si256(reinterpret_cast<const __m256i*>(rest)), keep, add);
    _mm256_store_si256(reinterpret_cast<__m256i*>(rest), out);
    for (std::size_t j = i; j < n; ++j) to[j] = rest[j - i];
}

void blendLineAvx2(std::uint32_t* to, const std::uint32_t* from, std::size_t n) { line(to, from, n); }

void blendSpansAvx2(std::uint32_t* to, std::ptrdiff_t stride, const std::uint32_t* from, std::ptrdiff_t width,
                    const SpriteShape::Span* spans, int rows) {
    for (const SpriteShape::Span* end = spans + rows; spans != end; ++spans, to += stride, from += width)
        if (spans->x0 < spans->x1) line(to + spans->x0, from + spans->x0, static_cast<std::size_t>(spans->x1 - spans->x0));
}

}  // namespace esc
#endif
