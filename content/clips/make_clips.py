#!/usr/bin/env python3
"""Draws the cross-promotion panel's two clips and writes them as .bwv files.

The format (see platform/services/VideoClipFile.h): "BWV1", u16 width, u16 height,
u16 frame count, u8 frames per second, u8 palette size - 1, the palette as r, g, b
bytes, then per frame, rows from the top down, runs of (u8 length - 1, u8 index).
Run from this folder: python3 make_clips.py
"""
import math
import struct

W, H, FPS, FRAMES = 90, 120, 10, 30


def encode(path, palette, frames):
    out = bytearray(b"BWV1")
    out += struct.pack("<HHHBB", W, H, len(frames), FPS, len(palette) - 1)
    for rgb in palette:
        out += bytes(rgb)
    for frame in frames:
        flat = [c for row in frame for c in row]
        i = 0
        while i < len(flat):
            j = i
            while j + 1 < len(flat) and flat[j + 1] == flat[i] and j + 1 - i < 256:
                j += 1
            out += bytes((j - i, flat[i]))
            i = j + 1
    with open(path, "wb") as f:
        f.write(out)
    return len(out)


def blank(colour):
    return [[colour] * W for _ in range(H)]


def rect(frame, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(H, y1)):
        for x in range(max(0, x0), min(W, x1)):
            frame[y][x] = colour


# First app: blocks drop onto a tower, one every six frames, with a little bounce.
TOWER_PALETTE = [(24, 28, 52), (34, 42, 78), (52, 64, 110), (90, 70, 60), (238, 84, 92),
                 (250, 168, 56), (92, 200, 118), (90, 152, 242), (250, 250, 250), (180, 120, 90)]


def tower_frame(t):
    f = blank(0)
    for band in range(7):
        rect(f, 0, band * 16, W, band * 16 + 16, band * 3 // 7)
    rect(f, 0, 104, W, H, 3)
    rect(f, 0, 104, W, 106, 9)
    colours = [4, 5, 6, 7, 4]
    width = 34
    for k in range(5):
        start = k * 6
        top = 104 - 12 * (k + 1)
        x = 28 + (k % 2) * 6 - 3
        if t < start:
            break
        fall = min(1.0, (t - start) / 4.0)
        y = int(-12 + (top + 12) * fall)
        if t - start == 4:
            y += 2
        rect(f, x, y, x + width, y + 12, colours[k])
        rect(f, x, y, x + width, y + 2, 8)
    return f


# Second app: a rocket hovers through scrolling stars, its flame flickering.
ROCKET_PALETTE = [(10, 12, 30), (250, 250, 250), (120, 130, 170), (226, 70, 84), (230, 232, 240),
                  (90, 180, 250), (250, 190, 60), (250, 110, 40)]


def rocket_frame(t):
    f = blank(0)
    for s in range(24):
        x = (s * 37) % W
        y = (s * 53 + t * (2 + s % 3)) % H
        f[y][x] = 1 if s % 2 else 2
    cx = 45 + int(round(10 * math.sin(t * 2 * math.pi / FRAMES)))
    cy = 50
    rect(f, cx - 8, cy, cx + 8, cy + 34, 4)
    for row in range(10):
        half = row * 8 // 10
        rect(f, cx - half, cy - 10 + row, cx + half + 1, cy - 9 + row, 3)
    rect(f, cx - 4, cy + 8, cx + 4, cy + 16, 5)
    rect(f, cx - 14, cy + 22, cx - 8, cy + 34, 3)
    rect(f, cx + 8, cy + 22, cx + 14, cy + 34, 3)
    flame = 8 + (t % 3) * 3
    rect(f, cx - 6, cy + 34, cx + 6, cy + 34 + flame, 7)
    rect(f, cx - 3, cy + 34, cx + 3, cy + 34 + flame - 4, 6)
    return f


if __name__ == "__main__":
    for name, palette, draw in (("first_app", TOWER_PALETTE, tower_frame),
                                ("second_app", ROCKET_PALETTE, rocket_frame)):
        size = encode(name + ".bwv", palette, [draw(t) for t in range(FRAMES)])
        print(f"{name}.bwv: {size} bytes")
