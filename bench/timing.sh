# Timing helpers the comparison scripts share; sourced, never run.

# The wall-clock milliseconds a command takes; what it prints is dropped.
milliseconds() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

# The median of numbers, one a line.
median() { sort -n | awk '{ value[NR] = $1 } END { print value[int((NR + 1) / 2)] }'; }

# One line for the times in FILE: median, fastest and slowest.
report() {
  local name=$1 file=$2
  printf '%-45s median %5d ms, fastest %5d ms, slowest %5d ms\n' "$name" "$(median <"$file")" \
    "$(sort -n "$file" | head -1)" "$(sort -n "$file" | tail -1)"
}
