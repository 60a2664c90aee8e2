#!/usr/bin/env bash
# Builds Quillowick and the benchmarks (Release), runs them all, and prints
# each figure beside its target and the reference figures of other terminal
# typing tutors. Arguments go to pty_bench (--samples N, --starts N,
# --idle SECONDS). Takes about two and a half minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QW_BENCH_BUILD:-build-bench}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" \
  --target quillowick raw_echo pty_bench timing_bench tone_bench line_bench \
  >/dev/null

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== pty_bench: quillowick and raw_echo side by side"
"$build/bench/pty_bench" --quillowick "$build/src/quillowick" \
  --raw-echo "$build/bench/raw_echo" "$@" | tee "$results/figures"
echo "== timing_bench: Pause and Tone on the terminal backend"
"$build/bench/pty_bench" --run "$build/bench/timing_bench" \
  --out "$results/timing"
cat "$results/timing"
cat "$results/timing" >>"$results/figures"
echo "== tone_bench: the error beep in the tone player's output stream"
"$build/bench/tone_bench" | tee -a "$results/figures"
echo "== line_bench: the practice's lines"
"$build/bench/line_bench" | tee -a "$results/figures"

echo
echo "== Targets"
awk '
  !/^#/ && NF >= 2 { f[$1] = $2 }
  function row(what, measured, target, reference, met) {
    printf "%-34s %-22s %-24s %-22s %s\n", what, measured, target, reference,
           met ? "met" : "NOT MET"
  }
  END {
    floor = f["raw.echo_median_ms"]
    printf "%-34s %-22s %-24s %-22s %s\n", "", "measured", "target",
           "others (floor)", ""
    row("echo median",
        sprintf("%.3f ms = %.2fx floor", f["qw.echo_median_ms"], f["qw.echo_ratio"]),
        sprintf("(floor %.3f ms)", floor), "0.32 ms (0.28 ms)", 1)
    row("  each key against the floor",
        sprintf("%.2fx, median of pairs", f["qw.echo_pair_ratio"]),
        "<= 1.1x", "1.30x", f["qw.echo_pair_ratio"] <= 1.1)
    row("echo 95th percentile",
        sprintf("%.3f ms = %.2fx floor", f["qw.echo_p95_ms"], f["qw.echo_p95_ratio"]),
        sprintf("<= 2x %.3f ms", floor), "",
        f["qw.echo_p95_ratio"] <= 2)
    row("  the floor'"'"'s own 95th percentile",
        sprintf("%.3f ms = %.2fx floor", f["raw.echo_p95_ms"],
                f["raw.echo_p95_ms"] / floor), "(for comparison)", "", 1)
    row("  echo p95 / floor p95",
        sprintf("%.2fx", f["qw.echo_p95_p95_ratio"]), "<= 2x", "",
        f["qw.echo_p95_p95_ratio"] <= 2)
    row("bytes per echoed key, mean",
        sprintf("%.1f", f["qw.bytes_per_key"]), "<= 16", "45-70 (9)",
        f["qw.bytes_per_key"] <= 16)
    row("  the most for one key",
        sprintf("%d", f["qw.bytes_per_key_max"]), "<= 16", "",
        f["qw.bytes_per_key_max"] <= 16)
    row("CPU waiting at the menu",
        sprintf("%.3f %%, %d bytes", f["qw.idle_menu_cpu_pct"], f["qw.idle_menu_bytes"]),
        "< 0.5 %, 0 bytes", "",
        f["qw.idle_menu_cpu_pct"] < 0.5 && f["qw.idle_menu_bytes"] == 0)
    row("CPU waiting in the name field",
        sprintf("%.3f %%, %d bytes", f["qw.idle_field_cpu_pct"], f["qw.idle_field_bytes"]),
        "< 0.5 %, 0 bytes", "",
        f["qw.idle_field_cpu_pct"] < 0.5 && f["qw.idle_field_bytes"] == 0)
    row("CPU while a deadline runs",
        sprintf("%.3f %%, %d bytes", f["qw.deadline_cpu_pct"], f["qw.deadline_bytes"]),
        "< 0.5 %, 0 bytes",
        sprintf("(Unit 2 menu %.3f %%)", f["qw.idle_unit2_menu_cpu_pct"]),
        f["qw.deadline_cpu_pct"] < 0.5 && f["qw.deadline_bytes"] == 0)
    row("CPU during ESCAPE'"'"'s chase",
        sprintf("%.3f %%, %d bytes", f["qw.chase_cpu_pct"], f["qw.chase_bytes"]),
        "< 0.5 %",
        sprintf("(its prompt %.3f %%)", f["qw.idle_escape_start_cpu_pct"]),
        f["qw.chase_cpu_pct"] < 0.5)
    row("CPU during a Pause",
        sprintf("%.3f %%, %d bytes", f["pause_idle_cpu_pct"], f["pause_idle_bytes"]),
        "< 0.5 %, 0 bytes", "",
        f["pause_idle_cpu_pct"] < 0.5 && f["pause_idle_bytes"] == 0)
    row("start to first complete screen",
        sprintf("%.1f ms", f["qw.start_ms"]), "< 20 ms",
        sprintf("11 ms (5 ms; here %.1f)", f["raw.start_ms"]),
        f["qw.start_ms"] < 20)
    row("  each start against the floor",
        sprintf("%.2fx, median of pairs", f["qw.start_pair_ratio"]),
        "<= 1.3x", "", f["qw.start_pair_ratio"] <= 1.3)
    row("  with sound on",
        sprintf("%.1f ms", f["qw.start_sound_ms"]), "< 20 ms", "",
        f["qw.start_sound_ms"] < 20)
    row("peak memory",
        sprintf("%.2f MB", f["qw.peak_mb"]), "<= 3.5 MB", "2.7 MB",
        f["qw.peak_mb"] <= 3.5)
    row("  with sound on",
        sprintf("%.2f MB", f["qw.peak_sound_mb"]), "< 5 MB", "",
        f["qw.peak_sound_mb"] < 5)
    row("resident memory (RSS), name field",
        sprintf("%d kB", f["qw.field_resident_kb"]), "(for comparison)",
        sprintf("2792 kB (floor %d kB)", f["raw.resident_kb"]), 1)
    row("  proportional share (PSS)",
        sprintf("%d kB", f["qw.field_pss_kb"]), "<= 860 kB",
        sprintf("860 kB (floor %d kB)", f["raw.pss_kb"]),
        f["qw.field_pss_kb"] <= 860)
    row("  private memory",
        sprintf("%d kB", f["qw.field_private_kb"]), "(for comparison)",
        sprintf("512 kB (floor %d kB)", f["raw.private_kb"]), 1)
    row("  sound library mapped, --no-sound",
        f["qw.sound_library"] ? "yes" : "no", "no", "",
        f["qw.sound_library"] == 0)
    row("  the same with sound, before a tone",
        f["qw.sound_library_sound_on"] ? "yes" : "no", "no", "",
        f["qw.sound_library_sound_on"] == 0)
    row("  PDF drawing libraries mapped",
        sprintf("%d", f["qw.drawing_libraries"]), "0", "",
        f["qw.drawing_libraries"] == 0)
    row("Pause 0.1-2 s, median difference",
        sprintf("%.2f ms", f["pause_median_err_ms"]), "<= 5 ms",
        sprintf("(sleep %.2f ms)", f["sleep_median_err_ms"]),
        f["pause_median_err_ms"] <= 5)
    row("Pause 0.1-2 s, worst difference",
        sprintf("%.2f ms", f["pause_worst_err_ms"]), "<= 5 ms",
        sprintf("(sleep %.2f ms)", f["sleep_worst_err_ms"]),
        f["pause_worst_err_ms"] <= 5)
    row("Pause 10 s, difference",
        sprintf("%.2f ms", f["pause_long_err_ms"]), "<= 5 ms", "",
        f["pause_long_err_ms"] <= 5)
    row("Tone 1-18 ticks, median difference",
        sprintf("%.2f ms", f["tone_median_err_ms"]), "<= 5 ms", "",
        f["tone_median_err_ms"] <= 5)
    row("Tone 1-18 ticks, worst difference",
        sprintf("%.2f ms", f["tone_worst_err_ms"]), "<= 5 ms", "",
        f["tone_worst_err_ms"] <= 5)
    row("beep: gap between the halves",
        sprintf("%.2f ms (%d of %d)", f["beep_gap_ms"], f["beep_found"],
                f["beep_count"]), "0 ms", "",
        f["beep_gap_ms"] == 0 && f["beep_found"] == f["beep_count"])
    row("beep: a half against its length",
        sprintf("%.2f ms", f["beep_half_err_ms"]), "<= 5 ms", "",
        f["beep_half_err_ms"] <= 5 && f["beep_found"] == f["beep_count"])
    row("  a tone asked for to heard, most",
        sprintf("%.1f ms", f["beep_lag_ms"]), "(for comparison)", "", 1)
    row("practice: a line built, most",
        sprintf("%.3f ms (median %.3f)", f["practice.line_max_ms"],
                f["practice.line_median_ms"]), "< 1 ms", "",
        f["practice.line_max_ms"] < 1)
    row("practice: word list indexed",
        sprintf("%.2f ms", f["practice.index_median_ms"]), "< 5 ms", "",
        f["practice.index_median_ms"] < 5)
  }
' "$results/figures"
