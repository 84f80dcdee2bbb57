#!/usr/bin/env bash
# Fails when an #include crosses a layer the wrong way (ARCHITECTURE.md §1): the engine names
# no game; the template library (game/services, game/template) includes neither game; the
# golf game includes nothing of the motorbike game's. Run by the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
racer='game/(core|bike|world|powers|hud|menus|ads)/'
status=0
check() {  # folders, forbidden include pattern, what is wrong
    local hits
    hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($2)" $1 --include='*.h' \
        --include='*.cpp' 2>/dev/null || true)
    if [[ -n "$hits" ]]; then
        echo "$3:"
        echo "$hits"
        status=1
    fi
}
check engine 'game/' "the engine includes game code"
check "game/services $(ls -d game/template 2>/dev/null || true)" "$racer|game/golf/" \
    "the template library includes a game (reach the racer through game/services/RacerLink.h)"
check game/golf "$racer" "the golf game includes the motorbike game"
exit $status
