#!/usr/bin/env python3
"""Start-up time of vintrel: from starting the program on an 80x25 pseudo-terminal until its
first screen (the title screen) has been written. usage: vintrel_startup.py VINTREL PRM [RUNS]"""
import fcntl
import os
import pty
import select
import shutil
import statistics
import struct
import sys
import tempfile
import termios
import time


def one_run(vintrel: str, work: str) -> float:
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.chdir(work)
        os.environ["TERM"] = "xterm-256color"
        os.environ.pop("LUMERA", None)
        os.execv(vintrel, [vintrel])
    start = time.perf_counter()
    seen = b""
    first = None
    deadline = start + 10
    while first is None and time.perf_counter() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.5)
        if ready:
            try:
                seen += os.read(fd, 65536)
            except OSError:
                break  # the program ended
            if b"PRESS ANY KEY TO BEGIN" in seen:
                first = time.perf_counter() - start
    os.write(fd, b" ")
    time.sleep(0.1)
    os.write(fd, b"\x1b")
    end = time.perf_counter() + 5
    while time.perf_counter() < end:
        done, _ = os.waitpid(pid, os.WNOHANG)
        if done:
            break
        ready, _, _ = select.select([fd], [], [], 0.05)
        if ready:
            try:
                os.read(fd, 65536)
            except OSError:
                pass
    else:
        os.kill(pid, 9)
        os.waitpid(pid, 0)
    os.close(fd)
    if first is None:
        raise SystemExit("vintrel startup: the title screen never appeared; output:\n" +
                         seen.decode(errors="replace"))
    return first


def main() -> int:
    vintrel, prm = os.path.abspath(sys.argv[1]), sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    work = tempfile.mkdtemp(prefix="vintrel-startup-")
    try:
        shutil.copy(prm, os.path.join(work, "LUMERA.PRM"))
        times = [one_run(vintrel, work) for _ in range(runs)]
    finally:
        shutil.rmtree(work, ignore_errors=True)
    median = statistics.median(times) * 1000
    print(f"vintrel start-up to the first screen: median {median:.1f} ms, "
          f"max {max(times) * 1000:.1f} ms over {runs} runs (target: under 30 ms)")
    return 0 if median < 30 else 1


if __name__ == "__main__":
    sys.exit(main())
