#!/usr/bin/env python3
"""Writes the power-up icons the in-run bars show: resources/Sprites/Prop_<kind>.png and the
plate behind them, resources/Sprites/PowerupIconBG.png; and the currency icons of the counters,
prices and results, resources/Sprites/CoinIcon.png (a gold coin with a rim and a star) and
resources/Sprites/GemIcon.png (a faceted violet-blue gem), with the weekly record banner's
trophy, resources/Sprites/RecordTrophy.png, and the in-run basket counter's
resources/Sprites/BasketIcon.png; the menu gift bubble's default picture,
resources/Sprites/Avatar_Bubble.png; the card bags' pictures, resources/Sprites/Bag_<type>.png,
the mission icons, resources/Sprites/Mission_<type>.png; the kitchen's
ingredients, resources/Sprites/Ingredient_<type>.png, and the box keys,
resources/Sprites/Icon_EpicBoxKey.png and Icon_LegendBoxKey.png; beside the coin and gem icons their
outline meshes, resources/Sprites/CoinIcon.outline.json and GemIcon.outline.json.

Each icon is a round coloured plate with a short white mark drawn from a 5 x 7 pixel font, until
there is art. Run from anywhere:
    python3 resources/tools/make_icons.py
"""
import math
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


# ---- currency icons and the record trophy: shapes sampled 4 x 4 per pixel for smooth edges ----

SAMPLES = 4


def inside(poly, x, y):
    """Whether (x, y) lies in the polygon (even-odd rule)."""
    hit = False
    j = len(poly) - 1
    for i in range(len(poly)):
        (xi, yi), (xj, yj) = poly[i], poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def star(cx, cy, outer, inner, points=5):
    out = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = math.pi * k / points - math.pi / 2
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def render(colour_at, size=SIZE):
    """An RGBA picture from colour_at(x, y) -> (r, g, b, a) or None, in 0..1 picture units."""
    px = []
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((x + (sx + 0.5) / SAMPLES) / size,
                                  (y + (sy + 0.5) / SAMPLES) / size)
                    if c is None:
                        continue
                    a = c[3] / 255
                    for i in range(3):
                        acc[i] += c[i] * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            if acc[3] <= 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(int(round(acc[i] / acc[3])) for i in range(3)) +
                           (int(round(255 * acc[3] / n)),))
        px.append(row)
    return px


def shade(c, f):
    return tuple(max(0, min(255, int(v * f))) for v in c[:3]) + (255,)


GOLD_FACE = (250, 200, 50)
GOLD_RIM = (196, 128, 20)
GOLD_DARK = (140, 84, 10)
COIN_STAR = star(0.5, 0.52, 0.22, 0.095)


def coin(x, y):
    d = math.hypot(x - 0.5, y - 0.5)
    if d > 0.48:
        return None
    if d > 0.455:
        return GOLD_DARK + (255,)  # the outline
    if d > 0.38:
        # The rim, lit from the top left.
        light = 1.12 - 0.35 * ((x - 0.5) + (y - 0.5)) / 0.48
        return shade(GOLD_RIM, light)
    if d > 0.355:
        return GOLD_DARK + (255,)  # the groove inside the rim
    if inside(COIN_STAR, x, y):
        return (255, 244, 170, 255)
    if inside(COIN_STAR, x - 0.02, y - 0.025):
        return shade(GOLD_RIM, 0.9)  # the star's shadow
    # The face with a soft highlight at the top left.
    glow = max(0.0, 1 - math.hypot(x - 0.36, y - 0.34) / 0.3)
    return tuple(min(255, int(v + 40 * glow)) for v in GOLD_FACE) + (255,)


# The gem from the front: a flat table on top, a crown of facets, the pavilion pointing down.
GEM_OUTLINE = [(0.30, 0.16), (0.70, 0.16), (0.92, 0.40), (0.50, 0.90), (0.08, 0.40)]
GEM_FACETS = [
    # (polygon, colour): the crown's facets, then the pavilion's, lit from the top left
    ([(0.30, 0.16), (0.70, 0.16), (0.62, 0.40), (0.38, 0.40)], (196, 170, 255)),  # table
    ([(0.30, 0.16), (0.38, 0.40), (0.08, 0.40)], (168, 120, 250)),
    ([(0.70, 0.16), (0.92, 0.40), (0.62, 0.40)], (118, 84, 220)),
    ([(0.08, 0.40), (0.38, 0.40), (0.50, 0.90)], (128, 92, 236)),
    ([(0.38, 0.40), (0.62, 0.40), (0.50, 0.90)], (96, 120, 240)),
    ([(0.62, 0.40), (0.92, 0.40), (0.50, 0.90)], (70, 60, 180)),
]
GEM_SPARK = star(0.36, 0.25, 0.07, 0.018, 4)


