#!/usr/bin/env bash
# Download of a full 24 KB window ($A000-$FFFF) into korvena-sim at real-time pace.
# Compares the wall time with the line-time limit (every byte's frame at its rate, both
# directions, plus the programmer's buffer fill and programming as the board runs them)
# and morvelin's CPU time with the wall time.
# Targets: wall time within 5 % of the limit; morvelin's user+sys under 5 % of the wall time.
set -euo pipefail
BUILD=$(cd "${1:?usage: download.sh RELEASE_BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
exec python3 - "$BUILD" "$root" <<'EOF'
import json, os, subprocess, sys, tempfile, time

build, root = sys.argv[1:3]
sys.path.insert(0, os.path.join(root, "tests", "e2e"))
import board_session

tools = board_session.Tools(os.path.join(build, "assembler", "okra"),
                            os.path.join(build, "simulator", "korvena-sim"),
                            os.path.join(build, "downloader", "morvelin"))
with open(os.path.join(build, "target", "board_programs.json")) as f:
    programmer_lines = json.load(f)["programmer_lines"]

E = 2_000_000                     # E clock, Hz
BIT_1200 = 16 * 13 * 8 / E        # the board's 1202 baud; the host's 1200 is within 0.2 %
BIT_9600 = 16 * 13 / E            # 9615 baud
FRAME = 10                        # start, 8 data, stop

# Delay routine of the programmer: JSR, PSHX, LDX #, 3334 turns of DEX/BNE, PULX, RTS.
DELAY = 6 + 4 + 3 + 3334 * 6 + 5 + 5
# Buffer fill: STAA 0,X / INX / CPX # / BNE for each of 24,576 bytes.
FILL = 24576 * (4 + 3 + 4 + 3)
# Page: JSR, LDAB #, 128 x 21 cycles, RTS, then the write-cycle delay, CPX #, BNE.
PAGE = 6 + 2 + 128 * 21 + 5 + DELAY + 4 + 3
PROGRAMMING = (3 * DELAY            # chip erase (2 delays) and protection off (1)
               + 192 * PAGE         # every page of the window
               + PAGE               # protection on with its page load
               + 24576 * 22)        # verification: LDAA 0,Y / CMPA 0,X / BNE / INY / INX / BNE


def line_time(file_chars, programmer_chars):
    phase_a = 257 * FRAME * BIT_1200 + 256 * FRAME * BIT_1200   # image out, echoes back
    pairs = (file_chars + programmer_chars) // 2
    phase_b = (file_chars + programmer_chars) * FRAME * BIT_9600 + pairs * FRAME * BIT_9600
    done = FRAME * BIT_9600
    return phase_a + phase_b + done + (FILL + PROGRAMMING) / E


with tempfile.TemporaryDirectory(prefix="bench-download-") as work:
    # A window full of code and data: a loop at $A000, filler up to $FFFD, the reset vector.
    rows = ["        org $A000", "start   bra start"]
    filler = [(i * 37 + 11) & 0xFF for i in range(0x10000 - 0xA002 - 2)]
    for i in range(0, len(filler), 16):
        rows.append("        fcb " + ",".join(f"${b:02X}" for b in filler[i:i + 16]))
    rows += ["        org $FFFE", "        fdb start", ""]
    s19 = tools.assemble(work, "window", "\n".join(rows))
    with open(s19) as f:
        file_chars = sum(len(line.strip()) for line in f)
    programmer_chars = sum(map(len, programmer_lines))
    limit = line_time(file_chars, programmer_chars)

    flash = os.path.join(work, "flash.bin")
    with tools.simulator(work, "--flash", flash, speed=1, wall_limit=600) as sim:
        env = dict(os.environ, MORVELIN_COM2=sim.link)
        start = time.monotonic()
        process = subprocess.Popen([tools.morvelin, "window.s19", "/2"], cwd=work, env=env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.PIPE)
        out = process.stdout.read()
        _, status, usage = os.wait4(process.pid, 0)
        wall = time.monotonic() - start
    text = out.decode("utf-8", "replace")
    if os.waitstatus_to_exitcode(status) != 0 or "Complete" not in text:
        sys.exit(f"download failed:\n{text}")
    cpu = usage.ru_utime + usage.ru_stime

print(f"file: {file_chars} characters ({file_chars // 2} pairs), programmer: "
      f"{programmer_chars} characters")
print(f"line-time limit: {limit:.2f} s (frames both ways at 1202/9615 baud, "
      f"buffer fill {FILL / E * 1000:.0f} ms, programming {PROGRAMMING / E:.2f} s)")
print(f"wall time:       {wall:.2f} s = {wall / limit * 100:.1f} % of the limit "
      f"({(wall / limit - 1) * 100:+.1f} %; target within 5 %)")
print(f"morvelin CPU:    {cpu:.2f} s user+sys = {cpu / wall * 100:.2f} % of the wall time "
      f"(target under 5 %)")
ok = wall <= limit * 1.05 and cpu < wall * 0.05
print("result:", "within both targets" if ok else "MISSES a target")
EOF
