#!/usr/bin/env bash
# Twenty error beeps of the window program at the selection page, recorded
# through a real sound server by ../shared/tools/record-tones (SDL's audio
# reaches its PulseAudio), the keys sent to the window with xdotool on a
# virtual display. Usage: bench/window_tones.sh [BUILD_DIR] [--load N]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
shift || true
record=${QW_RECORD_TONES:-/work/shared/tools/record-tones}
binary=$PWD/$build/src/quillowick
course=$(mktemp -d)
trap 'rm -rf "$course"' EXIT
# The command record-tones runs in its terminal: a display, the window on
# it, and a key every second once the window is there.
"$record" --settle 25 "$@" -- sh -c "
  Xvfb :97 -screen 0 1600x1000x24 -nolisten tcp 2>/dev/null & x=\$!
  sleep 1
  DISPLAY=:97 $binary --window --dir $course </dev/null & q=\$!
  DISPLAY=:97 xdotool search --sync --name '^Quillowick\$' >/dev/null
  sleep 1
  for i in \$(seq 20); do DISPLAY=:97 xdotool key x; sleep 1; done
  kill \$q; kill \$x"
