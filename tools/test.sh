#!/usr/bin/env bash
# Builds everything in the address + undefined-behaviour sanitizer build (installing missing
# Debian packages first), with compiler warnings as errors, runs clang-tidy on the sources the
# change touches (tools/lint.sh) and runs the whole test suite. A memory fault fails it. Then
# the fuzz targets run for about a minute in their own clang build (tools/fuzz.sh); a crash
# fails it too.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
jobs="$(nproc)"
cmake --preset asan
cmake --build --preset asan -j"$jobs"
tools/lint.sh
ctest --preset asan -j"$jobs"
tools/fuzz.sh
