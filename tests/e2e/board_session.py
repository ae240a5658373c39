"""Runs okra, korvena-sim and morvelin as separate processes for the end-to-end tests,
the demo and the download benchmark. Every process started here dies with its parent
(PR_SET_PDEATHSIG) and is ended when its context closes, so nothing outlives a test."""
import contextlib
import ctypes
import os
import signal
import subprocess
import time

PR_SET_PDEATHSIG = 1
FLASH_SIZE = 0x10000
FLASH_OFFSET = 0x8000  # chip address = CPU address - $8000


def _die_with_parent():
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


class Tools:
    def __init__(self, okra, sim, morvelin):
        self.okra = okra
        self.sim = sim
        self.morvelin = morvelin

    def assemble(self, directory, name, source):
        """Writes SOURCE as NAME.asm in DIRECTORY, assembles it and returns the .s19 path."""
        path = os.path.join(directory, name + ".asm")
        with open(path, "w") as f:
            f.write(source)
        run = subprocess.run([self.okra, name + ".asm"], cwd=directory, capture_output=True,
                             text=True, timeout=60)
        if run.returncode != 0:
            raise AssertionError(f"okra failed on {name}.asm:\n{run.stdout}{run.stderr}")
        return os.path.join(directory, name + ".s19")

    def morvelin_run(self, link, *args, timeout=120, cwd=None):
        """Runs morvelin with COM2 on LINK; returns (exit status, output as text)."""
        env = dict(os.environ, MORVELIN_COM2=link)
        run = subprocess.run([self.morvelin, *args], env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                             capture_output=True, timeout=timeout, preexec_fn=_die_with_parent)
        return run.returncode, run.stdout.decode("utf-8", "replace")

    @contextlib.contextmanager
    def simulator(self, directory, *args, speed=10, link_name="board", wall_limit=120):
        """Starts korvena-sim on a pseudo-terminal linked at DIRECTORY/LINK_NAME and yields
        the running Simulator; ends it (SIGTERM, then SIGKILL) when the block is left."""
        link = os.path.join(directory, link_name)
        # A cap in simulated cycles, so that even an orphan stops by itself.
        cycles = int(2_000_000 * max(speed, 1) * wall_limit)
        command = [self.sim, "--link", link, "--speed", str(speed), "--cycles", str(cycles),
                   *args]
        log = open(os.path.join(directory, f"{link_name}-sim.log"), "wb")
        with log:
            process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=log,
                                       stderr=subprocess.STDOUT, preexec_fn=_die_with_parent)
            sim = Simulator(process, link, log.name, command)
            try:
                sim.wait_for_link()
                yield sim
            finally:
                sim.stop()

    def probe(self, directory, flash, cycles=40000):
        """Powers up a board from FLASH (its internal EEPROM and CONFIG beside it), runs it
        briefly and returns the 64 KB the CPU sees."""
        dump = os.path.join(directory, "probe.bin")
        run = subprocess.run([self.sim, "--speed", "0", "--flash", flash, "--cycles", str(cycles),
                              "--dump", dump], stdin=subprocess.DEVNULL, capture_output=True,
                             timeout=60, preexec_fn=_die_with_parent)
        if run.returncode != 0:
            raise AssertionError(f"korvena-sim probe failed ({run.returncode}):\n"
                                 f"{run.stdout.decode(errors='replace')}"
                                 f"{run.stderr.decode(errors='replace')}")
        with open(dump, "rb") as f:
            return f.read()


class Simulator:
    def __init__(self, process, link, log, command):
        self.process = process
        self.link = link
        self.log = log
        self.command = command

    def wait_for_link(self, timeout=20):
        deadline = time.monotonic() + timeout
        while not os.path.exists(self.link):
            if self.process.poll() is not None:
                raise AssertionError(f"korvena-sim ended ({self.process.returncode}) before "
                                     f"its link appeared:\n{self.output()}")
            if time.monotonic() > deadline:
                raise AssertionError(f"korvena-sim made no link at {self.link}")
            time.sleep(0.02)

    def stop(self, timeout=20):
        """Ends the simulator cleanly (it saves its flash and writes its dump) and returns
        its exit status."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        return self.process.returncode

    def output(self):
        with open(self.log, "rb") as f:
            return f.read().decode("utf-8", "replace")


def read_flash(path):
    with open(path, "rb") as f:
        data = f.read()
    if len(data) != FLASH_SIZE:
        raise AssertionError(f"{path}: {len(data)} bytes, not a 64 KB flash image")
    return data


def s1_lines(memory, per_record=32):
    """S1 records for {address: byte}, contiguous runs cut into records of PER_RECORD."""
    lines = []
    addresses = sorted(memory)
    run = []
    for address in addresses + [None]:
        if run and (address is None or address != run[-1] + 1 or len(run) == per_record):
            body = bytes([len(run) + 3, run[0] >> 8, run[0] & 0xFF] + [memory[a] for a in run])
            lines.append("S1" + (body + bytes([~sum(body) & 0xFF])).hex().upper())
            run = []
        if address is not None:
            run.append(address)
    return lines


class BoardHost:
    """A bare host on the board's serial port: phase A and character pairs by hand, for
    board-program cases the downloader never produces."""

    def __init__(self, link):
        import termios
        self._termios = termios
        self.fd = os.open(link, os.O_RDWR | os.O_NOCTTY)

    def close(self):
        os.close(self.fd)

    def set_rate(self, baud):
        t = self._termios
        attrs = t.tcgetattr(self.fd)
        attrs[0] = attrs[1] = attrs[3] = 0
        attrs[2] = t.CS8 | t.CREAD | t.CLOCAL
        attrs[4] = attrs[5] = {1200: t.B1200, 9600: t.B9600}[baud]
        attrs[6][t.VMIN] = 0
        attrs[6][t.VTIME] = 0
        t.tcsetattr(self.fd, t.TCSANOW, attrs)

    def drain(self, seconds=0.1):
        time.sleep(seconds)
        self._termios.tcflush(self.fd, self._termios.TCIFLUSH)

    def read(self, count, timeout=6.0):
        import select
        got = b""
        deadline = time.monotonic() + timeout
        while len(got) < count:
            left = deadline - time.monotonic()
            if left <= 0:
                break
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                got += os.read(self.fd, count - len(got))
        return got

    def start_image(self, image):
        """Phase A: wake-up byte, then the 256 bytes, each echo checked."""
        self.set_rate(1200)
        os.write(self.fd, b"\xFF")
        # Longer than the downloader's 100 ms: the firmware's break must be in before the
        # drain even when a loaded machine runs the simulator slower than real time.
        self.drain(0.5)
        for n, byte in enumerate(image, start=1):
            os.write(self.fd, bytes([byte]))
            echo = self.read(1)
            if echo != bytes([byte]):
                raise AssertionError(f"echo of image byte {n}: {echo!r}, sent {byte:#04x}")

    def pairs(self, line):
        """Sends LINE pair by pair; returns the replies: ACKs, then a NAK's code if any."""
        replies = b""
        for i in range(0, len(line), 2):
            os.write(self.fd, line[i:i + 2].encode("ascii"))
            reply = self.read(1)
            replies += reply
            if reply != b"\x06":
                return replies + self.read(1, timeout=1.0)
        return replies
