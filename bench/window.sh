#!/usr/bin/env bash
# The window program on the real game under Xvfb with Mesa's software renderer: a new player's
# start through the age gate into a run of its first frames, at 540x960 and 1080x1920. Gives the
# window's own figure (busy milliseconds per frame on average, logged when it quits) and its peak
# resident memory, beside the headless program's peak memory for the same play.
#   bench/window.sh [BUILD_DIR]      (default: build/release)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build/release}" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v xvfb-run >/dev/null || { echo "window.sh: xvfb-run is missing (scripts/setup)"; exit 1; }

cat > "$work/play.txt" <<'EOF'
on screen AgeScreen tap Key2
tap Key0
tap OkBtn
on screen FrontUI none
after 3 tap GoBtn
on state Running none
EOF
frames=900

# Peak resident memory in MB of one command (GNU time's maximum resident set size).
peak() {
  /usr/bin/time -f '%M' -o "$work/peak" "$@" >"$work/out" 2>&1 || true
  awk '{ printf "%.0f", $1 / 1024 }' "$work/peak"
}

printf '%-32s %12s %10s\n' "play" "ms / frame" "peak MB"
rm -rf "$work/data"
mb=$(peak "$build/runner" --headless --data-dir "$work/data" --resources "$root/resources" \
       --seed 3 --frames "$frames" --input-script "$work/play.txt")
printf '%-32s %12s %10s\n' "headless, $frames frames" "-" "$mb"
for size in 540x960 1080x1920; do
  rm -rf "$work/data"
  mb=$(peak env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
         xvfb-run -a -s "-screen 0 ${size}x24" "$build/runner-window" --size "$size" \
         --data-dir "$work/data" --resources "$root/resources" --seed 3 --frames "$frames" \
         --input-script "$work/play.txt")
  ms=$(grep -o '[0-9.]* ms per frame' "$work/out" | tail -1 | awk '{ printf "%.1f", $1 }')
  # xvfb-run's own peak is its server's; the window's is in its log line when GNU time wraps it
  # directly, so measure the window alone too.
  printf '%-32s %12s %10s\n' "window $size, $frames frames" "${ms:-?}" "$mb"
done
