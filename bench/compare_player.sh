#!/usr/bin/env bash
# Times what a player waits for, each beside a plain tool doing the same file work:
# - a load of 2,000 files / 300 MB in 20 folders, clicked in the real window under Xvfb (the
#   click goes through the X server; the time ends when the record names the script and the
#   status line shows "Ready" again), the same with the accessibility bridge on and a stand-in
#   screen reader taking its events, and run from the command line; beside cp of the same
#   folders in the same order followed by sync -f on the game folder (a load flushes once);
# - a clean-up of 20,000 matching files among 40,000 from the command line, beside
#   find -maxdepth 1 ... -delete;
# - the undo of such a load from the command line, beside the load, and the same for a load of
#   10,000 small files.
# Runs are interleaved, their order rotating, with the page cache written out before each; prints
# the medians, the spread (fastest - slowest run) and the ratios.
# Usage: bench/compare_player.sh [BUILD_FOLDER] [RUNS]   (RUNS: at least 9, the default)
set -euo pipefail
if [ -z "${VELK_BENCH_DISPLAY:-}" ]; then
  source "$(dirname "$0")/../scripts/setup-deps"
  # What this script alone needs: the click, a session bus, the accessibility bus and pgrep.
  velk_packages=(xdotool dbus-bin dbus-daemon at-spi2-core procps)
  velk_install_missing
  export CCACHE_NOHASHDIR=true
  build=${1:-$velk_root/build-bench}
  cmake -S "$velk_root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELK_BENCHMARKS=ON >/dev/null
  cmake --build "$build" --parallel "$(nproc)" \
    --target velk make_player_game window_places time_load_click screen_reader_stand_in
  # The buses' own notices are left out of the output.
  VELK_BENCH_DISPLAY=1 exec xvfb-run -a -s '-screen 0 1280x1024x24 -noreset' \
    dbus-run-session -- "$0" "$build" "${2:-9}" \
    > >(grep --line-buffered -v '^SpiRegistry') 2> >(grep --line-buffered -v '^dbus-daemon' >&2)
fi

build=$(cd "$1" && pwd)
runs=$2
unset QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON
program=$build/velk-manager
tools=$build/bench/player
data=$(mktemp -d /tmp/velk-bench-player.XXXXXX)
log=$data/log
trap 'rm -rf "$data"' EXIT
# Settings of their own: the game folders of the runs are not remembered as the player's.
export XDG_CONFIG_HOME=$data/config

# ---- Data ---------------------------------------------------------------------------------
script=3Bench.txt
# Keeps GAME as the window first finds it in $data/pristine-NAME (the store stays in place), to be
# put back before every run.
keep_pristine() {
  local game=$1 name=$2
  mkdir "$data/pristine-$name"
  find "$game" -mindepth 1 -maxdepth 1 ! -name Scenario -exec cp -a {} "$data/pristine-$name/" \;
  cp "$game/Scenario/Autoscripts/Loaded.txt" "$data/record-$name"
}
game=$data/game
"$tools/make_player_game" load "$game"
store=$game/Scenario
mapfile -t folders < <(tr -d '\r' <"$store/Autoscripts/$script")
keep_pristine "$game" load
small_game=$data/small-game
"$tools/make_player_game" small-load "$small_game"
keep_pristine "$small_game" small
# Every timed change finds the undo area of a change before it, as a player's second change does,
# so that dropping that area counts in its time. That area is made anew, untimed, before each run:
# a record proves itself only in the folder and with the files it was made with, so a copy of an
# earlier one would be set aside instead.
make_previous_change() {
  "$program" --game "$1" "${@:2}" >>"$log" 2>&1 || failed "$program" "${@:2}"
}
# What a change left to a background process is finished before the next run starts.
wait_for_background() {
  while pgrep -f -- "--remove-dropped" >/dev/null; do sleep 0.05; done
}
# Puts GAME back as kept under NAME.
reset_to_pristine() {
  local game=$1 name=$2
  wait_for_background
  find "$game" -mindepth 1 -maxdepth 1 ! -name Scenario -exec rm -rf {} +
  cp -a "$data/pristine-$name/." "$game/"
  cp "$data/record-$name" "$game/Scenario/Autoscripts/Loaded.txt"
}
reset_game() {
  reset_to_pristine "$game" load
  make_previous_change "$game" --online --groundstart on
  sync
}

cleanup_folder=$data/clean-up
cleanup_files=40000
mapfile -t patterns < <("$tools/make_player_game" clean-up-patterns)
find_matches=()
for pattern in "${patterns[@]}"; do
  find_matches+=(${find_matches[0]+-o} -iname "$pattern")
done
cleanup_files_folder=$data/clean-up-files
reset_cleanup() {
  wait_for_background
  "$tools/make_player_game" clean-up "$cleanup_folder" 2
  make_previous_change "$cleanup_folder" --clean-up
  "$tools/make_player_game" clean-up "$cleanup_files_folder" "$cleanup_files"
  find "$cleanup_files_folder" -mindepth 1 -maxdepth 1 -type f -exec mv -f -t "$cleanup_folder" {} +
  sync
}

