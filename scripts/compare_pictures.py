#!/usr/bin/env python3
"""Compares two screenshots (8-bit RGB or RGBA PNGs of the same size).

Prints the mean absolute difference of the colour channels (0-255) and the share of pixels
whose largest channel difference is above 16; exits 1 when either is over its limit.
Usage: compare_pictures.py A.png B.png [MAX_MEAN [MAX_SHARE]]   (defaults 2.0 and 0.01)
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB/RGBA, not interlaced")
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, rows


def main():
    a, b = read_png(sys.argv[1]), read_png(sys.argv[2])
    max_mean = float(sys.argv[3]) if len(sys.argv) > 3 else 2.0
    max_share = float(sys.argv[4]) if len(sys.argv) > 4 else 0.01
    if a[:2] != b[:2]:
        print(f"compare_pictures: sizes differ: {a[0]}x{a[1]} and {b[0]}x{b[1]}")
        return 1
    width, height = a[:2]
    total = differing = 0
    for ra, rb in zip(a[3], b[3]):
        for x in range(width):
            pa, pb = ra[x * a[2]:x * a[2] + 3], rb[x * b[2]:x * b[2] + 3]
            d = [abs(p - q) for p, q in zip(pa, pb)]
            total += sum(d)
            differing += max(d) > 16
    mean = total / (width * height * 3)
    share = differing / (width * height)
    print(f"compare_pictures: mean channel difference {mean:.3f} (limit {max_mean}), "
          f"pixels off by more than 16: {share * 100:.3f}% (limit {max_share * 100:.1f}%)")
    return 0 if mean <= max_mean and share <= max_share else 1


if __name__ == "__main__":
    sys.exit(main())
