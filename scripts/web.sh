#!/usr/bin/env bash
# scripts/web.sh [--serve [PORT]]
# Builds the course as a web site: build-web/site/ holds index.html,
# quillowick.js and quillowick.wasm, which any web server can serve as they
# stand (nothing is fetched from elsewhere). With --serve it then serves the
# folder on http://127.0.0.1:PORT/ (default 8034) until stopped. Uses
# Debian's emscripten; QW_JOBS sets the build's jobs (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
serve=false
port=8034
if [ "${1:-}" = --serve ]; then
  serve=true
  port=${2:-$port}
elif [ $# -gt 0 ]; then
  echo "usage: $0 [--serve [PORT]]" >&2
  exit 2
fi
. scripts/packages.sh
need_packages build web
# Emscripten's optimiser runs on node with Debian's JavaScript modules
# (acorn), which a node from elsewhere does not look for.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=${QW_JOBS:-$(nproc)}
build=build-web
# Optimised for size as well as speed: the site is downloaded at every first
# visit.
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel -DQW_WINDOW=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target quillowick-web
site=$build/site
rm -rf "$site"
mkdir -p "$site"
cp src/platform/web/index.html "$build/src/quillowick.js" \
   "$build/src/quillowick.wasm" "$site/"
echo "The site is in $site"
if $serve; then
  echo "Serving it on http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
fi
