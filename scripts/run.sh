#!/usr/bin/env bash
# Builds Quillowick and starts it; arguments go to quillowick.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >&2
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build -j"$(nproc)" --target quillowick >/dev/null
exec build/src/quillowick "$@"
