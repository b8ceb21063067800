#!/usr/bin/env bash
# Installs what is missing, builds the desktop game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j"$(nproc)" --target escape
exec build/release/app/escape "$@"
