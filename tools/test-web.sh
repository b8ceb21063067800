#!/usr/bin/env bash
# Builds the web bundle and plays it in headless Chromium: the browser smoke test of
# tests/web/smoke_test.mjs. Installs Chromium, Node.js and npm (Debian's packages; Debian's
# Emscripten brings Node.js without npm) and the test's npm package (playwright-core, which drives
# the installed browser and downloads none) if they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
[ -x /usr/bin/chromium ] || missing+=(chromium)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The driver refuses to start on a Node.js older than its package declares. Say so plainly, from the
# locked package's own engines field, before the long web build rather than at the end of it.
node -e '
const lock = require(process.argv[1]).packages["node_modules/playwright-core"];
const range = (lock.engines && lock.engines.node || "").trim();
const floor = /^>=\s*v?(\d+)(?:\.(\d+))?(?:\.(\d+))?$/.exec(range);
if (range === "") process.exit(0);  // it declares no floor
if (!floor) {
  console.error(`test-web: cannot read the Node.js that playwright-core ${lock.version} needs ("${range}"); trying anyway`);
  process.exit(0);
}
const need = floor.slice(1).map(n => Number(n || 0));
const have = process.versions.node.split(".").map(Number);
const first = need.findIndex((n, i) => have[i] !== n);  // the first part that differs
if (first >= 0 && have[first] < need[first]) {
  console.error(`test-web: Node.js ${process.version} (${process.execPath}) is older than playwright-core ` +
                `${lock.version} needs (node ${range}, declared by the version tests/web/package-lock.json ` +
                "pins). Install a newer Node.js or pin a playwright-core that runs on this one.");
  process.exit(1);
}
' "$PWD/tests/web/package-lock.json"

tools/build-web.sh

# npm ci also when an earlier checkout left another version of the driver installed.
locked=$(node -p 'require(process.argv[1]).packages["node_modules/playwright-core"].version' \
  "$PWD/tests/web/package-lock.json")
installed=$(node -p 'require(process.argv[1]).version' \
  "$PWD/tests/web/node_modules/playwright-core/package.json" 2>/dev/null || true)
if [ "$installed" != "$locked" ]; then
  (cd tests/web && npm ci --no-audit --no-fund)
fi

node tests/web/smoke_test.mjs web/build build/web/screenshots
