#!/usr/bin/env bash
# Builds the Debian package of the desktop game from build/release (cpack), installs it, and starts
# the installed program once under a virtual X server: through the intro to the title screen, a
# screenshot, and the window's close. Checks that the program found its installed assets.
#   tools/test-package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# cpack reads the program's libraries with `file` to name the packages it depends on.
tools/install-deps.sh file
rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >/dev/null
deb=$(ls "$build"/package/escape-game_*.deb)
echo "package: $deb"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --reinstall "$PWD/$deb" >/dev/null

fail() { echo "test-package: $*" >&2; exit 1; }
for file in /usr/bin/escape /usr/share/applications/escape.desktop /usr/share/icons/hicolor/scalable/apps/escape.svg \
            /usr/share/escape/assets/library/shell.json; do
  [ -e "$file" ] || fail "the package did not install $file"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/start.play" <<'PLAY'
wait 17000
ad close
screenshot title.png
exit
PLAY
(cd "$work" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" \
  /usr/bin/escape --store store --log log.txt --script start.play 2>/dev/null) ||
  fail "the installed program failed: $(tail -5 "$work/log.txt")"
grep -q 'desktop: assets in /usr/share/escape/assets' "$work/log.txt" || fail "the installed assets were not used"
! grep -q 'does not load' "$work/log.txt" || fail "assets are missing: $(grep 'does not load' "$work/log.txt" | head -3)"
[ -s "$work/title.png" ] || fail "no screenshot of the installed program"
echo "test-package: passed"
