#!/usr/bin/env bash
# Start-up cost of the programs: CPU time per start (user + system, averaged over many starts)
# and the number of shared libraries the dynamic loader brings in, against a C program that does
# nothing, measured in the same run.
#   bench/startup.sh [BUILD_DIR]      (default: build/release)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build/release}" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf 'int main(void) { return 0; }\n' > "$work/empty.c"
cc -O2 -o "$work/empty" "$work/empty.c"

# CPU milliseconds per start, over `n` starts.
cpu_ms() {
  local n=$1; shift
  local TIMEFORMAT='%3U %3S'
  local t
  t=$( { time (for ((i = 0; i < n; i++)); do "$@" >/dev/null 2>&1 || true; done) ; } 2>&1 )
  awk -v t="$t" -v n="$n" 'BEGIN { split(t, a, " "); printf "%.2f", (a[1] + a[2]) * 1000 / n }'
}
# Shared libraries the loader initialises for one start.
libraries() {
  LD_DEBUG=libs "$@" 2>&1 >/dev/null | grep -c "calling init:" || true
}

data="$work/data"
headless=("$build/runner" --headless --frames 1 --data-dir "$data" --resources "$root/resources"
          --wall-clock 2026-01-01T00:00:00Z)
"${headless[@]}" >/dev/null 2>&1  # the first start makes the data folder; later ones read it

floor=$(cpu_ms 200 "$work/empty")
floorLibs=$(libraries "$work/empty")
printf '%-34s %10s %8s %10s\n' "program" "CPU ms" "x C" "libraries"
row() {
  local name=$1 n=$2; shift 2
  local ms libs
  ms=$(cpu_ms "$n" "$@")
  libs=$(libraries "$@")
  printf '%-34s %10s %8s %10s\n' "$name" "$ms" \
    "$(awk -v a="$ms" -v b="$floor" 'BEGIN { printf "%.1f", (b > 0) ? a / b : 0 }')" "$libs"
}
printf '%-34s %10s %8s %10s\n' "C program (empty main)" "$floor" "1.0" "$floorLibs"
row "runner --help" 100 "$build/runner" --help
row "runner --headless --frames 1" 10 "${headless[@]}"
if [ -x "$build/runner-window" ]; then
  row "runner-window --help" 50 "$build/runner-window" --help
fi
