#!/usr/bin/env bash
# The full reliability run: the seeded monkey on the sanitizer build, each fuzz target under
# libFuzzer, the crash-during-save loop and the tables of damaged and out-of-range records. Prints
# the figures of each and exits non-zero on the first failure (a monkey seed's reproducing script
# and libFuzzer's crash inputs are kept in build/reliability/). tools/test.sh runs a short form of
# each: a few monkey seeds, the fuzz corpora replayed, the same save loop and tables.
#
#   tools/reliability.sh [--events N] [--fuzz-seconds S] [--jobs J]
#
#   --events N        monkey events in all (default 1000000), 2000 per seed
#   --fuzz-seconds S  how long each fuzz target searches (default 300)
#   --jobs J          monkey processes side by side (default: half the cores)
set -euo pipefail
cd "$(dirname "$0")/.."

events=1000000
fuzz_seconds=300
jobs=$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))
while [ $# -gt 0 ]; do
  case "$1" in
    --events) events=$2; shift 2 ;;
    --fuzz-seconds) fuzz_seconds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    *) sed -n '2,/^set /p' "$0" | sed '$d' | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
  esac
done

tools/install-deps.sh
tools/install-deps.sh clang libfuzzer-14-dev
out=build/reliability
rm -rf "$out"
mkdir -p "$out"
build_jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/tools/lsan.supp"

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DESCAPE_SANITIZE=ON -DESCAPE_BENCH=OFF >/dev/null
cmake --build build/sanitize -j"$build_jobs" --target escape_tests escape-monkey escape-script

# --- the monkey: disjoint seed ranges side by side
per_seed=2000
seeds=$(( (events + per_seed - 1) / per_seed ))
[ "$jobs" -gt "$seeds" ] && jobs=$seeds
echo "monkey: $events events, $seeds seeds of $per_seed, $jobs at a time"
pids=()
first=1
for j in $(seq 1 "$jobs"); do
  count=$(( seeds / jobs + (j <= seeds % jobs ? 1 : 0) ))
  last=$(( first + count - 1 ))
  build/sanitize/tests/escape-monkey --seeds "$first-$last" --per-seed "$per_seed" --out "$out/monkey" \
    >"$out/monkey-$j.log" 2>"$out/monkey-$j.err" &
  pids+=($!)
  first=$(( last + 1 ))
done
monkey_failed=0
for pid in "${pids[@]}"; do wait "$pid" || monkey_failed=1; done
monkey_events=$(sed -n 's/^escape-monkey: \([0-9]*\) events.*/\1/p' "$out"/monkey-*.log | awk '{n += $1} END {print n + 0}')
monkey_continues=$(sed -n 's/.*seeds, \([0-9]*\) kills.*/\1/p' "$out"/monkey-*.log | awk '{n += $1} END {print n + 0}')
grep -h 'failed (' "$out"/monkey-*.log || true
echo "monkey: $monkey_events events, $monkey_continues kills continued and checked"
if [ "$monkey_failed" -ne 0 ]; then
  echo "monkey: FAILED; the scripts that reproduce the failures are in $out/monkey/" >&2
  exit 1
fi

# --- the fuzz targets, built with clang and libFuzzer
cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DESCAPE_FUZZ=ON \
  -DESCAPE_SANITIZE=ON -DESCAPE_DESKTOP=OFF -DESCAPE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=(saved_game clip_library background_list script_parser)
cmake --build build/fuzz -j"$build_jobs" --target "${targets[@]/#/fuzz-}"
executions=0
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t"
  if ! build/fuzz/tests/fuzz/fuzz-"$t" -max_total_time="$fuzz_seconds" -print_final_stats=1 \
      -artifact_prefix="$out/fuzz-$t-" "$out/corpus/$t" "tests/fuzz/corpus/$t" 2>"$out/fuzz-$t.log"; then
    tail -40 "$out/fuzz-$t.log" >&2
    echo "fuzz $t: FAILED; the input is in $out/fuzz-$t-*" >&2
    exit 1
  fi
  n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/fuzz-$t.log")
  echo "fuzz $t: $n executions in ${fuzz_seconds} s"
  executions=$(( executions + n ))
done

# --- the crash-during-save loop and the record tables, on the sanitizer build
build/sanitize/tests/escape_tests --gtest_brief=1 --gtest_output=json:"$out/records.json" \
  --gtest_filter='JsonFileStoreTest.*:Records/SavedRecordRule.*:SavedRecordRuleAtRest.*' >"$out/records.log" 2>&1 || {
  cat "$out/records.log" >&2
  exit 1
}
figures=$(python3 - "$out/records.json" <<'EOF'
import json, sys
suites = json.load(open(sys.argv[1]))["testsuites"]
tests = [t for s in suites for t in s["testsuite"]]
kills = sum(int(t.get("killPoints", 0)) for t in tests)
failed = sum(int(t.get("failedCalls", 0)) for t in tests)
# A table test reports its rows; a parameterised one is a record per instance.
records = sum(int(t.get("records", 0)) for t in tests) + sum(1 for t in tests if t["name"].startswith("DamagedRecord"))
print(kills, failed, records)
EOF
)
read -r kill_points failed_calls records <<<"$figures"
echo "save: $kill_points kill points and $failed_calls failed calls, none torn or lost"
echo "records: $records damaged or out-of-range records, each with its outcome"

echo
echo "reliability: $monkey_events events, $executions executions, $kill_points kill points, $records records: 0 failures"
