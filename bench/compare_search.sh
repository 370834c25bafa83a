#!/usr/bin/env bash
# Times velk-manager --find-games on a stand-in home of five Wine prefixes of 50,000 files each
# (bench/search/make_search_home), beside find looking for eaw.exe in the same drive_c folders to
# the same depth, in interleaved runs with a warm page cache; prints the medians, the fastest and
# slowest runs and the ratio, then removes the data. Goal: the search within 1 s.
# Usage: bench/compare_search.sh [BUILD_FOLDER] [RUNS]
set -euo pipefail
source "$(dirname "$0")/../scripts/setup-deps"
source "$(dirname "$0")/timing.sh"
export CCACHE_NOHASHDIR=true

build=${1:-$velk_root/build-bench}
runs=${2:-9}
# A build folder that is there already keeps its own configuration.
[ -f "$build/CMakeCache.txt" ] ||
  cmake -S "$velk_root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELK_BENCHMARKS=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target velk make_search_home

data=$(mktemp -d /tmp/velk-bench-search.XXXXXX)
trap 'rm -rf "$data"' EXIT
home=$data/home
"$build/bench/search/make_search_home" "$home"
expected="$home/.wine/drive_c/GOG Games/EAW	scenario store"

search() { HOME=$home WINEPREFIX='' "$build/velk-manager" --find-games >"$data/found" 2>/dev/null; }
plain() {
  find "$home/.wine/drive_c" "$home"/Games/*/drive_c "$home"/.local/share/bottles/bottles/*/drive_c \
    "$home"/.PlayOnLinux/wineprefix/*/drive_c -maxdepth 7 -iname eaw.exe >/dev/null
}

search && plain # warms the page cache
# A search that finds something else, or misses the game, is wrong, not slow.
[ "$(cat "$data/found")" = "$expected" ] || { echo "found instead: $(cat "$data/found")" >&2; exit 1; }
: >"$data/search.ms"
: >"$data/plain.ms"
for ((run = 0; run < runs; ++run)); do
  milliseconds search >>"$data/search.ms"
  milliseconds plain >>"$data/plain.ms"
done

echo
echo "--find-games in a home of five prefixes of 50,000 files each, $runs interleaved runs:"
report "velk-manager --find-games" "$data/search.ms"
report "find of eaw.exe in the same drive_c folders" "$data/plain.ms"
awk -v search="$(median <"$data/search.ms")" -v plain="$(median <"$data/plain.ms")" \
  'BEGIN { printf "ratio %.2f; goal: the search within 1000 ms (%s)\n", search / plain, search <= 1000 ? "met" : "missed" }'