def gem(x, y):
    if not inside(GEM_OUTLINE, x, y):
        return None
    if inside(GEM_SPARK, x, y):
        return (255, 255, 255, 255)
    edge = min(abs(y - 0.40), abs(y - 0.16))
    for poly, colour in GEM_FACETS:
        if inside(poly, x, y):
            # Thin light lines where the facets meet the girdle.
            return (236, 226, 255, 255) if edge < 0.008 else colour + (255,)
    return (60, 40, 150, 255)


def trophy(x, y):
    """A gold cup with two handles on a dark base."""
    if 0.26 <= x <= 0.74 and 0.80 <= y <= 0.90:
        return (70, 50, 40, 255)  # base
    if 0.34 <= x <= 0.66 and 0.74 <= y < 0.80:
        return shade(GOLD_RIM, 1.0)  # foot
    if abs(x - 0.5) <= 0.06 and 0.58 <= y < 0.74:
        return shade(GOLD_RIM, 1.05)  # stem
    # The bowl: a half disc under a flat rim.
    if 0.14 <= y <= 0.20 and 0.22 <= x <= 0.78:
        return (255, 236, 140, 255)
    if 0.20 < y and math.hypot((x - 0.5) / 0.28, (y - 0.20) / 0.40) <= 1:
        light = 1.15 - 0.6 * abs(x - 0.42)
        return shade(GOLD_FACE, light)
    # The handles: rings at each side.
    for hx in (0.22, 0.78):
        d = math.hypot(x - hx, y - 0.32)
        if 0.07 <= d <= 0.11 and abs(x - 0.5) > 0.24:
            return shade(GOLD_RIM, 1.0)
    if inside(star(0.5, 0.36, 0.1, 0.045), x, y):
        return (255, 250, 210, 255)
    return None


WICKER = (190, 120, 50)


def basket(x, y):
    """A wicker basket with a handle, an apple and a leaf peeking out."""
    # The body: a trapezium, woven (darker bands and stitches).
    if 0.48 <= y <= 0.86:
        half = 0.38 - (y - 0.48) * 0.25
        if abs(x - 0.5) <= half:
            if y < 0.54:
                return shade(WICKER, 0.8)  # the rim
            band = int((y - 0.54) / 0.08) % 2
            stitch = int((x - 0.5 + 0.5) / 0.08 + band) % 2
            return shade(WICKER, 1.1 if stitch else 0.9)
    # The produce above the rim: a red apple and a green leaf.
    if math.hypot(x - 0.42, y - 0.44) <= 0.12:
        return (220, 50, 40, 255) if math.hypot(x - 0.38, y - 0.40) > 0.04 else (255, 150, 140, 255)
    if math.hypot((x - 0.62) / 0.12, (y - 0.42) / 0.07) <= 1:
        return (70, 170, 60, 255)
    # The handle: an arch over the top.
    d = math.hypot((x - 0.5) / 0.30, (y - 0.50) / 0.34)
    if 0.86 <= d <= 1.0 and y <= 0.50:
        return shade(WICKER, 0.85)
    return None


BAG_CLOTH = (150, 70, 200)
BAG_STAR = star(0.5, 0.66, 0.14, 0.06)


def card_bag(x, y):
    """A cloth pouch of cards tied with a gold cord, a gold star on its front."""
    # The frill above the cord: a fan of cloth.
    if 0.12 <= y <= 0.32 and abs(x - 0.5) <= 0.08 + (0.32 - y) * 0.9:
        return shade(BAG_CLOTH, 1.15)
    # The cord.
    if 0.32 <= y <= 0.38 and abs(x - 0.5) <= 0.16:
        return GOLD_RIM + (255,)
    # The body: a round-bottomed sack, shaded towards its edge.
    d = math.hypot((x - 0.5) / 0.36, (y - 0.64) / 0.30)
    if d <= 1 or (0.38 <= y <= 0.64 and abs(x - 0.5) <= 0.16 + (y - 0.38) * 0.77):
        if inside(BAG_STAR, x, y):
            return GOLD_FACE + (255,)
        return shade(BAG_CLOTH, 1.05 - 0.35 * min(1.0, d))
    return None


