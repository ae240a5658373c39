#!/usr/bin/env python3
"""vintrel in a real terminal: tmux runs it in an 80x25 pane on a copy of the sample
LUMERA.PRM; keys go in with send-keys, screens come back with capture-pane and are compared
with the golden screens in tests/e2e/vintrel/, and the saved file's bytes are checked.

usage: vintrel_e2e.py VINTREL SAMPLE_PRM GOLDEN_DIR
Set VINTREL_UPDATE_GOLDEN=1 to rewrite the golden screens instead of comparing.
"""
import itertools
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

VINTREL, SAMPLE, GOLDEN = (Path(a).resolve() for a in sys.argv[1:4])
del sys.argv[1:4]


class Tmux:
    """One private tmux server with one pane running a command."""

    _serial = itertools.count()

    def __init__(self, work: Path, command: str, cols: int = 80, rows: int = 25):
        self.socket = f"vintrel-e2e-{os.getpid()}-{next(Tmux._serial)}"
        conf = work / "tmux.conf"
        conf.write_text("set -g status off\nset -g escape-time 0\n")
        self.status_file = work / "status"
        env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8", TERM="xterm-256color")
        env.pop("LUMERA", None)
        script = f"cd '{work}' && {command}; echo $? > '{self.status_file}'; sleep 60"
        self.run("-f", str(conf), "new-session", "-d", "-x", str(cols), "-y", str(rows),
                 "sh", "-c", script, env=env)

    def run(self, *args, env=None):
        return subprocess.run(["tmux", "-L", self.socket, *args], check=True, env=env,
                              capture_output=True, text=True).stdout

    def screen(self) -> str:
        text = self.run("capture-pane", "-p", "-t", "0")
        lines = [line.rstrip() for line in text.split("\n")]
        return "\n".join(lines).rstrip("\n") + "\n"

    def keys(self, *keys):
        for k in keys:
            self.run("send-keys", "-t", "0", k)
            # A key after Esc must not arrive as an Alt combination.
            time.sleep(0.15 if k == "Escape" else 0.03)

    def wait_for(self, *texts: str, timeout: float = 10.0) -> str:
        """The screen once it shows every one of the texts."""
        end = time.monotonic() + timeout
        while True:
            screen = self.screen()
            if all(text in screen for text in texts):
                return screen
            if time.monotonic() > end:
                raise AssertionError(f"{texts!r} never appeared; the screen:\n{screen}")
            time.sleep(0.05)

    def exit_status(self, timeout: float = 10.0) -> int:
        end = time.monotonic() + timeout
        while not self.status_file.exists() or not self.status_file.read_text().strip():
            if time.monotonic() > end:
                raise AssertionError("vintrel did not end")
            time.sleep(0.05)
        return int(self.status_file.read_text())

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)


class VintrelInTmux(unittest.TestCase):
    def setUp(self):
        self.work = Path(tempfile.mkdtemp(prefix="vintrel-e2e-"))
        shutil.copy(SAMPLE, self.work / "LUMERA.PRM")
        self.tmux = None

    def tearDown(self):
        if self.tmux:
            self.tmux.close()
        shutil.rmtree(self.work, ignore_errors=True)

    def expect_screen(self, name: str, screen: str, timeout: float = 5.0):
        """The pane equals the golden screen once the terminal has caught up."""
        path = GOLDEN / f"{name}.txt"
        if os.environ.get("VINTREL_UPDATE_GOLDEN"):
            path.write_text(screen, encoding="utf-8")
            return
        want = path.read_text(encoding="utf-8")
        end = time.monotonic() + timeout
        while screen != want and time.monotonic() < end:
            time.sleep(0.05)
            screen = self.tmux.screen()
        self.assertEqual(screen, want, f"screen {name}")

    def test_edit_and_save(self):
        t = self.tmux = Tmux(self.work, f"'{VINTREL}'")
        self.expect_screen("title", t.wait_for("PRESS ANY KEY TO BEGIN"))
        t.keys("Space")
        self.expect_screen("main_menu", t.wait_for("MAIN MENU", "SAVE SETUP OPTIONS"))
        # Modem options: wait for connection 45 -> 90, dialing command ATDT -> ATDP.
        t.keys("m", "g")
        t.wait_for("Initialization command")
        t.keys("f", "Tab", "9", "0", "Enter")
        t.keys("b", "End", "BSpace", "P", "Enter")
        self.expect_screen("modem_page_edited", t.wait_for("ATDP", "Press the letter"))
        t.keys("Escape", "Escape")
        t.wait_for("MAIN MENU")
        t.keys("Escape")
        self.expect_screen("exit_question", t.wait_for("MAKE CHANGES PERMANENT? (Y/N) Yes"))
        t.keys("y")
        self.assertEqual(t.exit_status(), 0)

        want = bytearray(SAMPLE.read_bytes())
        struct.pack_into("<h", want, 890, 90)
        want[633] = ord("P")
        self.assertEqual((self.work / "LUMERA.PRM").read_bytes(), bytes(want))

    def test_esc_without_changes_leaves_the_file_alone(self):
        t = self.tmux = Tmux(self.work, f"'{VINTREL}'")
        t.wait_for("PRESS ANY KEY TO BEGIN")
        t.keys("Space")
        t.wait_for("MAIN MENU")
        t.keys("Down", "Down", "Enter")  # KERMIT OPTIONS
        t.wait_for("Block check type")
        t.keys("Escape")
        t.wait_for("MAIN MENU")
        t.keys("Escape")
        self.assertEqual(t.exit_status(), 0)
        self.assertEqual((self.work / "LUMERA.PRM").read_bytes(), SAMPLE.read_bytes())

    def test_started_by_terminal_hands_the_block_back(self):
        address = 0x5E000000 + (os.getpid() & 0xFFFFFF)
        shm = Path(f"/dev/shm/vintrel-{address:08X}")
        shutil.copy(SAMPLE, shm)
        try:
            t = self.tmux = Tmux(self.work, f"'{VINTREL}' LUMERA.PRM LUMERA {address}")
            t.wait_for("MAIN MENU")  # no title screen in this mode
            t.keys("g", "b", "Space", "Enter")  # Sound effects ON -> OFF
            t.wait_for("Sound effects ....... OFF", "Press the letter")
            t.keys("Escape")
            t.wait_for("MAIN MENU")
            t.keys("Escape")
            t.wait_for("MAKE CHANGES PERMANENT?")
            t.keys("n")
            self.assertEqual(t.exit_status(), 0)
            want = bytearray(SAMPLE.read_bytes())
            want[98] = 0
            self.assertEqual(shm.read_bytes(), bytes(want))
            self.assertEqual((self.work / "LUMERA.PRM").read_bytes(), SAMPLE.read_bytes())
        finally:
            shm.unlink(missing_ok=True)

    def test_small_terminal_is_a_start_error(self):
        t = self.tmux = Tmux(self.work, f"'{VINTREL}'", cols=70, rows=20)
        self.assertEqual(t.exit_status(), 255)
        t.wait_for("VINTREL Error: Terminal too small")
        self.assertEqual((self.work / "LUMERA.PRM").read_bytes(), SAMPLE.read_bytes())


if __name__ == "__main__":
    unittest.main()
