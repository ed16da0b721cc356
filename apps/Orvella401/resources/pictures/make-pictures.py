#!/usr/bin/env python3
"""Draws Orvella401's own pictures into this folder from a table of simple shapes: the name
plate, the panel buttons as they are made, the Done button and its pressed form, and the
resize grip. Run once by hand; the outputs are committed. Needs only Python 3."""

import math
import os
import struct
import zlib

OUT = os.path.dirname(os.path.abspath(__file__))

BORDER = (0x1E, 0x1E, 0x1E)
PLATE = (0x3E, 0x3E, 0x3E)
PRESSED = (0x46, 0x6E, 0xAA)
GLYPH = (0xEB, 0xEB, 0xEB)
SAMPLES = 4  # a side, for the edges' coverage

# A 5 x 7 pixel font, only the letters drawn.
FONT = {
    "D": ["1110.", "1..1.", "1...1", "1...1", "1...1", "1..1.", "1110."],
    "o": [".....", ".....", ".111.", "1...1", "1...1", "1...1", ".111."],
    "n": [".....", ".....", "1.11.", "11..1", "1...1", "1...1", "1...1"],
    "e": [".....", ".....", ".111.", "1...1", "11111", "1....", ".1111"],
}


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[(0, 0, 0, 0)] * width for _ in range(height)]

    def paint(self, inside, colour):
        """Blends the colour over every pixel by the share of its samples inside the shape."""
        for y in range(self.height):
            for x in range(self.width):
                hits = sum(
                    inside(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES)
                    for i in range(SAMPLES)
                    for j in range(SAMPLES)
                )
                if hits:
                    self.blend(x, y, colour, hits / SAMPLES**2)

    def blend(self, x, y, colour, alpha):
        r, g, b, a = self.pixels[y][x]
        out = alpha + a / 255 * (1 - alpha)
        mix = [
            (c * alpha + old * a / 255 * (1 - alpha)) / out for c, old in zip(colour, (r, g, b))
        ]
        self.pixels[y][x] = (*[round(c) for c in mix], round(out * 255))

    def png(self):
        rows = b"".join(b"\0" + bytes(v for p in row for v in p) for row in self.pixels)

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(
                ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def rounded(left, top, right, bottom, corner):
    def inside(x, y):
        if not (left <= x < right and top <= y < bottom):
            return False
        cx = min(max(x, left + corner), right - corner)
        cy = min(max(y, top + corner), bottom - corner)
        return (x - cx) ** 2 + (y - cy) ** 2 <= corner**2
    return inside


def ring(cx, cy, outer, inner):
    return lambda x, y: inner**2 <= (x - cx) ** 2 + (y - cy) ** 2 <= outer**2


def disc(cx, cy, radius):
    return ring(cx, cy, radius, 0)


def stroke(x0, y0, x1, y1, width):
    """A line of that width between two points, its ends round."""
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - x0 - t * dx, y - y0 - t * dy) <= width / 2
    return inside


def frame(left, top, right, bottom, width):
    outer = rounded(left, top, right, bottom, 0.01)
    inner = rounded(left + width, top + width, right - width, bottom - width, 0.01)
    return lambda x, y: outer(x, y) and not inner(x, y)


def text(string, left, top):
    def inside(x, y):
        column, row = int(x - left), int(y - top)
        glyph, within = divmod(column, 6)
        if x < left or y < top or glyph >= len(string) or within >= 5 or row >= 7:
            return False
        return FONT[string[glyph]][row][within] == "1"
    return inside


def plate(width, height, fill, corner=0.01):
    canvas = Canvas(width, height)
    canvas.paint(rounded(0, 0, width, height, corner), BORDER)
    canvas.paint(rounded(1, 1, width - 1, height - 1, max(0.01, corner - 1)), fill)
    return canvas


def panel_button(glyph):
    canvas = plate(24, 24, PLATE)
    for shape in glyph:
        canvas.paint(shape, GLYPH)
    return canvas


# The panels' marks: open with (an arrow leaving a box), search (a lens), link (two rings of a
# chain), options (a wheel with its hub).
PANEL_GLYPHS = {
    25608: [frame(6, 9, 15, 18, 1.5), stroke(10, 14, 18, 6, 1.8), stroke(14, 6, 18, 6, 1.8),
            stroke(18, 6, 18, 10, 1.8)],
    25611: [ring(10.5, 10.5, 5, 3.3), stroke(14, 14, 18.5, 18.5, 2.6)],
    25614: [ring(9, 14, 4.2, 2.6), ring(15, 10, 4.2, 2.6)],
    25617: [ring(12, 12, 6.5, 4.5), disc(12, 12, 1.8)]
    + [stroke(12 + 6 * math.cos(a), 12 + 6 * math.sin(a), 12 + 8 * math.cos(a),
              12 + 8 * math.sin(a), 2.2) for a in (k * math.pi / 4 for k in range(8))],
}


def name_plate():
    """Above the information panel: a plate with a framed landscape at its left end and rows
    of a catalogue beside it."""
    canvas = plate(194, 24, PLATE, corner=4)
    for shape in (frame(8, 5, 26, 19, 1.5), stroke(10, 17, 15, 11, 1.6),
                  stroke(15, 11, 18, 14, 1.6), stroke(18, 14, 21, 10, 1.6),
                  stroke(21, 10, 24, 17, 1.6), disc(20, 8, 1.5)):
        canvas.paint(shape, GLYPH)
    for row, length in enumerate((120, 96, 108)):
        canvas.paint(rounded(34, 6 + 5 * row, 34 + length, 8 + 5 * row, 1), (0x8A, 0x8A, 0x8A))
    return canvas


def done_button(fill):
    canvas = plate(70, 17, fill, corner=4)
    canvas.paint(text("Done", 24, 5), GLYPH)
    return canvas


def grip():
    """The resize grip's three ridges in the bottom-right corner."""
    canvas = Canvas(16, 16)
    for offset in (4, 8, 12):
        canvas.paint(stroke(offset + 1, 15, 15, offset + 1, 1.2), (0x5A, 0x5A, 0x5A))
    return canvas


def main():
    pictures = {25605: name_plate(), 25636: done_button(PLATE), 25637: done_button(PRESSED),
                25640: grip()}
    pictures.update({picture: panel_button(glyph) for picture, glyph in PANEL_GLYPHS.items()})
    for picture, canvas in pictures.items():
        with open(os.path.join(OUT, f"{picture}.png"), "wb") as file:
            file.write(canvas.png())


if __name__ == "__main__":
    main()
