#!/usr/bin/env bash
# The window program beside the terminal one: start to first frame, CPU
# while idle and memory, each at the selection page. Runs on a virtual
# display of its own (Xvfb) and, for the terminal, in tmux at 80x25. Usage:
#   bench/window.sh [BUILD_DIR]      (default build-bench, made if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
if [ ! -x "$build/bench/first_frame" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" -j"${QW_JOBS:-6}" \
    --target quillowick quillowick-window first_frame >/dev/null
fi
binary=$PWD/$build/src/quillowick
starts=${QW_STARTS:-10}
idle=${QW_IDLE:-10}

work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; tmux kill-session -t qwbench 2>/dev/null; rm -rf "$work"' EXIT
while [ ! -s "$work/display" ]; do sleep 0.05; done
export DISPLAY=:$(head -1 "$work/display")
ticks=$(getconf CLK_TCK)

cpu_ms() {  # utime + stime of a process, in milliseconds
  awk -v t="$ticks" '{ print ($14 + $15) * 1000 / t }' "/proc/$1/stat"
}
idle() {  # CPU time taken over $idle seconds of doing nothing
  local before after
  before=$(cpu_ms "$1")
  sleep "$idle"
  after=$(cpu_ms "$1")
  awk -v a="$before" -v b="$after" -v s="$idle" \
    'BEGIN { printf "%.0f ms of CPU in %d s = %.3f%%", b - a, s, (b - a) / (s * 10) }'
}
memory() {  # peak and current resident memory, and the mappings
  echo "$(awk '/VmHWM/ { print $2 }' "/proc/$1/status") kB peak," \
       "$(awk '/VmRSS/ { print $2 }' "/proc/$1/status") kB now," \
       "$(wc -l <"/proc/$1/maps") mappings," \
       "SDL mapped: $(grep -c libSDL2 "/proc/$1/maps" || true)"
}

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== first_frame: start to the window mapped and to its first picture"
"$build/bench/first_frame" --starts "$starts" -- \
  "$binary" --window --no-sound --dir "$work/first"

"$binary" --window --no-sound --dir "$work/idle" </dev/null >/dev/null 2>&1 &
pid=$!
# The window program replaces quillowick in the same process.
sleep 1
echo "window idle at the selection page: $(idle "$pid")"
echo "window memory: $(memory "$pid")"
kill "$pid"; wait "$pid" 2>/dev/null || true

mkdir -p "$work/terminal"
tmux -u new-session -d -s qwbench -x 80 -y 25 \
  "LANG=C.UTF-8 $binary --no-sound --dir $work/terminal"
sleep 1.5
pid=$(pgrep -n -f "$binary --no-sound --dir $work/terminal")
echo "terminal idle at the selection page: $(idle "$pid")"
echo "terminal memory: $(memory "$pid")"
