#!/usr/bin/env bash
# Builds the web bundle and plays it in headless Chromium: the browser smoke test of
# tests/web/smoke_test.mjs. Installs Chromium (Debian's package) and the test's npm package
# (playwright-core, which drives the installed browser and downloads none) if they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/build-web.sh

if [ ! -x /usr/bin/chromium ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: chromium"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends chromium
fi
if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund)
fi

node tests/web/smoke_test.mjs web/build build/web/screenshots
