#!/usr/bin/env python3
"""Writes the game's track content:

- resources/Track/Obstacles/*.json, resources/Track/Coins/*.json, resources/Track/Scenery/*.json:
  the part templates (trains, barriers, coin lines, buildings, gates);
- resources/Track/Pieces/*.json: the track pieces, each a TrackPiece with its parts;
- resources/City/<name>.json: one file per city (its order, bend, length rules, look and its
  sub-scenes with their music and pieces);
- resources/Scenes/City_<name>.json: the city scenes, each holding the city's Track;
- resources/Prefabs/RandomPickup/Prop_Coin.json: the pooled coin;
- resources/Prefabs/RandomPickup/<kind>.json: the pooled power-up pickups (a trigger box, the
  pickup's behaviour and a simple coloured shape), and resources/Track/Pickups/PowerupSpawn.json:
  the power-up spawn point the normal pieces carry (one pool placeholder per kind);
- resources/Prefabs/RandomPickup/prop_Basket.json and resources/Track/Pickups/BasketSpot.json:
  the pooled ingredient basket and the basket place the normal pieces carry, and
  resources/Track/Pickups/TutorialBasket.json: the tutorial piece's own basket;
- and it adds the track's objects, the city music and the city scenes to Merge.json / Init.json.

Lanes are 20 units apart (x = -20, 0, 20); a normal piece is 300 long with three rows of
obstacles at z = 50, 150, 250, and every row leaves at least one lane free. Run from anywhere:
    python3 resources/tools/make_track.py
"""
import json
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
LANES = [-20, 0, 20]
ROWS = [50, 150, 250]
NORMAL_SIZE = 300


def write(rel, obj):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write("\n")


def box(name, pos, scale, material, shape="box"):
    return {"name": name, "transform": {"position": pos, "scale": scale},
            "components": [{"type": "engine.MeshRenderer",
                            "fields": {"shape": shape, "material": {"name": material,
                                                                    "color": [1, 1, 1, 1]}}}]}


# ---------------------------------------------------------------- part templates

OBSTACLES = {
    # kind, size (x, y, z), body material, zLength, height, bottom
    "Train": ("Train", [16, 22, 80], "Train", 80, 22, 0),
    "JumpBarrier": ("JumpBarrier", [16, 7, 3], "Barrier", 3, 7, 0),
    "RollBarrier": ("RollBarrier", [16, 5, 3], "Barrier", 3, 20, 15),
    "DodgeBarrier": ("DodgeBarrier", [16, 30, 4], "Wall", 4, 30, 0),
}
# The obstacle layer and the tags by which the runner's contacts grade a hit.
OBSTACLE_LAYER = 1
OBSTACLE_TAGS = {"Train": "HitTrain", "JumpBarrier": "HitBarrier", "RollBarrier": "HitBarrier",
                 "DodgeBarrier": "HitBarrier"}


def striped_face(name, y, size, material, stripes=4):
    """Slanted-looking warning stripes across the runner's face of a board centred at height y."""
    w, h, d = size
    step = w / (2 * stripes)
    return [box(f"{name}Stripe{k}", [-w / 2 + step * (2 * k + 0.5), y, -d / 2 - 0.1],
                [step, h, 0.2], material) for k in range(stripes)]


def posts(x, height):
    """Two posts at +-x with feet, carrying a board or a bar."""
    return [box("PostL", [-x - 0.5, height / 2, 0], [1, height, 1], "Post"),
            box("PostR", [x + 0.5, height / 2, 0], [1, height, 1], "Post"),
            box("FootL", [-x - 0.5, 0.25, 0], [2, 0.5, 4], "Post"),
            box("FootR", [x + 0.5, 0.25, 0], [2, 0.5, 4], "Post")]


def obstacle_template(name):
    kind, size, material, zlen, height, bottom = OBSTACLES[name]
    children = []
    if name == "RollBarrier":
        # A striped bar to roll under, on two posts with feet.
        children.append(box("Bar", [0, 17.5, 0], size, material))
        children += striped_face("Bar", 17.5, size, "Stripe")
        children += posts(7.5, 15)
    elif name == "JumpBarrier":
        # A low striped board on two posts.
        children.append(box("Body", [0, 4, 0], [16, 5, 3], material))
        children += striped_face("Body", 4, [16, 5, 3], "Stripe")
        children += posts(7.5, 7)
    else:
        children.append(box("Body", [0, size[1] / 2, 0], size, material))
        if name == "Train":
            children.append(box("Stripe", [0, 8, 0], [16.4, 3, 80.4], "TrainStripe"))
            children.append(box("Window", [0, 15, -40.3], [12, 5, 0.4], "Window"))
            children.append(box("Roof", [0, 22.5, 0], [14, 1, 78], "TrainStripe"))
            children.append(box("HeadLightL", [-5, 5, -40.3], [2.5, 2, 0.4], "Lamp"))
            children.append(box("HeadLightR", [5, 5, -40.3], [2.5, 2, 0.4], "Lamp"))
            for w in range(5):
                children.append(box(f"WindowL{w}", [-8.3, 15, -30 + w * 15], [0.4, 5, 9], "Window"))
                children.append(box(f"WindowR{w}", [8.3, 15, -30 + w * 15], [0.4, 5, 9], "Window"))
    # The collider box is the obstacle's extent: `width` x (`height` - `bottom`) x `zLength`.
    return {"name": name, "layer": OBSTACLE_LAYER, "tag": OBSTACLE_TAGS[name],
            "components": [{"type": "TrackObstacle",
                            "fields": {"kind": kind, "zLength": zlen, "height": height,
                                       "bottom": bottom, "width": size[0]}},
                           {"type": "FlagObject"}],
            "children": children}


