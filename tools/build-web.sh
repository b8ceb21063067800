#!/usr/bin/env bash
# Builds the web bundle into web/build/: index.html and its loader, escape.js, escape.wasm (which
# holds the clip library and the other files the game reads), the assets the browser fetches
# itself (pictures, sounds, the snow's slideshow pictures, and the font cut to the glyphs the
# game's texts use, as WOFF2), the web app manifest with its icons (drawn from assets/svg/page/icon*.svg), and the
# service worker that keeps the bundle for offline play (tools/web_bundle.py); beside them, in
# build/web/pictures.json, the game's lists of its pictures (tools/picture_list.cpp), which the
# page's head and the benchmark's peers take.
# Installs Emscripten, the font tools and rsvg-convert (Debian's packages) if they are missing.
# Serve the folder with any static server, for example:
#   python3 -m http.server --bind 127.0.0.1 -d web/build 8000
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh emscripten woff2 python3-fonttools librsvg2-bin
# Debian's Emscripten finds its JavaScript packages (acorn) in the system's node folder.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

build=build/web
out=web/build
# Small over fast: a frame's cost is the browser's drawing, not the game's code.
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel
emmake cmake --build "$build" -j"${JOBS:-$(nproc)}"

rm -rf "$out"
mkdir -p "$out/assets"
cp web/index.html web/loader.js web/manifest.webmanifest "$build"/app/escape.js "$build"/app/escape.wasm "$out"/
cp -r assets/svg assets/sounds assets/snow "$out"/assets/
# The font, cut to the glyphs the game's texts use and compressed, with its licence.
mkdir -p "$out/assets/font" "$build/font"
tools/font_subset.py assets/font/font2.ttf "$build/font/font2.ttf"
woff2_compress "$build/font/font2.ttf" >/dev/null
cp "$build/font/font2.woff2" assets/font/LICENSE "$out/assets/font/"
# Home-screen icons in the sizes phones ask for: plain, and full-bleed for launchers that cut a shape.
mkdir -p "$out/icons"
for size in 192 512; do
  rsvg-convert -w $size -h $size assets/svg/page/icon.svg -o "$out/icons/icon-$size.png"
  rsvg-convert -w $size -h $size assets/svg/page/icon_maskable.svg -o "$out/icons/maskable-$size.png"
done
# The game's lists of its pictures, from its own walk: the page's head asks for the first screen's.
node "$build"/tools/picture-list.js assets/library playpage > "$build"/pictures.json
tools/web_bundle.py "$out" web/sw.js "$build"/pictures.json
echo "web bundle in $out"
