#!/usr/bin/env bash
# Times the loader, the clean-up and a patch against cp, find -delete and a plain read + write of
# the executable, side by side in one run on data generated under /tmp, prints the ratios and
# the peak memory of a small and a large load and the time of a script of a million lines
# naming missing folders, then removes the data.
# Usage: bench/compare_loading.sh [BUILD_FOLDER] [benchmark flags...]
set -euo pipefail
source "$(dirname "$0")/../scripts/setup-deps"
export CCACHE_NOHASHDIR=true

build=${1:-$velk_root/build-bench}
shift || true
cmake -S "$velk_root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELK_BENCHMARKS=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target bench_loading load_peak_memory long_script

data=$(mktemp -d /tmp/velk-bench-loading.XXXXXX)
trap 'rm -rf "$data"' EXIT

VELK_BENCH_DIR=$data "$build/bench/loading/bench_loading" --benchmark_repetitions=5 "$@"

echo
echo "Peak memory of a load of the same 2,000 files at two sizes (files are streamed):"
for megabytes in 30 300; do
  "$build/bench/loading/load_peak_memory" "$data" "$megabytes"
done

echo
echo "A script of a million lines naming missing folders:"
"$build/bench/loading/long_script" "$data"
