#!/usr/bin/env bash
# Takes the screenshots of docs/screenshots/ with the headless runner, from a saved game that puts
# a few items in the bar. Usage: tools/screenshots.sh [BUILD_DIR]  (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
store=$(mktemp -d)
trap 'rm -rf "$store"' EXIT
python3 tools/screenshot_store.py "$store"
mkdir -p docs/screenshots
"$build/app/escape-script" --store "$store" tools/screenshots.play
