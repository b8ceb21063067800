// Drawing the light of a glinting spot, done in the press that shows the spots (the spots key, a
// held finger, a hint's answer) the first time a spot of that size glints: the spray lock's cover,
// the largest spot of the game, and a small pick-up. The goal is a press that fits one frame.
#include <benchmark/benchmark.h>

#include "hints/spot_glint.hpp"

namespace esc {
namespace {

void BM_GlintPicture(benchmark::State& state) {
    const double w = static_cast<double>(state.range(0)), h = static_cast<double>(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(glintPicture(w, h));
}
BENCHMARK(BM_GlintPicture)->Args({480, 250})->Args({60, 60})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace esc
