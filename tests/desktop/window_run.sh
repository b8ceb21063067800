#!/usr/bin/env bash
# The desktop program in a real window under a virtual X server: a script plays it through the
# window's own event loop and closes the window, then escape-script checks the saved game it left
# and continues it. Once as x86 (the background trip holds nothing) and once as ARM (it holds the
# play clock, and the back key reaches the game); on both the spots key makes the spots glint.
#   window_run.sh ESCAPE ESCAPE_SCRIPT
set -euo pipefail
escape=$1
runner=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
# SDL loads the system's X and GL libraries at run time and unloads them when it quits; what they
# keep for the life of the process then looks like a leak that cannot be told apart or suppressed
# by name. The window's own runs keep every other sanitizer check (the headless tests check leaks).
window_asan="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

fail() { echo "window_run: $*" >&2; exit 1; }

# A script the window cannot play is refused before any window opens.
echo 'expect label == "main"' > checks.play
code=0
ASAN_OPTIONS=$window_asan "$escape" --script checks.play 2> refused.txt || code=$?
[ "$code" -eq 2 ] || fail "a script with checks gave exit code $code, not 2"
grep -q 'checks.play:1: `expect` is not played in the window' refused.txt || fail "no reason given: $(cat refused.txt)"

for arch in x86 ARM; do
    rm -rf store window.png
    ASAN_OPTIONS=$window_asan xvfb-run -a -s "-screen 0 1024x768x24" \
        "$escape" --store store --arch "$arch" --log "log-$arch.txt" --script "$here/play_to_f1.play" 2> /dev/null ||
        fail "$arch: the window run failed (exit code $?): $(tail -5 "log-$arch.txt")"
    [ -s window.png ] || fail "$arch: no screenshot of the window"
    # The window opens at the stage's size: its picture is 800 x 480.
    size=$(od -An -tu1 -j16 -N8 window.png | tr -s ' ')
    [ "$size" = " 0 0 3 32 0 0 1 224" ] || fail "$arch: the window's picture is not 800 x 480 (IHDR bytes$size)"
    # The title's snow draws its flake art through the desktop's picture rasteriser.
    ! grep -q 'white circle is used' "log-$arch.txt" || fail "$arch: the title's snow fell back to white circles"
    grep -q 'spots: [1-9][0-9]* glint in f1' "log-$arch.txt" || fail "$arch: the spots key did not make f1's spots glint"
    if [ "$arch" = ARM ]; then
        grep -q 'device key: back' "log-$arch.txt" || fail "ARM: the back key did not reach the game"
    else
        ! grep -q 'device key: back' "log-$arch.txt" || fail "x86: the back key reached the game"
    fi
    lower=$(echo "$arch" | tr 'A-Z' 'a-z')
    "$runner" --store store --arch "$arch" "$here/resume_after_$lower.play" > /dev/null 2> "check-$arch.txt" ||
        fail "$arch: $(cat "check-$arch.txt")"
done
echo "window_run: passed"
