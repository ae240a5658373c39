#!/usr/bin/env python3
"""Builds LUMERA.HLP from topics.txt so that every topic starts at the byte offset the
setup utility's topic table expects.

topics.txt: "@topic N" starts topic N, "@page" starts another page of the same topic.
The first line of each page is its heading; at most 22 text lines follow. Lines are
code page 437 text of at most 79 characters. The gap after a topic up to the next
offset is filled with blank lines, which no reader ever shows.

usage: make_help.py [topics.txt] [LUMERA.HLP]
"""
import sys
from pathlib import Path

# Shipped topic offsets, topic 0 first. They are fixed: the terminal program has them too.
OFFSETS = [1, 478, 2263, 2935, 3911, 4755, 5602, 7117, 8065, 9463, 9915, 11920, 13028,
           14047, 14326, 15171, 15661, 16579, 19848, 21233, 25104, 26302, 28114, 30798,
           32637, 34215, 35563, 37834, 38214, 40623, 41613, 43644, 45302, 46310, 47275,
           49377, 50508]
MAX_LINE = 79
MAX_TEXT_LINES = 22
PAGE_MARK = b"\x1e"
TOPIC_END = b"\x1d"
CRLF = b"\r\n"


def parse(text):
    topics = {}
    current = None
    for number, raw in enumerate(text.splitlines(), 1):
        if raw.startswith("@topic "):
            current = int(raw.split()[1])
            if current in topics or not 0 <= current < len(OFFSETS):
                sys.exit(f"topics.txt:{number}: bad or repeated topic {current}")
            topics[current] = [[]]
        elif raw == "@page":
            topics[current].append([])
        elif current is None:
            continue
        else:
            line = raw.rstrip()
            if len(line) > MAX_LINE:
                sys.exit(f"topics.txt:{number}: line longer than {MAX_LINE} characters")
            topics[current][-1].append(line)
    for topic, pages in topics.items():
        for page in pages:
            while page and page[-1] == "":
                page.pop()
            if not page:
                sys.exit(f"topic {topic}: empty page")
            if len(page) - 1 > MAX_TEXT_LINES:
                sys.exit(f"topic {topic}: page '{page[0]}' has more than {MAX_TEXT_LINES} text lines")
    missing = [t for t in range(len(OFFSETS)) if t not in topics]
    if missing:
        sys.exit(f"topics missing: {missing}")
    return topics


def encode_topic(pages):
    out = bytearray()
    for index, page in enumerate(pages):
        for line in page:
            out += line.encode("cp437") + CRLF
        out += (TOPIC_END if index == len(pages) - 1 else PAGE_MARK) + CRLF
    return out


def filler(size):
    """size bytes of blank lines; a single byte cannot be a line of its own, so the caller
    never asks for exactly 1."""
    out = bytearray()
    while size > 0:
        take = min(size, MAX_LINE + 2)
        if size - take == 1:
            take -= 1
        out += b" " * (take - 2) + CRLF
        size -= take
    return out


def build(topics):
    out = bytearray(b"\n")  # topic 0 starts at offset 1, after this line end
    for topic, offset in enumerate(OFFSETS):
        assert len(out) == offset
        body = encode_topic(topics[topic])
        if topic + 1 < len(OFFSETS):
            room = OFFSETS[topic + 1] - offset
            if len(body) > room:
                sys.exit(f"topic {topic}: {len(body)} bytes do not fit its {room}")
            gap = room - len(body)
            if gap == 1:  # widen the end marker line instead of a one-byte line
                body = body[:-2] + b" " + CRLF
                gap = 0
            body += filler(gap)
        out += body
    return bytes(out)


def main():
    here = Path(__file__).resolve().parent
    source = Path(sys.argv[1]) if len(sys.argv) > 1 else here / "topics.txt"
    target = Path(sys.argv[2]) if len(sys.argv) > 2 else here.parent / "LUMERA.HLP"
    data = build(parse(source.read_text(encoding="utf-8")))
    target.write_bytes(data)
    print(f"{target}: {len(data)} bytes, {len(OFFSETS)} topics")


if __name__ == "__main__":
    main()