def coin_line_template(length):
    return {"name": f"CoinLine{length}",
            "components": [{"type": "TrackObject"},
                           {"type": "CoinLine", "fields": {"length": length, "coinSpacing": 15}}]}


def coin_template():
    # The trigger box is what the runner's contacts collect the coin by.
    return {"name": "Prop_Coin",
            "components": [{"type": "Coin", "fields": {"meshRenderer": "Pivot",
                                                       "doubleCoinRender": ["Pivot/Double"]}},
                           {"type": "TrackObject"},
                           {"type": "engine.BoxCollider",
                            "fields": {"isTrigger": True, "size": [8, 12, 6]}}],
            "children": [{"name": "Pivot",
                          "transform": {"rotation": [90, 0, 0], "scale": [5, 0.8, 5]},
                          "components": [{"type": "engine.MeshRenderer",
                                          "fields": {"shape": "cylinder",
                                                     "material": {"name": "Coin",
                                                                  "color": [1, 0.8, 0.15, 1]}}}],
                          "children": [{"name": "Double", "transform": {"scale": [0.6, 1.3, 0.6]},
                                        "components": [{"type": "engine.MeshRenderer",
                                                        "enabled": False,
                                                        "fields": {"shape": "cylinder",
                                                                   "material": {"name": "CoinDouble",
                                                                                "color": [1, 0.45, 0.1, 1]}}}]}]}]}


# The pooled power-up pickups: file name (the effect cache's), behaviour, shape, colour, and the
# spawn point's candidate name and placeholder type.
PICKUPS = [
    ("doubleScoreMultiplier", "DoubleScoreMultiplierPickup", "box", [0.2, 0.6, 1, 1],
     "doubleScoreMultiplier", "doubleScoreMultiplier"),
    ("flypack pickup", "FlypackPickup", "capsule", [0.85, 0.2, 0.2, 1], "flypackPickup",
     "flypackpickup"),
    ("superShoes", "SuperShoesPickup", "box", [0.3, 0.9, 0.3, 1], "superShoes", "superShoes"),
    ("magnetBooster", "CoinMagnetPickup", "cylinder", [0.9, 0.15, 0.6, 1], "magnetBooster",
     "magnetBooster"),
    ("Chest", "ChestPickup", "box", [0.6, 0.4, 0.15, 1], "mysteryBox", "Chest"),
    ("gem", "GemPickup", "sphere", [0.2, 0.95, 0.95, 1], "gem", "gem"),
    ("Coin_bag", "CarBagPikckup", "sphere", [0.95, 0.7, 0.2, 1], "cardBag", "CardBag"),
    ("doubleCoin", "DoubleCoinPickup", "cylinder", [1, 0.55, 0.1, 1], "doubleCoin", "doubleCoin"),
]


def pickup_template(name, behaviour, shape, color):
    # The body floats at the runner's middle; the trigger box is a little larger than the body.
    return {"name": name,
            "components": [{"type": behaviour},
                           {"type": "engine.BoxCollider",
                            "fields": {"isTrigger": True, "center": [0, 6, 0], "size": [8, 10, 8]}}],
            "children": [{"name": "Body", "transform": {"position": [0, 6, 0], "scale": [6, 6, 6]},
                          "components": [{"type": "engine.MeshRenderer",
                                          "fields": {"shape": shape,
                                                     "material": {"name": "Pickup_" + behaviour,
                                                                  "color": color}}}]}]}


# The kitchen's ingredient basket: pooled like the power-ups, on its own basket places.
BASKET = ("prop_Basket", "FoodBasketPickUp", "box", [0.55, 0.32, 0.12, 1])


def basket_spot_template():
    return {"name": "BasketSpot",
            "components": [{"type": "TrackObject"},
                           {"type": "GetPoolEntity", "fields": {"curType": "pickup_basket"}}]}


def tutorial_basket_template():
    # The tutorial piece's own basket (always Cereal), shown when the piece lays it.
    t = pickup_template("TutorialBasket", *BASKET[1:])
    t["components"][0]["fields"] = {"isTurialBasket": True}
    t["components"] += [{"type": "TrackObject"}, {"type": "PickupOnPiece"}]
    return t


def spawn_template():
    children = [{"name": candidate,
                 "components": [{"type": "TrackObject"},
                                {"type": "GetPoolEntity", "fields": {"curType": entity}}]}
                for _, _, _, _, candidate, entity in PICKUPS]
    return {"name": "PowerupSpawn",
            "components": [{"type": "TrackObject"}, {"type": "SpawnUpgradePoint"}],
            "children": children}


def floor(name, z_from, z_to):
    """A solid floor (default layer) across the lanes from z_from to z_to, its top at y = 0."""
    return {"name": name, "components": [{"type": "engine.BoxCollider", "fields": {
        "center": [0, -1, (z_from + z_to) / 2], "size": [90, 2, z_to - z_from]}}]}


