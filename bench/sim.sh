#!/usr/bin/env bash
# korvena-sim speed: a CPU-bound program (CRC-16 over the 24 KB at $2000-$7FFF, again and
# again) run flat out (--speed 0) for a fixed number of E cycles. Reports simulated E cycles
# per wall second, the factor over the real board (E = 2 MHz) and the peak memory.
# Targets: at least 250 times real time, under 32 MB.
set -euo pipefail
build=$(cd "${1:?usage: bench/sim.sh BUILD_DIR}" && pwd)
sim=$build/simulator/korvena-sim
okra=$build/assembler/okra
cycles=${SIM_BENCH_CYCLES:-1000000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/crc.asm" <<'ASM'
* CRC-16 (polynomial $1021) over $2000-$7FFF, for ever; the last result at $0000.
        org     $A000
start   lds     #$00FF
        ldx     #$2000
        ldd     #$1234
fill    std     0,x
        addd    #$0101
        inx
        inx
        cpx     #$8000
        bne     fill
again   ldy     #$2000
        ldd     #$FFFF
byte    eora    0,y
        ldx     #8
bit     asld
        bcc     nox
        eora    #$10
        eorb    #$21
nox     dex
        bne     bit
        iny
        cpy     #$8000
        bne     byte
        std     $00
        bra     again
        org     $FFFE
        fdb     start
ASM
(cd "$work" && "$okra" crc.asm > crc.log) || { cat "$work/crc.log"; exit 1; }

start=$(date +%s.%N)
/usr/bin/time -f '%M %U %S' -o "$work/usage" "$sim" --boot flash --load "$work/crc.s19" \
    --speed 0 --cycles "$cycles" --regs --dump "$work/dump.bin" < /dev/null > "$work/out"
end=$(date +%s.%N)

python3 - "$start" "$end" "$cycles" "$work/usage" "$work/dump.bin" "$work/out" <<'PY'
import os
import sys
start, end, cycles, usage, dump, out = sys.argv[1:]
wall = float(end) - float(start)
cycles = int(cycles)
rss_kb, user, system = open(usage).read().split()[-3:]
cpu = float(user) + float(system)
memory = open(dump, "rb").read()

# The CRC the program must have found, to be sure the run did the work.
data = bytearray()
d = 0x1234
for _ in range(0x3000):
    data += bytes([d >> 8, d & 0xFF])
    d = (d + 0x0101) & 0xFFFF
crc = 0xFFFF
for b in data:
    crc ^= b << 8
    for _ in range(8):
        crc = ((crc << 1) ^ 0x1021) & 0xFFFF if crc & 0x8000 else (crc << 1) & 0xFFFF
got = memory[0] << 8 | memory[1]
if got != crc:
    sys.exit(f"sim bench: the program computed ${got:04X}, expected ${crc:04X}")

wall_rate = cycles / wall
cpu_rate = cycles / cpu
mb = int(rss_kb) / 1024
load = os.getloadavg()[0]
print(f"korvena-sim: {cycles:,} E cycles in {wall:.2f} s wall, {cpu:.2f} s of CPU time")
print(f"  per wall second: {wall_rate / 1e6:.1f} million E cycles = "
      f"{wall_rate / 2e6:.0f} x real time (load average {load:.1f} on {os.cpu_count()} CPUs)")
print(f"  per CPU second:  {cpu_rate / 1e6:.1f} million E cycles = "
      f"{cpu_rate / 2e6:.0f} x real time (target: at least 250 x)")
print(f"  peak memory {mb:.1f} MB (target: under 32 MB)")
print(f"  {open(out).read().strip()}")
# On a machine with a CPU to spare the two rates are the same; on a loaded one the wall
# figure measures the wait for a CPU, so the verdict takes the simulator's own time.
factor = cpu_rate / 2e6
ok = factor >= 250 and mb < 32
print("  " + ("PASS" if ok else "FAIL"))
sys.exit(0 if ok else 1)
PY
