#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang in build/fuzz, apart from the asan build)
# and runs each for a bounded time on its seed corpus in fuzz/corpus/. A crash, a sanitizer
# report, a leak or a hang fails it; the input is kept as build/fuzz/findings/<target>-*
# (add it to the target's corpus once the fault is mended). Prints the executions per target.
#
#   tools/fuzz.sh                 # about a minute in all
#   FUZZ_SECONDS=600 tools/fuzz.sh   # ten times longer for each target
set -euo pipefail
cd "$(dirname "$0")/.."
scale="${FUZZ_SECONDS:-60}"
jobs="$(nproc)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs"

out=build/fuzz/findings
mkdir -p "$out"
failed=0
# target, share of the time (percent)
for run in scene_data:45 automation_script:20 font:25 packed_mesh:10; do
    name="${run%%:*}"
    seconds=$(( scale * ${run##*:} / 100 ))
    work="build/fuzz/corpus/$name"  # what the run adds; the committed seeds stay as they are
    mkdir -p "$work"
    log="build/fuzz/$name.log"
    if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "build/fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=3072 \
        -print_final_stats=1 -artifact_prefix="$out/$name-" "$work" "fuzz/corpus/$name" \
        >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz: $name: ${runs:-?} executions in ${seconds} s, no crash"
    else
        failed=1
        echo "fuzz: $name FAILED; the input is in $out, the report in $log:" >&2
        grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$log" | head -20 >&2 || true
    fi
done
exit "$failed"