def scenery_templates():
    t = {}
    # Every piece carries its own floor through its ground parts: the runner stands on the
    # pieces laid under it. Each floor reaches half a unit past both ends so that two pieces
    # laid end to end leave no seam.
    t["Ground"] = {"name": "Ground", "children": [
        floor("Floor", -0.5, 300.5),
        box("Bed", [0, -0.5, 150], [90, 1, 300], "Ground"),
        box("Rail0", [-20, 0.2, 150], [12, 0.4, 300], "Rail"),
        box("Rail1", [0, 0.2, 150], [12, 0.4, 300], "Rail"),
        box("Rail2", [20, 0.2, 150], [12, 0.4, 300], "Rail"),
    ]}
    for name, h in (("HouseLow", 30), ("HouseTall", 55)):
        t[name] = {"name": name, "children": [
            box("Walls", [0, h / 2, 0], [26, h, 60], "BuildingA" if h < 40 else "BuildingB"),
            box("Roof", [0, h + 2, 0], [28, 4, 62], "Roof"),
            box("Windows", [-13.1, h * 0.6, 0], [0.4, 6, 40], "Window"),
        ]}
    t["Lamp"] = {"name": "Lamp", "children": [
        box("Pole", [0, 12, 0], [1.2, 24, 1.2], "Post"),
        box("Light", [0, 24.5, 0], [3, 2, 3], "Lamp"),
    ]}
    t["Gate"] = {"name": "Gate", "children": [
        box("PillarL", [-36, 25, 0], [8, 50, 8], "Portal"),
        box("PillarR", [36, 25, 0], [8, 50, 8], "Portal"),
        box("Lintel", [0, 52, 0], [80, 8, 8], "Portal"),
        box("Glow", [0, 30, 2], [64, 40, 0.5], "PortalGlow"),
    ]}
    t["Arch"] = {"name": "Arch", "children": [
        box("PillarL", [-34, 20, 0], [6, 40, 6], "Roof"),
        box("PillarR", [34, 20, 0], [6, 40, 6], "Roof"),
        box("Beam", [0, 42, 0], [74, 5, 6], "Roof"),
    ]}
    return t


# ---------------------------------------------------------------- pieces

def part(prefab, pos):
    return {"prefab": prefab, "position": pos}


def sides(rng, length):
    """Buildings along both sides of a piece of that length."""
    parts = []
    for z in range(30, length, 70):
        for x in (-58, 58):
            parts.append(part("Track/Scenery/" + rng.choice(["HouseLow", "HouseTall"]), [x, 0, z]))
        parts.append(part("Track/Scenery/Lamp", [-34, 0, z + 35]))
        parts.append(part("Track/Scenery/Lamp", [34, 0, z + 35]))
    return parts


def ground(length):
    # The ground template is 300 long; longer pieces take more of it.
    return [part("Track/Scenery/Ground", [0, 0, z]) for z in range(0, length, 300)]


def piece(name, fields, parts, extra_components=()):
    comps = [{"type": "TrackPiece", "fields": dict(fields, parts=parts)}]
    comps.extend(extra_components)
    return {"name": name, "components": comps}


def row_pattern(rng, hard):
    """Three lanes, each empty or an obstacle kind; at least one lane stays free."""
    kinds = ["Train", "JumpBarrier", "RollBarrier", "DodgeBarrier"]
    while True:
        count = rng.choice([1, 2, 2]) if hard else rng.choice([1, 1, 2])
        lanes = rng.sample([0, 1, 2], count)
        row = [None, None, None]
        for lane in lanes:
            row[lane] = rng.choice(kinds)
        if None in row:
            return row


def normal_piece(name, rng, hard, extra=None):
    parts = ground(NORMAL_SIZE) + sides(rng, NORMAL_SIZE)
    for z in ROWS:
        coin_lane = rng.choice([0, 1, 2])
        parts.append(part(variant_row(name, z, rng, hard, coin_lane), [0, 0, z]))
        if z == 150:
            # The power-up spawn point: in the lane this row leaves free, past its coin line
            # and before the next row.
            spawn_lane = coin_lane
    parts.append(part("Track/Pickups/PowerupSpawn", [LANES[spawn_lane], 0, 200]))
    # The basket place: past the last row's coin line, in the lane that row leaves free.
    parts.append(part("Track/Pickups/BasketSpot", [LANES[coin_lane], 0, 295]))
    fields = {"trackPieceType": "Normal", "zSize": NORMAL_SIZE, "probability": rng.choice([1, 2, 3]),
              "zMinimum": 3000 if hard else 0}
    if not hard:
        fields.update({"zMaximumActive": True, "zMaximum": 6000})
    if extra:
        fields.update(extra)
    return piece(name, fields, parts)


# ---------------------------------------------------------------- varied rows, movers, rings
#
# Every row of a normal piece is a randomizer node (RandomizerOne): two or three layouts of the
# row, one chosen each time the piece is laid. The lane of the row's coins stays free in every
# layout (the power-up spawn point and the basket place rely on it); the coins are a straight
# line or, in some layouts, a coin ring. Hard pieces' last row may hold a moving train.

VARIANTS = {}  # template path -> template, written by main()


def placed(template, name, pos):
    t = json.loads(json.dumps(template))
    t["name"] = name
    t["transform"] = {"position": pos}
    return t


