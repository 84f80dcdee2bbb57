#!/usr/bin/env bash
# Builds the game (installing missing Debian packages first) and starts it.
# Arguments are passed to the game, e.g. tools/play.sh --scene highWayGameplay
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target nitrolane
exec build/release/nitrolane "$@"
