#!/usr/bin/env python3
"""Generates the okra benchmark sources into a folder:

prog.asm   1,000,000 lines of okra source: labels, forward and backward branches, every
           addressing mode, fcb/fdb/fcc/rmb, equ, comments; 100,000 labels, most of them
           defined in ascending name order. Every 4,000 lines it starts again at org $8000.
prog.s     the same program for the GNU assembler, one section per 4,000-line chunk.
prog.ld    the linker script that places every chunk's section at $8000.
sorted.asm / shuffled.asm  100,000 label lines only, in ascending and in scrambled order.
"""
import os
import random
import sys

CHUNK_LINES = 4000
CHUNKS = 250
BLOCKS_PER_CHUNK = 399
LINES_PER_BLOCK = 10
HEADER_LINES = 3
FILLER_LINES = CHUNK_LINES - HEADER_LINES - BLOCKS_PER_CHUNK * LINES_PER_BLOCK
DIRECT_PAGE = 16  # dp0..dp15 at $40..$4F


def label_name(i):
    # Four in five labels come in ascending order; the rest are scattered over the name space.
    if i % 5 == 4:
        return "Q%05x" % ((i * 7919) % 0x100000)
    return "L%06d" % i


def block(kind, lb, ln, far, rnd):
    """One 10-line block: (okra line, GNU line) pairs. lb labels the block, ln is a label
    further on, far a label of an earlier chunk."""
    dp = "dp%d" % rnd.randrange(DIRECT_PAGE)
    imm = rnd.randrange(256)
    off = rnd.randrange(256)
    word = rnd.randrange(0x1000, 0x8000)
    text = rnd.choice(["hello", "ABCDEF", "x y z", "Ready.", "err #7"])
    if kind == 0:
        return [
            (f"{lb}\tldaa\t#${imm:02X}\t\t; load a byte", f"{lb}:\tldaa\t#0x{imm:02x}\t; load a byte"),
            (f"\tldab\t{dp}", f"\tldab\t*{dp}"),
            (f"\tstd\t${word:04X}", f"\tstd\t0x{word:04x}"),
            (f"\tldx\t#{ln}", f"\tldx\t#{ln}"),
            (f"\tldaa\t{off},x", f"\tldaa\t{off},x"),
            (f"\tstaa\t{off % 16},y", f"\tstaa\t{off % 16},y"),
            (f"\tbset\t{dp} $01", f"\tbset\t*{dp} #0x01"),
            (f"\tbrclr\t2,x $80 {lb}", f"\tbrclr\t2,x #0x80 {lb}"),
            (f"\tbne\t{ln}", f"\tbne\t{ln}"),
            ("* a comment line between blocks", "; a comment line between blocks"),
        ]
    if kind == 1:
        return [
            (f"{lb}:\tinca", f"{lb}:\tinca"),
            ("\taby", "\taby"),
            (f"\tldd\t#${word:04X}", f"\tldd\t#0x{word:04x}"),
            (f"\taddd\t{dp}", f"\taddd\t*{dp}"),
            (f"\tcmpa\t${off:02X},x", f"\tcmpa\t0x{off:02x},x"),
            (f"\tcpy\t{off % 8},y", f"\tcpy\t{off % 8},y"),
            (f"\tjsr\t{far}", f"\tjsr\t{far}"),
            (f"\tbclr\t1,y $04", f"\tbclr\t1,y #0x04"),
            (f"\tbeq\t{lb}", f"\tbeq\t{lb}"),
            ("\tnop\t; trailing comment", "\tnop\t; trailing comment"),
        ]
    if kind == 2:
        return [
            (f"{lb}\tfcb\t1,2,${imm:02X}", f"{lb}:\t.byte\t1,2,0x{imm:02x}"),
            (f"\tfdb\t{ln},${word:04X}", f"\t.word\t{ln},0x{word:04x}"),
            (f"\tfcc\t/{text}/", f"\t.ascii\t\"{text}\""),
            ("\trmb\t4", "\t.skip\t4"),
            ("\tlds\t#$00FF", "\tlds\t#0x00ff"),
            ("\tldy\tdp0", "\tldy\t*dp0"),
            (f"\tclr\t{off % 32},x", f"\tclr\t{off % 32},x"),
            (f"\tinc\t${word:04X}", f"\tinc\t0x{word:04x}"),
            (f"\tbra\t{ln}", f"\tbra\t{ln}"),
            ("", ""),
        ]
    return [
        (f"{lb}\tldaa\t<{dp}", f"{lb}:\tldaa\t*{dp}"),
        ("\tldx\t>dp0", "\tldx\tdp0"),
        ("\tpshx", "\tpshx"),
        ("\tpulx", "\tpulx"),
        (f"\ttst\t{off % 64},x", f"\ttst\t{off % 64},x"),
        (f"\tbrset\t{dp} $10 {ln}", f"\tbrset\t*{dp} #0x10 {ln}"),
        (f"\tbsr\t{lb}", f"\tbsr\t{lb}"),
        (f"\tsubd\t#{far}", f"\tsubd\t#{far}"),
        ("\trts", "\trts"),
        ("; end of block", "; end of block"),
    ]