def moving_train_template():
    # The root is the train's near end where it meets the runner; the cars (the moving part)
    # run from it along +z. The solid box is fitted to the mover's speed when it is made.
    cars = []
    for k in range(3):
        z0 = k * 60
        cars.append(box(f"Car{k}", [0, 11, z0 + 29], [16, 22, 58], "MovingTrain"))
        cars.append(box(f"Stripe{k}", [0, 8, z0 + 29], [16.4, 3, 58.4], "TrainStripe"))
        for w in range(4):
            cars.append(box(f"Window{k}{w}", [-8.3, 15, z0 + 8 + w * 14], [0.4, 5, 9], "Window"))
            cars.append(box(f"WindowR{k}{w}", [8.3, 15, z0 + 8 + w * 14], [0.4, 5, 9], "Window"))
    cars.append(box("Front", [0, 15, -0.3], [12, 5, 0.4], "Window"))
    cars.append(box("HeadLight", [0, 5, -0.4], [4, 2, 0.4], "Lamp"))
    return {"name": "MovingTrain", "layer": OBSTACLE_LAYER, "tag": "HitMovingTrain",
            "components": [{"type": "TrackObstacle",
                            "fields": {"kind": "Train", "zLength": 180, "height": 22, "width": 16}},
                           {"type": "FlagObject"}, {"type": "TrackObject"},
                           {"type": "MovingTrain", "fields": {"speed": 1, "halfLengthOfEachSection": 30,
                                                              "trainCount": 3}}],
            "children": [{"name": "Cars", "children": cars}]}


RING_COINS = 8
RING_RADIUS = 9


def coin_ring_template():
    # Coin spots on a circle across the lane around the trigger volume; entering the volume
    # pulls them all in.
    import math
    spots = []
    for k in range(RING_COINS):
        a = 2 * math.pi * k / RING_COINS
        spots.append({"name": f"Spot{k}",
                      "transform": {"position": [round(RING_RADIUS * math.sin(a), 3),
                                                 round(10 + RING_RADIUS * math.cos(a), 3), 0]},
                      "components": [{"type": "TrackObject"}, {"type": "CoinPlaceholder"}]})
    return {"name": "CoinRing",
            "components": [{"type": "TrackObject"}, {"type": "CoinRing"},
                           {"type": "engine.BoxCollider",
                            "fields": {"isTrigger": True, "center": [0, 10, -6], "size": [14, 24, 6]}}],
            "children": spots}


# A barrier that drops into its lane: its striped board hangs high above the lane (harmless, and
# its solid box switched off) until the runner reaches the trigger volume a second of running
# before it; then the board drops and the box is solid: a barrier to jump.
DROP_HEIGHT = 26


def drop_barrier_template():
    kind, size, material, zlen, height, bottom = OBSTACLES["JumpBarrier"]
    board = {"name": "Board", "transform": {"position": [0, DROP_HEIGHT, 0]},
             "children": [box("Body", [0, size[1] / 2, 0], size, material)]
             + striped_face("Body", size[1] / 2, size, "Stripe")}
    barrier = {"name": "Barrier", "layer": OBSTACLE_LAYER, "tag": "HitBarrier",
               "components": [{"type": "TrackObstacle",
                               "fields": {"kind": kind, "zLength": zlen, "height": height,
                                          "bottom": bottom, "width": size[0]}},
                              {"type": "FlagObject"}],
               "children": [board,
                            box("PostL", [-8.5, 18, 0], [1, 36, 1], "Post"),
                            box("PostR", [8.5, 18, 0], [1, 36, 1], "Post")]}
    trigger = {"name": "Trigger",
               "components": [{"type": "engine.BoxCollider",
                               "fields": {"isTrigger": True, "center": [0, 10, 0], "size": [16, 20, 4]}},
                              {"type": "OnTriggerObject"}]}
    track = "Barrier/Board"
    clips = [{"name": "Raised", "length": 1, "wrapMode": "Loop",
              "tracks": [{"path": track, "position": [{"time": 0, "value": [0, DROP_HEIGHT, 0]},
                                                      {"time": 1, "value": [0, DROP_HEIGHT, 0]}]}]},
             {"name": "Drop", "length": 0.3, "wrapMode": "ClampForever",
              "tracks": [{"path": track, "position": [{"time": 0, "value": [0, DROP_HEIGHT, 0]},
                                                      {"time": 0.3, "value": [0, 0, 0]}]}]}]
    return {"name": "DropBarrier",
            "components": [{"type": "TrackObject"},
                           {"type": "engine.Animation",
                            "fields": {"playAutomatically": False, "clips": clips}},
                           {"type": "TriggerOAnimation",
                            "fields": {"onTrigger": "Trigger", "anim": "", "idleClip": "Raised",
                                       "triggerClip": "Drop", "interval": 1,
                                       "boxCollider": ["Barrier"]}}],
            "children": [barrier, trigger]}


def rooted(t, prefix):
    """Puts the trigger's object paths of a drop barrier placed at `prefix` below a file's root."""
    for c in t["components"]:
        if c["type"] == "TriggerOAnimation":
            f = c["fields"]
            f["onTrigger"] = prefix + "/" + f["onTrigger"]
            f["anim"] = prefix + ("/" + f["anim"] if f["anim"] else "")
            f["boxCollider"] = [prefix + "/" + b for b in f["boxCollider"]]


