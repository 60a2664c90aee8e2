#!/usr/bin/env bash
# The full check: the formatting of src/, tests/ and bench/; a plain build
# and one with AddressSanitizer and UndefinedBehaviorSanitizer, both with
# warnings as errors, each running every test; clang-tidy on every C++ file
# of the tree; the tests of threaded code again under ThreadSanitizer; and
# the web site (scripts/web.sh) tested in chromium (tests/web/page_test.js).
# Installs what it needs when missing (the build, window, test and web sets
# of scripts/packages.sh). QW_JOBS sets the build's jobs (default: one per
# core).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build window test web
command -v npm >/dev/null || scripts/setup.sh npm
jobs=${QW_JOBS:-$(nproc)}
status=0

# The C++ sources of the repository, or of the tree when it is not a clone.
sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
                    'bench/*.cpp' 'bench/*.h'
  else
    find src tests bench -name '*.cpp' -o -name '*.h'
  fi
}

echo "== format"
unformatted=()
while IFS= read -r file; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    unformatted+=("$file")
  fi
done < <(sources)
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "Not formatted with the repository's .clang-format (clang-format -i FILE):"
  printf '  %s\n' "${unformatted[@]}"
  status=1
fi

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

# clang-tidy reads the release build's compile commands and checks every
# C++ file of the tree that has one (e2e is not built without tmux).
echo "== clang-tidy"
tidied=()
while IFS= read -r file; do
  if grep -q "\"file\": \"$PWD/$file\"" build-test-release/compile_commands.json; then
    tidied+=("$file")
  fi
done < <(sources | grep '\.cpp$')
echo "${#tidied[@]} file(s)"
# Its count of the warnings it suppressed (those of system headers) is left
# out.
printf '%s\0' "${tidied[@]}" |
  xargs -0 -P"$jobs" -n4 clang-tidy -p build-test-release --quiet 2>&1 |
  { grep -v -E '^[0-9]+ warnings? generated\.$' || true; } || status=1

echo "== thread sanitizer build"
dir=build-test-tsan
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQW_WERROR=ON \
      -DQW_SANITIZE_THREAD=ON >/dev/null
cmake --build "$dir" -j"$jobs" --target thread_tests
echo "== thread sanitizer tests"
ctest --test-dir "$dir" -j"$jobs" -L threads --output-on-failure || status=1
# The web site, in Debian's chromium driven by puppeteer-core from npm: the
# versions of tests/web/package-lock.json, installed in the build folder
# with npm's cache there too.
echo "== web build"
if QW_JOBS=$jobs scripts/web.sh; then
  echo "== web tests"
  modules=$PWD/build-web/web-tests
  mkdir -p "$modules"
  cp tests/web/package.json tests/web/package-lock.json "$modules/"
  if (cd "$modules" && npm ci --cache "$modules/npm-cache" --no-audit \
        --no-fund --loglevel=error); then
    NODE_PATH=$modules/node_modules node tests/web/page_test.js build-web/site ||
      status=1
  else
    status=1
  fi
else
  status=1
fi
exit $status
