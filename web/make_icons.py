#!/usr/bin/env python3
"""Draws the web app's icons: a wall of blocks, a ball and the pad on the game's night blue.

    python3 make_icons.py OUT_DIR

writes icon-192.png, icon-512.png and maskable-512.png (the same picture inside the safe
circle that launchers crop maskable icons to)."""
import math
import struct
import sys
import zlib
from pathlib import Path

BACKGROUND = (11, 16, 38)
BLOCKS = [(255, 94, 98), (255, 177, 66), (90, 209, 130), (77, 166, 255), (186, 104, 255)]
BALL = (255, 255, 255)
PAD = (120, 225, 255)


def png(width, height, pixels):
    rows = b"".join(b"\0" + bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


class Canvas:
    def __init__(self, size):
        self.size = size
        self.pixels = bytearray(BACKGROUND * (size * size))

    def blend(self, x, y, colour, cover):
        if 0 <= x < self.size and 0 <= y < self.size and cover > 0:
            i = (y * self.size + x) * 3
            for c in range(3):
                self.pixels[i + c] = round(self.pixels[i + c] * (1 - cover) + colour[c] * cover)

    def rounded_rect(self, x0, y0, x1, y1, radius, colour):
        """A rectangle in unit coordinates (0..1) with rounded corners, edges smoothed."""
        s = self.size
        for y in range(int(y0 * s), int(math.ceil(y1 * s))):
            for x in range(int(x0 * s), int(math.ceil(x1 * s))):
                px, py = (x + 0.5) / s, (y + 0.5) / s
                dx = max(x0 + radius - px, 0, px - (x1 - radius))
                dy = max(y0 + radius - py, 0, py - (y1 - radius))
                edge = (radius - math.hypot(dx, dy)) * s
                self.blend(x, y, colour, max(0.0, min(1.0, edge + 0.5)))

    def disc(self, cx, cy, r, colour):
        self.rounded_rect(cx - r, cy - r, cx + r, cy + r, r, colour)


def draw(size, inset):
    """The picture, shrunk by inset on every side (maskable icons keep a safe margin)."""
    canvas = Canvas(size)
    scale = 1 - 2 * inset
    at = lambda v: inset + v * scale
    for row in range(3):
        for col in range(4):
            x, y = 0.12 + col * 0.195, 0.14 + row * 0.13
            canvas.rounded_rect(at(x), at(y), at(x + 0.17), at(y + 0.105), 0.025 * scale,
                                BLOCKS[(row * 2 + col) % len(BLOCKS)])
    for step in range(7):  # the aim line, dot by dot from the pad up to the ball
        t = step / 7
        canvas.disc(at(0.5 + 0.16 * t), at(0.79 - 0.3 * t), 0.012 * scale, (150, 170, 230))
    canvas.disc(at(0.68), at(0.47), 0.055 * scale, BALL)
    canvas.rounded_rect(at(0.34), at(0.82), at(0.66), at(0.875), 0.027 * scale, PAD)
    return png(size, size, canvas.pixels)


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    (out / "icon-192.png").write_bytes(draw(192, 0.0))
    (out / "icon-512.png").write_bytes(draw(512, 0.0))
    (out / "maskable-512.png").write_bytes(draw(512, 0.1))


if __name__ == "__main__":
    main()
