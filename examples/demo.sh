#!/usr/bin/env bash
# The kit's main job: assemble the sample monitor, download it into the simulated board
# through its bootstrap mode, and talk to it once it runs from flash.
set -euo pipefail
BUILD=$(cd "${1:?usage: demo.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
OKRA=$BUILD/assembler/okra
SIM=$BUILD/simulator/korvena-sim
MORVELIN=$BUILD/downloader/morvelin
SPEED=${DEMO_SPEED:-1}

work=$(mktemp -d /tmp/korvena-demo.XXXXXX)
sim_pid=""
stop_board() {
    if [ -n "$sim_pid" ]; then
        kill -TERM "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
        sim_pid=""
    fi
}
cleanup() {
    stop_board
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

step() { printf '\n\033[1m== %s\033[0m\n' "$*"; }

# start_board ARGS...: korvena-sim on a pseudo-terminal linked at $work/board.
start_board() {
    rm -f "$work/board"
    "$SIM" --link "$work/board" --flash "$work/flash.bin" --speed "$SPEED" "$@" \
        >"$work/sim.log" 2>&1 &
    sim_pid=$!
    for _ in $(seq 100); do
        [ -e "$work/board" ] && return 0
        kill -0 "$sim_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "demo: korvena-sim did not start:" >&2
    cat "$work/sim.log" >&2
    exit 1
}

cp "$here/sampmon.asm" "$work/"
cd "$work"

step "1. Assemble the sample monitor: okra sampmon.asm"
"$OKRA" sampmon.asm
echo "sampmon.s19: $(grep -c '^S1' sampmon.s19) data records, $(wc -c <sampmon.s19) bytes; it begins:"
head -n 3 sampmon.s19

step "2. Power up the simulated board in bootstrap mode on a pseudo-terminal"
start_board --boot bootstrap
echo "korvena-sim is the board; its serial port is $work/board -> $(readlink "$work/board")"

step "3. Download: MORVELIN_COM2=$work/board morvelin sampmon.s19 /2"
MORVELIN_COM2=$work/board timeout 120 "$MORVELIN" sampmon.s19 /2

step "4. Set the board to normal mode and reset it: the monitor starts from flash"
stop_board
start_board --boot flash

step "5. Open the serial port at 9600 baud and talk to the monitor"
python3 - "$work/board" <<'EOF'
import os, select, sys, termios, time

def console(path):
    fd = os.open(path, os.O_RDWR | os.O_NOCTTY)
    attrs = termios.tcgetattr(fd)
    attrs[0] = 0                                       # iflag: raw
    attrs[1] = 0                                       # oflag
    attrs[2] = termios.CS8 | termios.CREAD | termios.CLOCAL
    attrs[3] = 0                                       # lflag: no echo, not canonical
    attrs[4] = attrs[5] = termios.B9600
    termios.tcsetattr(fd, termios.TCSANOW, attrs)
    return fd

def show(fd, seconds, until=None):
    text = b""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and not (until and until in text):
        ready, _, _ = select.select([fd], [], [], 0.05)
        if ready:
            try:
                chunk = os.read(fd, 256)
            except OSError:
                break
            text += chunk
            sys.stdout.write(chunk.decode("ascii", "replace").replace("\r", ""))
            sys.stdout.flush()
    return text

fd = console(sys.argv[1])
greeting = show(fd, 5, until=b"> ")
if b"KORVENA-SBC sample monitor" not in greeting:
    sys.exit("demo: no greeting from the board")
for command in (b"D A000\r", b"E Hello from the KORVENA-SBC\r"):
    os.write(fd, command)
    show(fd, 5, until=b"\r\n> ")
print()
os.close(fd)
EOF

step "Done: the monitor was assembled, downloaded, verified in flash and is running."
