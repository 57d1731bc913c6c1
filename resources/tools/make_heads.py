#!/usr/bin/env python3
"""Writes the head icons: resources/Sprites/SymbolHead_<symbol>.png, one per symbol card (the
head of the character in the outfit the symbol unlocks, with the outfit's collar and shoulders),
and per character its best-score head resources/Sprites/Head_<character>.png and the smaller
level-road head resources/Sprites/Head_<character>_Road.png (the base look).

The heads are drawn from the same flat shapes as the character portraits (make_characters.py),
framed closer on the head and cut to a round badge so that they sit on the quality frames of
the symbol panels. Each icon is drawn at the pixel size the screens show it at: the panels size
the image to its picture. Run from anywhere (after make_characters.py):
    python3 resources/tools/make_heads.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_characters as mc  # noqa: E402
import make_definitions as md  # noqa: E402

SYMBOL_SIZE = 76  # symbol heads: panels, tips and reward cells (a banner's icon space)
HEAD_SIZE = 96    # the best-score banner and leaderboards
ROAD_SIZE = 64    # the level road
# The part of the portrait the badge shows (portrait units, 0..1, y down).
VIEW_X, VIEW_Y, VIEW = 0.12, 0.1, 0.76
RIM = 0.06  # the badge's rim, in badge radii


def darker(colour, k):
    return [v * k for v in colour]


def render_head(f, size):
    """RGBA rows, top row first, 2x2 samples per pixel; transparent outside the badge."""
    shapes = mc.portrait_shapes(f)
    # The backdrop becomes a tint of the outfit's shirt so that outfits tell apart at a glance.
    back = [0.55 + 0.45 * v for v in f.get("shirt", f["fur"])]
    shapes = shapes[1:]

    def sample(u, v):
        d = ((u - 0.5) ** 2 + (v - 0.5) ** 2) ** 0.5 / 0.5
        if d > 1.0:
            return None
        if d > 1.0 - RIM:
            return darker(back, 0.55)
        x, y = VIEW_X + VIEW * u, VIEW_Y + VIEW * v
        colour = back
        for s in shapes:
            if mc.inside(s, x, y):
                colour = s[-1]
        return colour
    return mc.supersampled_rows(size, sample)


def main():
    for f in mc.FIGURES:
        name = f["name"]
        for i, symbol in enumerate(md.OUTFIT_SYMBOLS[name]):
            if i >= len(mc.OUTFITS[name]):
                break
            mc.write_png("Sprites/SymbolHead_%s.png" % symbol,
                         render_head(mc.dressed(f, i), SYMBOL_SIZE))
        base = mc.dressed(f, 0)
        mc.write_png("Sprites/Head_%s.png" % name, render_head(base, HEAD_SIZE))
        mc.write_png("Sprites/Head_%s_Road.png" % name, render_head(base, ROAD_SIZE))


if __name__ == "__main__":
    main()
