#!/usr/bin/env python3
"""Writes the sample parameter block examples/LUMERA.PRM (1190 bytes, stored form).

Every value is set by name below; what is not named is zero. Run it again after a change:
    python3 setup/tools/make_sample_prm.py [OUTPUT]
"""
import struct
import sys
from pathlib import Path

SIZE = 1190

WORDS = {
    # window colour pairs (colour, hi-lighted)
    10: 0x1F, 12: 0x1E,   # help menu window: white / yellow on blue
    14: 0x70, 16: 0x74,   # line settings window: black / red on grey
    18: 0x30, 20: 0x3F,   # status line: black / white on cyan
    22: 0x4F, 24: 0x4E,   # a further pair the setup utility does not edit
    26: 0x5F, 28: 0x5E,   # file transfer window
    30: 0x17, 32: 0x1F,   # phone directory window
    34: 0x2F, 36: 0x2E,   # keyboard macro window
    38: 2,       # terminal emulation: ANSI
    40: 1,       # line wrap ON
    42: 1,       # screen scroll ON
    44: 0,       # CR translation: CR
    46: 0,       # duplex FULL
    50: 1,       # XON/XOFF ON
    52: 0,       # RTS/CTS OFF
    54: 0,       # ENQ OFF
    56: 250,     # break length, ms
    58: 0,       # transmit pacing, ms
    60: 94,      # Kermit maximum packet size
    64: 0,       # Kermit pad count
    70: 1,       # Kermit block check: 1 BYTE CHECKSUM (stored plus one)
    72: 1,       # Kermit file type BINARY
    74: 0,       # Kermit handshake character
    76: 0, 78: 1, 80: 0,          # ASCII transfer: echo, expand blank lines, expand tabs
    82: 0, 84: 0, 86: 0,          # character pacing, pace character, line pacing
    88: 0, 90: 0, 92: 0, 94: 0,   # CR/LF translations
    96: 0,       # translation table OFF
    98: 1,       # sound effects ON
    100: 10,     # alarm time, s
    102: 0,      # XMODEM NORMAL
    104: 0,      # aborted downloads KEEP
    106: 1,      # exploding windows ON
    108: 1,      # alarm sound ON
    112: 1,      # drop DTR to hang up
    116: 1,      # menu line ON
    120: 0,      # call logging OFF
    122: 1,      # filename lookup ON
    124: 0,      # snow removal OFF
    126: 0,      # remote commands OFF
    890: 45,     # wait for connection, s
    892: 5,      # pause between calls, s
    894: 1,      # modem auto baud detect ON
    928: 0,      # host mode connection MODEM
    930: 1,      # host mode auto baud ON
    984: 0,      # host mode system CLOSED
    1042: 0,     # strip 8th bit NO
    1044: 1,     # send init if CD high YES
    1176: 1,     # enhanced keyboard speed-up ON
    1178: 0,     # ANSI compatibility 3.x
    1180: 0x17,  # terminal Normal: grey on blue
    1182: 0x1F,  # High intensity: white on blue
    1184: 0x13,  # Low intensity: cyan on blue
    1186: 0x71,  # Reverse video: blue on grey
    1188: 0x1E,  # Underline: yellow on blue
}

PORTS = [(0x3F8, 4), (0x2F8, 3), (0x3E8, 4), (0x2E8, 3), (0, 0), (0, 0), (0, 0), (0, 0)]

BYTES = {
    48: 0,       # BS translation NON-DESTRUCTIVE
    66: 0,       # Kermit pad character
    67: ord('#'),  # Kermit control quote
    68: ord('&'),  # Kermit 8th bit quote
    69: 13,      # Kermit end of line
    118: ord('/'),  # menu line key
    1040: 0,     # pause character: none
}

# (offset, slot size, text); texts are code page 437 bytes.
TEXTS = [
    (128, 65, b"LUMERA.LOG"),
    (193, 65, b"LUMERA.SNP"),
    (258, 65, b"C:\\LUMERA\\DOWNLOAD\\"),
    (323, 65, b""),
    (388, 65, b""),
    (453, 65, b"VIEW.COM"),
    (518, 65, b"EDIT.COM"),
    (583, 47, b"AT E1 V1 Q0 X4 &C1 &D2^M"),
    (630, 25, b"ATDT"),
    (655, 25, b"^M"),
    (680, 25, b"~~~+++~~~ATH0^M"),
    (705, 25, b"ATS0=1^M"),
    (932, 51, b"Welcome to the LUMERA TERM host. Please log in."),
    (986, 9, b"EXTUP1"),
    (995, 9, b"EXTUP2"),
    (1004, 9, b""),
    (1013, 9, b"EXTDN1"),
    (1022, 9, b"EXTDN2"),
    (1031, 9, b""),
    (1046, 65, b"C:\\LUMERA\\UPLOAD\\"),
    (1111, 65, b"C:\\LUMERA\\FILES\\"),
]

# Modem result messages, stored form (raw control bytes), 16-byte slots from offset 730.
RESULTS = [b"CONNECT\r", b"CONNECT 1200", b"CONNECT 2400", b"CONNECT 4800", b"CONNECT 9600",
           b"CONNECT 19200", b"NO CARRIER", b"BUSY", b"NO DIALTONE", b"NO ANSWER"]

HEADER = b"LUMERA\x1a\x01\x01\x00"  # not read by the setup utility; kept as it is


def build() -> bytes:
    block = bytearray(SIZE)
    block[0:10] = HEADER
    for offset, value in WORDS.items():
        struct.pack_into("<h", block, offset, value)
    for i, (base, irq) in enumerate(PORTS):
        struct.pack_into("<H", block, 896 + 2 * i, base)
        struct.pack_into("<h", block, 912 + 2 * i, irq)
    for offset, value in BYTES.items():
        block[offset] = value
    for offset, size, text in TEXTS:
        assert len(text) < size, (offset, text)
        block[offset:offset + len(text)] = text
    for i, text in enumerate(RESULTS):
        assert len(text) < 16
        block[730 + 16 * i:730 + 16 * i + len(text)] = text
    assert len(block) == SIZE
    return bytes(block)


def main() -> int:
    root = Path(__file__).resolve().parents[2]
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "examples" / "LUMERA.PRM"
    out.write_bytes(build())
    return 0


if __name__ == "__main__":
    sys.exit(main())
