#!/usr/bin/env python3
"""The screenshot reader of the walk: XWD files of the forms X servers write, and the PNG it writes."""

import os
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwdshot  # noqa: E402

# A 3 x 2 picture, row by row.
PIXELS = [[(255, 0, 0), (0, 255, 0), (0, 0, 255)], [(1, 2, 3), (250, 128, 7), (255, 255, 255)]]


def xwd(bits_per_pixel, byte_order, pad=0, ncolors=0, pixmap_format=2, name=b"shot\0"):
    """An XWD file of PIXELS with the given pixel size and byte order, lines padded by `pad` bytes."""
    step = bits_per_pixel // 8
    bytes_per_line = 3 * step + pad
    header_size = 100 + len(name)
    fields = [header_size, 7, pixmap_format, 24, 3, 2, 0, byte_order, 32, byte_order, 32, bits_per_pixel,
              bytes_per_line, 4, 0xFF0000, 0xFF00, 0xFF, 8, 256, ncolors, ncolors, 3, 2, 0, 0]
    data = struct.pack(">25I", *fields) + name + b"\0" * (12 * ncolors)
    order = "little" if byte_order == 0 else "big"
    for row in PIXELS:
        for r, g, b in row:
            data += (((r << 16) | (g << 8) | b) & ((1 << bits_per_pixel) - 1)).to_bytes(step, order)
        data += b"\xee" * pad
    return data


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, idat = 8, b""
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        crc = struct.unpack(">I", data[at + 8 + length:at + 12 + length])[0]
        assert crc == zlib.crc32(kind + body) & 0xFFFFFFFF, kind
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    line = 3 * width + 1
    return width, height, [raw[y * line + 1:(y + 1) * line] for y in range(height)]


class XwdTest(unittest.TestCase):
    def test_reads_the_forms_servers_write(self):
        cases = {
            "32 bpp, least significant byte first": xwd(32, 0),
            "32 bpp, most significant first, padded lines": xwd(32, 1, pad=4),
            "24 bpp, least significant first, a colour map": xwd(24, 0, pad=3, ncolors=2),
            "24 bpp, most significant first": xwd(24, 1, pad=7),
        }
        for name, data in cases.items():
            with self.subTest(name):
                shot = xwdshot.parse_xwd(data)
                self.assertEqual((shot.width, shot.height), (3, 2))
                self.assertEqual([[shot.pixel(x, y) for x in range(3)] for y in range(2)], PIXELS)

    def test_refuses_what_it_cannot_read(self):
        cases = {
            "an XY pixmap": xwd(32, 0, pixmap_format=1),
            "16 bpp": xwd(16, 0),
            "cut short": xwd(32, 0)[:-5],
            "no header": b"\0" * 40,
        }
        for name, data in cases.items():
            with self.subTest(name), self.assertRaises(ValueError):
                xwdshot.parse_xwd(data)

    def test_png_holds_the_pixels_of_a_crop(self):
        shot = xwdshot.parse_xwd(xwd(32, 0)).crop(1, 0, 5, 2)  # clipped to the picture
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "shot.png")
            shot.write_png(path)
            width, height, rows = read_png(path)
        self.assertEqual((width, height), (2, 2))
        self.assertEqual([[tuple(row[3 * x:3 * x + 3]) for x in range(2)] for row in rows],
                         [line[1:] for line in PIXELS])


if __name__ == "__main__":
    unittest.main()
