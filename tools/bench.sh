#!/usr/bin/env bash
# The performance suite: builds the game (optimised) and the web bundle, then prints
#   1. the Google Benchmark figures of the runtime, renderer, snow, store and launch (bench/*.cpp),
#   2. the browser measures in headless Chromium beside the Canvas2D peer pages
#      (bench/browser/browser_bench.mjs),
#   3. the desktop launch under Xvfb beside the SDL2 + librsvg peer (bench/desktop/desktop_bench.mjs),
# each figure with its peer's and the ratio, so the standing shows on any machine. Installs what is
# missing (Debian's packages and the bench's npm package, as tools/test.sh and tools/test-web.sh do).
#   tools/bench.sh [--quick]     --quick: shorter runs, for a look rather than a figure
set -euo pipefail
cd "$(dirname "$0")/.."
quick=""
[ "${1:-}" = "--quick" ] && quick="--quick"

tools/install-deps.sh
# The browser and Node.js by what is on the path: Node.js and npm may come from elsewhere.
missing=()
[ -x /usr/bin/chromium ] || missing+=(chromium)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] || tools/install-deps.sh "${missing[@]}"

jobs=$(nproc)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j"$jobs"
tools/build-web.sh
[ -d bench/browser/node_modules/playwright-core ] && [ -d bench/browser/node_modules/pixi.js ] ||
  (cd bench/browser && npm ci --no-audit --no-fund)
mkdir -p build/bench
node bench/peers/title_pictures.mjs build/web/pictures.json --text > build/bench/title_pictures.txt

echo
echo "== Google Benchmark (bench/*.cpp; the machine's load shows in real time, less in CPU time)"
min_time=1
[ -n "$quick" ] && min_time=0.2
build/release/bench/escape_bench --benchmark_min_time="$min_time" --benchmark_filter='-PeakMemoryOfARun'
# The peak of a run is the process's own: alone.
build/release/bench/escape_bench --benchmark_filter='PeakMemoryOfARun'

echo
echo "== Browser"
node bench/browser/browser_bench.mjs web/build assets build/web/pictures.json $quick

echo
echo "== Desktop"
node bench/desktop/desktop_bench.mjs build/release/app/escape build/release/bench/escape_title_peer \
  build/bench/title_pictures.txt assets/svg $quick
