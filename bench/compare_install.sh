#!/usr/bin/env bash
# Times velk-manager --install of a zip and of a 7z of 2,000 files / 300 MB (random, so that
# neither packs them smaller) into a copy of the demo game folder, beside bsdtar -xf of the same
# archive into an empty folder followed by sync -f (the install is durable, bsdtar is not), in
# interleaved runs; then the dry runs, and the peak memory of an install at 30 and 300 MB. Prints
# medians and ratios, then removes the data. Goals: install at most 1.1 times bsdtar + sync; dry
# run of the zip at most 0.1 times its install, of the solid 7z at most 0.6 times; peak memory
# that does not grow with the files' size.
# Usage: bench/compare_install.sh [BUILD_FOLDER] [RUNS]
set -euo pipefail
source "$(dirname "$0")/../scripts/setup-deps"
source "$(dirname "$0")/timing.sh"
export CCACHE_NOHASHDIR=true

build=${1:-$velk_root/build-bench}
runs=${2:-5}
cmake -S "$velk_root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELK_BENCHMARKS=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target velk make-demo-folder

data=$(mktemp -d /tmp/velk-bench-install.XXXXXX)
trap 'rm -rf "$data"' EXIT
"$build/tools/make-demo-folder" "$data/demo" >/dev/null

# A store layout: one script naming 20 folders of 100 files each.
make_content() {
  local folder=$1 megabytes=$2
  mkdir -p "$folder/Autoscripts"
  for ((set = 0; set < 20; ++set)); do
    mkdir -p "$folder/Bench$set"
    echo "Bench$set" >>"$folder/Autoscripts/3Bench.txt"
    for ((file = 0; file < 100; ++file)); do
      head -c $((megabytes * 1024 * 1024 / 2000)) /dev/urandom >"$folder/Bench$set/f$file.dat"
    done
  done
}
make_content "$data/content300" 300
make_content "$data/content30" 30
(cd "$data/content300" && bsdtar -a -cf "$data/bench.zip" . && bsdtar -a -cf "$data/bench.7z" .)
(cd "$data/content30" && bsdtar -a -cf "$data/small.zip" .)

fresh_game() { rm -rf "$data/game" && cp -a "$data/demo" "$data/game"; }
install() { "$build/velk-manager" --game "$data/game" --install "$1"; }
dry_run() { "$build/velk-manager" --game "$data/game" --install "$1" --dry-run; }
unpack() { mkdir "$data/plain" && bsdtar -xf "$1" -C "$data/plain" && sync -f "$data/plain"; }

for archive in bench.zip bench.7z; do
  : >"$data/install.ms"; : >"$data/plain.ms"; : >"$data/dry.ms"
  fresh_game; install "$data/$archive" >/dev/null 2>&1 # warms the page cache
  for ((run = 0; run < runs; ++run)); do
    fresh_game; sync
    milliseconds install "$data/$archive" >>"$data/install.ms"
    rm -rf "$data/plain"; sync
    milliseconds unpack "$data/$archive" >>"$data/plain.ms"
    fresh_game
    milliseconds dry_run "$data/$archive" >>"$data/dry.ms"
  done
  echo
  echo "$archive (2,000 files, 300 MB), $runs interleaved runs, medians:"
  awk -v i="$(median <"$data/install.ms")" -v p="$(median <"$data/plain.ms")" -v d="$(median <"$data/dry.ms")" \
    -v dryGoal="$([ "$archive" = bench.zip ] && echo 0.1 || echo 0.6)" 'BEGIN {
      printf "  install %d ms, bsdtar -xf + sync -f %d ms: ratio %.2f (goal 1.1)\n", i, p, i / p
      printf "  dry run %d ms: %.2f of the install (goal %s)\n", d, d / i, dryGoal }'
done

echo
echo "Peak memory of an install (maximum resident set):"
for archive in small.zip bench.zip; do
  fresh_game
  /usr/bin/time -f "  $archive: %M KiB" "$build/velk-manager" --game "$data/game" --install "$data/$archive" 2>&1 >/dev/null | tail -1
done
