#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang's libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs each for a fixed
# time over its corpus in tests/fuzz/corpus/<target> (the corpus in the
# repository is only read; what a run adds stays in the build directory).
# Installs what a fresh machine lacks (scripts/setup.sh): as root with
# apt-get, otherwise it names the command. FUZZ_SECONDS sets the time for
# each target (default 25).
set -euo pipefail
cd "$(dirname "$0")/.."
# The fuzz targets are built among the tests, with clang and the runtime
# libraries of libFuzzer and the sanitizers (the fuzz set).
scripts/setup.sh build window test fuzz

seconds=${FUZZ_SECONDS:-25}
targets=(fuzz_key_parser fuzz_readers fuzz_picture fuzz_top_ten fuzz_print_job
         fuzz_terminfo)
# The longest input of each: above the longest seed (a long line of keys,
# a file with a 4 KB line, a whole picture, a terminfo entry), small enough
# to keep runs fast.
declare -A max_len=([fuzz_key_parser]=2048 [fuzz_readers]=8192
                    [fuzz_picture]=16384 [fuzz_top_ten]=8192
                    [fuzz_print_job]=8192 [fuzz_terminfo]=8192)
dir=build-fuzz
jobs=$(( $(nproc) < 6 ? $(nproc) : 6 ))
echo "== fuzz build"
CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQW_FUZZ=ON -DQW_SANITIZE=ON >/dev/null
cmake --build "$dir" -j"$jobs" --target "${targets[@]}"

status=0
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  work=$dir/corpus/$name
  artifacts=$dir/artifacts/$name
  mkdir -p "$work" "$artifacts"
  echo "== $target: ${seconds} s"
  if ! "$dir/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -max_len="${max_len[$target]}" -print_final_stats=1 \
      -artifact_prefix="$artifacts/" "$work" "tests/fuzz/corpus/$name" \
      >"$dir/$name.log" 2>&1; then
    tail -n 40 "$dir/$name.log"
    echo "$target FAILED; the input is in $artifacts/" >&2
    status=1
  fi
  grep -E '^stat::(number_of_executed_units|new_units_added)' "$dir/$name.log" || true
done
exit $status