# The pieces whose middle row's first two layouts drop its barriers in (a jump barrier or a bar
# there becomes a dropping barrier; the draws stay those of the plain row).
DROP_PIECES = {"Easy04", "Easy09", "Hard03", "Hard11"}


def variant_row(piece_name, z, rng, hard, coin_lane):
    kinds = ["Train", "JumpBarrier", "RollBarrier", "DodgeBarrier"]
    others = [l for l in (0, 1, 2) if l != coin_lane]
    layouts = []
    for v in range(rng.choice([2, 3])):
        children = []
        count = rng.choice([1, 2, 2]) if hard else rng.choice([1, 1, 2])
        lanes = rng.sample(others, count)
        for lane in lanes:
            if hard and z == ROWS[-1] and v == 1 and lane == lanes[0]:
                t = placed(moving_train_template(), f"MovingTrain{lane}", [LANES[lane], 0, 0])
            else:
                kind = rng.choice(kinds)
                if (piece_name in DROP_PIECES and z == ROWS[1] and v < 2
                        and kind in ("JumpBarrier", "RollBarrier")):
                    t = placed(drop_barrier_template(), f"DropBarrier{lane}", [LANES[lane], 0, 0])
                    # Object paths are read from the root of the file the object is in.
                    rooted(t, "Layout" + "ABC"[v] + "/" + t["name"])
                else:
                    t = placed(obstacle_template(kind), f"{kind}{lane}", [LANES[lane], 0, 0])
            children.append(t)
        if v == 2:
            children.append(placed(coin_ring_template(), "CoinRing", [LANES[coin_lane], 0, -20]))
        else:
            children.append(placed(coin_line_template(80), "CoinLine80", [LANES[coin_lane], 5, -40]))
        layouts.append({"name": "Layout" + "ABC"[v], "children": children})
    path = f"Track/Variants/{piece_name}Row{z}"
    VARIANTS[path] = {"name": f"Row{z}", "components": [{"type": "RandomizerOne"}],
                      "children": layouts}
    return path


def proving_pieces():
    """Pieces no city lays: the setting trackPieceOrder lays them first, to show one thing."""
    p = {}
    rng = random.Random(11)
    length = 1200
    base = ground(length) + sides(rng, length)
    # A train running at the runner down the middle lane: its root at 600, first seen 600
    # beyond it.
    p["MovingTrainAhead"] = piece("MovingTrainAhead", {"trackPieceType": "Normal", "zSize": length},
                                  base + [part("Track/Obstacles/MovingTrain", [0, 0, 600])])
    # The same train standing where the moving one is first seen (its near end at 1200).
    p["StandingTrainAhead"] = piece("StandingTrainAhead", {"trackPieceType": "Normal", "zSize": length},
                                    base + [part("Track/Obstacles/Train", [0, 0, 1240])])
    p["CoinRingAhead"] = piece("CoinRingAhead", {"trackPieceType": "Normal", "zSize": length},
                               base + [part("Track/Coins/CoinRing", [0, 0, 600])])
    # A barrier that drops into the middle lane as the runner comes.
    p["DropBarrierAhead"] = piece("DropBarrierAhead", {"trackPieceType": "Normal", "zSize": length},
                                  base + [part("Track/Obstacles/DropBarrier", [0, 0, 600])])
    p["Empty"] = piece("Empty", {"trackPieceType": "Normal", "zSize": length}, list(base))
    return p


def special_pieces():
    rng = random.Random(7)
    p = {}
    # The first piece of a first run: one of each move, with room between.
    parts = ground(600) + sides(rng, 600)
    parts += [part("Track/Obstacles/JumpBarrier", [0, 0, 150]),
              part("Track/Obstacles/RollBarrier", [0, 0, 300]),
              part("Track/Obstacles/DodgeBarrier", [0, 0, 450]),
              part("Track/Coins/CoinLine80", [-20, 5, 420]),
              part("Track/Coins/CoinLine80", [0, 5, 40]),
              part("Track/Pickups/TutorialBasket", [0, 0, 540])]
    p["Tutorial"] = piece("Tutorial", {"trackPieceType": "Tutorial", "zSize": 600}, parts)
    for i in range(3):
        parts = ground(NORMAL_SIZE) + sides(rng, NORMAL_SIZE)
        parts += [part("Track/Coins/CoinLine100", [LANES[(i + k) % 3], 90, k * 100]) for k in range(3)]
        p[f"Jetpack{i + 1}"] = piece(f"Jetpack{i + 1}", {"trackPieceType": "Jetpack",
                                                         "zSize": NORMAL_SIZE}, parts)
    parts = ground(NORMAL_SIZE) + sides(rng, NORMAL_SIZE)
    parts += [part("Track/Coins/CoinLine80", [0, 5, 150])]
    p["JetpackLanding"] = piece("JetpackLanding", {"trackPieceType": "Jetpacklanding",
                                                   "zSize": NORMAL_SIZE}, parts)
    parts = ground(NORMAL_SIZE) + [part("Track/Scenery/Arch", [0, 0, z]) for z in (60, 150, 240)]
    parts += [part("Track/Coins/CoinLine100", [0, 5, 100])]
    p["SubsceneTransition"] = piece("SubsceneTransition",
                                    {"trackPieceType": "SubsceneTransition", "zSize": NORMAL_SIZE,
                                     "curRemote_Subscene_ConfigType": "A"}, parts)
    # The daily special: letter E, drawn only where the remote configuration admits E.
    parts = ground(NORMAL_SIZE) + sides(rng, NORMAL_SIZE)
    parts += [part("Track/Coins/CoinLine100", [x, 5, 20]) for x in LANES]
    parts += [part("Track/Coins/CoinLine100", [x, 5, 180]) for x in LANES]
    p["DailySpecial"] = piece("DailySpecial", {"trackPieceType": "Normal", "zSize": NORMAL_SIZE,
                                               "curRemoteConfigType": "E"}, parts)
    # Once per city visit: a street of coins between two gates.
    parts = ground(NORMAL_SIZE) + [part("Track/Scenery/Arch", [0, 0, 20]),
                                   part("Track/Scenery/Arch", [0, 0, 280])]
    parts += [part("Track/Coins/CoinLine100", [x, 5, 100]) for x in LANES]
    p["Plaza"] = piece("Plaza", {"trackPieceType": "Normal", "zSize": NORMAL_SIZE, "cityOnce": True,
                                 "probability": 2}, parts)
    return p


