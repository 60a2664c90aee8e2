#!/usr/bin/env bash
# Builds Quillowick twice (a plain build, and one with AddressSanitizer and
# UndefinedBehaviorSanitizer), both with warnings as errors, and runs every
# test in each.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
status=0
for variant in release sanitize; do
  dir=build-test-$variant
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQW_WERROR=ON)
  [ "$variant" = sanitize ] && flags+=(-DQW_SANITIZE=ON)
  echo "== $variant build"
  cmake -S . -B "$dir" "${flags[@]}" >/dev/null
  cmake --build "$dir" -j"$jobs"
  echo "== $variant tests"
  ctest --test-dir "$dir" -j"$jobs" --output-on-failure || status=1
done
exit $status
