#!/usr/bin/env bash
# The kit's main job: assemble the sample program and show what okra made of it.
set -euo pipefail
BUILD=$(cd "${1:?usage: demo.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/korvena-demo.XXXXXX)
cp "$here/sampmon.asm" "$work/"
cd "$work"
echo "== okra sampmon.asm -l"
"$BUILD/assembler/okra" sampmon.asm -l
echo "== sampmon.s19"
cat sampmon.s19
