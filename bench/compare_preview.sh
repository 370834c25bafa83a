#!/usr/bin/env bash
# Times what a player waits for a preview: `--load --dry-run` of the 2,000-file / 300 MB load
# beside the same load run for real, from the command line. Runs are interleaved, the game folder
# put back and the page cache written out before each; prints the medians and their ratio.
# Usage: bench/compare_preview.sh [BUILD_FOLDER] [RUNS]   (RUNS: 7 by default)
set -euo pipefail
source "$(dirname "$0")/../scripts/setup-deps"
export CCACHE_NOHASHDIR=true
build=${1:-$velk_root/build-bench}
runs=${2:-7}
cmake -S "$velk_root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELK_BENCHMARKS=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target velk make_player_game

program=$build/velk-manager
data=$(mktemp -d /tmp/velk-bench-preview.XXXXXX)
trap 'rm -rf "$data"' EXIT
# Settings of their own: the bench's folders are not remembered as the player's.
export XDG_CONFIG_HOME=$data/config
game=$data/game
script=3Bench.txt
"$build/bench/player/make_player_game" load "$game"
mkdir "$data/pristine"
find "$game" -mindepth 1 -maxdepth 1 ! -name Scenario -exec cp -a {} "$data/pristine/" \;
cp "$game/Scenario/Autoscripts/Loaded.txt" "$data/record"
reset_game() {
  while pgrep -f -- "--remove-dropped" >/dev/null; do sleep 0.05; done
  find "$game" -mindepth 1 -maxdepth 1 ! -name Scenario -exec rm -rf {} +
  cp -a "$data/pristine/." "$game/"
  cp "$data/record" "$game/Scenario/Autoscripts/Loaded.txt"
  sync
}
# Milliseconds of one run of the program, which must succeed.
timed() {
  local start=$EPOCHREALTIME
  "$program" --game "$game" "$@" >"$data/out" 2>&1 || { cat "$data/out" >&2; exit 1; }
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Every source file in the page cache once, as for a player who loaded it before.
cat "$game/Scenario"/*/* >/dev/null 2>&1 || true
: >"$data/load"
: >"$data/preview"
for ((run = 0; run < runs; run++)); do
  reset_game
  timed --load "$script" --dry-run >>"$data/preview"
  reset_game
  timed --load "$script" >>"$data/load"
done
load=$(median <"$data/load")
preview=$(median <"$data/preview")
echo "Median milliseconds of $runs runs: load $load, preview (--dry-run) $preview;" \
  "ratio $(awk -v a="$preview" -v b="$load" 'BEGIN { printf "%.3f", a / b }') (goal 0.05)"
