#!/usr/bin/env bash
# The web page and the terminal side by side, in one run: builds the site
# (scripts/web.sh) and the terminal's benchmark (Release, as run.sh does),
# measures the terminal's first screen, key echo and idle CPU with pty_bench
# and the page's in Debian's chromium with web_bench.js, and prints each
# figure beside its target. Needs puppeteer-core as scripts/test.sh installs
# it (build-web/web-tests). Takes about a minute and a half.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QW_BENCH_BUILD:-build-bench}
scripts/web.sh >/dev/null
modules=$PWD/build-web/web-tests
if [ ! -d "$modules/node_modules/puppeteer-core" ]; then
  mkdir -p "$modules"
  cp tests/web/package.json tests/web/package-lock.json "$modules/"
  (cd "$modules" && npm ci --cache "$modules/npm-cache" --no-audit --no-fund \
     --loglevel=error)
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target quillowick raw_echo pty_bench \
  >/dev/null

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== pty_bench: the terminal"
"$build/bench/pty_bench" --quillowick "$build/src/quillowick" \
  --raw-echo "$build/bench/raw_echo" --samples 200 --starts 10 --idle 10 |
  tee "$results/figures"
echo "== web_bench: the web page in chromium"
NODE_PATH=$modules/node_modules node bench/web_bench.js build-web/site |
  tee -a "$results/figures"

echo
echo "== Targets"
awk '
  !/^#/ && NF >= 2 { f[$1] = $2 }
  function row(what, web, target, terminal, met) {
    printf "%-28s %-14s %-16s %-22s %s\n", what, web, target, terminal,
           met ? "met" : "NOT MET"
  }
  END {
    printf "%-28s %-14s %-16s %-22s %s\n", "", "web page", "target",
           "terminal", ""
    row("first screen", sprintf("%.1f ms", f["web.first_screen_ms"]),
        "<= 1000 ms", sprintf("%.1f ms", f["qw.start_ms"]),
        f["web.first_screen_ms"] <= 1000)
    row("key to frame, median", sprintf("%.2f ms", f["web.key_frame_median_ms"]),
        "<= 16 ms", sprintf("%.3f ms (echo)", f["qw.echo_median_ms"]),
        f["web.key_frame_median_ms"] <= 16)
    row("  95th percentile", sprintf("%.2f ms", f["web.key_frame_p95_ms"]),
        "(for comparison)", sprintf("%.3f ms (echo)", f["qw.echo_p95_ms"]), 1)
    row("idle CPU at the selection", sprintf("%.2f %%", f["web.idle_cpu_pct"]),
        sprintf("~ empty page %.2f %%", f["web.idle_blank_cpu_pct"]),
        sprintf("%.3f %%", f["qw.idle_menu_cpu_pct"]),
        f["web.idle_cpu_pct"] <= f["web.idle_blank_cpu_pct"] + 0.5)
    row("site, gzipped", sprintf("%.1f kB", f["web.site_gzip_kb"]),
        "<= 1536 kB", "", f["web.site_gzip_kb"] <= 1536)
  }
' "$results/figures"
