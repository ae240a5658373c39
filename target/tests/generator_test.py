#!/usr/bin/env python3
"""The build-time checks of the board program generator, with a stand-in assembler
that turns each "source" (S-record text here) into its .s19 file."""
import os
import subprocess
import sys
import tempfile
import unittest

GENERATOR = sys.argv.pop(1) if len(sys.argv) > 1 else None

FAKE_OKRA = """#!/usr/bin/env python3
import sys, shutil
name = sys.argv[1]
text = open(name).read()
if text.startswith("ERROR"):
    print("1: Unrecognized Mnemonic")
    sys.exit(1)
open(name.rsplit(".", 1)[0] + ".s19", "w").write(text)
"""


def s1(address, data):
    body = bytes([len(data) + 3, address >> 8, address & 0xFF]) + bytes(data)
    return "S1" + (body + bytes([~sum(body) & 0xFF])).hex().upper()


def s19(address, size, chunk=32, value=0x01):
    lines = [s1(address + i, [value] * min(chunk, size - i)) for i in range(0, size, chunk)]
    return "\r\n".join(lines + ["S9030000FC", ""])


GOOD_IMAGE = s19(0x0000, 100)
GOOD_PROGRAMMER = s19(0x8000, 653)


class GeneratorChecks(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.okra = os.path.join(self.dir.name, "okra")
        with open(self.okra, "w") as f:
            f.write(FAKE_OKRA)
        os.chmod(self.okra, 0o755)

    def tearDown(self):
        self.dir.cleanup()

    def run_generator(self, loader=GOOD_IMAGE, programmer=GOOD_PROGRAMMER):
        sources = {"ram_loader": loader, "eeprom_disable": GOOD_IMAGE,
                   "eeprom_enable": GOOD_IMAGE, "eeprom_programmer": programmer}
        args = [sys.executable, GENERATOR, "--okra", self.okra,
                "--workdir", os.path.join(self.dir.name, "work"),
                "--cpp", os.path.join(self.dir.name, "out.cpp"),
                "--json", os.path.join(self.dir.name, "out.json")]
        for name, text in sources.items():
            path = os.path.join(self.dir.name, name + ".asm")
            with open(path, "w", newline="") as f:
                f.write(text)
            option = {"ram_loader": "--ram-loader", "eeprom_disable": "--disable",
                      "eeprom_enable": "--enable", "eeprom_programmer": "--programmer"}[name]
            args += [option, path]
        return subprocess.run(args, capture_output=True, text=True, timeout=30)

    def test_refuses_what_does_not_fit(self):
        cases = [
            ("image of 257 bytes", s19(0x0000, 257), GOOD_PROGRAMMER, "internal RAM"),
            ("image without room for its stack", s19(0x0000, 249), GOOD_PROGRAMMER, "stack"),
            ("image not at $0000", s19(0x0010, 16), GOOD_PROGRAMMER, "starts at"),
            ("programmer reaching $A000", GOOD_IMAGE, s19(0x8000, 0x2001), "past $9FFF"),
            ("programmer in its page buffer", GOOD_IMAGE,
             s19(0x8000, 64) + s19(0x7FC0, 64), "page buffer"),
            ("programmer with a gap", GOOD_IMAGE,
             s19(0x8000, 32) + s19(0x8040, 32), "gaps"),
            ("bad checksum", GOOD_IMAGE, GOOD_PROGRAMMER.replace("S123800001", "S123800002", 1),
             "checksum"),
            ("assembler errors", "ERROR", GOOD_PROGRAMMER, "okra reported errors"),
        ]
        for name, loader, programmer, message in cases:
            with self.subTest(name):
                run = self.run_generator(loader, programmer)
                self.assertNotEqual(run.returncode, 0)
                self.assertIn(message, run.stderr)
                self.assertFalse(os.path.exists(os.path.join(self.dir.name, "out.cpp")))

    def test_largest_image_that_fits_is_accepted(self):
        run = self.run_generator(loader=s19(0x0000, 248))
        self.assertEqual(run.returncode, 0, run.stderr)

    def test_programmer_records_are_reblocked_to_32_bytes(self):
        run = self.run_generator(programmer=s19(0x8000, 100, chunk=16, value=0xA5))
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("re-blocked", run.stdout)
        with open(os.path.join(self.dir.name, "out.cpp")) as f:
            cpp = f.read()
        lines = [s1(0x8000, [0xA5] * 32), s1(0x8020, [0xA5] * 32), s1(0x8040, [0xA5] * 32),
                 s1(0x8060, [0xA5] * 4), "S9030000FC"]
        for line in lines:
            self.assertIn(f'"{line}",', cpp)
        self.assertIn(f"kProgrammerCharTotal = {sum(map(len, lines))};", cpp)
        # The images are filled with $FF behind the code.
        self.assertIn("0x01, 0x01, 0x01, 0x01, 0xFF, 0xFF", cpp)


if __name__ == "__main__":
    unittest.main()
