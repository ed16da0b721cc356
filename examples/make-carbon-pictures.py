#!/usr/bin/env python3
"""Makes the picture files that only the Carbon-era example project (Formats.qxp) places, in
examples/pictures: TIFF files of the compressions and photometric interpretations the
XTensions tell apart, a DCS EPS, a binary EPS with a TIFF preview, an EPS of JPEG image data,
and files of the older formats (PICT, Scitex CT, Photo CD). Run once by hand; the outputs are
committed. Needs only Python 3."""

import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pictures")


def tiff(order, width, height, bits, samples, photometric, compression, strip, resolution, unit):
    """A TIFF of one strip; resolution is (numerator, denominator) for both axes."""
    fmt = "<" if order == "II" else ">"
    entries = [
        (256, 3, 1, width),
        (257, 3, 1, height),
        (258, 3, 1, bits),
        (259, 3, 1, compression),
        (262, 3, 1, photometric),
        (273, 4, 1, 0),  # strip offset, set below
        (277, 3, 1, samples),
        (278, 3, 1, height),
        (279, 4, 1, len(strip)),
        (282, 5, 1, 0),  # X resolution offset, set below
        (283, 5, 1, 0),  # Y resolution offset
        (296, 3, 1, unit),
    ]
    directory = 8
    after = directory + 2 + 12 * len(entries) + 4
    rational = after
    data = rational + 8
    header = (b"II" if order == "II" else b"MM") + struct.pack(fmt + "HI", 42, directory)
    body = struct.pack(fmt + "H", len(entries))
    for tag, kind, count, value in entries:
        if tag == 273:
            value = data
        elif tag in (282, 283):
            value = rational
        if kind == 3:
            body += struct.pack(fmt + "HHIHH", tag, kind, count, value, 0)
        else:
            body += struct.pack(fmt + "HHII", tag, kind, count, value)
    body += struct.pack(fmt + "I", 0)
    body += struct.pack(fmt + "II", *resolution)
    return header + body + strip


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as file:
        file.write(data)


def eps_binary(postscript, preview):
    """A DOS binary EPS: its 30-byte header, the PostScript section, then the TIFF preview."""
    ps_offset = 30
    tiff_offset = ps_offset + len(postscript)
    header = b"\xC5\xD0\xD3\xC6" + struct.pack(
        "<IIIIIIH", ps_offset, len(postscript), 0, 0, tiff_offset, len(preview), 0xFFFF)
    return header + postscript + preview


def main():
    # One bit a pixel, white is zero, 118.11 pixels a centimetre (300 dpi), big-endian.
    rows = [bytes([0xF0 if (y // 4) % 2 == 0 else 0x0F] * 8) for y in range(32)]
    write("bitmap.tif", tiff("MM", 64, 32, 1, 1, 0, 1, b"".join(rows), (11811, 100), 3))
    # Grey pixels compressed with Deflate (code 8): "TIFF compressed".
    grey = bytes((x * 4 + y) % 256 for y in range(48) for x in range(64))
    write("scan-deflate.tif", tiff("II", 64, 48, 8, 1, 1, 8, zlib.compress(grey), (150, 1), 2))
    # Old-style JPEG compression (code 6); the strip is not decoded by the XTensions.
    write("scan-jpeg.tif",
          tiff("II", 48, 32, 8, 3, 2, 6, b"\xFF\xD8\xFF\xD9" + bytes(60), (300, 1), 2))

    # A DCS file of CMYK plates whose image data line gives its pixels (120 in 60 points).
    write("dcs.eps", b"""%!PS-Adobe-3.0 EPSF-3.0
%%Creator: Orvella example pictures
%%Title: dcs.eps
%%BoundingBox: 0 0 60 40
%%CyanPlate: dcs.C
%%MagentaPlate: dcs.M
%%YellowPlate: dcs.Y
%%BlackPlate: dcs.K
%%EndComments
%ImageData: 120 80 8 4 1 120 4 "beginimage"
0 setgray 0 0 60 40 rectfill
showpage
%%EOF
""")
    # A binary EPS with a TIFF preview, one font embedded as an initial subset.
    preview = tiff("II", 8, 4, 8, 1, 1, 1, bytes(range(0, 256, 8)), (72, 1), 2)
    write("preview.eps", eps_binary(b"""%!PS-Adobe-3.0 EPSF-3.0
%%Creator: Orvella example pictures
%%Title: preview.eps
%%BoundingBox: 0 0 100 50
%%DocumentFonts: Orvella-Sans
%%EndComments
%%BeginResource: font Orvella-Sans
%ADOBeginSubsetFont: Orvella-Sans Initial
%ADOEndSubsetFont
%%EndResource
/Orvella-Sans findfont 12 scalefont setfont 10 20 moveto (Preview) show
showpage
%%EOF
""", preview))
    # JPEG image data (fields 5 and 6 are 0 and 1): 200 pixels in 100 points, 144 dpi.
    write("jpeg.eps", b"""%!PS-Adobe-3.0 EPSF-3.0
%%Creator: Orvella example pictures
%%Title: jpeg.eps
%%BoundingBox: 0 0 100 50
%%EndComments
%ImageData: 200 100 8 3 0 1 1 "beginimage"
0.5 setgray 0 0 100 50 rectfill
showpage
%%EOF
""")

    # A version 2 PICT of 64 x 48 points: the 512-byte file header, the picture's size and
    # frame, the version and header opcodes, and the end.
    frame = struct.pack(">hhhh", 0, 0, 48, 64)
    pict = struct.pack(">H", 0) + frame + b"\x00\x11\x02\xFF" + b"\x0C\x00" \
        + struct.pack(">hhIIhhhhI", -2, 0, 72 << 16, 72 << 16, 0, 0, 48, 64, 0) + b"\x00\xFF"
    write("drawing.pict", bytes(512) + pict)
    # A Scitex CT header (its name, the "CT" mark, units and sizes) and four pixels of CMYK.
    ct = b"Orvella example".ljust(80, b" ") + b"CT" + b"\x00" * 942
    write("scan.ct", ct + bytes([0, 64, 128, 255] * 4))
    # A Photo CD image pack: its overview signature at 2048.
    write("photo-cd.pcd", bytes(2048) + b"PCD_IPI" + bytes(1017))


if __name__ == "__main__":
    main()
