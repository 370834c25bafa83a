#!/usr/bin/env bash
# Times velk-manager --check on a generated game folder whose store holds 2,000 scripts over 500
# content folders (bench/check/make_check_store), beside find + cat listing the same store and
# reading the same scripts and patch files, in interleaved runs with a warm page cache; prints the
# medians, the fastest and slowest runs and the ratio, then removes the data. Goal: the check
# within 2 s. Then times --check of the demo store with one folder 2,000 deep (make_check_store
# --deep), which a check walks with one look per folder. Goal: well under 1 s.
# Usage: bench/compare_check.sh [BUILD_FOLDER] [RUNS]
set -euo pipefail
source "$(dirname "$0")/../scripts/setup-deps"
source "$(dirname "$0")/timing.sh"
export CCACHE_NOHASHDIR=true

build=${1:-$velk_root/build-bench}
runs=${2:-9}
cmake -S "$velk_root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELK_BENCHMARKS=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target velk make_check_store

data=$(mktemp -d /tmp/velk-bench-check.XXXXXX)
trap 'rm -rf "$data"' EXIT
game=$data/game
"$build/bench/check/make_check_store" "$game"
# The generated store is clean: a check that finds anything there is wrong, not slow.
"$build/velk-manager" --game "$game" --check 2>/dev/null

check() { "$build/velk-manager" --game "$game" --check >/dev/null 2>&1; }
plain() {
  find "$game/Scenario" >/dev/null
  find "$game/Scenario" -type f \( -path '*/Autoscripts/*' -o -iname '*.ldr' \) -exec cat {} + >/dev/null
}

check && plain # warms the page cache
: >"$data/check.ms"
: >"$data/plain.ms"
for ((run = 0; run < runs; ++run)); do
  milliseconds check >>"$data/check.ms"
  milliseconds plain >>"$data/plain.ms"
done

echo
echo "--check of 2,000 scripts over 500 folders, $runs interleaved runs:"
report "velk-manager --check" "$data/check.ms"
report "find + cat of the same listings and files" "$data/plain.ms"
awk -v check="$(median <"$data/check.ms")" -v plain="$(median <"$data/plain.ms")" \
  'BEGIN { printf "ratio %.2f; goal: the check within 2000 ms (%s)\n", check / plain, check <= 2000 ? "met" : "missed" }'

deep=$data/deep
"$build/bench/check/make_check_store" "$deep" --deep 2000
"$build/velk-manager" --game "$deep" --check 2>/dev/null
deepCheck() { "$build/velk-manager" --game "$deep" --check >/dev/null 2>&1; }
: >"$data/deep.ms"
for ((run = 0; run < runs; ++run)); do
  milliseconds deepCheck >>"$data/deep.ms"
done
echo
echo "--check of a store with one folder 2,000 deep, $runs runs:"
report "velk-manager --check" "$data/deep.ms"
awk -v deep="$(median <"$data/deep.ms")" \
  'BEGIN { printf "goal: well under 1000 ms (%s)\n", deep < 500 ? "met" : "missed" }'
