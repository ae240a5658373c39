#!/usr/bin/env python3
"""Times okra against the GNU assembler, linker and objcopy on the generated sources.

usage: okra_measure.py OKRA FOLDER
Prints medians over several runs, their ratio against the 0.10 target, okra's peak memory
against the 200 MB target, and okra on labels arriving sorted versus scrambled.
"""
import os
import statistics
import subprocess
import sys
import time

OKRA_RUNS = 7
PEER_RUNS = 5
TIME_TARGET = 0.10
MEMORY_TARGET_MB = 200


def run(argv, cwd):
    """Runs one process with stdout discarded; gives (seconds, peak KB, exit status)."""
    start = time.perf_counter()
    proc = subprocess.Popen(argv, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    err = proc.stderr.read().decode(errors="replace")
    proc.stderr.close()
    if proc.returncode != 0:
        sys.exit(f"{' '.join(argv)} failed with status {proc.returncode}\n{err}")
    return elapsed, usage.ru_maxrss


def chain(steps, cwd):
    total, peak = 0.0, 0
    for argv in steps:
        seconds, kb = run(argv, cwd)
        total += seconds
        peak = max(peak, kb)
    return total, peak


def measure(steps, cwd, runs):
    chain(steps, cwd)  # warm the page cache
    results = [chain(steps, cwd) for _ in range(runs)]
    return statistics.median(r[0] for r in results), max(r[1] for r in results)


def main():
    okra, folder = sys.argv[1], sys.argv[2]
    peer = [
        ["m68hc11-as", "-S", "-o", "prog.o", "prog.s"],
        ["m68hc11-ld", "--no-check-sections", "-T", "prog.ld", "-o", "prog.elf", "prog.o"],
        ["m68hc11-objcopy", "-O", "srec", "prog.elf", "prog.srec"],
    ]
    plain = [[okra, "prog.asm"]]
    listing = [[okra, "prog.asm", "-l", "s", "cre"]]

    peer_s, _ = measure(peer, folder, PEER_RUNS)
    plain_s, plain_kb = measure(plain, folder, OKRA_RUNS)
    listing_s, listing_kb = measure(listing, folder, OKRA_RUNS)
    sorted_s, _ = measure([[okra, "sorted.asm"]], folder, OKRA_RUNS)
    shuffled_s, _ = measure([[okra, "shuffled.asm"]], folder, OKRA_RUNS)

    ratio = plain_s / peer_s
    peak_mb = max(plain_kb, listing_kb) / 1024
    print(f"median of {PEER_RUNS} runs, m68hc11-as -S + m68hc11-ld + m68hc11-objcopy -O srec: "
          f"{peer_s:.3f} s")
    print(f"median of {OKRA_RUNS} runs, okra prog.asm:                 {plain_s:.3f} s")
    print(f"median of {OKRA_RUNS} runs, okra prog.asm -l s cre:        {listing_s:.3f} s "
          f"(listing, symbols, cross-reference to /dev/null)")
    print(f"ratio okra / peer without listing: {ratio:.3f} (target at most {TIME_TARGET:.2f}): "
          f"{'met' if ratio <= TIME_TARGET else 'MISSED'}")
    print(f"ratio okra / peer with listing:    {listing_s / peer_s:.3f}")
    print(f"okra peak memory: {plain_kb / 1024:.1f} MB without listing, {listing_kb / 1024:.1f} MB "
          f"with (target under {MEMORY_TARGET_MB} MB): "
          f"{'met' if peak_mb < MEMORY_TARGET_MB else 'MISSED'}")
    slowdown = sorted_s / shuffled_s
    print(f"100,000 labels, okra: {sorted_s:.3f} s in ascending order, {shuffled_s:.3f} s "
          f"scrambled; ascending / scrambled = {slowdown:.2f} "
          f"({'no' if slowdown < 2 else 'a'} sorted-input slowdown)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
