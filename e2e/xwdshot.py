"""Screenshots of an X display: `xwd -root` parsed into RGB rows, written as PNG without outside modules."""

import struct
import subprocess
import zlib


class Shot:
    """One screenshot: width, height and the pixels as rows of bytes (R, G, B per pixel)."""

    def __init__(self, width, height, rows):
        self.width = width
        self.height = height
        self.rows = rows

    def pixel(self, x, y):
        row = self.rows[y]
        return row[3 * x], row[3 * x + 1], row[3 * x + 2]

    def region(self, x, y, w, h):
        """The bytes of a rectangle (clipped to the picture), row after row."""
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.width, x + w), min(self.height, y + h)
        return b"".join(self.rows[r][3 * x0:3 * x1] for r in range(y0, y1))

    def crop(self, x, y, w, h):
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.width, x + w), min(self.height, y + h)
        return Shot(x1 - x0, y1 - y0, [self.rows[r][3 * x0:3 * x1] for r in range(y0, y1)])

    def write_png(self, path):
        raw = b"".join(b"\x00" + row for row in self.rows)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6))
                      + chunk(b"IEND", b""))


def _shift(mask):
    shift = 0
    while mask and not mask & 1:
        mask >>= 1
        shift += 1
    return shift


def parse_xwd(data):
    """Reads an XWD file of a ZPixmap with 24 or 32 bits per pixel into a Shot."""
    if len(data) < 100:
        raise ValueError("xwd: short header")
    fields = struct.unpack(">25I", data[:100])
    header_size, version, pixmap_format, depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    ncolors = fields[19]
    if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise ValueError("xwd: not a 24/32-bit ZPixmap (version %d, format %d, %d bpp)"
                         % (version, pixmap_format, bits_per_pixel))
    offset = header_size + 12 * ncolors
    step = bits_per_pixel // 8
    if len(data) < offset + bytes_per_line * height:
        raise ValueError("xwd: short pixel data")
    order = "little" if byte_order == 0 else "big"
    rs, gs, bs = _shift(red_mask), _shift(green_mask), _shift(blue_mask)
    fast = (step == 4 and order == "little" and (red_mask, green_mask, blue_mask) == (0xFF0000, 0xFF00, 0xFF))
    rows = []
    for y in range(height):
        line = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * step]
        if fast:
            # B G R X in memory: take R, G, B by slicing.
            out = bytearray(3 * width)
            out[0::3] = line[2::4]
            out[1::3] = line[1::4]
            out[2::3] = line[0::4]
        else:
            out = bytearray(3 * width)
            for x in range(width):
                value = int.from_bytes(line[x * step:(x + 1) * step], order)
                out[3 * x] = (value & red_mask) >> rs
                out[3 * x + 1] = (value & green_mask) >> gs
                out[3 * x + 2] = (value & blue_mask) >> bs
        rows.append(bytes(out))
    return Shot(width, height, rows)


def grab(display, env, timeout=10):
    """A screenshot of the whole screen of `display`."""
    for attempt in range(3):
        result = subprocess.run(["xwd", "-root", "-silent", "-display", display], env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=timeout)
        if result.returncode == 0:
            return parse_xwd(result.stdout)
    raise RuntimeError("xwd could not take a screenshot of %s: %s"
                       % (display, result.stderr.decode(errors="replace").strip()))
