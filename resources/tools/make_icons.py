#!/usr/bin/env python3
"""Writes the power-up icons the in-run bars show: resources/Sprites/Prop_<kind>.png and the
plate behind them, resources/Sprites/PowerupIconBG.png.

Each icon is a round coloured plate with a short white mark drawn from a 5 x 7 pixel font, until
there is art. Run from anywhere:
    python3 resources/tools/make_icons.py
"""
import os
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
SIZE = 96

FONT = {
    "2": ["01110", "10001", "00001", "00110", "01000", "10000", "11111"],
    "x": ["00000", "00000", "10001", "01010", "00100", "01010", "10001"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "$": ["00100", "01111", "10100", "01110", "00101", "11110", "00100"],
}

# kind: (plate colour, mark)
ICONS = {
    "coinmagnet": ((220, 50, 50), "U"),
    "supershoes": ((60, 170, 70), "S"),
    "doubleMultiplier": ((150, 70, 200), "x2"),
    "doubleCoins": ((225, 170, 20), "$2"),
    "flypack": ((40, 110, 220), "J"),
    "headstart": ((40, 110, 220), "H"),
    "helmet": ((240, 120, 30), "B"),
}


def icon(color, mark):
    px = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]
    c = (SIZE - 1) / 2
    for y in range(SIZE):
        for x in range(SIZE):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            if d <= c:
                edge = d > c - 5
                px[y][x] = tuple(int(v * (0.7 if edge else 1)) for v in color) + (255,)
    scale = 8 if len(mark) == 1 else 6
    w = len(mark) * 5 * scale + (len(mark) - 1) * scale
    x0 = (SIZE - w) // 2
    y0 = (SIZE - 7 * scale) // 2
    for i, ch in enumerate(mark):
        for r, row in enumerate(FONT[ch]):
            for k, bit in enumerate(row):
                if bit != "1":
                    continue
                for dy in range(scale):
                    for dx in range(scale):
                        px[y0 + r * scale + dy][x0 + i * 6 * scale + k * scale + dx] = \
                            (255, 255, 255, 255)
    return px


def write_png(rel, rows):
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = (b"\x89PNG\r\n\x1a\n" +
           chunk(b"IHDR", struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(png)
    os.replace(tmp, path)


def plate():
    """The round plate behind an icon: dark, with a light rim."""
    px = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]
    c = (SIZE - 1) / 2
    for y in range(SIZE):
        for x in range(SIZE):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            if d <= c:
                px[y][x] = (235, 235, 240, 255) if d > c - 4 else (20, 28, 48, 210)
    return px


def main():
    write_png("Sprites/PowerupIconBG.png", plate())
    for kind, (color, mark) in ICONS.items():
        write_png("Sprites/Prop_%s.png" % kind, icon(color, mark))


if __name__ == "__main__":
    main()
