#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy; findings are errors) on the C++ sources a change
# touches: the .cpp files changed since BASE, and the .cpp file beside each changed header.
# BASE is the first argument, else $LINT_BASE, else where this branch left main. `--all`
# checks every source. Needs a build tree's compile_commands.json (default build/asan).
#
#   tools/lint.sh                 # what this branch changed since it left main
#   tools/lint.sh HEAD~3          # since a given commit
#   tools/lint.sh --all           # the whole tree
set -euo pipefail
cd "$(dirname "$0")/.."
build="${LINT_BUILD:-build/asan}"
if [[ ! -f "$build/compile_commands.json" ]]; then
    echo "lint: no $build/compile_commands.json; configure that build first" >&2
    exit 2
fi

if [[ "${1:-}" == "--all" ]]; then
    mapfile -t files < <(git ls-files '*.cpp')
else
    base="${1:-${LINT_BASE:-}}"
    if [[ -z "$base" ]]; then
        base=$(git merge-base HEAD main 2>/dev/null || git rev-parse HEAD)
    fi
    # Committed since BASE, staged, unstaged and new files alike.
    mapfile -t changed < <({ git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h'
                             git ls-files --others --exclude-standard -- '*.cpp' '*.h'; } | sort -u)
    files=()
    for f in "${changed[@]}"; do
        if [[ "$f" == *.h ]]; then f="${f%.h}.cpp"; fi
        [[ -f "$f" ]] && files+=("$f")
    done
fi

# Only sources the build compiles (a build without benchmarks leaves bench/ out).
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u |
    while read -r f; do
        [[ -n "$f" ]] && grep -qF "\"$PWD/$f\"" "$build/compile_commands.json" && echo "$f"
    done)
if [[ ${#files[@]} -eq 0 ]]; then
    echo "lint: no changed C++ sources"
    exit 0
fi
echo "lint: clang-tidy on ${#files[@]} file(s)"
printf '%s\n' "${files[@]}" |
    xargs -P "$(nproc)" -n 1 clang-tidy -p "$build" --quiet 2> >(grep -v 'warnings generated' >&2)
echo "lint: clean"
