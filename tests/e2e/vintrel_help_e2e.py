#!/usr/bin/env python3
"""vintrel's help viewer and colour page in a real terminal: tmux runs it in an 80x25 pane on
copies of the sample LUMERA.PRM and LUMERA.HLP. Alt-Z on a page shows that page's topic and Esc
brings back the very same screen; a colour changed on the colour page is found in the saved file.

usage: vintrel_help_e2e.py VINTREL SAMPLE_PRM SAMPLE_HLP
"""
import shutil
import struct
import sys
import tempfile
import time
import unittest
from pathlib import Path

HELP = Path(sys.argv.pop(3)).resolve()
sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.argv.append(str(Path(__file__).resolve().parent / "vintrel"))  # golden dir, unused here
import vintrel_e2e as base  # noqa: E402  (takes VINTREL and SAMPLE_PRM from sys.argv)

# Topic offsets of the help file, as the viewer's table has them.
TOPICS = {0: 1, 25: 34215, 32: 45302}


def heading(topic: int) -> str:
    data = HELP.read_bytes()
    start = TOPICS[topic]
    return data[start:data.index(b"\r\n", start)].decode("cp437")


class HelpInTmux(unittest.TestCase):
    def setUp(self):
        self.work = Path(tempfile.mkdtemp(prefix="vintrel-help-e2e-"))
        shutil.copy(base.SAMPLE, self.work / "LUMERA.PRM")
        shutil.copy(HELP, self.work / "LUMERA.HLP")
        self.tmux = base.Tmux(self.work, f"'{base.VINTREL}'")

    def tearDown(self):
        self.tmux.close()
        shutil.rmtree(self.work, ignore_errors=True)

    def settled(self, *texts: str) -> str:
        """The screen once it shows the texts and has stopped changing."""
        screen = self.tmux.wait_for(*texts)
        while True:
            time.sleep(0.2)
            again = self.tmux.screen()
            if again == screen:
                return screen
            screen = again

    def help_and_back(self, topic: int, *waiting_for: str):
        t = self.tmux
        before = self.settled(*waiting_for)
        t.keys("M-z")
        shown = t.wait_for("LUMERA TERM Online Help", heading(topic))
        self.assertTrue(shown.startswith(" " + heading(topic)), shown)
        t.keys("Escape")
        end = time.monotonic() + 5
        while t.screen() != before and time.monotonic() < end:
            time.sleep(0.05)
        self.assertEqual(t.screen(), before)

    def test_alt_z_shows_the_topic_of_each_screen(self):
        t = self.tmux
        self.help_and_back(0, "PRESS ANY KEY TO BEGIN")
        t.keys("Space")
        t.wait_for("MAIN MENU")
        t.keys("m", "p")
        self.help_and_back(25, "MODEM PORT ASSIGNMENTS", "COM8")
        t.keys("Escape", "Escape")
        t.wait_for("MAIN MENU")
        t.keys("c")
        t.wait_for("Press any key to begin.")
        t.keys("Space")
        self.help_and_back(32, "BACKGROUND COLOR")
        t.keys("Escape")
        t.wait_for("MAIN MENU")
        t.keys("Escape")
        self.assertEqual(t.exit_status(), 0)
        self.assertEqual((self.work / "LUMERA.PRM").read_bytes(), base.SAMPLE.read_bytes())

    def test_colour_change_is_saved(self):
        t = self.tmux
        t.wait_for("PRESS ANY KEY TO BEGIN")
        t.keys("Space")
        t.wait_for("MAIN MENU")
        t.keys("c")
        t.wait_for("Press any key to begin.")
        # Keyboard macro window (fourth Down), foreground one step on.
        t.keys("Space", "Down", "Down", "Down", "Down", "Right", "Space")
        t.wait_for("\u25baFOREGROUND COLOR\u25c4")
        t.keys("Escape")
        t.wait_for("MAIN MENU")
        t.keys("Escape")
        t.wait_for("MAKE CHANGES PERMANENT? (Y/N) Yes")
        t.keys("y")
        self.assertEqual(t.exit_status(), 0)
        want = bytearray(base.SAMPLE.read_bytes())
        colour = struct.unpack_from("<h", want, 34)[0]
        struct.pack_into("<h", want, 34, (colour & ~0x0F) | ((colour + 1) & 0x0F))
        self.assertEqual((self.work / "LUMERA.PRM").read_bytes(), bytes(want))


if __name__ == "__main__":
    unittest.main()