# ---- Timing -------------------------------------------------------------------------------
declare -A times
failed() {
  echo "failed: $*; the log says:" >&2
  tail -n 20 "$log" >&2
  exit 1
}
# Times a command into times[NAME], in milliseconds; its output goes to the log.
timed() {
  local name=$1 start=$EPOCHREALTIME
  shift
  "$@" >>"$log" 2>&1 || failed "$@"
  times[$name]+="$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", (b - a) * 1000 }') "
}
# Times a load clicked in the window into times[NAME].
clicked() {
  local name=$1 took
  shift
  took=$("$tools/time_load_click" "$game" "$script" "$places" "$@" 2>>"$log") || failed time_load_click "$@"
  times[$name]+="$took "
}

copy_with_cp() {
  for folder in "${folders[@]}"; do
    cp -- "$store/$folder"/* "$game/"
  done
  sync -f "$game"
}

find_delete() {
  find "$cleanup_folder" -maxdepth 1 -type f ! -name '.*' \( "${find_matches[@]}" \) \
    ! -iname EXTRA.SPT ! -iname CHATLINE.TXT ! -iname HOF.DAT -delete
}

places=
run_variant() {
  case $1 in
    cp) reset_game; timed cp copy_with_cp ;;
    # No session bus at all: the bridge stays off, as on a desktop without a screen reader.
    window) reset_game; clicked window env -u DBUS_SESSION_BUS_ADDRESS "$program" ;;
    accessible)
      reset_game
      "$tools/screen_reader_stand_in" >"$data/events" 2>>"$log" &
      local stand_in=$!
      until grep -q listening "$data/events" 2>/dev/null; do sleep 0.05; done
      clicked accessible env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
      kill "$stand_in"
      wait "$stand_in" || true
      tail -n 1 "$data/events" >>"$data/events-per-load"
      ;;
    command) reset_game; timed command "$program" --game "$game" --load "$script" ;;
    clean-up) reset_cleanup; timed clean-up "$program" --game "$cleanup_folder" --clean-up ;;
    find) reset_cleanup; timed find find_delete ;;
    # ---- Undo of such a load: the load from the command line, then its undo ------------------
    undo)
      reset_game
      timed undone-load "$program" --game "$game" --load "$script"
      sync
      timed undo "$program" --game "$game" --undo
      ;;
    small-undo)
      reset_to_pristine "$small_game" small
      sync
      timed undone-small-load "$program" --game "$small_game" --load "$script"
      sync
      timed small-undo "$program" --game "$small_game" --undo
      ;;
  esac
}

# Every source file in the page cache, and the fonts found once, before anything is timed.
for folder in "${folders[@]}"; do cat "$store/$folder"/* >/dev/null; done
reset_game
places=$("$tools/window_places" "$game" "$script" 2>>"$log") || failed window_places
run_variant window
variants=(cp window accessible command clean-up find)
reset_game
"$program" --game "$game" --load "$script" >>"$log" 2>&1 || failed "$program" --load
# Measured once the command line can undo a load.
if "$program" --game "$game" --undo >>"$log" 2>&1; then
  variants+=(undo small-undo)
fi
times=()

echo "Timing ${#variants[@]} operations, $runs interleaved runs each, in $data ..."
for ((run = 0; run < runs; run++)); do
  for ((i = 0; i < ${#variants[@]}; i++)); do
    run_variant "${variants[(run + i) % ${#variants[@]}]}"
  done
  echo "  run $((run + 1)) of $runs done"
done

median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
spread() { tr ' ' '\n' | grep . | sort -n | awk 'NR == 1 { low = $1 } { high = $1 } END { printf "%s - %s", low, high }'; }
compare() {
  local what=$1 ours=$2 theirs=$3 baseline=$4 goal=$5
  [ -n "${times[$ours]:-}" ] || return 0
  local a b
  a=$(median <<<"${times[$ours]}")
  b=$(median <<<"${times[$theirs]}")
  printf "%-44s %9s %17s %9s %17s  %-26s %5.2f %5s %s\n" "$what" "$a" "($(spread <<<"${times[$ours]}"))" "$b" \
    "($(spread <<<"${times[$theirs]}"))" "$baseline" "$(awk -v a="$a" -v b="$b" 'BEGIN { print a / b }')" "$goal" \
    "$(awk -v a="$a" -v b="$b" -v g="$goal" 'BEGIN { print a / b <= g ? "met" : "MISSED" }')"
}

echo "Median milliseconds of $runs runs (fastest - slowest):"
printf "%-44s %27s %27s  %-26s %5s %5s\n" "operation" "velk-manager" "baseline" "baseline is" "ratio" "goal"
compare "load, clicked in the window" window cp "cp + sync -f" 1.05
compare "load, window with a screen reader" accessible cp "cp + sync -f" 1.05
compare "load, command line" command cp "cp + sync -f" 1.05
compare "clean-up of 20,000 of 40,000 files, command line" clean-up find "find -delete" 1.2
compare "undo of a load, command line" undo undone-load "the load it undoes" 0.3
compare "undo of a load of 10,000 small files" small-undo undone-small-load "the load it undoes" 0.3
[ -n "${times[undo]:-}" ] || echo "(undo of a load: not measured, this build has no --undo)"
echo "Accessibility events that the stand-in screen reader received per load: $(tr '\n' ' ' <"$data/events-per-load")"
