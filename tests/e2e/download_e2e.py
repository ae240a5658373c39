#!/usr/bin/env python3
"""End to end: okra assembles, morvelin downloads over a pseudo-terminal, korvena-sim is
the board running the real board programs. Each test has its own folder and processes.

usage: download_e2e.py OKRA KORVENA_SIM MORVELIN [unittest arguments]
"""
import json
import os
import random
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board_session  # noqa: E402

TOOLS = None
SPEED = 10

BOOT_LINE = "Sending Bootstrap Startup : "
BOOT_FAIL = "Download Bootstrap Files  : ..................Fail"
PROGRAMMER_LINE = "Sending Monitors DownLoad : "
FILE_LINE = "Sending File "
REPORT_LINE = "Transfer and Protect Data : "
DOWNLOAD_FAIL = "Download Monitors Program : ..................Fail"
COMPLETE = "Download Monitors Program : ..............Complete"
TIME_OUT = "Time Out"

# Runs from $A000: copies its marker into internal RAM at $0040 and stays there.
RUNNER = """
        org     $A000
start   lds     #$00FF
        ldx     #marker
        ldy     #$0040
        ldab    #8
copy    ldaa    0,x
        staa    0,y
        inx
        iny
        decb
        bne     copy
stay    bra     stay
marker  fcc     "RUNNING!"
"""
MARKER = b"RUNNING!"


def spread_program(seed=11):
    """The runner plus data blocks from $A100 to the reset vector at $FFFE, over the whole
    window, $B600-$B7FF included; returns (source, {address: byte})."""
    rng = random.Random(seed)
    blocks = list(range(0xA100, 0xFF00, 0x2E0)) + [0xB600, 0xB7E0, 0xFFC0]
    lines = [RUNNER]
    for start in sorted(set(blocks)):
        size = 30 if start == 0xFFC0 else 32  # stops short of the reset vector
        data = [rng.randrange(256) for _ in range(size)]
        lines.append(f"        org     ${start:04X}")
        for i in range(0, size, 16):  # okra reads at most 126 characters a line
            lines.append("        fcb     " + ",".join(f"${b:02X}" for b in data[i:i + 16]))
    lines += ["        org     $FFFE", "        fdb     start", ""]
    return "\n".join(lines)


def small_program():
    """The runner, a little data in $B600-$B7FF and at $C120, and the reset vector."""
    return RUNNER + """
        org     $B600
        fcb     $11,$22,$33,$44,$55,$66,$77,$88
        org     $C120
        fcb     $01,$02,$03,$04,$05,$06,$07,$08,$09,$0A,$0B,$0C,$0D,$0E,$0F,$10
        org     $FFFE
        fdb     start
"""


def s19_memory(path):
    memory = {}
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line.startswith("S1"):
                values = bytes.fromhex(line[2:])
                address = values[1] << 8 | values[2]
                for i, b in enumerate(values[3:-1]):
                    memory[address + i] = b
    return memory