def portal_piece(name, target):
    rng = random.Random(name)
    parts = ground(NORMAL_SIZE) + sides(rng, NORMAL_SIZE) + [part("Track/Scenery/Gate", [0, 0, 240])]
    parts += [part("Track/Coins/CoinLine100", [0, 5, 100])]
    return piece(name, {"trackPieceType": "CityTransition", "zSize": NORMAL_SIZE}, parts,
                 [{"type": "TransCityType", "fields": {"curType": target}}])


# ---------------------------------------------------------------- cities

CITIES = [
    {"name": "Station", "order": 0, "scene": "City_Station", "music": ["City_Station_bg", "City_Station_bg2"],
     "distort": [0, -0.00012, 0, 0], "minLength": 3000, "minIntervalLength": 4000,
     "maxIntervalLength": 8000, "snow": False,
     "portals": [("ToWest", "WestCity_Enter"), ("ToVenice", "WaterCity_Enter"), ("ToRelic", "FallingCity_Enter")],
     "look": {"skyTop": [0.45, 0.68, 0.92, 1], "skyBottom": [0.78, 0.86, 0.95, 1],
              "fogColor": [0.78, 0.86, 0.95, 1], "fogStart": 150, "fogEnd": 800,
              "ambient": [0.5, 0.52, 0.56, 1],
              "materials": {"Ground": [0.42, 0.55, 0.36, 1], "Rail": [0.5, 0.44, 0.38, 1],
                            "BuildingA": [0.78, 0.42, 0.32, 1], "BuildingB": [0.9, 0.84, 0.7, 1],
                            "Roof": [0.35, 0.3, 0.32, 1], "Window": [0.55, 0.75, 0.9, 1],
                            "Train": [0.2, 0.4, 0.75, 1], "MovingTrain": [0.85, 0.25, 0.2, 1], "TrainStripe": [0.95, 0.8, 0.2, 1],
                            "Barrier": [0.95, 0.95, 0.95, 1], "Stripe": [0.9, 0.2, 0.15, 1],
                            "Wall": [0.6, 0.6, 0.62, 1], "Post": [0.3, 0.3, 0.3, 1],
                            "Lamp": [1, 0.95, 0.7, 1], "Portal": [0.5, 0.3, 0.7, 1],
                            "PortalGlow": [0.7, 0.5, 1, 1]}}},
    {"name": "West", "order": 2, "scene": "City_West", "music": ["City_West_bg", "City_West_bg2"],
     "distort": [0.00006, -0.0001, 0, 0], "minLength": 2500, "minIntervalLength": 3000,
     "maxIntervalLength": 6000, "snow": False, "portals": [("ToStation", "MainCity_Enter")],
     "look": {"skyTop": [0.96, 0.7, 0.42, 1], "skyBottom": [0.98, 0.86, 0.66, 1],
              "fogColor": [0.96, 0.84, 0.64, 1], "fogStart": 150, "fogEnd": 800,
              "ambient": [0.6, 0.5, 0.42, 1],
              "materials": {"Ground": [0.86, 0.7, 0.45, 1], "Rail": [0.55, 0.38, 0.24, 1],
                            "BuildingA": [0.6, 0.4, 0.24, 1], "BuildingB": [0.78, 0.6, 0.4, 1],
                            "Roof": [0.42, 0.26, 0.16, 1], "Window": [0.3, 0.2, 0.12, 1],
                            "Train": [0.6, 0.15, 0.12, 1], "MovingTrain": [0.25, 0.45, 0.3, 1], "TrainStripe": [0.2, 0.2, 0.2, 1],
                            "Barrier": [0.7, 0.5, 0.3, 1], "Stripe": [0.95, 0.9, 0.8, 1],
                            "Wall": [0.72, 0.55, 0.36, 1], "Post": [0.35, 0.24, 0.15, 1],
                            "Lamp": [1, 0.8, 0.45, 1], "Portal": [0.45, 0.3, 0.2, 1],
                            "PortalGlow": [1, 0.75, 0.4, 1]}}},
    {"name": "Venice", "order": 3, "scene": "City_Venice", "music": ["City_Venice_bg", "City_Venice_bg2"],
     "distort": [-0.00006, -0.00012, 0, 0], "minLength": 2500, "minIntervalLength": 3000,
     "maxIntervalLength": 6000, "snow": False, "portals": [("ToStation", "MainCity_Enter")],
     "look": {"skyTop": [0.5, 0.82, 0.9, 1], "skyBottom": [0.8, 0.93, 0.95, 1],
              "fogColor": [0.75, 0.9, 0.93, 1], "fogStart": 150, "fogEnd": 800,
              "ambient": [0.48, 0.56, 0.6, 1],
              "materials": {"Ground": [0.18, 0.5, 0.62, 1], "Rail": [0.78, 0.74, 0.66, 1],
                            "BuildingA": [0.95, 0.7, 0.7, 1], "BuildingB": [0.98, 0.88, 0.56, 1],
                            "Roof": [0.72, 0.34, 0.26, 1], "Window": [0.25, 0.45, 0.5, 1],
                            "Train": [0.1, 0.25, 0.35, 1], "MovingTrain": [0.9, 0.6, 0.15, 1], "TrainStripe": [0.95, 0.95, 0.9, 1],
                            "Barrier": [0.85, 0.3, 0.3, 1], "Stripe": [0.95, 0.95, 0.95, 1],
                            "Wall": [0.9, 0.8, 0.68, 1], "Post": [0.15, 0.25, 0.4, 1],
                            "Lamp": [0.95, 1, 0.9, 1], "Portal": [0.2, 0.55, 0.6, 1],
                            "PortalGlow": [0.5, 1, 0.95, 1]}}},
    {"name": "Relic", "order": 4, "scene": "City_Relic", "music": ["City_Relic_bg", "City_Relic_bg2"],
     "distort": [0.00004, -0.00015, 0, 0], "minLength": 2500, "minIntervalLength": 3000,
     "maxIntervalLength": 6000, "snow": True, "portals": [("ToStation", "MainCity_Enter")],
     "look": {"skyTop": [0.36, 0.5, 0.42, 1], "skyBottom": [0.62, 0.72, 0.6, 1],
              "fogColor": [0.55, 0.66, 0.55, 1], "fogStart": 120, "fogEnd": 700,
              "ambient": [0.42, 0.48, 0.4, 1],
              "materials": {"Ground": [0.3, 0.42, 0.26, 1], "Rail": [0.5, 0.5, 0.44, 1],
                            "BuildingA": [0.55, 0.56, 0.5, 1], "BuildingB": [0.66, 0.62, 0.5, 1],
                            "Roof": [0.26, 0.36, 0.24, 1], "Window": [0.12, 0.14, 0.1, 1],
                            "Train": [0.45, 0.4, 0.32, 1], "MovingTrain": [0.7, 0.25, 0.2, 1], "TrainStripe": [0.7, 0.6, 0.2, 1],
                            "Barrier": [0.5, 0.35, 0.2, 1], "Stripe": [0.8, 0.7, 0.3, 1],
                            "Wall": [0.5, 0.52, 0.46, 1], "Post": [0.3, 0.26, 0.2, 1],
                            "Lamp": [0.9, 1, 0.6, 1], "Portal": [0.62, 0.55, 0.3, 1],
                            "PortalGlow": [0.9, 1, 0.5, 1]}}},
]

