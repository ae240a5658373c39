#!/usr/bin/env bash
# vintrel: time per key through the headless backend, bytes a menu move sends to a terminal,
# start-up to the first screen.
# usage: bench/vintrel.sh RELEASE_BUILD_FOLDER
set -euo pipefail
build=$(cd "${1:?usage: bench/vintrel.sh RELEASE_BUILD_FOLDER}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
sample=$here/../examples/LUMERA.PRM
status=0

for exe in setup/vintrel setup/vintrel_keys setup/screen/vintrel_screen_bytes; do
    [ -x "$build/$exe" ] || { echo "vintrel bench: no $exe in $build; build the release first" >&2; exit 1; }
done

echo "vintrel bench: 10,000 keystrokes replayed through the headless backend"
"$build/setup/vintrel_keys" "$sample" 10000 || status=1

echo "vintrel bench: bytes the terminal backend writes (target: at most 70 for a menu move)"
"$build/setup/screen/vintrel_screen_bytes" || status=1

echo "vintrel bench: start-up on an 80x25 pseudo-terminal"
python3 "$here/vintrel_startup.py" "$build/setup/vintrel" "$sample" 30 || status=1

exit $status
