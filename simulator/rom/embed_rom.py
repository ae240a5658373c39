#!/usr/bin/env python3
"""Turn the bootstrap ROM's S-records into the C++ array the simulator compiles in."""
import argparse
import sys

BASE = 0xBF40
SIZE = 0x10000 - BASE


def read_s19(path):
    image = bytearray([0xFF] * SIZE)
    with open(path, encoding="ascii") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("S9") or line.startswith("S0"):
                continue
            if not line.startswith("S1"):
                sys.exit(f"{path}:{number}: not an S1 record")
            raw = bytes.fromhex(line[2:])
            if (sum(raw) & 0xFF) != 0xFF:
                sys.exit(f"{path}:{number}: bad checksum")
            address = raw[1] << 8 | raw[2]
            for i, b in enumerate(raw[3:-1]):
                if not BASE <= address + i <= 0xFFFF:
                    sys.exit(f"{path}:{number}: byte at ${address + i:04X} outside the ROM")
                image[address + i - BASE] = b
    return image


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("s19")
    parser.add_argument("cpp")
    args = parser.parse_args()
    image = read_s19(args.s19)
    rows = []
    for i in range(0, SIZE, 16):
        rows.append("    " + ", ".join(f"0x{b:02X}" for b in image[i:i + 16]) + ",")
    text = (
        "// Generated from rom/bootstrap.asm by rom/embed_rom.py. Do not edit.\n"
        '#include "board/boot_rom.h"\n\n'
        "namespace board {\n\n"
        "const std::array<std::uint8_t, 0x10000 - kBootRomBase> kBootRom = {\n"
        + "\n".join(rows)
        + "\n};\n\n} // namespace board\n"
    )
    with open(args.cpp, "w", encoding="ascii") as f:
        f.write(text)


if __name__ == "__main__":
    main()