def program(folder):
    rnd = random.Random(1)
    okra = open(os.path.join(folder, "prog.asm"), "w")
    gnu = open(os.path.join(folder, "prog.s"), "w")
    lines = labels = 0
    for c in range(CHUNKS):
        # Each chunk defines one constant; the first sixteen are the direct-page symbols, so
        # the earliest chunks also hold forward references to direct-page addresses.
        name, value = (f"dp{c}", 0x40 + c) if c < DIRECT_PAGE else (f"K{c}", c % 200)
        head_okra = [f"* chunk {c}", "\torg\t$8000", f"{name}\tequ\t${value:02X}"]
        head_gnu = [f"; chunk {c}", f"\t.section .text.c{c},\"ax\"", f"{name} = 0x{value:02x}"]
        okra.write("\n".join(head_okra) + "\n")
        gnu.write("\n".join(head_gnu) + "\n")
        lines += HEADER_LINES
        labels += 1
        first = c * BLOCKS_PER_CHUNK
        for b in range(BLOCKS_PER_CHUNK):
            i = first + b
            lb = label_name(i)
            # Forward targets stay inside the chunk; the last block points back at itself.
            ln = label_name(i + 1) if b + 1 < BLOCKS_PER_CHUNK else lb
            far = label_name(rnd.randrange(i)) if i > 0 else lb
            pairs = block(b % 4, lb, ln, far, rnd)
            okra.write("\n".join(p[0] for p in pairs) + "\n")
            gnu.write("\n".join(p[1] for p in pairs) + "\n")
            lines += LINES_PER_BLOCK
            labels += 1
        for _ in range(FILLER_LINES):
            okra.write("* filler\n")
            gnu.write("; filler\n")
        lines += FILLER_LINES
    okra.close()
    gnu.close()
    # Every chunk's section sits at $8000, as every chunk of the okra source does; the linker is
    # told not to object to the overlap.
    with open(os.path.join(folder, "prog.ld"), "w") as ld:
        ld.write("SECTIONS\n{\n")
        for c in range(CHUNKS):
            ld.write(f"  .text.c{c} 0x8000 : {{ *(.text.c{c}) }}\n")
        ld.write("}\n")
    return lines, labels


def label_sources(folder, count=100000):
    names = ["L%06d" % i for i in range(count)]
    with open(os.path.join(folder, "sorted.asm"), "w") as f:
        f.write("\n".join(names) + "\n")
    random.Random(2).shuffle(names)
    with open(os.path.join(folder, "shuffled.asm"), "w") as f:
        f.write("\n".join(names) + "\n")


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    lines, labels = program(folder)
    label_sources(folder)
    print(f"generated {lines} lines with {labels} labels in {folder}")


if __name__ == "__main__":
    main()