class DownloadEndToEnd(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="e2e-download-")
        self.addCleanup(self.dir.cleanup)
        self.work = self.dir.name
        self.flash = os.path.join(self.work, "flash.bin")

    def write(self, name, text):
        path = os.path.join(self.work, name)
        with open(path, "w", newline="") as f:
            f.write(text)
        return path

    def download(self, sim, s19, *extra):
        status, out = TOOLS.morvelin_run(sim.link, os.path.basename(s19), "/2", *extra,
                                         cwd=os.path.dirname(s19))
        return status, out

    def assertStageFailed(self, out, status, stage, message, fail_line):
        """STAGE's line ends in MESSAGE and FAIL_LINE follows; the run exits with 1."""
        lines = out.splitlines()
        stage_lines = [i for i, line in enumerate(lines) if line.startswith(stage)]
        self.assertTrue(stage_lines, f"no line starts with {stage!r}:\n{out}")
        at = stage_lines[-1]
        self.assertIn(message, "\n".join(lines[at:at + 2]), out)
        self.assertIn(fail_line, out)
        self.assertNotIn(COMPLETE, out)
        self.assertEqual(status, 1, out)

    def test_whole_window_is_written_verified_and_runs(self):
        s19 = TOOLS.assemble(self.work, "spread", spread_program())
        # A header record is accepted and ignored by the programmer.
        with open(s19, newline="") as f:
            text = f.read()
        self.write("spread.s19", "S00600004844521B\r\n" + text)
        memory = s19_memory(s19)
        self.assertEqual((min(memory), max(memory)), (0xA000, 0xFFFF))

        dump = os.path.join(self.work, "dump.bin")
        with TOOLS.simulator(self.work, "--flash", self.flash, "--dump", dump,
                             speed=SPEED) as sim:
            status, out = self.download(sim, s19)
            self.assertEqual(status, 0, out)
            self.assertIn(COMPLETE, out)
            self.assertIn(REPORT_LINE + "..................Pass", out)
            self.assertRegex(out, r"Sending File +spread\.s19 : 100 %\.+Pass")
            self.assertEqual(sim.stop(), 0, sim.output())

        flash = board_session.read_flash(self.flash)
        expected = bytearray(b"\xFF" * board_session.FLASH_SIZE)
        for address, byte in memory.items():
            expected[address - board_session.FLASH_OFFSET] = byte
        differences = [f"${i + board_session.FLASH_OFFSET:04X}" for i in range(len(flash))
                       if flash[i] != expected[i]]
        self.assertEqual(differences[:10], [], f"{len(differences)} flash bytes differ")
        with open(dump, "rb") as f:
            cpu = f.read()
        self.assertEqual(cpu[0x40:0x48], MARKER, "the downloaded program did not run")

    def test_internal_eeprom_switch_needs_a_reset_to_show(self):
        def eeon():
            return TOOLS.probe(self.work, self.flash)[0x103F] & 1

        self.assertEqual(eeon(), 1, "a new board starts with the internal EEPROM on")
        cases = [
            ("/D", ["/D"], "Disable 512 Byte EEPROM   : ..............Complete", 0),
            ("/E", ["/E"], "Enable 512 Byte EEPROM    : ..............Complete", 1),
            ("/E twice", ["/E", "/E"], "Enable 512 Byte EEPROM    : ..............Complete", 1),
            ("/d after /E", ["/d"], "Disable 512 Byte EEPROM   : ..............Complete", 0),
        ]
        for name, switches, complete, wanted in cases:
            with self.subTest(name):
                with TOOLS.simulator(self.work, "--flash", self.flash, speed=SPEED) as sim:
                    for switch in switches:
                        time.sleep(0.3)  # the port seen closed, so the open resets the board
                        status, out = TOOLS.morvelin_run(sim.link, switch, "/2")
                        self.assertEqual(status, 0, out)
                        self.assertIn(BOOT_LINE + "100 %.............Pass", out)
                        self.assertIn(complete, out)
                self.assertEqual(eeon(), wanted)

    def test_board_in_normal_mode_times_out(self):
        quiet = TOOLS.assemble(self.work, "quiet",
                               "        org $A000\nstart   bra start\n"
                               "        org $FFFE\n        fdb start\n")
        with TOOLS.simulator(self.work, "--flash", self.flash, "--boot", "flash",
                             "--load", quiet, speed=SPEED) as sim:
            status, out = self.download(sim, quiet)
        self.assertStageFailed(out, status, BOOT_LINE, "  0 %........." + TIME_OUT, BOOT_FAIL)

    def test_line_cut_off_times_out_in_the_stage_it_hits(self):
        s19 = TOOLS.assemble(self.work, "small", small_program())
        with open(s19) as f:
            file_chars = sum(len(line.strip()) for line in f)
        phase_a = 257  # wake-up byte and the image
        programmer = programmer_chars()
        cases = [
            ("bootstrap", 120, BOOT_LINE, BOOT_FAIL),
            ("programmer", phase_a + programmer // 2, PROGRAMMER_LINE, DOWNLOAD_FAIL),
            ("file", phase_a + programmer + file_chars // 2, FILE_LINE, DOWNLOAD_FAIL),
        ]
        for name, cut, stage, fail_line in cases:
            with self.subTest(name):
                with TOOLS.simulator(self.work, "--flash", self.flash, "--fault", f"cut={cut}",
                                     speed=SPEED) as sim:
                    status, out = self.download(sim, s19)
                self.assertStageFailed(out, status, stage, TIME_OUT, fail_line)

    def test_flash_byte_that_will_not_program(self):
        s19 = TOOLS.assemble(self.work, "small", small_program())
        memory = s19_memory(s19)
        cases = [
            # stuck address, value read there, result
            (0xC123, memory[0xC123] ^ 0xFF, "Transfer Error = C123H"),
            (0xA000, memory[0xA000] ^ 0xFF, "Transfer Error = A000H"),
            # Hidden behind the internal EEPROM (on for a new board): not compared.
            (0xB600, memory[0xB600] ^ 0xFF, COMPLETE),
        ]
        for address, value, result in cases:
            with self.subTest(f"${address:04X}"):
                self.assertNotEqual(memory.get(address, 0xFF), value)
                with TOOLS.simulator(self.work, "--flash", self.flash, "--fault",
                                     f"stuck={address:04X}:{value:02X}", speed=SPEED) as sim:
                    status, out = self.download(sim, s19)
                if result == COMPLETE:
                    self.assertIn(COMPLETE, out)
                    self.assertEqual(status, 0, out)
                else:
                    self.assertStageFailed(out, status, REPORT_LINE, result, DOWNLOAD_FAIL)

    def test_lower_case_data_digits_fail_the_checksum(self):
        good = board_session.s1_lines({0xA100 + i: b for i, b in enumerate(b"\x12\x34")})[0]
        record = board_session.s1_lines({0xA000 + i: b for i, b in enumerate(b"\xAB\xCD\xEF")})[0]
        lower = record[:8] + record[8:-2].lower() + record[-2:]
        self.assertNotEqual(lower, record)
        s19 = self.write("lower.s19", "\r\n".join([good, lower, "S9030000FC", ""]))
        with TOOLS.simulator(self.work, "--flash", self.flash, speed=SPEED) as sim:
            status, out = self.download(sim, s19)
        self.assertStageFailed(out, status, FILE_LINE, "........Checksum Error", DOWNLOAD_FAIL)


def programmer_chars():
    with open(os.environ["BOARD_PROGRAMS_JSON"]) as f:
        return json.load(f)["programmer_char_total"]


if __name__ == "__main__":
    okra, sim, morvelin = sys.argv[1:4]
    del sys.argv[1:4]
    TOOLS = board_session.Tools(okra, sim, morvelin)
    unittest.main(verbosity=2)