EASY = 16
HARD = 16


def city_file(city):
    subs = []
    for order in range(2):
        pieces = []
        # Section 0 takes the easy and hard pieces 1-13, section 1 the pieces 4-16.
        span = range(1, 14) if order == 0 else range(4, 17)
        pieces += [f"Track/Pieces/Easy{i:02d}" for i in span]
        pieces += [f"Track/Pieces/Hard{i:02d}" for i in span]
        pieces += ["Track/Pieces/DailySpecial", "Track/Pieces/Plaza"]
        pieces += [f"Track/Pieces/Jetpack{i}" for i in (1, 2, 3)] + ["Track/Pieces/JetpackLanding"]
        pieces += ["Track/Pieces/SubsceneTransition"]
        if city["order"] == 0 and order == 0:
            pieces.append("Track/Pieces/Tutorial")
        if order == 1:
            pieces += [f"Track/Pieces/{city['name']}{name}" for name, _ in city["portals"]]
        subs.append({"order": order, "mainMusic": city["music"][order],
                     "minLength": 2500 if order == 0 else 2000,
                     "maxLength": 5000 if order == 0 else -1,
                     "allowCityEnd": order == 1, "allowFlypack": True, "allowCoinMagnet": True,
                     "allowSuperJump": True, "pieces": pieces,
                     "defaultPiece": pieces[0]})
    return {"cityName": city["name"], "sceneName": city["scene"],
            "distort": dict(zip("xyzw", city["distort"])), "order": city["order"],
            "minLength": city["minLength"], "minIntervalLength": city["minIntervalLength"],
            "maxIntervalLength": city["maxIntervalLength"], "allowSnow": city["snow"],
            "StartSceneSpeed": 110, "look": city["look"], "subScenes": subs}


