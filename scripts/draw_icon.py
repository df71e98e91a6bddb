#!/usr/bin/env python3
"""Draws the game's icon (a dusk ridge seen through a scope) as PNGs for the hicolor theme.

Only the standard library: every pixel is worked out from shapes, with 4x4 samples a pixel
for smooth edges. Usage: draw_icon.py OUT_DIR writes OUT_DIR/NxN/apps/ID.png for each size.
"""
import math
import os
import struct
import sys
import zlib

APP_ID = "net.ridgeline.Ridgeline"
SIZES = (16, 32, 48, 64, 128, 256)
SAMPLES = 4


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def ridge_height(x):
    """Height of the mountain line (0 bottom .. 1 top) at x in 0..1."""
    return 0.36 + 0.10 * math.sin(x * 7.0 + 0.6) + 0.05 * math.sin(x * 17.0 + 2.0) \
        + 0.025 * math.sin(x * 41.0)


def sample(x, y):
    """RGBA (0..1) of the icon at x, y in 0..1 (y down)."""
    # Rounded square: the shape of the whole icon.
    margin, radius = 0.04, 0.18
    cx = min(max(x, margin + radius), 1 - margin - radius)
    cy = min(max(y, margin + radius), 1 - margin - radius)
    if math.hypot(x - cx, y - cy) > radius:
        return (0, 0, 0, 0)
    up = 1.0 - y
    # Dusk sky: deep blue at the top to amber at the horizon, and a low sun.
    colour = mix((1.0, 0.62, 0.25), (0.10, 0.12, 0.30), min(1.0, max(0.0, (up - 0.3) / 0.65)))
    sun = math.hypot(x - 0.68, up - 0.48)
    if sun < 0.11:
        colour = mix(colour, (1.0, 0.92, 0.70), 1.0 - max(0.0, (sun - 0.08) / 0.03))
    # Two ridges, the near one darker.
    if up < ridge_height(x) + 0.08:
        colour = (0.30, 0.22, 0.30)
    if up < ridge_height(x * 0.8 + 0.3) - 0.06:
        colour = (0.10, 0.09, 0.12)
    # The scope: a dark ring, thin cross hairs with a gap in the middle, a red dot.
    r = math.hypot(x - 0.5, y - 0.5)
    if 0.34 < r < 0.40:
        colour = (0.06, 0.06, 0.07)
    elif r >= 0.40:
        colour = mix(colour, (0.0, 0.0, 0.0), 0.55)
    elif (abs(x - 0.5) < 0.012 or abs(y - 0.5) < 0.012) and r > 0.07:
        colour = (0.05, 0.05, 0.05)
    if r < 0.028:
        colour = (0.90, 0.10, 0.08)
    return colour + (1.0,)


def draw(size):
    rows = []
    for py in range(size):
        row = bytearray([0])  # PNG filter type: none
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = sample((px + (sx + 0.5) / SAMPLES) / size,
                                        (py + (sy + 0.5) / SAMPLES) / size)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                row += bytes(round(min(1.0, c / acc[3]) * 255) for c in acc[:3])
            else:
                row += b"\0\0\0"
            row.append(round(alpha * 255))
        rows.append(bytes(row))
    return png(size, size, b"".join(rows))


def png(width, height, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) \
        + chunk(b"IEND", b"")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "dist", "icons")
    for size in SIZES:
        folder = os.path.join(out, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, APP_ID + ".png"), "wb") as f:
            f.write(draw(size))
    print(f"draw_icon: {len(SIZES)} sizes in {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
