#!/usr/bin/env bash
# Builds the web bundle into web/build/: index.html, escape.js, escape.wasm, escape.data (the clip
# library, read at start) and the assets the browser fetches itself (pictures, font, sounds, the
# snow's slideshow pictures).
# Installs Emscripten (Debian's package) if it is missing. Serve the folder with any static server,
# for example: python3 -m http.server --bind 127.0.0.1 -d web/build 8000
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v emcmake >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: emscripten"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends emscripten
fi
# Debian's Emscripten finds its JavaScript packages (acorn) in the system's node folder.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

build=build/web
out=web/build
# Small over fast: a frame's cost is the browser's drawing, not the game's code.
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel
emmake cmake --build "$build" -j"$(nproc)"

rm -rf "$out"
mkdir -p "$out/assets"
cp web/index.html "$build"/app/escape.js "$build"/app/escape.wasm "$build"/app/escape.data "$out"/
cp -r assets/svg assets/font assets/sounds assets/snow "$out"/assets/
echo "web bundle in $out"
