#!/usr/bin/env bash
# Times the program from its process start to the first expose event of its window (which watches
# the game folder from then on), on a game folder with 2,000 scripts, 1,000 career saves and 500
# date sets, beside an empty Qt window of the same size showing one caption (Qt loads its fonts
# for any text), measured the same way, and the same window without the caption; interleaved runs
# under Xvfb; prints the medians and the ratios. Goal: at most 1.3 times the window with a caption.
# Usage: bench/compare_startup.sh [BUILD_FOLDER] [RUNS]
set -euo pipefail
if [ -z "${VELK_BENCH_DISPLAY:-}" ]; then
  source "$(dirname "$0")/../scripts/setup-deps"
  export CCACHE_NOHASHDIR=true
  build=${1:-$velk_root/build-bench}
  cmake -S "$velk_root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELK_BENCHMARKS=ON >/dev/null
  cmake --build "$build" --parallel "$(nproc)" --target velk make_startup_folder empty_window time_to_expose
  VELK_BENCH_DISPLAY=1 exec xvfb-run -a -s '-screen 0 1280x1024x24 -noreset' "$0" "$build" "${2:-21}"
fi

build=$(cd "$1" && pwd)
runs=$2
unset QT_QPA_PLATFORM
data=$(mktemp -d /tmp/velk-bench-startup.XXXXXX)
trap 'rm -rf "$data"' EXIT
# Settings of their own: the game folders of the runs are not remembered as the player's.
export XDG_CONFIG_HOME=$data/config
"$build/bench/startup/make_startup_folder" "$data/game"

measure() { "$build/bench/startup/time_to_expose" "$data/game" "$@"; }
median() { sort -n | awk '{ value[NR] = $1 } END { print value[int((NR + 1) / 2)] }'; }

empty_window=$build/bench/startup/empty_window
# One run of each first, so that all find the font and file caches warm.
measure "$build/velk-manager" >/dev/null
measure "$empty_window" >/dev/null
measure "$empty_window" --caption >/dev/null
program=() empty=() caption=()
for ((run = 0; run < runs; run++)); do
  program+=("$(measure "$build/velk-manager")")
  empty+=("$(measure "$empty_window")")
  caption+=("$(measure "$empty_window" --caption)")
done
program_median=$(printf '%s\n' "${program[@]}" | median)
empty_median=$(printf '%s\n' "${empty[@]}" | median)
caption_median=$(printf '%s\n' "${caption[@]}" | median)
echo "Start to first expose, median of $runs interleaved runs:"
echo "  velk-manager on the large game folder:  $program_median ms"
echo "  empty Qt window of the same size:       $empty_median ms"
echo "  the same window with one caption:       $caption_median ms"
awk -v a="$program_median" -v b="$empty_median" -v c="$caption_median" -v goal=1.3 \
  'BEGIN { printf "  ratio to the window with a caption: %.2f (goal %.1f: %s); to the empty window: %.2f\n",
           a / c, goal, a / c <= goal ? "met" : "MISSED", a / b }'