def city_scene(city):
    objects = []
    if city["order"] == 0:
        # The follow camera's rig (its settings and intro pans) is edited in the scene itself and
        # kept as it is.
        path = os.path.join(ROOT, f"Scenes/{city['scene']}.json")
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                objects += [o for o in json.load(f)["objects"] if o["name"] == "Camera Root"]
        objects.append({"name": "Sun", "transform": {"rotation": [50, -30, 0]},
                        "components": [{"type": "engine.Light", "fields": {"intensity": 1.1}}]})
        objects.append({"name": "Sky", "components": [{"type": "engine.GlobalShaderValues", "fields": {
            "fogColor": city["look"]["fogColor"], "fogStart": city["look"]["fogStart"],
            "fogEnd": city["look"]["fogEnd"], "bendY": city["distort"][1], "bendStart": 60}}]})
    objects.append({"name": "Track" + city["name"],
                    "components": [{"type": "Track", "fields": {"cityName": city["name"]}}]})
    return {"objects": objects}


def update_scenes():
    merge_path = os.path.join(ROOT, "Scenes/Merge.json")
    with open(merge_path, encoding="utf-8") as f:
        merge = json.load(f)
    objs = merge["objects"]
    names = [o["name"] for o in objs]
    # The pieces carry their floors: the one long floor that stood in for them goes.
    objs[:] = [o for o in objs if o["name"] != "Ground"]
    names = [o["name"] for o in objs]
    for name, comp in (("TrackController", "TrackController"), ("CoinPool", "CoinPool"),
                       ("CoinLineManager", "CoinLineManager")):
        if name not in names:
            objs.append({"name": name, "components": [{"type": comp}]})
    # The ground behind the start of the track, which the camera sees on the menu stage; the
    # track controller colours it by the city the runner is in.
    controller = next(o for o in objs if o["name"] == "TrackController")
    controller["children"] = [{"name": "StartGround", "children": [
        floor("Floor", -200, 0),
        box("Bed", [0, -0.5, -100], [90, 1, 200], "Ground"),
        box("Rail0", [-20, 0.2, -100], [12, 0.4, 200], "Rail"),
        box("Rail1", [0, 0.2, -100], [12, 0.4, 200], "Rail"),
        box("Rail2", [20, 0.2, -100], [12, 0.4, 200], "Rail"),
    ]}]
    audio = next(o for o in objs if o["name"] == "AudioPlayer")
    sounds = audio["components"][0]["fields"]["sounds"]
    have = {s["Clip"] for s in sounds}
    for city in CITIES:
        for m in city["music"]:
            if m not in have:
                sounds.append({"Clip": m, "loop": True})
                have.add(m)
    with open(merge_path, "w", encoding="utf-8") as f:
        json.dump(merge, f, indent=1, ensure_ascii=False)
        f.write("\n")

    init_path = os.path.join(ROOT, "Scenes/Init.json")
    with open(init_path, encoding="utf-8") as f:
        init = json.load(f)
    for o in init["objects"]:
        for c in o.get("components", []):
            if c["type"] == "GlobalInit":
                c["fields"]["citiesScenename"] = [city["scene"] for city in CITIES]
    with open(init_path, "w", encoding="utf-8") as f:
        json.dump(init, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    for name in OBSTACLES:
        write(f"Track/Obstacles/{name}.json", obstacle_template(name))
    for length in (80, 100):
        write(f"Track/Coins/CoinLine{length}.json", coin_line_template(length))
    write("Track/Coins/CoinSpot.json", {"name": "CoinSpot", "components": [
        {"type": "TrackObject"}, {"type": "CoinPlaceholder"}]})
    for name, t in scenery_templates().items():
        write(f"Track/Scenery/{name}.json", t)
    write("Prefabs/RandomPickup/Prop_Coin.json", coin_template())
    for name, behaviour, shape, color, _, _ in PICKUPS:
        write(f"Prefabs/RandomPickup/{name}.json", pickup_template(name, behaviour, shape, color))
    write("Track/Pickups/PowerupSpawn.json", spawn_template())
    write(f"Prefabs/RandomPickup/{BASKET[0]}.json", pickup_template(*BASKET))
    write("Track/Pickups/BasketSpot.json", basket_spot_template())
    write("Track/Pickups/TutorialBasket.json", tutorial_basket_template())
    write("Track/Obstacles/MovingTrain.json", moving_train_template())
    write("Track/Coins/CoinRing.json", coin_ring_template())
    write("Track/Obstacles/DropBarrier.json", drop_barrier_template())
    for name, p in proving_pieces().items():
        write(f"Track/Pieces/Proving/{name}.json", p)

    rng = random.Random(2026)
    for i in range(1, EASY + 1):
        # The first pieces also serve the boss phase: high life, then low life.
        extra = {"bossHighLife": True} if i <= 6 else {"bossLowLife": True} if i <= 12 else None
        write(f"Track/Pieces/Easy{i:02d}.json", normal_piece(f"Easy{i:02d}", rng, False, extra))
    for i in range(1, HARD + 1):
        extra = {"bossHighLife": True} if i <= 6 else {"bossLowLife": True} if i <= 12 else None
        write(f"Track/Pieces/Hard{i:02d}.json", normal_piece(f"Hard{i:02d}", rng, True, extra))
    for name, p in special_pieces().items():
        write(f"Track/Pieces/{name}.json", p)
    for path, t in VARIANTS.items():
        write(path + ".json", t)
    for city in CITIES:
        for name, target in city["portals"]:
            write(f"Track/Pieces/{city['name']}{name}.json", portal_piece(city["name"] + name, target))
        write(f"City/{city['name']}.json", city_file(city))
        write(f"Scenes/{city['scene']}.json", city_scene(city))
    update_scenes()


if __name__ == "__main__":
    main()
