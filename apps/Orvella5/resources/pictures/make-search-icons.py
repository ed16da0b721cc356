#!/usr/bin/env python3
"""Draws the search's two icons: 25300, the found list's path pop-up mark (a small triangle
pointing down), and 25356, the searching line's magnifier. Run it here to write them again."""
import math
import struct
import zlib

SIZE = 14
INK = (60, 60, 60)


def png(name, alpha):
    rows = b"".join(
        b"\0" + b"".join(bytes(INK + (alpha(x, y),)) for x in range(SIZE)) for y in range(SIZE))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(name, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                  + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def triangle(x, y):
    # Rows 4 to 9, each one pixel narrower on both sides.
    row = y - 4
    return 255 if 0 <= row <= 5 and row + 1 <= x <= SIZE - 2 - row else 0


def magnifier(x, y):
    ring = abs(math.hypot(x - 5.5, y - 5.5) - 3.6) <= 0.9
    handle = x >= 8 and y >= 8 and abs(x - y) <= 1 and x <= 12
    return 255 if ring or handle else 0


png("icon25300.png", triangle)
png("icon25356.png", magnifier)
