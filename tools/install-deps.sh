#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing the game need, if any is missing.
#   tools/install-deps.sh [PACKAGE...]   with packages named: those instead (the web build's, say)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libmpg123-dev librsvg2-dev libcairo2-dev libfreetype-dev
  nlohmann-json3-dev libpugixml-dev libstb-dev
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth
)
[ $# -gt 0 ] && packages=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