GIFT_BOX = (220, 60, 70)
GIFT_RIBBON = (250, 210, 70)


def gift_box(x, y):
    """The menu's gift bubble picture: a red box with a gold ribbon and bow, in a pale disc."""
    ribbon = abs(x - 0.5) <= 0.06
    # The bow: two loops over the lid.
    for cx in (0.38, 0.62):
        if math.hypot((x - cx) / 0.12, (y - 0.24) / 0.08) <= 1:
            return GIFT_RIBBON + (255,)
    if 0.30 <= y <= 0.42 and abs(x - 0.5) <= 0.34:  # the lid
        return (GIFT_RIBBON if ribbon else shade(GIFT_BOX, 1.15)[:3]) + (255,)
    if 0.42 < y <= 0.82 and abs(x - 0.5) <= 0.29:  # the box
        if ribbon or abs(y - 0.62) <= 0.05:
            return GIFT_RIBBON + (255,)
        return shade(GIFT_BOX, 1.0 - 0.3 * (y - 0.42))
    if math.hypot(x - 0.5, y - 0.5) <= 0.48:
        return (255, 246, 230, 230)
    return None


# The card bags' own pictures (the card bag table's "Bag_<type>" textures): the pouch in the
# bag's colour.
BAG_COLOURS = {
    "CardBag1": (150, 70, 200), "CardBag2": (60, 120, 220), "CardBag3": (230, 140, 30),
    "CardBagAllChar": (200, 60, 90), "CardBagAllIngredient": (60, 160, 80),
    "CardBagBuleSymbol": (50, 110, 230), "CardBagDailyFree": (80, 170, 200),
    "CardBagGift2": (220, 80, 140), "CardBagGift3": (240, 170, 40),
    "CardBagOrangeSymbol": (240, 120, 30), "CardBagPurpleSymbol": (140, 60, 210),
    "VideoBag": (80, 80, 110),
}


def bag_of(cloth):
    def draw(x, y):
        global BAG_CLOTH
        saved, BAG_CLOTH = BAG_CLOTH, cloth
        try:
            return card_bag(x, y)
        finally:
            BAG_CLOTH = saved
    return draw


def arrow(up):
    """A white arrow pointing up (a jump) or down (a roll)."""
    def draw(x, y):
        yy = y if up else 1 - y
        if 0.18 <= yy <= 0.50 and abs(x - 0.5) <= (yy - 0.18) * 0.9:
            return (255, 255, 255, 255)
        if 0.50 < yy <= 0.82 and abs(x - 0.5) <= 0.11:
            return (255, 255, 255, 255)
        return None
    return draw


def flag(x, y):
    """A chequered flag on a pole: a distance run."""
    if 0.24 <= x <= 0.29 and 0.16 <= y <= 0.86:
        return (235, 235, 235, 255)
    if 0.29 < x <= 0.76 and 0.18 <= y <= 0.52:
        check = (int((x - 0.29) / 0.094) + int((y - 0.18) / 0.085)) % 2
        return (255, 255, 255, 255) if check else (30, 30, 40, 255)
    return None


SHIELD = [(0.5, 0.14), (0.80, 0.26), (0.74, 0.62), (0.5, 0.86), (0.26, 0.62), (0.20, 0.26)]


def shield(x, y):
    """A shield: barriers dodged."""
    if inside(SHIELD, x, y):
        return (255, 255, 255, 255) if abs(x - 0.5) < 0.05 and 0.24 < y < 0.76 else \
            (230, 236, 250, 255)
    return None


BOLT = [(0.56, 0.12), (0.28, 0.54), (0.48, 0.54), (0.40, 0.88), (0.72, 0.42), (0.52, 0.42),
        (0.62, 0.12)]


def bolt(x, y):
    """A lightning bolt: power-ups and the jet pack."""
    return (255, 232, 90, 255) if inside(BOLT, x, y) else None


def star_mark(x, y):
    """A gold star: a level or an outfit reached."""
    return GOLD_FACE + (255,) if inside(star(0.5, 0.52, 0.36, 0.15), x, y) else None


