#!/usr/bin/env bash
# okra on a generated million-line program against the GNU 68HC11 assembler, linker and objcopy.
# usage: bench/okra.sh RELEASE_BUILD_FOLDER
set -euo pipefail
build=$(cd "${1:?usage: bench/okra.sh RELEASE_BUILD_FOLDER}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
okra=$build/assembler/okra
work=$build/bench-okra

[ -x "$okra" ] || { echo "okra bench: no okra at $okra; build the release first" >&2; exit 1; }
for tool in m68hc11-as m68hc11-ld m68hc11-objcopy; do
    command -v "$tool" >/dev/null || { echo "okra bench: $tool missing (./kit setup)" >&2; exit 1; }
done

echo "okra bench: generating sources in $work"
python3 "$here/okra_gen.py" "$work"
echo "okra bench: timing (targets: at most 0.10 of the peer's time without listing, under 200 MB)"
python3 "$here/okra_measure.py" "$okra" "$work"
