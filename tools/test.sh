#!/usr/bin/env bash
# Installs what is missing, builds the game twice (optimised, and with the address and
# undefined-behaviour sanitizers) and runs every test of both builds, builds and installs the desktop
# package and starts it (tools/test-package.sh), and builds the web bundle and plays it in headless
# Chromium (tools/test-web.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
jobs=$(nproc)

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure -j"$jobs"

# The desktop package, built, installed and started once.
tools/test-package.sh build/release

# The web bundle, played in headless Chromium.
tools/test-web.sh

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DESCAPE_SANITIZE=ON -DESCAPE_BENCH=OFF
cmake --build build/sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD/tools/lsan.supp" \
  ctest --test-dir build/sanitize --output-on-failure -j"$jobs"
