#!/usr/bin/env bash
# Builds Quillowick and starts it; arguments go to quillowick. Installs only
# what building and running need (the build set of scripts/packages.sh;
# with --window the window set too, and the window program is built). The
# build's output is shown only when the build fails. QW_JOBS sets the
# build's jobs (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
sets=(build)
targets=(quillowick)
for argument in "$@"; do
  if [ "$argument" = --window ]; then
    sets+=(window)
    targets+=(quillowick-window)
  fi
done
scripts/setup.sh "${sets[@]}" >&2
log=build/build.log
mkdir -p build
echo "Building Quillowick (Release, in build/)..." >&2
if ! { cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF &&
       cmake --build build -j"${QW_JOBS:-$(nproc)}" --target "${targets[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "The build failed; its output is above and in $log." >&2
  exit 1
fi
exec build/src/quillowick "$@"
