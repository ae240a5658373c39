#!/usr/bin/env bash
# vintrel: time per key through the headless backend, bytes a menu move sends to a terminal,
# start-up to the first screen.
# usage: bench/vintrel.sh RELEASE_BUILD_FOLDER
set -euo pipefail
build=$(cd "${1:?usage: bench/vintrel.sh RELEASE_BUILD_FOLDER}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
sample=$here/../examples/LUMERA.PRM
status=0

need() {
    [ -x "$build/$1" ] && return 0
    echo "vintrel bench: no $1 in $build; build the release first" >&2
    status=1
    return 1
}

echo "vintrel bench: 10,000 keystrokes replayed through the headless backend"
if need setup/vintrel_keys; then
    "$build/setup/vintrel_keys" "$sample" 10000 || status=1
fi

echo "vintrel bench: bytes the terminal backend writes (target: at most 70 for a menu move)"
if need setup/screen/vintrel_screen_bytes; then
    "$build/setup/screen/vintrel_screen_bytes" || status=1
fi

echo "vintrel bench: start-up on an 80x25 pseudo-terminal"
if need setup/vintrel; then
    python3 "$here/vintrel_startup.py" "$build/setup/vintrel" "$sample" 30 || status=1
fi

exit $status
