#!/usr/bin/env bash
# Builds the web bundle into web/build/: index.html, escape.js, escape.wasm, escape.data (the clip
# library, read at start) and the assets the browser fetches itself (pictures, sounds, the snow's
# slideshow pictures, and the font cut to the glyphs the game's texts use, as WOFF2).
# Installs Emscripten and the font tools (Debian's packages) if they are missing. Serve the folder
# with any static server, for example: python3 -m http.server --bind 127.0.0.1 -d web/build 8000
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh emscripten woff2 python3-fonttools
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
cp -r assets/svg assets/sounds assets/snow "$out"/assets/
# The font, cut to the glyphs the game's texts use and compressed, with its licence.
mkdir -p "$out/assets/font" "$build/font"
tools/font_subset.py assets/font/font2.ttf "$build/font/font2.ttf"
woff2_compress "$build/font/font2.ttf" >/dev/null
cp "$build/font/font2.woff2" assets/font/LICENSE "$out/assets/font/"
echo "web bundle in $out"