# Each mission type's icon ("Mission_<type>"): its drawing on a disc in its colour, at the size
# the task and achievement banners show it (they set it to its own size).
MISSION_SIZE = 76
MISSION_ICONS = {
    "EarnCoin": (coin, (60, 110, 200)), "CoinsWithMagnet": (coin, (200, 60, 60)),
    "UpgradePropCoin": (coin, (60, 150, 90)),
    "Jump": (arrow(True), (60, 160, 220)), "JumpTrain": (arrow(True), (200, 90, 40)),
    "Roll": (arrow(False), (120, 80, 200)),
    "RunMeter": (flag, (60, 140, 80)), "TabboRunMeter": (flag, (210, 110, 40)),
    "WuffelRunMeter": (flag, (90, 120, 200)), "KittriRunMeter": (flag, (190, 80, 150)),
    "Score": (trophy, (70, 60, 150)), "ReachTaskSet": (trophy, (40, 120, 120)),
    "PlayerLevel": (star_mark, (60, 90, 180)), "ThemeUnlocked": (star_mark, (170, 70, 160)),
    "CookFood": (basket, (200, 150, 60)), "TabboEat": (basket, (210, 110, 40)),
    "WuffelEat": (basket, (90, 120, 200)), "KittriEat": (basket, (190, 80, 150)),
    "OpenCardBag": (card_bag, (230, 200, 90)), "Powerups": (bolt, (60, 90, 170)),
    "JetpackSecond": (bolt, (40, 110, 220)), "DodgeBarriers": (shield, (200, 70, 50)),
}


def on_disc(draw, colour):
    """The drawing shrunk onto a disc with a darker rim."""
    def at(x, y):
        d = math.hypot(x - 0.5, y - 0.5)
        if d > 0.48:
            return None
        c = draw((x - 0.5) / 0.78 + 0.5, (y - 0.5) / 0.78 + 0.5)
        if c is not None:
            return c
        return shade(colour, 0.7) if d > 0.43 else shade(colour, 1.05 - 0.3 * d)
    return at


def write_outline(name, poly, size=SIZE):
    """The sprite's outline mesh beside its picture, resources/Sprites/<name>.outline.json: the
    convex outline `poly` (picture units, y down) as a triangle fan; vertices in the picture's
    pixels from its bottom-left corner, texture coordinates from 0 to 1 (v up)."""
    import content_files
    vertices = [[round(x * size, 3), round((1 - y) * size, 3)] for x, y in poly]
    uv = [[round(x, 5), round(1 - y, 5)] for x, y in poly]
    triangles = []
    for i in range(1, len(poly) - 1):
        triangles += [0, i, i + 1]
    content_files.write("Sprites/%s.outline.json" % name,
                        {"vertices": vertices, "uv": uv, "triangles": triangles})


def circle(cx, cy, r, n):
    """An n-cornered polygon round a circle (picture units)."""
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n))
            for i in range(n)]


# ---- the kitchen's ingredients ("Ingredient_<type>") and the box keys ("Icon_<kind>BoxKey") ----

def cereal(x, y):
    """An ear of wheat: golden grains in two rows along a stem."""
    if abs(x - 0.5) <= 0.025 and 0.30 <= y <= 0.90:
        return (170, 120, 40, 255)
    for k in range(5):
        gy = 0.22 + 0.12 * k
        for side in (-1, 1):
            if math.hypot((x - 0.5 - side * 0.09) / 0.08, (y - gy) / 0.055) <= 1:
                return shade((235, 190, 70), 1.0 - 0.1 * side)
    if math.hypot((x - 0.5) / 0.06, (y - 0.14) / 0.08) <= 1:
        return (240, 200, 80, 255)
    return None


def meat(x, y):
    """A drumstick: a brown round of meat on a white bone."""
    if math.hypot((x - 0.42) / 0.28, (y - 0.42) / 0.24) <= 1:
        return shade((180, 80, 40), 1.1 - 0.4 * math.hypot(x - 0.36, y - 0.34))
    if abs((x - 0.5) - (y - 0.5)) <= 0.05 and 0.55 <= x <= 0.76:
        return (245, 240, 225, 255)
    for cx, cy in ((0.78, 0.72), (0.72, 0.80)):
        if math.hypot(x - cx, y - cy) <= 0.06:
            return (245, 240, 225, 255)
    return None


def vegetable(x, y):
    """A carrot with its green top."""
    if 0.30 <= y <= 0.88 and abs(x - 0.5) <= 0.17 * (0.88 - y) / 0.58:
        ridge = int((y - 0.30) / 0.1) % 2 and abs(x - 0.5) < 0.08
        return shade((240, 120, 30), 0.85 if ridge else 1.0)
    for cx in (0.40, 0.5, 0.60):
        if math.hypot((x - cx) / 0.05, (y - 0.20) / 0.12) <= 1:
            return (60, 170, 60, 255)
    return None


