#!/usr/bin/env python3
"""The RAM loader on the simulated board, driven by a bare host: the record cases the
downloader never sends it (it only ever carries the programmer's good lines).

usage: ram_loader_e2e.py KORVENA_SIM [unittest arguments]; BOARD_PROGRAMS_JSON names the
generated board program data.
"""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board_session  # noqa: E402

SIM = None
ACK, NAK = b"\x06", b"\x15"


def record(kind, address, data):
    body = bytes([len(data) + 3, address >> 8, address & 0xFF]) + bytes(data)
    return kind + (body + bytes([~sum(body) & 0xFF])).hex().upper()


class RamLoader(unittest.TestCase):
    def setUp(self):
        with open(os.environ["BOARD_PROGRAMS_JSON"]) as f:
            self.image = bytes.fromhex(json.load(f)["images"]["ram_loader"])
        self.tools = board_session.Tools(None, SIM, None)

    def loader(self):
        """A new board running the RAM loader at 9600 baud, its start ACK discarded."""
        work = tempfile.TemporaryDirectory(prefix="e2e-ram-loader-")
        self.addCleanup(work.cleanup)
        sim = self.tools.simulator(work.name, speed=10)
        running = sim.__enter__()
        self.addCleanup(sim.__exit__, None, None, None)
        host = board_session.BoardHost(running.link)
        self.addCleanup(host.close)
        host.start_image(self.image)
        host.set_rate(9600)
        host.drain()
        return host

    def test_refused_records(self):
        cases = [
            ("header record", "S0030000FC", NAK + b"1"),
            ("type 2", "S2040000000B", NAK + b"1"),
            ("mark not S", "T1030000FC", NAK + b"1"),
            ("memory that does not keep a byte (flash)", record("S1", 0xA000, [0x12, 0x34]),
             ACK * 4 + NAK + b"2"),
            ("wrong checksum", record("S1", 0x9000, [0x12, 0x34])[:-2] + "00",
             ACK * 6 + NAK + b"3"),
        ]
        for name, line, replies in cases:
            with self.subTest(name):
                self.assertEqual(self.loader().pairs(line), replies)

    def test_end_record_starts_8000_whatever_its_address(self):
        # At $8000: send "K" at 9600 and stay.
        program = [0xCE, 0x10, 0x00,        # ldx #$1000
                   0x86, 0x4B,              # ldaa #'K
                   0x1F, 0x2E, 0x80, 0xFC,  # brclr SCSR,x $80 *
                   0xA7, 0x2F,              # staa SCDR,x
                   0x20, 0xFE]              # bra *
        host = self.loader()
        self.assertEqual(host.pairs(record("S1", 0x8000, program)), ACK * (len(program) + 5))
        # Four ACKs from the loader, then the program's answer instead of a fifth.
        self.assertEqual(host.pairs(record("S9", 0x9000, [])), ACK * 4 + b"K")


if __name__ == "__main__":
    SIM = sys.argv.pop(1)
    unittest.main(verbosity=2)
