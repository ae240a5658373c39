#!/usr/bin/env python3
"""Times okra against the GNU assembler, linker and objcopy on the generated sources.

usage: okra_measure.py OKRA FOLDER
The contenders run interleaved, round after round, so that a busy machine weighs on all of them
alike. Prints medians of wall-clock and of CPU time, the ratio against the 0.10 target, okra's
peak memory against the 200 MB target, and okra on labels arriving sorted versus scrambled.
"""
import os
import statistics
import subprocess
import sys
import time

ROUNDS = 7
TIME_TARGET = 0.10
MEMORY_TARGET_MB = 200


def run(argv, cwd):
    """Runs one process with stdout discarded; gives (wall s, cpu s, peak KB)."""
    start = time.perf_counter()
    proc = subprocess.Popen(argv, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    err = proc.stderr.read().decode(errors="replace")
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    proc.stderr.close()
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit(f"{' '.join(argv)} failed with status {code}\n{err}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def chain(steps, cwd):
    wall = cpu = 0.0
    peak = 0
    for argv in steps:
        w, c, kb = run(argv, cwd)
        wall, cpu, peak = wall + w, cpu + c, max(peak, kb)
    return wall, cpu, peak


def interleaved(contenders, cwd):
    """contenders: name -> steps. Gives name -> (median wall, median cpu, peak KB)."""
    samples = {name: [] for name in contenders}
    for steps in contenders.values():
        chain(steps, cwd)  # warm the page cache
    for _ in range(ROUNDS):
        for name, steps in contenders.items():
            samples[name].append(chain(steps, cwd))
    return {
        name: (statistics.median(s[0] for s in runs), statistics.median(s[1] for s in runs),
               max(s[2] for s in runs))
        for name, runs in samples.items()
    }


def main():
    okra, folder = os.path.abspath(sys.argv[1]), sys.argv[2]
    results = interleaved({
        "peer": [
            ["m68hc11-as", "-S", "-o", "prog.o", "prog.s"],
            ["m68hc11-ld", "--no-check-sections", "-T", "prog.ld", "-o", "prog.elf", "prog.o"],
            ["m68hc11-objcopy", "-O", "srec", "prog.elf", "prog.srec"],
        ],
        "plain": [[okra, "prog.asm"]],
        "listing": [[okra, "prog.asm", "-l", "s", "cre"]],
    }, folder)
    labels = interleaved({
        "sorted": [[okra, "sorted.asm"]],
        "shuffled": [[okra, "shuffled.asm"]],
    }, folder)

    peer, plain, listing = results["peer"], results["plain"], results["listing"]
    print(f"medians of {ROUNDS} interleaved rounds, wall-clock (CPU) seconds:")
    print(f"  m68hc11-as -S + m68hc11-ld + m68hc11-objcopy -O srec: {peer[0]:.3f} ({peer[1]:.3f})")
    print(f"  okra prog.asm:                                       {plain[0]:.3f} ({plain[1]:.3f})")
    print(f"  okra prog.asm -l s cre (to /dev/null):               {listing[0]:.3f} "
          f"({listing[1]:.3f})")
    ratio = plain[0] / peer[0]
    print(f"ratio okra / peer without listing: {ratio:.3f} wall-clock, {plain[1] / peer[1]:.3f} "
          f"CPU; target at most {TIME_TARGET:.2f}: {'met' if ratio <= TIME_TARGET else 'MISSED'}")
    print(f"ratio okra / peer with listing:    {listing[0] / peer[0]:.3f} wall-clock, "
          f"{listing[1] / peer[1]:.3f} CPU")
    peak_mb = max(plain[2], listing[2]) / 1024
    print(f"okra peak memory: {plain[2] / 1024:.1f} MB without listing, {listing[2] / 1024:.1f} MB "
          f"with; target under {MEMORY_TARGET_MB} MB: "
          f"{'met' if peak_mb < MEMORY_TARGET_MB else 'MISSED'}")
    up, mixed = labels["sorted"][1], labels["shuffled"][1]
    print(f"100,000 labels, okra CPU: {up:.3f} s ascending, {mixed:.3f} s scrambled; "
          f"ascending / scrambled = {up / mixed:.2f} "
          f"({'no' if up < 2 * mixed else 'a'} sorted-input slowdown)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