def dairy(x, y):
    """A bottle of milk with a blue cap and label."""
    if 0.16 <= y <= 0.24 and abs(x - 0.5) <= 0.09:
        return (60, 120, 220, 255)
    if 0.24 < y <= 0.38 and abs(x - 0.5) <= 0.07 + (y - 0.24) * 1.0:
        return (250, 250, 250, 255)
    if 0.38 < y <= 0.86 and abs(x - 0.5) <= 0.21:
        if 0.52 <= y <= 0.68:
            return (90, 150, 235, 255)
        return shade((250, 250, 250), 1.0 - 0.25 * abs(x - 0.5))
    return None


def seafood(x, y):
    """A blue fish facing left, with a tail and an eye."""
    if math.hypot(x - 0.36, y - 0.46) <= 0.035:
        return (20, 20, 30, 255)
    if math.hypot((x - 0.46) / 0.26, (y - 0.5) / 0.16) <= 1:
        return shade((70, 140, 220), 1.1 - 0.6 * abs(y - 0.5))
    if 0.68 <= x <= 0.86 and abs(y - 0.5) <= (x - 0.68) * 1.1:
        return (50, 110, 200, 255)
    return None


def egg(x, y):
    """A cream egg, narrower at its top, with a highlight."""
    ry = 0.30 if y < 0.55 else 0.26
    d = math.hypot((x - 0.5) / 0.24, (y - 0.55) / ry)
    if d <= 1:
        if math.hypot(x - 0.42, y - 0.42) <= 0.05:
            return (255, 255, 255, 255)
        return shade((250, 235, 200), 1.05 - 0.2 * d)
    return None


# Each ingredient's picture on a disc in its colour.
INGREDIENT_ICONS = {
    "Cereal": (cereal, (120, 90, 50)), "Meat": (meat, (200, 150, 110)),
    "Vegetable": (vegetable, (90, 150, 80)), "Dairy": (dairy, (120, 170, 220)),
    "Seafood": (seafood, (40, 80, 140)), "Egg": (egg, (200, 120, 60)),
}


def key_of(metal):
    """A box key in its metal: a ring with a hole, a shaft and two teeth."""
    def draw(x, y):
        d = math.hypot(x - 0.34, y - 0.34)
        if 0.08 <= d <= 0.19:
            return shade(metal, 1.1 - 0.8 * abs(d - 0.13))
        if abs((x - 0.5) - (y - 0.5)) <= 0.05 and 0.44 <= x <= 0.82:
            return shade(metal, 0.95)
        for t in (0.64, 0.76):
            if abs((x + y) - 2 * t - 0.08) <= 0.045 and 0 <= (x - y) <= 0.14 and x >= t:
                return shade(metal, 0.85)
        return None
    return draw


BOX_KEYS = {"EpicBoxKey": ((170, 90, 230), (70, 40, 110)),
            "LegendBoxKey": ((250, 200, 60), (150, 80, 20))}


def main():
    write_png("Sprites/PowerupIconBG.png", plate())
    for kind, cloth in BAG_COLOURS.items():
        write_png("Sprites/Bag_%s.png" % kind, render(bag_of(cloth)))
    for kind, (draw, colour) in MISSION_ICONS.items():
        write_png("Sprites/Mission_%s.png" % kind, render(on_disc(draw, colour), MISSION_SIZE))
    for kind, (color, mark) in ICONS.items():
        write_png("Sprites/Prop_%s.png" % kind, icon(color, mark))
    write_png("Sprites/CoinIcon.png", render(coin))
    write_png("Sprites/GemIcon.png", render(gem))
    # The currency icons' outlines: an image drawing them as polygons covers only the shape.
    write_outline("CoinIcon", circle(0.5, 0.5, 0.49, 20))
    write_outline("GemIcon", GEM_OUTLINE)
    write_png("Sprites/RecordTrophy.png", render(trophy))
    write_png("Sprites/BasketIcon.png", render(basket))
    write_png("Sprites/CardBagIcon.png", render(card_bag))
    write_png("Sprites/Avatar_Bubble.png", render(gift_box))
    for kind, (draw, colour) in INGREDIENT_ICONS.items():
        write_png("Sprites/Ingredient_%s.png" % kind, render(on_disc(draw, colour)))
    for kind, (metal, disc) in BOX_KEYS.items():
        write_png("Sprites/Icon_%s.png" % kind, render(on_disc(key_of(metal), disc)))


if __name__ == "__main__":
    main()
