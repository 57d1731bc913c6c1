#!/usr/bin/env python3
"""Writes the game's track content:

- resources/Track/Obstacles/*.json, resources/Track/Coins/*.json, resources/Track/Scenery/*.json:
  the part templates (trains, barriers, coin lines, buildings, gates);
- resources/Track/Pieces/*.json: the track pieces, each a TrackPiece with its parts;
- resources/City/<name>.json: one file per city (its order, bend, length rules, look and its
  sub-scenes with their music and pieces);
- resources/Scenes/City_<name>.json: the city scenes, each holding the city's Track;
- resources/Prefabs/SceneBg/FarBg.json: the run scene's far background (one skyline per city scenery);
- resources/Prefabs/RandomPickup/Prop_Coin.json: the pooled coin;
- resources/Prefabs/RandomPickup/<kind>.json: the pooled power-up pickups (a trigger box, the
  pickup's behaviour and a simple coloured shape), and resources/Track/Pickups/PowerupSpawn.json:
  the power-up spawn point the normal pieces carry (one pool placeholder per kind);
- resources/Prefabs/RandomPickup/prop_Basket.json and resources/Track/Pickups/BasketSpot.json:
  the pooled ingredient basket and the basket place the normal pieces carry, and
  resources/Track/Pickups/TutorialBasket.json: the tutorial piece's own basket;
- resources/Track/Pickups/{SpringPad,BoundPad,Rope,SpeedupZone}.json and the pieces that carry
  them (SpringPads, BoundPads, Ropes, SpeedupStretch), and the section states in Merge.json;
- and it adds the track's objects, the city music and the city scenes to Merge.json / Init.json.

Lanes are 20 units apart (x = -20, 0, 20); a normal piece is 300 long with three rows of
obstacles at z = 50, 150, 250, and every row leaves at least one lane free. Run from anywhere:
    python3 resources/tools/make_track.py
"""
import importlib.util
import json
import math
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
_spec = importlib.util.spec_from_file_location(
    "make_tutorial", os.path.join(os.path.dirname(__file__), "make_tutorial.py"))
tutorial = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(tutorial)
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
                            "fields": {"shape": shape, "material": {
                                "name": material,
                                "color": list(MATERIAL_COLOURS.get(material, [1, 1, 1, 1]))}}}]}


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


def pickup_sparkle(color):
    # A few slow sparks rising around the body while the pickup is on show: the pickup plays
    # them when shown and stops them when hidden (so none is left behind once it is taken).
    return {"name": "Sparkle", "transform": {"position": [0, 6, 0], "rotation": [-90, 0, 0]},
            "components": [{"type": "engine.ParticleSystem", "fields": {
                "duration": 2.0, "loop": True, "playOnAwake": False,
                "startLifetime": {"constant": 0.8}, "startSpeed": {"constant": 3.0},
                "startSize": {"constant": 0.8}, "startColor": color,
                "maxParticles": 12,
                "emission": {"enabled": True, "rateOverTime": {"constant": 8}},
                "shapeAngle": 30, "shapeRadius": 3.0}}]}


def pickup_template(name, behaviour, shape, color, sparkle=False):
    # The body floats at the runner's middle; the trigger box is a little larger than the body.
    t = {"name": name,
         "components": [{"type": behaviour},
                        {"type": "engine.BoxCollider",
                         "fields": {"isTrigger": True, "center": [0, 6, 0], "size": [8, 10, 8]}}],
         "children": [{"name": "Body", "transform": {"position": [0, 6, 0], "scale": [6, 6, 6]},
                       "components": [{"type": "engine.MeshRenderer",
                                       "fields": {"shape": shape,
                                                  "material": {"name": "Pickup_" + behaviour,
                                                               "color": color}}}]}]}
    # A soft halo around the body, shown and hidden with the pickup; the body turns about its
    # up axis, each pickup a little ahead of the one behind it.
    halo = [min(1.0, c * 0.5 + 0.5) for c in color[:3]] + [0.35]
    t["children"].append({"name": "Glow", "transform": {"position": [0, 6, 0], "scale": [9, 9, 9]},
                          "components": [{"type": "Glow"}, {"type": "FixedWorldPosAngleZero"},
                                         {"type": "engine.MeshRenderer",
                                          "fields": {"shape": "sphere",
                                                     "material": {"name": "PickupGlow_" + behaviour,
                                                                  "color": halo}}}]})
    t["components"].append({"type": "PickupRotate", "fields": {
        "target": "Body", "speed": 120, "rotatePhase": 2}})
    if sparkle:
        t["components"][0]["fields"] = {"particle": "Sparkle"}
        t["children"].append(pickup_sparkle(color))
    if behaviour == "ChestPickup":
        # The chest's own golden glow fades in while it is shown and out once it is taken; it
        # turns with the body (a copy of its pose) and is drawn over it.
        t["children"].append({"name": "ChestGlow",
                              "transform": {"position": [0, 6, 0], "scale": [7.5, 7.5, 7.5]},
                              "components": [{"type": "engine.MeshRenderer",
                                              "fields": {"shape": "box",
                                                         "material": {"name": "ChestGlow",
                                                                      "color": [1, 0.85, 0.3, 0.5]}}},
                                             {"type": "CopyTransform",
                                              "fields": {"transformToCopy": "Body"}},
                                             {"type": "RenderQueueModifier",
                                              "fields": {"m_target": "Body", "m_type": "FRONT"}}]})
        t["components"].append({"type": "SuperChestEffect", "fields": {
            "particleSystems": ["Sparkle"], "glowRenderers": ["ChestGlow"], "fadeSpeed": 2}})
        # A flash as the chest comes out: on at once each time it is taken out, off after 0.4 s.
        t["children"].append({"name": "Flash", "active": False,
                              "transform": {"position": [0, 6, 0], "scale": [11, 11, 11]},
                              "components": [{"type": "engine.MeshRenderer", "fields": {
                                  "shape": "sphere", "material": {
                                      "name": "ChestFlash", "color": [1, 0.95, 0.7, 0.45]}}}]})
        t["components"].append({"type": "DelayGameobjectSetActive", "fields": {
            "gameobjectlist": [{"_gameobject": "Flash", "delayTime": 0.4, "isActive": False,
                                "default_isActive": True}]}})
    return t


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
    parts += street_extras(name, NORMAL_SIZE)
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
                                                              "trainCount": 3}},
                           # its rush as it goes by (the train plays it when it is laid)
                           {"type": "engine.AudioSource",
                            "fields": {"clip": "sfx_train_pass", "playOnAwake": False,
                                       "spatialBlend": 0.5}}],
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
    # A golden shimmer inside the ring while its coins fly in (hidden and stopped otherwise).
    sparks = {"name": "Sparks", "transform": {"position": [0, 10, 0], "rotation": [-90, 0, 0]},
              "components": [{"type": "engine.ParticleSystem", "fields": {
                  "duration": 1.0, "loop": True, "playOnAwake": False,
                  "startLifetime": {"constant": 0.5}, "startSpeed": {"constant": 6.0},
                  "startSize": {"constant": 0.8}, "startColor": [1.0, 0.85, 0.3, 0.9],
                  "maxParticles": 40,
                  "emission": {"enabled": True, "rateOverTime": {"constant": 40}},
                  "shapeAngle": 60, "shapeRadius": RING_RADIUS}}]}
    return {"name": "CoinRing",
            "components": [{"type": "TrackObject"},
                           {"type": "CoinRing", "fields": {"particleObjs": ["Sparks"]}},
                           {"type": "engine.BoxCollider",
                            "fields": {"isTrigger": True, "center": [0, 10, -6], "size": [14, 24, 6]}}],
            "children": spots + [sparks]}


def coin_bag_template():
    # A fat sack with a gold band: worth ten coins, it bursts into a fan of coins when taken.
    return {"name": "CoinBag",
            "components": [{"type": "TrackObject"},
                           {"type": "engine.BoxCollider",
                            "fields": {"isTrigger": True, "center": [0, 7, 0], "size": [10, 14, 8]}},
                           {"type": "CoinBag", "fields": {"bagCoinValue": 10, "coinsNum": 10}}],
            "children": [box("Sack", [0, 6, 0], [9, 10, 9], "CoinBag", "sphere"),
                         box("Band", [0, 9, 0], [7, 1.5, 7], "Coin", "cylinder"),
                         box("Knot", [0, 12, 0], [3, 3, 3], "CoinBag", "sphere")]}


def jump_rows_template():
    # Rows of three coins over a jump barrier, along the arc of a jump over it.
    return {"name": "JumpRows",
            "components": [{"type": "TrackObject"},
                           {"type": "JumpCoinRows", "fields": {"rows": 8, "length": 120, "height": 24}}]}


def jump_arc_template():
    # Coins along the runner's own jump, centred on the barrier it clears.
    return {"name": "JumpArc",
            "components": [{"type": "TrackObject"},
                           {"type": "CoinJumpCurve", "fields": {"curveOffset": 0.5, "coinSpacing": 20}}]}


def kicked_prop_template():
    # A stack of cardboard boxes in a lane: the runner kicks it off the track without a stumble.
    return {"name": "KickedProp",
            "components": [{"type": "TrackObject"},
                           {"type": "engine.BoxCollider",
                            "fields": {"isTrigger": True, "center": [0, 5, 0], "size": [12, 10, 8]}},
                           {"type": "KickedInFly", "fields": {"kickedClip": "box_into"}}],
            "children": [tinted(box("BoxLow", [0, 3, 0], [10, 6, 7], "Cardboard"), CARDBOARD),
                         tinted(box("BoxTop", [1, 8, 0], [7, 4, 5], "Cardboard"), (0.62, 0.44, 0.25, 1))]}


def crocodile_template():
    # A crocodile crawling down a lane at half the runner's pace; it snaps when the runner is
    # 60 away. Its body (the moving part) sways as it crawls.
    body = [box("Back", [0, 3, 12], [9, 5, 26], "Croc"),
            box("Tail", [0, 2, 30], [5, 3, 14], "Croc"),
            box("Jaw", [0, 2.5, -4], [7, 3, 10], "Croc"),
            box("EyeL", [-2.5, 5.5, 0], [1.5, 1.5, 1.5], "Lamp"),
            box("EyeR", [2.5, 5.5, 0], [1.5, 1.5, 1.5], "Lamp")]
    sway = [{"time": t, "value": [0, a, 0]} for t, a in ((0, -8), (0.4, 8), (0.8, -8))]
    clips = [{"name": "Crawl", "length": 0.8, "wrapMode": "Loop",
              "tracks": [{"path": "Back", "rotation": sway}]},
             {"name": "Snap", "length": 0.3, "wrapMode": "ClampForever",
              "tracks": [{"path": "Jaw", "position": [{"time": 0, "value": [0, 2.5, -4]},
                                                      {"time": 0.15, "value": [0, 5, -8]},
                                                      {"time": 0.3, "value": [0, 2.5, -4]}]}]}]
    return {"name": "Crocodile", "layer": OBSTACLE_LAYER, "tag": "HitMovingSmallCar",
            "components": [{"type": "TrackObstacle",
                            "fields": {"kind": "Train", "zLength": 40, "height": 7, "width": 10}},
                           {"type": "FlagObject"}, {"type": "TrackObject"},
                           {"type": "MovingOCrocodile",
                            "fields": {"speed": 0.5, "trigger": 60, "anim": "Body",
                                       "runClip": "Crawl", "attackClip": "Snap"}}],
            "children": [{"name": "Body", "components": [
                {"type": "engine.Animation", "fields": {"playAutomatically": False, "clips": clips}}],
                "children": body}]}


def leaping_fish_template():
    # A fish leaping along the canal beside the track, landing at its root as the runner passes.
    arc = [{"time": t, "value": [0, y, 0]} for t, y in ((0, -4), (0.5, 30), (1, -4))]
    clips = [{"name": "Leap", "length": 1, "wrapMode": "Loop",
              "tracks": [{"path": "Body", "position": arc}]}]
    return {"name": "LeapingFish",
            "components": [{"type": "TrackObject"},
                           {"type": "MovingFish", "fields": {"animationClip": "Leap", "speedFish": 200,
                                                             "aniSpeed": 1.4}}],
            "children": [{"name": "Fish",
                          "components": [{"type": "engine.Animation",
                                          "fields": {"playAutomatically": False, "clips": clips}}],
                          "children": [box("Body", [0, 0, 0], [3, 4, 10], "Fish", "sphere")]}]}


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
    """Puts the object paths of a drop barrier's trigger or a coin ring's effects placed at
    `prefix` below a file's root."""
    for c in t["components"]:
        if c["type"] == "CoinRing":
            f = c["fields"]
            f["particleObjs"] = [prefix + "/" + o for o in f["particleObjs"]]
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
    # Coins over barriers and bags are drawn apart, so the rows' own draws stay as they were.
    extra = random.Random(f"{piece_name}Row{z}")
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
        # Some layouts put rows of coins over their jump barriers or a coin bag
        # in the coins' lane.
        for t in list(children):
            if t["name"].startswith("JumpBarrier") and v == 0 and extra.random() < 0.3:
                x = t["transform"]["position"][0]
                children.append(placed(jump_rows_template(), f"JumpRows{t['name'][-1]}", [x, 0, 0]))
        if v == 2:
            t = placed(coin_ring_template(), "CoinRing", [LANES[coin_lane], 0, -20])
            rooted(t, "Layout" + "ABC"[v] + "/" + t["name"])
            children.append(t)
        elif v == 1 and extra.random() < 0.3:
            children.append(placed(coin_bag_template(), "CoinBag", [LANES[coin_lane], 0, 0]))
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
    # A coin bag in the middle lane; coin rows and the jump arc over jump barriers.
    p["CoinBagAhead"] = piece("CoinBagAhead", {"trackPieceType": "Normal", "zSize": length},
                              base + [part("Track/Coins/CoinBag", [0, 0, 600])])
    p["JumpRowsAhead"] = piece("JumpRowsAhead", {"trackPieceType": "Normal", "zSize": length},
                               base + [part("Track/Obstacles/JumpBarrier", [0, 0, 600]),
                                       part("Track/Coins/JumpRows", [0, 0, 600])])
    p["JumpArcAhead"] = piece("JumpArcAhead", {"trackPieceType": "Normal", "zSize": length},
                              base + [part("Track/Obstacles/JumpBarrier", [0, 0, 600]),
                                      part("Track/Coins/JumpArc", [0, 3, 600])])
    # A box stack to kick in the middle lane, a crocodile crawling down the left lane, a fish
    # leaping beside the track; nothing of it ends a run in the middle lane.
    p["PropsAhead"] = piece("PropsAhead", {"trackPieceType": "Normal", "zSize": length},
                            base + [part("Track/Obstacles/KickedProp", [0, 0, 400]),
                                    part("Track/Obstacles/Crocodile", [-20, 0, 700]),
                                    part("Track/Scenery/LeapingFish", [45, 0, 900])])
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
    # The guidance zones before each obstacle and the checkpoints a crash goes back to
    # (make_tutorial.py writes the zones).
    parts += tutorial.zone_parts()
    p["Tutorial"] = piece("Tutorial", {"trackPieceType": "Tutorial", "zSize": 600,
                                       "CheckPoints": tutorial.checkpoints()}, parts)
    for i in range(3):
        parts = ground(NORMAL_SIZE) + sides(rng, NORMAL_SIZE)
        parts += [part("Track/Coins/CoinLine100", [LANES[(i + k) % 3], 90, k * 100]) for k in range(3)]
        p[f"Jetpack{i + 1}"] = piece(f"Jetpack{i + 1}", {"trackPieceType": "Jetpack",
                                                         "zSize": NORMAL_SIZE}, parts)
    parts = ground(NORMAL_SIZE) + sides(rng, NORMAL_SIZE)
    parts += [part("Track/Coins/CoinLine80", [0, 5, 150])]
    # A flight still in the air where its track ends comes down here.
    parts += [part("Track/Obstacles/JetpakFallGate", [0, 0, 0])]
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


# ---------------------------------------------------------------- city traversal sections
#
# A city ends in a traversal section: stairs down into a sunken, arched passage, and stairs back
# up. Inside the passage the runner meets the transition pickup (a gate across all three lanes)
# that takes the run into the next city; a runner carried on into the main city climbs the
# stairs out again. The tunnel zones announce the stairs and the passage to the running state
# and fade the sky: down to half on the way down, back to full on the way up.

STAIR_DEPTH = 10
STAIR_DOWN = (40, 100)    # z where the stairs down begin and end
PASSAGE = (100, 200)      # the sunken, arched passage
STAIR_UP = (200, 260)
GATE_Z = 150


def ramp(name, z_from, z_to, y_from, y_to):
    """A solid tilted floor (default layer) from (z_from, y_from) to (z_to, y_to), top surface."""
    length = math.hypot(z_to - z_from, y_to - y_from)
    angle = math.degrees(math.atan2(y_from - y_to, z_to - z_from))  # about x, nose down
    n_y, n_z = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    cz, cy = (z_from + z_to) / 2 - n_z, (y_from + y_to) / 2 - n_y
    return {"name": name, "transform": {"position": [0, round(cy, 4), round(cz, 4)],
                                        "rotation": [round(angle, 4), 0, 0]},
            "components": [{"type": "engine.BoxCollider", "fields": {
                "center": [0, 0, 0], "size": [90, 2, round(length + 1, 4)]}}],
            "children": [box("Bed", [0, 0.5, 0], [90, 1, round(length + 1, 4)], "Ground")]}


def level_floor(name, z_from, z_to, y):
    return {"name": name, "transform": {"position": [0, y, 0]}, "children": [
        floor("Floor", z_from, z_to),
        box("Bed", [0, -0.5, (z_from + z_to) / 2], [90, 1, z_to - z_from], "Ground")]}


def marker(name, y, z):
    return {"name": name, "transform": {"position": [0, y, z]}}


def zone(name, kind, z_from, z_to, y, markers=()):
    fields = {"type": kind}
    children = []
    for field, (y_m, z_m) in markers:
        children.append(marker(field.capitalize(), y_m, z_m))
        fields[field] = f"{name}/{field.capitalize()}"
    return {"name": name, "components": [
        {"type": "engine.BoxCollider", "fields": {"isTrigger": True,
                                                  "center": [0, y + 15, (z_from + z_to) / 2],
                                                  "size": [90, 30, z_to - z_from]}},
        {"type": "Tunnel", "fields": fields}], "children": children}


def traversal_template():
    d = STAIR_DEPTH
    floors = [level_floor("Top", -0.5, STAIR_DOWN[0] + 0.5, 0),
              ramp("StairsDown", *STAIR_DOWN, 0, -d),
              level_floor("Passage", PASSAGE[0] - 0.5, PASSAGE[1] + 0.5, -d),
              ramp("StairsUp", *STAIR_UP, -d, 0),
              level_floor("Exit", STAIR_UP[1] - 0.5, NORMAL_SIZE + 0.5, 0)]
    steps = []
    for (z0, z1), (y0, y1) in ((STAIR_DOWN, (0, -d)), (STAIR_UP, (-d, 0))):
        for k in range(1, 10):
            z = z0 + (z1 - z0) * k / 10
            y = y0 + (y1 - y0) * k / 10
            steps.append(box(f"Step{z:.0f}", [0, round(y + 0.3, 3), z], [90, 0.6, 1.2], "Rail"))
    walls = [box("WallL", [-47, 2, 150], [4, 24, 220], "Wall"),
             box("WallR", [47, 2, 150], [4, 24, 220], "Wall")]
    arches = []
    for z in range(PASSAGE[0], PASSAGE[1] + 1, 25):
        arches += [box(f"ArchL{z}", [-40, 3 - d / 2, z], [6, 26, 6], "Roof"),
                   box(f"ArchR{z}", [40, 3 - d / 2, z], [6, 26, 6], "Roof"),
                   box(f"ArchTop{z}", [0, 18, z], [86, 4, 6], "Roof")]
    zones = [zone("Down", "Downstair", *STAIR_DOWN, -d,
                  [("start", (0, STAIR_DOWN[0])), ("end", (-d, STAIR_DOWN[1])),
                   ("fadeInOut", (-d, STAIR_DOWN[1]))]),
             zone("Passage", "Tunnel", *PASSAGE, -d),
             zone("Up", "Upstair", *STAIR_UP, -d,
                  [("start", (-d, STAIR_UP[0])), ("end", (0, STAIR_UP[1])),
                   ("fadeInOut", (-d, STAIR_UP[0]))])]
    return {"name": "Stairs", "children": floors + steps + walls + arches + zones}


def transition_gate_template(target):
    # The gate across the passage: the transition pickup, shown when its piece lays it.
    t = {"name": "Gate" + target, "transform": {"position": [0, 0, 0]}, "components": [
        {"type": "TransltionPickup", "fields": {"CUR": target}},
        {"type": "engine.BoxCollider", "fields": {"isTrigger": True, "center": [0, 8, 0],
                                                  "size": [90, 20, 6]}},
        {"type": "TrackObject"}, {"type": "PickupOnPiece"}],
         "children": [box("Glow", [0, 14, 0], [80, 1.5, 0.6], "PortalGlow")]}
    return t


# ---------------------------------------------------------------- the curved runway
#
# A flight over the city: the runner leaves the lanes at the runway's start, is carried up and
# over a rise along the spline and set down again in the middle lane near its end. Camera nodes
# along the way: running, sprinting up, flying at the top, hanging there, landing.

RUNWAY_SIZE = 900
RUNWAY_NODES = [(0, 0, 20), (0, 0, 80), (-25, 40, 200), (-40, 75, 320), (0, 90, 420),
                (40, 70, 520), (20, 30, 620), (0, 0, 720), (0, 0, 790)]
RUNWAY_CAMERA = [  # marker, pose, camera offset, field of view
    ((0, 0, 20), "CurvedNormal", [0, 33, -33], 45),
    ((-25, 40, 200), "CurvedSprint", [0, 38, -45], 50),
    ((-40, 75, 320), "CurvedFly", [20, 45, -70], 55),
    ((0, 90, 420), "CurvedHangTime", [-20, 40, -60], 55),
    ((20, 30, 620), "CurvedLanding", [0, 36, -40], 48),
    ((0, 0, 760), "CurvedNormal", [0, 33, -33], 45),
]


def catmull_rom(nodes, t):
    """The platform spline's point at t (held ends, equal shares per segment)."""
    n = len(nodes) - 1
    x = min(max(t, 0.0), 1.0) * n
    s = min(int(x), n - 1)
    u = x - s
    p0, p1, p2, p3 = (nodes[max(s - 1, 0)], nodes[s], nodes[s + 1], nodes[min(s + 2, n)])
    return tuple(0.5 * (2 * b + (c - a) * u + (2 * a - 5 * b + 4 * c - d) * u * u +
                        (3 * b - a - 3 * c + d) * u ** 3) for a, b, c, d in zip(p0, p1, p2, p3))


def runway_template():
    markers, nodes = [], []
    for i, (at, pose, offset, fov) in enumerate(RUNWAY_CAMERA):
        markers.append(marker(f"Node{i}", at[1], at[2]))
        markers[-1]["transform"]["position"][0] = at[0]
        nodes.append({"currentNodeCharPose": pose, "NodeTransformObj": f"Node{i}",
                      "PositionOffset": offset, "cameraFOV": fov})
    # The way itself: planks along the curve where it leaves the ground.
    planks = []
    for k in range(0, 121):
        x, y, z = catmull_rom(RUNWAY_NODES, k / 120)
        if y > 1:
            planks.append(box(f"Plank{k}", [round(x, 3), round(y - 0.5, 3), round(z, 3)],
                              [16, 1, 6], "Rail"))
    pillars = [box(f"Pillar{k}", [round(x, 3), round(y / 2 - 1, 3), round(z, 3)],
                   [3, round(y, 3), 3], "Post")
               for k in range(10, 111, 12)
               for x, y, z in [catmull_rom(RUNWAY_NODES, k / 120)] if y > 8]
    return {"name": "Runway", "components": [
        {"type": "engine.BoxCollider", "fields": {"isTrigger": True, "center": [0, 10, 22],
                                                  "size": [90, 20, 6]}},
        {"type": "engine.Spline", "fields": {"nodes": [list(n) for n in RUNWAY_NODES]}},
        {"type": "TrackObject"},
        {"type": "CurvedCameraConfig", "fields": {
            "canJump": True, "cameraChangeNodes": nodes,
            "speedCurvel": [[0, 0.6], [0.3, 1], [1, 1]]}}],
        "children": markers + planks + pillars}


def runway_piece():
    rng = random.Random("runway")
    parts = ground(RUNWAY_SIZE) + sides(rng, RUNWAY_SIZE) + [part("Track/Scenery/Runway", [0, 0, 0])]
    parts += [part("Track/Scenery/Arch", [0, 0, 20])]
    # Drawn among the ordinary pieces (by letter and difficulty window like them), never in the
    # first stretch of a run.
    return piece("CurvedRunway", {"trackPieceType": "Normal", "zSize": RUNWAY_SIZE,
                                  "probability": 2, "zMinimum": 1500}, parts)


TRANSITION_TARGETS = ["MainCity_Enter", "WestCity_Enter", "WaterCity_Enter", "FallingCity_Enter",
                      "Boss_Enter"]


def portal_piece(name, target):
    rng = random.Random(name)
    parts = [part("Track/Scenery/Stairs", [0, 0, 0])] + sides(rng, STAIR_DOWN[0] + 1)
    parts += [part("Track/Scenery/HouseLow", [x, 0, 290]) for x in (-58, 58)]
    parts += [part(f"Track/Pickups/Gate{target}", [0, -STAIR_DEPTH, GATE_Z])]
    parts += [part("Track/Coins/CoinLine80", [0, 5 - STAIR_DEPTH, PASSAGE[0] + 5])]
    parts += warp_gate_parts(name)
    fields = {"trackPieceType": "CityTransition", "zSize": NORMAL_SIZE}
    if target == "Boss_Enter":
        fields["enterSpace"] = True  # drawn by the boss city's run and cool-down rules
    return piece(name, fields, parts,
                 [{"type": "TransCityType", "fields": {"curType": target}}])


# ---------------------------------------------------------------- warp gate and part colours
#
# Materials of the parts that no city look colours: each gets its own colour here (a material
# none of them names would draw white). The warp gate stands in the passage of the main city's
# end, just past the transition gate: a stone frame showing one door, drawn when the piece is laid
# (RandomizerOneWarpGate): the forest or the wall door, or the door of the West, Venice or Relic
# city once the player's level opens it, else the closed gate (a half-lowered portcullis) with
# that city's sign.

MATERIAL_COLOURS = {
    "SpaceGround": [0.1, 0.12, 0.3, 1], "SpaceRail": [0.35, 0.75, 1, 1],
    "SpaceStar": [1, 1, 0.85, 1], "PlanetA": [0.85, 0.45, 0.3, 1], "PlanetB": [0.4, 0.7, 0.9, 1],
    "PlanetRing": [0.9, 0.8, 0.55, 1],
    "CoinBag": [0.62, 0.38, 0.16, 1], "Coin": [1, 0.8, 0.15, 1],
    "Cardboard": [0.72, 0.55, 0.34, 1], "Croc": [0.27, 0.5, 0.24, 1],
    "Fish": [0.95, 0.52, 0.2, 1],
    "WarpFrame": [0.55, 0.5, 0.46, 1], "WarpForest": [0.2, 0.6, 0.25, 1],
    "WarpWall": [0.45, 0.45, 0.5, 1], "WarpWest": [0.9, 0.62, 0.3, 1],
    "WarpVenice": [0.2, 0.55, 0.85, 1], "WarpRelic": [0.5, 0.62, 0.3, 1],
    "WarpBars": [0.2, 0.2, 0.22, 1],
}
WARP_Z = GATE_Z + 6
WARP_DOORS = [("Door_open_Forest", "WarpForest"), ("Door_open_Wall", "WarpWall"),
              ("Door_open_west", "WarpWest"), ("Door_open_venice", "WarpVenice"),
              ("Door_open_relic", "WarpRelic")]
WARP_SIGNS = [("ThreeToOne_west", "WarpWest"), ("ThreeToOne_venice", "WarpVenice"),
              ("ThreeToOne_relic", "WarpRelic")]


def warp_door(name, material):
    # Two leaves swung open against the frame, a banner under the lintel and a rug on the floor,
    # all in the colour of where the door leads.
    return {"name": name, "children": [
        box("LeafL", [-31, 11, 7], [2, 22, 14], material),
        box("LeafR", [31, 11, 7], [2, 22, 14], material),
        box("Banner", [0, 19, -1], [60, 4, 1], material),
        box("Rug", [0, 0.1, 0], [56, 0.2, 10], material)]}


def warp_gate_template():
    # Every child is one of the doors or signs (the gate switches all its children off before
    # it shows one); the frame around them is a part of its own.
    closed = {"name": "ThreeToOne", "children": [
        box(f"Bar{k}", [x, 17, 0], [1.5, 10, 1.5], "WarpBars")
        for k, x in enumerate(range(-30, 31, 10))]}
    signs = [{"name": name, "children": [box("Plate", [0, 24, -3.5], [24, 4, 1], material)]}
             for name, material in WARP_SIGNS]
    doors = [warp_door(name, material) for name, material in WARP_DOORS]
    fields = {name: name for name, _ in WARP_DOORS + WARP_SIGNS}
    fields["ThreeToOne"] = "ThreeToOne"
    return {"name": "WarpGate",
            "components": [{"type": "RandomizerOneWarpGate", "fields": fields}],
            "children": doors + [closed] + signs}


def warp_gate_parts(piece_name):
    # Only the main city's ends lead elsewhere.
    if not piece_name.startswith("Station"):
        return []
    return [part("Track/Scenery/WarpGate", [0, -STAIR_DEPTH, WARP_Z]),
            part("Track/Scenery/WarpFrame", [0, -STAIR_DEPTH, WARP_Z])]


def warp_frame_template():
    return {"name": "WarpFrame", "children": [
        box("PillarL", [-37, 13, 0], [6, 26, 6], "WarpFrame"),
        box("PillarR", [37, 13, 0], [6, 26, 6], "WarpFrame"),
        box("Lintel", [0, 24, 0], [80, 5, 6], "WarpFrame")]}


# ---------------------------------------------------------------- cities

CITIES = [
    {"name": "Station", "order": 0, "scene": "City_Station", "music": ["City_Station_bg", "City_Station_bg2"],
     "distort": [0, -0.00012, 0, 0], "minLength": 3000, "minIntervalLength": 4000,
     "maxIntervalLength": 8000, "snow": False,
     "portals": [("ToWest", "WestCity_Enter"), ("ToVenice", "WaterCity_Enter"), ("ToRelic", "FallingCity_Enter"),
                 ("ToBoss", "Boss_Enter")],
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


# ---- The jumping sections, the rope and the speed-up stretch: pieces of their own, met from
# 1200 m on ----
# Each piece carries its pickup across all three lanes (the runner meets it whatever lane it is
# in), after a stretch with no obstacles, and room behind for the landing.
SECTION_MIN_Z = 1200


def section_pickup_template(name, behaviour, shape, color, fields, height=6, size=(8, 10, 8)):
    t = {"name": name,
         "components": [{"type": behaviour, "fields": fields},
                        {"type": "engine.BoxCollider",
                         "fields": {"isTrigger": True, "center": [0, height, 0],
                                    "size": list(size)}},
                        {"type": "TrackObject"}, {"type": "PickupOnPiece"}],
         "children": [{"name": "Body", "transform": {"position": [0, height, 0],
                                                     "scale": [size[0] - 2, 2, size[2] - 2]},
                       "components": [{"type": "engine.MeshRenderer",
                                       "fields": {"shape": shape,
                                                  "material": {"name": "Pickup_" + behaviour,
                                                               "color": color}}}]}]}
    return t


def rope_template():
    arc = [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]]
    t = section_pickup_template("Rope", "SwingPickup", "box", [0.55, 0.35, 0.2, 1], {
        "SwingHeight": 60, "SwingDistance": 350, "Speed": 180, "curve": [arc, arc, arc],
        "SwingAni": ["Swing", "Swing", "Swing"], "speedcurve": [[0, 0], [1, 0]]})
    # The rope itself hangs from a beam high over the lanes down to the runner's hands. It swings
    # about its top ("Sling", the pivot the swing turns); beam and rope stay in sight while the
    # runner rides it.
    t["components"][0]["fields"].update({"sling": "Sling", "beam": "Beam"})
    t["children"] = [{"name": "Beam", "transform": {"position": [0, 70, 0], "scale": [12, 2, 2]},
                      "components": [{"type": "engine.MeshRenderer", "fields": {
                          "shape": "box", "material": {"name": "RopeBeam",
                                                       "color": [0.35, 0.25, 0.15, 1]}}}]},
                     {"name": "Sling", "transform": {"position": [0, 70, 0]}, "children": [
                         {"name": "Line", "transform": {"position": [0, -32, 0],
                                                        "scale": [0.6, 64, 0.6]},
                          "components": [{"type": "engine.MeshRenderer", "fields": {
                              "shape": "box", "material": {"name": "Rope",
                                                           "color": [0.8, 0.7, 0.45, 1]}}}]},
                         {"name": "Knot", "transform": {"position": [0, -64, 0],
                                                        "scale": [1.4, 1.4, 1.4]},
                          "components": [{"type": "engine.MeshRenderer", "fields": {
                              "shape": "sphere", "material": {"name": "RopeKnot",
                                                              "color": [0.6, 0.45, 0.25, 1]}}}]}]}]
    return t


# The spring jump's reward box: one power-up of these, drawn by the upgrade table's spawn
# weights of its kind (object name, pickup, shape, colour, kind).
SPRING_REWARDS = [
    ("magnetBooster", "CoinMagnetPickup", "cylinder", [0.9, 0.15, 0.6, 1], "coinmagnet"),
    ("superShoes", "SuperShoesPickup", "box", [0.3, 0.9, 0.3, 1], "supershoes"),
    ("doubleCoin", "DoubleCoinPickup", "cylinder", [1, 0.55, 0.1, 1], "doubleCoins"),
    ("doubleScoreMultiplier", "DoubleScoreMultiplierPickup", "box", [0.2, 0.6, 1, 1],
     "doubleMultiplier"),
]


def spring_reward_box_template():
    # The pickups sit in the air where the arc comes down; the shown one is met by a runner
    # falling from the arc's end in its lane (the trigger reaches down to the ground).
    kids = []
    for name, behaviour, shape, color, _ in SPRING_REWARDS:
        kids.append({"name": name,
                     "components": [{"type": behaviour},
                                    {"type": "engine.BoxCollider",
                                     "fields": {"isTrigger": True, "center": [0, -2, 0],
                                                "size": [10, 20, 10]}}],
                     "children": [{"name": "Body", "transform": {"scale": [6, 6, 6]},
                                   "components": [{"type": "engine.MeshRenderer", "fields": {
                                       "shape": shape, "material": {
                                           "name": "Pickup_" + behaviour, "color": color}}}]}]})
    return {"name": "SpringRewardBox", "children": kids}


# The spring jump's own values on the run scene's state: a climb to the peak and a descent that
# ends above the track at the reward box's height; coin rows in the four inner row slots.
SPRING_JUMP_FIELDS = {
    "jumpCurve": [[0, 0, 2.4, 2.4], [0.5, 1, 0, 0], [1, 0.15, -2, -2]],
    "rows": 5, "startRowPosition": 0, "endRowPosition": 5,
    "mysteryBoxPrefab": "Track/Pickups/SpringRewardBox",
    "weightList": [{"pickupName": name, "type": kind} for name, _, _, _, kind in SPRING_REWARDS],
}


def section_proving_pieces():
    """Pieces laid only by trackPieceOrder: trains under a spring arc and under the rope."""
    rng = random.Random(41)
    length = 1200
    base = ground(length) + sides(rng, length)
    trains = [part("Track/Obstacles/Train", [x, 0, 150]) for x in LANES]
    return {
        "SpringOverTrains": piece("SpringOverTrains", {"trackPieceType": "Normal", "zSize": length},
                                  base + [part("Track/Pickups/SpringPad", [x, 0, 100])
                                          for x in LANES] + trains),
        "RopeOverTrains": piece("RopeOverTrains", {"trackPieceType": "Normal", "zSize": length},
                                base + [part("Track/Pickups/Rope", [x, 0, 100]) for x in LANES]
                                + trains),
    }


SECTION_TEMPLATES = {
    "SpringPad": lambda: section_pickup_template(
        "SpringPad", "SpringJumpPickup", "cylinder", [0.95, 0.85, 0.2, 1],
        {"willShowPickup": True}, height=1, size=(10, 6, 10)),
    "SpringRewardBox": spring_reward_box_template,
    "BoundPad": lambda: section_pickup_template(
        "BoundPad", "BoundJumpPickup", "box", [0.3, 0.8, 1, 1],
        {"jumpHeight": 70, "jumpDistance": 400, "totalDistance": 400, "curJumpSpeed": 110},
        height=1, size=(10, 6, 10)),
    "Rope": rope_template,
    "SpeedupZone": lambda: speedup_zone_template(),
}


def jetpak_fall_template():
    # A trigger across the three lanes from the ground to above the flying height: a flight
    # that meets it ends at once. The runner knows it by the name of the trigger's object.
    return {"name": "JetpakFallGate", "children": [
        {"name": "JetpakFall", "components": [
            {"type": "engine.BoxCollider",
             "fields": {"isTrigger": True, "center": [0, 100, 0], "size": [90, 200, 4]}}]}]}


def speedup_zone_template():
    # A trigger over the three lanes, 180 long, with glowing strips on the ground.
    strips = [{"name": f"Strip{i}", "transform": {"position": [x, 0.3, 90], "scale": [8, 0.2, 180]},
               "components": [{"type": "engine.MeshRenderer", "fields": {
                   "shape": "box", "material": {"name": "SpeedupStrip",
                                                "color": [0.2, 1, 0.6, 1]}}}]}
              for i, x in enumerate(LANES)]
    return {"name": "SpeedupZone", "tag": "Speedup",
            "components": [{"type": "engine.BoxCollider",
                            "fields": {"isTrigger": True, "center": [0, 6, 90],
                                       "size": [60, 12, 180]}}],
            "children": strips}


def section_pieces():
    rng = random.Random(31)
    p = {}
    for name, template, coins_y in (("SpringPads", "SpringPad", 60), ("BoundPads", "BoundPad", 40),
                                    ("Ropes", "Rope", 30), ("SpeedupStretch", None, 5)):
        parts = ground(NORMAL_SIZE) + sides(rng, NORMAL_SIZE)
        if template is None:
            parts += [part("Track/Pickups/SpeedupZone", [0, 0, 40])]
        else:
            parts += [part("Track/Pickups/" + template, [x, 0, 100]) for x in LANES]
        parts += [part("Track/Coins/CoinLine100", [0, coins_y, 180])]
        p[name] = piece(name, {"trackPieceType": "Normal", "zSize": NORMAL_SIZE, "probability": 2,
                               "zMinimum": SECTION_MIN_Z}, parts)
    return p


# ---- The water stretches of the Venice city: a canal crossed on a raft, and a canal where a
# shark tows the runner past puffer fish. Only the Venice city lays them.
WATER_COLOR = [0.15, 0.45, 0.75, 1]


def water_surface_template(name, length, kills):
    """A canal across the lanes, `length` long from its root: a floor at the water's face (the
    towed or rafted runner glides on it), the water itself, ripples, and, where it drowns, the
    "water" trigger that a runner without a raft falls into."""
    face = box("Face", [0, -0.5, length / 2], [90, 1, length], "CanalWater")
    face["components"][0]["fields"]["material"]["color"] = WATER_COLOR
    kids = [floor("Floor", -0.5, length + 0.5), face]
    if not kills:
        # The shark's canal: a towed runner landing on its face splashes ("Ground").
        kids[0]["tag"] = "Ground"
    for k in range(0, length, 40):
        kids.append(box(f"Ripple{k}", [((k * 7) % 60) - 30, 0.05, k + 20], [10, 0.1, 2],
                        "CanalRipple"))
        kids[-1]["components"][0]["fields"]["material"]["color"] = [0.75, 0.9, 1, 1]
    t = {"name": name, "children": kids}
    if kills:
        t["children"].append({"name": "water", "layer": OBSTACLE_LAYER, "tag": "FallIntoWater",
                              "components": [{"type": "engine.BoxCollider", "fields": {
                                  "isTrigger": True, "center": [0, 2, length / 2],
                                  "size": [90, 4, length]}}]})
    return t


def quay_template(length):
    """Dry ground across the lanes, `length` long from its root, as the city's own ground."""
    return {"name": f"Quay{length}", "children": [
        floor("Floor", -0.5, length + 0.5),
        box("Bed", [0, -0.5, length / 2], [90, 1, length], "Ground"),
        box("Rail0", [-20, 0.2, length / 2], [12, 0.4, length], "Rail"),
        box("Rail1", [0, 0.2, length / 2], [12, 0.4, length], "Rail"),
        box("Rail2", [20, 0.2, length / 2], [12, 0.4, length], "Rail")]}


def raft_pickup_template():
    t = section_pickup_template("RaftPickup", "RaftPickup", "box", [0.6, 0.42, 0.22, 1],
                                {"rideLength": 470}, height=1, size=(10, 6, 10))
    # Its zone stands high over the lane: a runner carried over the canal by a spring, a pad or
    # a flight takes the raft too, instead of coming down into the deep water without one.
    t["components"][1]["fields"].update({"center": [0, 150, 0], "size": [10, 300, 10]})
    return t


def shark_trigger_template(name, enter):
    t = section_pickup_template(name, "SharkPickUp", "box", [0.35, 0.4, 0.5, 1],
                                {"IsEnter": enter, "endOffset": 100}, height=6, size=(60, 12, 6))
    t["children"] = []  # the triggers are unseen: the shark shows the ride
    return t


def puffer_fish_template():
    t = section_pickup_template("PufferFish", "PufferFishPick", "sphere", [0.95, 0.8, 0.3, 1],
                                {"hitTo": [20, 0, 60]}, height=3, size=(8, 8, 8))
    t["children"][0]["transform"]["scale"] = [6, 6, 6]
    return t


def shark_parts(prefix=""):
    """A shark of our own boxes: back, belly, snout, dorsal fin, two side fins, the tail's
    stalk and its two lobes, eyes and a pale mouth line; its nose points down +z."""
    grey, belly, dark = [0.42, 0.48, 0.55, 1], [0.85, 0.87, 0.9, 1], [0.3, 0.35, 0.42, 1]
    parts = [("Back", [0, 0, 0], [7, 5, 22], grey), ("Belly", [0, -1.6, 0], [6, 2, 20], belly),
             ("Snout", [0, -0.3, 13], [5, 3.6, 5], grey),
             ("Mouth", [0, -1.7, 13.5], [4.2, 0.4, 3], [0.95, 0.95, 0.95, 1]),
             ("Fin", [0, 5, -1], [1.2, 6, 6], dark),
             ("FinL", [-5, -1.5, 3], [5, 0.8, 4], dark), ("FinR", [5, -1.5, 3], [5, 0.8, 4], dark),
             ("EyeL", [-2.6, 0.6, 12], [0.5, 1, 1], [0.05, 0.05, 0.08, 1]),
             ("EyeR", [2.6, 0.6, 12], [0.5, 1, 1], [0.05, 0.05, 0.08, 1])]
    out = []
    for name, pos, scale, colour in parts:
        b = box(prefix + name, pos, scale, "SharkBelly" if name in ("Belly", "Mouth") else "SharkSkin")
        b["components"][0]["fields"]["material"]["color"] = colour
        out.append(b)
    # The tail: a stalk with an upper and a lower lobe, swung as one from its root.
    lobes = [box("Stalk", [0, 0, -3], [2, 3, 6], "SharkSkin"),
             box("LobeUp", [0, 3, -6.5], [1.2, 6, 3], "SharkSkin"),
             box("LobeDown", [0, -2, -6], [1.2, 3.5, 2.5], "SharkSkin")]
    for b in lobes:
        b["components"][0]["fields"]["material"]["color"] = dark if b["name"] != "Stalk" else grey
    out.append({"name": prefix + "Tail", "transform": {"position": [0, 0.5, -11]},
                "children": lobes})
    return out


def shark_keys(times, values):
    return [{"time": t, "value": v} for t, v in zip(times, values)]


def shark_swim_clips():
    """The swimming shark's clips: "shark_swim" (towing: the tail swings, the body rolls a
    little) and "shark_swimout" (the swim-out before the final leap: faster strokes, diving)."""
    def clip(name, length, wrap, beats, swing, dive):
        times = [length * k / (4 * beats) for k in range(4 * beats + 1)]
        wave = [0, 1, 0, -1] * beats + [0]
        return {"name": name, "length": length, "wrapMode": wrap, "tracks": [
            {"path": "Tail", "rotation": shark_keys(times, [[0, swing * w, 0] for w in wave])},
            {"path": "Fin", "rotation": shark_keys(times, [[0, 0, 4 * w] for w in wave])},
            {"path": "Back", "rotation": shark_keys(times, [[dive * k / len(times), -3 * w, 0]
                                                           for k, w in enumerate(wave)])}]}
    return [clip("shark_swim", 1.0, "Loop", 1, 25, 0),
            clip("shark_swimout", 0.5, "Once", 1, 35, 8)]


def shark_leap_clips():
    """The leaping shark's clips, on its "Fish" (local to the shark object, which rides under
    the runner): "shark_leap_start" out of the water ahead of the runner, hanging in the air
    while it throws the rope (frames 10 to 26 are slowed by the ride) and back in at frame 32;
    "shark_leap_dive" under the water after it; "shark_leap_end" the final leap from where it
    is put (60 ahead) over the landing and back in."""
    def leap(name, length, keys):
        return {"name": name, "length": length, "wrapMode": "Once", "tracks": [{
            "path": "Fish",
            "position": shark_keys([k[0] for k in keys], [k[1] for k in keys]),
            "rotation": shark_keys([k[0] for k in keys], [k[2] for k in keys])}]}
    f = 1 / 30  # the clips are cut at 30 frames a second
    start = leap("shark_leap_start", 45 * f, [
        (0, [0, -14, 60], [-50, 0, 0]), (10 * f, [0, 14, 66], [-25, 0, 0]),
        (18 * f, [0, 20, 70], [0, 0, 0]), (26 * f, [0, 14, 74], [25, 0, 0]),
        (32 * f, [0, -2, 78], [50, 0, 0]), (45 * f, [0, -18, 82], [60, 0, 0])])
    dive = leap("shark_leap_dive", 0.5, [(0, [0, -18, 82], [60, 0, 0]), (0.5, [0, -30, 90], [30, 0, 0])])
    end = leap("shark_leap_end", 60 * f, [
        (0, [0, -12, 0], [-55, 0, 0]), (12 * f, [0, 12, 10], [-25, 0, 0]),
        (24 * f, [0, 22, 22], [0, 0, 0]), (36 * f, [0, 12, 34], [30, 0, 0]),
        (48 * f, [0, -4, 44], [55, 0, 0]), (60 * f, [0, -16, 50], [65, 0, 0])])
    return [start, dive, end]


def shark_template():
    """The shark, made under the runner when a shark ride first needs it: the swimming shark
    that tows (its "Body", placed ahead on the water by the ride; its "Swimmer" plays the
    swimming clips), the leaping shark of the start and the final leap ("Leap": its "Fish"
    plays the leap clips) and the tow rope to the runner's hands."""
    # The tow rope: one segment between each two of its points (the runner's two hands, then
    # 30 points along its curve to the fin), placed by the ride each frame.
    def rope_segment(i):
        seg = box("Seg%d" % i, [0, 0, 0], [1, 1, 1], "TowRope")
        seg["components"][0]["fields"]["material"]["color"] = [0.95, 0.85, 0.55, 1]
        return seg
    rope = {"name": "Rope", "children": [rope_segment(i) for i in range(1, SHARK_ROPE_POINTS)]}
    # The rope the shark throws at its start leap: a coil flung from the snout back to the
    # runner's hands, its clip played at the leap's speed.
    coil = box("Coil", [0, 0, 0], [0.5, 0.5, 14], "TowRope")
    coil["components"][0]["fields"]["material"]["color"] = [0.95, 0.85, 0.55, 1]
    throw_keys = [(0, [0, 2, 12], [1, 1, 0.2]), (0.4, [0, 8, -20], [1, 1, 1.6]),
                  (0.8, [0, 6, -45], [1, 1, 3.0]), (1.2, [0, 4, -60], [1, 1, 4.0])]
    # (made shown so its clips load; the ride hides it until the throw)
    thrown = {"name": "ThrownRope", "children": [coil], "components": [{
        "type": "engine.Animation", "fields": {
            "clip": "rope_throw", "playAutomatically": False, "clips": [{
                "name": "rope_throw", "length": 1.2, "wrapMode": "Once", "tracks": [{
                    "path": "Coil",
                    "position": [{"time": t, "value": p} for t, p, _ in throw_keys],
                    "scale": [{"time": t, "value": sc} for t, _, sc in throw_keys]}]}]}}]}
    # Its water: the splash of the start leap, the wake while towing and while swimming out,
    # and the two splashes of its final leap (out of the water, back in).
    def water(name, position, rotation, color, rate, speed, size, loop=True, duration=5.0):
        return {"name": name, "active": False,
                "transform": {"position": position, "rotation": rotation},
                "components": [{"type": "engine.ParticleSystem", "fields": {
                    "duration": duration, "loop": loop, "playOnAwake": False,
                    "startLifetime": {"constant": 0.7}, "startSpeed": {"constant": speed},
                    "startSize": {"constant": size}, "startColor": color,
                    "gravityModifier": 1.0, "maxParticles": 300,
                    "emission": {"enabled": True, "rateOverTime": {"constant": rate}},
                    "shapeAngle": 40, "shapeRadius": 3}}]}
    foam, spray = [0.9, 0.97, 1.0, 0.9], [0.8, 0.92, 1.0, 0.8]
    swimmer = {"name": "Swimmer", "children": shark_parts(), "components": [{
        "type": "engine.Animation", "fields": {
            "clip": "shark_swim", "playAutomatically": False, "clips": shark_swim_clips()}}]}
    body = [swimmer]
    body += [water("Wake", [0, -1, -12], [0, 180, 0], spray, 70, 10, 1.6),
             water("WakeOut", [0, -1, -12], [0, 180, 0], spray, 110, 14, 2.0)]
    # The rope's far end: on the shark's back in front of the fin.
    body += [{"name": "LineTrans", "transform": {"position": [0, 3, 2]}}]
    # The ride places the swimming shark's root under the water's face by its dive depth
    # (SharkRun::kSwimDepth): its body is raised by as much, so the back breaks the surface once
    # the shark has risen from the deep.
    for b in body:
        pos = b.setdefault("transform", {}).setdefault("position", [0, 0, 0])
        pos[1] += SHARK_SWIM_DEPTH
    # The leaping shark: its fish carries the thrown rope and the rope's end of the final leap;
    # the splashes lie where the leaps break the water's face.
    fish = {"name": "Fish", "transform": {"position": [0, -14, 60]},
            "children": shark_parts() + [thrown,
                                         {"name": "LineEndTrans", "transform": {"position": [0, 3, 2]}}]}
    leap = {"name": "Leap", "children": [
        fish,
        water("StartSplash", [0, 0, 78], [-90, 0, 0], foam, 180, 16, 2.2, False, 0.6),
        water("ExitStartSplash", [0, 0, 4], [-90, 0, 0], foam, 200, 18, 2.4, False, 0.5),
        water("ExitSplash", [0, 0, 44], [-90, 0, 0], foam, 200, 14, 2.4, False, 0.5)],
        "components": [{"type": "engine.Animation", "fields": {
            "clip": "shark_leap_start", "playAutomatically": False, "clips": shark_leap_clips()}}]}
    controller = {"type": "SharkController", "fields": {
        "sharkWater": "Leap/StartSplash", "sharkRunParticle0": "Body/Wake",
        "sharkRunParticle1": "Body/WakeOut", "sharkExitStartParticle": "Leap/ExitStartSplash",
        "sharkExitParticle": "Leap/ExitSplash",
        "ropeAni": "Leap/Fish/ThrownRope", "ropeClip": "rope_throw",
        "sharkAni": "Leap", "sharkClips": ["shark_leap_start", "shark_leap_dive", "shark_leap_end"],
        "sharkRunAni": "Body/Swimmer", "sharkRunClips": ["shark_swim", "shark_swimout"],
        "LineTrans": "Body/LineTrans", "LineEndTrans": "Leap/Fish/LineEndTrans",
        "sharkStartLeaveWaterSource": "shark_leave_water",
        "sharkStartIntoWaterSource": "shark_into_water",
        "sharkExitLeaveWaterSource": "shark_exit_leave_water",
        "sharkExitIntoWaterSource": "shark_exit_into_water",
        "sharkRunAudioClip": "shark_tow_loop", "frameRate": 30,
        "sharkStartLeaveWaterSourceFrame": 2, "sharkStartIntoWaterSourceFrame": 32,
        "sharkExitLeaveWaterSourceFrame": 3, "sharkExitIntoWaterSourceFrame": 30}}
    # Its own sound sources (not the scene's sound list: the shark's sounds have fixed levels).
    sounds = {"name": "Sounds", "children": [
        {"name": clip, "components": [{"type": "engine.AudioSource", "fields": {
            "clip": clip, "loop": loop, "playOnAwake": False}}]}
        for clip, loop in SHARK_SOUNDS]}
    return {"name": "Shark", "components": [controller],
            "children": [{"name": "Body", "children": body}, leap, rope, sounds]}


# Points of the tow rope: the two hands and 30 along its curve.
SHARK_ROPE_POINTS = 32

# How far under the water's face the swimming shark's root is once it has risen.
SHARK_SWIM_DEPTH = 10

# The shark's sounds; the towing one loops.
SHARK_SOUNDS = [("shark_leave_water", False), ("shark_into_water", False),
                ("shark_exit_leave_water", False), ("shark_exit_into_water", False),
                ("shark_tow_loop", True)]


def water_board_template():
    """A board afloat in a lane: touched, it carries the runner 60 along the lane."""
    board = box("Board", [0, 0.3, 0], [9, 0.6, 16], "WaterBoard")
    board["components"][0]["fields"]["material"]["color"] = [0.95, 0.55, 0.2, 1]
    return {"name": "WaterBoard",
            "components": [{"type": "TrackObject"},
                           {"type": "engine.BoxCollider",
                            "fields": {"isTrigger": True, "center": [0, 3, 0], "size": [12, 6, 10]}},
                           {"type": "WaterBoard", "fields": {"MoveZ": 60, "target": "Board"}}],
            "children": [board]}


WATER_TEMPLATES = {
    "Prefabs/dynamicload/Shark": shark_template,
    "Track/Pickups/WaterBoard": water_board_template,
    "Track/Scenery/Quay60": lambda: quay_template(60),
    "Track/Scenery/Quay140": lambda: quay_template(140),
    "Track/Scenery/CanalDeep": lambda: water_surface_template("CanalDeep", 400, True),
    "Track/Scenery/CanalShark": lambda: water_surface_template("CanalShark", 780, False),
    "Track/Pickups/RaftPickup": raft_pickup_template,
    "Track/Pickups/SharkEnter": lambda: shark_trigger_template("SharkEnter", True),
    "Track/Pickups/SharkEnd": lambda: shark_trigger_template("SharkEnd", False),
    "Track/Pickups/PufferFish": puffer_fish_template,
}


def water_pieces():
    rng = random.Random(47)
    # The raft canal: water boards afloat at 20 carry the runner 60 on, the raft lies across the
    # lanes at 110, deep water from 140 to 540, and the raft carries the runner to 580.
    raft = [part("Track/Scenery/Quay140", [0, 0, 0]), part("Track/Scenery/Quay60", [0, 0, 540])]
    raft += sides(rng, 600)
    raft += [part("Track/Pickups/WaterBoard", [x, 0, 20]) for x in LANES]
    raft += [part("Track/Pickups/RaftPickup", [x, 0, 110]) for x in LANES]
    raft += [part("Track/Scenery/CanalDeep", [0, 0, 140])]
    raft += [part("Track/Coins/CoinLine100", [0, 5, 300])]
    # The shark canal: the shark takes the runner at 80, puffer fish float in the middle lane,
    # and the end trigger at 780 lands the runner 100 further on.
    shark = [part("Track/Scenery/Quay60", [0, 0, 0]), part("Track/Scenery/Quay60", [0, 0, 840])]
    shark += sides(rng, 900)
    shark += [part("Track/Scenery/CanalShark", [0, 0, 60])]
    shark += [part("Track/Pickups/SharkEnter", [0, 0, 80])]
    shark += [part("Track/Pickups/PufferFish", [0, 0, 420])]
    shark += [part("Track/Pickups/SharkEnd", [0, 0, 780])]
    shark += [part("Track/Coins/CoinLine100", [20, 5, 560])]
    fields = {"trackPieceType": "Normal", "probability": 2, "zMinimum": SECTION_MIN_Z}
    return {"WaterRaft": piece("WaterRaft", dict(fields, zSize=600), raft),
            "SharkCanal": piece("SharkCanal", dict(fields, zSize=900), shark)}


def water_piece_names(city):
    return [f"Track/Pieces/{n}" for n in water_pieces()] if city["name"] == "Venice" else []


def add_water_states(objs):
    """The shark ride and the puffer-fish knock sit beside the running state."""
    for o in objs:
        types = [c["type"] for c in o.get("components", [])]
        if "Running" in types:
            if "SharkRun" not in types:
                o["components"].append({"type": "SharkRun"})
            for c in o["components"]:
                if c["type"] == "SharkRun":
                    # The tow rope bows out to the side in its middle and, let go in the final
                    # leap, sags down.
                    c.setdefault("fields", {}).update({
                        "lineCurve": [[0, 0], [0.5, 0.35], [1, 1]],
                        "lineCurve_Y": [[0, 0], [0.5, -0.8], [1, 0]],
                        "endMaxY": 10, "lineVertex": 30})
            if "PufferFishHit" not in types:
                o["components"].append({"type": "PufferFishHit", "fields": {"alltime": 0.5}})


def write_water_content():
    for path, make in WATER_TEMPLATES.items():
        write(path + ".json", make())
    for name, p in water_pieces().items():
        write(f"Track/Pieces/{name}.json", p)


def section_piece_names():
    return [f"Track/Pieces/{name}" for name in section_pieces()]


# ---- The mine-cart ride: a piece of the west city's own, met from 1200 m on ----
# The runner boards a cart at the entry marker, rolls through the mine (its sky darkens), meets
# the black-cat scene (a cat bolts, a powder keg blows, the cart speeds up), is thrown by the
# mine pad from the end of one cart run into the cart waiting at the landing point, and leaves
# the cart at the exit marker, where the mine's exit zone has given the city's sky back.
MINE_SIZE = 900
MINE_PAD_Z = 420
MINE_THROW = 220  # the pad's arc: landing this far ahead, in the next cart


def mine_cart_box(name, pos, colour=(0.35, 0.22, 0.12, 1)):
    return {"name": name, "transform": {"position": list(pos), "scale": [12, 7, 16]},
            "components": [{"type": "engine.MeshRenderer", "fields": {
                "shape": "box", "material": {"name": "MineCart", "color": list(colour)}}}]}


def mine_marker_template(name, is_enter):
    # Across the three lanes and tall enough to be met in the air by a thrown runner.
    t = {"name": name,
         "components": [{"type": "MineCarPickUP", "fields": {"IsEnter": is_enter}},
                        {"type": "engine.BoxCollider",
                         "fields": {"isTrigger": True, "center": [0, 40, 0], "size": [60, 80, 6]}},
                        {"type": "TrackObject"}, {"type": "PickupOnPiece"}]}
    if is_enter:
        # The carts waiting on the three rails; the runner's own cart takes their place.
        t["children"] = [mine_cart_box(f"Cart{i}", [x, 3.5, 0]) for i, x in enumerate(LANES)]
    return t


def mine_pad_template():
    t = section_pickup_template(
        "MinePad", "MineBoundJumpPickUp", "box", [0.95, 0.45, 0.1, 1],
        {"jumpHeight": 45, "jumpDistance": MINE_THROW, "totalDistance": MINE_THROW,
         "curJumpSpeed": 150, "MineCarMesh": "LeftCart/Body", "EndTrans": "Landing"},
        height=1, size=(60, 12, 8))
    # The cart the runner leaves behind at the buffer, and the landing point ahead.
    t["children"] += [{"name": "LeftCart", "children": [mine_cart_box("Body", [0, 3.5, -6],
                                                                      (0.45, 0.3, 0.16, 1))]},
                      {"name": "Landing", "transform": {"position": [0, 0, MINE_THROW]}}]
    return t


def mine_black_cat_template():
    cat_clips = [
        {"name": "CatLook", "length": 1.0, "wrapMode": "Once",
         "tracks": [{"path": "Cat/Head", "position": [{"time": 0, "value": [0, 4, 2]},
                                                      {"time": 0.5, "value": [0, 5, 2.5]},
                                                      {"time": 1, "value": [0, 4, 2]}]}]},
        {"name": "CatRun", "length": 2.0, "wrapMode": "Loop",
         "tracks": [{"path": "Cat/Body", "position": [{"time": 0, "value": [0, 2, 0]},
                                                      {"time": 0.25, "value": [0, 3, 0]},
                                                      {"time": 0.5, "value": [0, 2, 0]}]}]}]
    boom_clips = [
        {"name": "KegFuse", "length": 1.2, "wrapMode": "Once",
         "tracks": [{"path": "Keg/Body", "scale": [{"time": 0, "value": [8, 10, 8]},
                                                   {"time": 1.2, "value": [10, 12, 10]}]}]},
        {"name": "KegBlast", "length": 0.4, "wrapMode": "ClampForever",
         "tracks": [{"path": "Keg/Body", "scale": [{"time": 0, "value": [10, 12, 10]},
                                                   {"time": 0.4, "value": [22, 22, 22]}]}]}]
    def shape(name, pos, scale, colour, kind="box"):
        return {"name": name, "transform": {"position": pos, "scale": scale},
                "components": [{"type": "engine.MeshRenderer", "fields": {
                    "shape": kind, "material": {"name": "BlackCat" + name, "color": colour}}}]}

    def puff(colour, rate, lifetime, speed, size, loop):
        return {"type": "engine.ParticleSystem", "fields": {
            "duration": 1.0, "loop": loop, "playOnAwake": False,
            "startLifetime": {"constant": lifetime}, "startSpeed": {"constant": speed},
            "startSize": {"constant": size}, "startColor": colour, "maxParticles": 200,
            "emission": {"enabled": True, "rateOverTime": {"constant": rate}},
            "shapeAngle": 60, "shapeRadius": 2}}
    cat = {"name": "Cat", "transform": {"position": [-20, 0, 40]},
           "components": [{"type": "engine.Animation", "fields": {"playAutomatically": False,
                                                                  "clips": cat_clips}}],
           "children": [shape("Body", [0, 2, 0], [3, 3, 7], [0.06, 0.06, 0.08, 1]),
                        shape("Head", [0, 4, 2], [3, 3, 3], [0.08, 0.08, 0.1, 1]),
                        shape("Tail", [0, 4, -4], [0.8, 5, 0.8], [0.06, 0.06, 0.08, 1]),
                        shape("EyeL", [-0.7, 4.6, 3.6], [0.6, 0.6, 0.3], [1, 0.85, 0.1, 1]),
                        shape("EyeR", [0.7, 4.6, 3.6], [0.6, 0.6, 0.3], [1, 0.85, 0.1, 1])]}
    keg = {"name": "Keg", "transform": {"position": [30, 0, 60]},
           "components": [{"type": "engine.Animation", "fields": {"playAutomatically": False,
                                                                  "clips": boom_clips}}],
           "children": [shape("Body", [0, 6, 0], [8, 10, 8], [0.7, 0.2, 0.1, 1], "cylinder")]}
    return {"name": "MineBlackCat",
            "components": [
                {"type": "engine.BoxCollider",
                 "fields": {"isTrigger": True, "center": [0, 10, 0], "size": [60, 20, 6]}},
                {"type": "TrackObject"},
                {"type": "MineBlackCatController", "fields": {
                    "cameraBC": "CloseUp", "charAni": {"curAnimation": "Cat",
                                                       "clips": ["CatLook", "CatRun"]},
                    "boomAni": {"curAnimation": "Keg", "clips": ["KegFuse", "KegBlast"]},
                    "particleSystems": ["Sparks"], "hide": True, "interval": 1.5,
                    "clipInfo": {"Clip": "boom"}, "IsBalckCat": True, "blackCatTrans": "Cat",
                    "hideBlackCatTime": 4, "boomCopy": "Rubble", "boomCopyEffect": "Rubble/Dust"}}],
            "children": [
                cat, keg,
                {"name": "Sparks", "transform": {"position": [30, 12, 60]},
                 "components": [puff([1, 0.75, 0.2, 1], 60, 0.5, 8, 0.8, True)]},
                {"name": "Rubble", "active": False, "transform": {"position": [30, 0, 60]},
                 "components": [puff([0.5, 0.45, 0.4, 1], 40, 1.2, 5, 2.5, False)],
                 "children": [shape("Stones", [0, 1.5, 0], [14, 3, 10], [0.3, 0.25, 0.22, 1]),
                              {"name": "Dust", "components": [
                                  puff([0.6, 0.55, 0.5, 1], 50, 1.0, 6, 2.0, False)]}]},
                # Ahead of the keg, looking back down the track at the runner rolling in.
                {"name": "CloseUp", "transform": {"position": [0, 20, 230],
                                                  "rotation": [6, 180, 0]},
                 "components": [{"type": "engine.Camera", "fields": {
                     "fieldOfView": 50, "depth": 5, "farClipPlane": 800,
                     "backgroundColor": [0.32, 0.2, 0.11, 1]}}]}]}


MINE_TEMPLATES = {
    "MineCarEnter": lambda: mine_marker_template("MineCarEnter", True),
    "MineCarExit": lambda: mine_marker_template("MineCarExit", False),
    "MinePad": mine_pad_template,
    "MineBlackCat": mine_black_cat_template,
}


def mine_exit_zone(z_from, z_to):
    return zone("MineExit", "MineExitTunnel", z_from, z_to, 0,
                [("start", (0, z_from)), ("end", (0, z_to))])


def mine_shaft_template():
    # Rails on the three lanes, pit props and roof beams over them, and the exit zone near the
    # piece's end where the mine's dark sky gives way to the city's.
    rails = [box(f"MineRail{i}", [x, 0.3, MINE_SIZE / 2], [4, 0.6, MINE_SIZE], "Rail")
             for i, x in enumerate(LANES)]
    beams = []
    for z in range(60, MINE_SIZE - 100, 60):
        beams += [box(f"BeamL{z}", [-44, 14, z], [4, 28, 4], "Post"),
                  box(f"BeamR{z}", [44, 14, z], [4, 28, 4], "Post"),
                  box(f"BeamTop{z}", [0, 29, z], [92, 3, 4], "Roof")]
    # From the boarding to the black cat the cart rolls one way at the mine's entry speed.
    one_way = {"name": "mineOneway", "tag": "OneWay", "components": [
        {"type": "engine.BoxCollider", "fields": {"isTrigger": True, "center": [0, 15, 150],
                                                  "size": [90, 30, 200]}}]}
    return {"name": "MineShaft",
            "children": rails + beams + [one_way, mine_exit_zone(MINE_SIZE - 220, MINE_SIZE - 70)]}


def mine_ride_piece():
    rng = random.Random(133)
    parts = ground(MINE_SIZE) + sides(rng, MINE_SIZE)
    parts += [part("Track/Scenery/MineShaft", [0, 0, 0]),
              part("Track/Pickups/MineCarEnter", [0, 0, 30]),
              part("Track/Pickups/MineBlackCat", [0, 0, 280]),
              part("Track/Coins/CoinLine100", [0, 5, 120]),
              part("Track/Pickups/MinePad", [0, 0, MINE_PAD_Z]),
              part("Track/Pickups/MineCarEnter", [0, 0, MINE_PAD_Z + MINE_THROW - 10]),
              part("Track/Coins/CoinLine100", [0, 5, MINE_PAD_Z + MINE_THROW + 40]),
              part("Track/Pickups/MineCarExit", [0, 0, MINE_SIZE - 60])]
    return piece("MineRide", {"trackPieceType": "Normal", "zSize": MINE_SIZE,
                              "probability": 2, "zMinimum": SECTION_MIN_Z}, parts)


def add_mine_states(objs):
    """The throw from cart to cart sits beside the running state in the run scene."""
    for o in objs:
        types = [c["type"] for c in o.get("components", [])]
        if "Running" in types and "MineBoundJump" not in types:
            o["components"].append({"type": "MineBoundJump"})


def write_mine_ride():
    for name, make in MINE_TEMPLATES.items():
        write(f"Track/Pickups/{name}.json", make())
    write("Track/Scenery/MineShaft.json", mine_shaft_template())
    write("Track/Pieces/MineRide.json", mine_ride_piece())
# ---- The wall run: a wall beside an outer lane, met from 1200 m on ----
# The wall's box is the zone over the outer lane next to it: the runner that enters it on the
# ground jumps onto the wall and runs along it at the wall's height to the wall's end.
WALL_LENGTH = 240
WALL_HEIGHT = 12
WALL_DELTA_X = 7.2  # the wall run's `deltaX`: the runner's offset from the lane centre


def wall_template(side):
    sign = -1 if side == "Left" else 1
    lane_x = LANES[0] if side == "Left" else LANES[2]
    face = {"name": "Face", "transform": {"position": [lane_x + sign * 11, 16, WALL_LENGTH / 2],
                                          "scale": [2, 32, WALL_LENGTH]},
            "components": [{"type": "engine.MeshRenderer", "fields": {
                "shape": "box", "material": {"name": "RunWall", "color": [0.72, 0.52, 0.38, 1]}}}]}
    stripes = [{"name": f"Stripe{i}", "transform": {
                    "position": [lane_x + sign * 9.9, 4 + i * 8, WALL_LENGTH / 2],
                    "scale": [0.3, 1.2, WALL_LENGTH]},
                "components": [{"type": "engine.MeshRenderer", "fields": {
                    "shape": "box", "material": {"name": "RunWallStripe",
                                                 "color": [0.95, 0.85, 0.3, 1]}}}]}
               for i in range(3)]
    return {"name": "Wall" + side,
            "components": [{"type": "Wall", "fields": {"swipeDir": side, "height": WALL_HEIGHT}},
                           {"type": "engine.BoxCollider",
                            "fields": {"isTrigger": True, "center": [lane_x, 6, WALL_LENGTH / 2],
                                       "size": [14, 12, WALL_LENGTH]}},
                           {"type": "TrackObject"}],
            "children": [face] + stripes}


def wall_pieces():
    rng = random.Random(47)
    p = {}
    for side in ("Left", "Right"):
        name = "WallRun" + side
        parts = ground(NORMAL_SIZE) + sides(rng, NORMAL_SIZE)
        parts += [part("Track/Scenery/Wall" + side, [0, 0, 30])]
        lane_x = LANES[0] if side == "Left" else LANES[2]
        # Coins along the wall's face at the running height: only a runner on the wall takes them.
        face_x = lane_x + (-WALL_DELTA_X if side == "Left" else WALL_DELTA_X)
        parts += [part("Track/Coins/CoinLine100", [face_x, WALL_HEIGHT + 5, 120])]
        p[name] = piece(name, {"trackPieceType": "Normal", "zSize": NORMAL_SIZE, "probability": 2,
                               "zMinimum": SECTION_MIN_Z}, parts)
    return p


def wall_piece_names():
    return [f"Track/Pieces/{name}" for name in wall_pieces()]


def add_wall_state(objs):
    """The wall run's state sits beside the running state in the run scene."""
    for o in objs:
        types = [c["type"] for c in o.get("components", [])]
        if "Running" in types and "WallWalking" not in types:
            o["components"].append({"type": "WallWalking"})


# ---- The falling run: the relic city's shaft, a piece of that city's own, met from 1200 m on ----
# The runner meets the entry volume at the piece's start and runs on without control past the
# camera nodes (laid on the entry's spline): they stage the camera, make the runner stumble and,
# at the drop node, start the fall. The upper city (the moving part, with the trap door over the
# drop) rises 360 past the standing runner, the lower city appears half-way, and the runner
# lands and runs on below, through two stair tunnels, to the exit volume and the way back to the
# main city.
FALL_SIZE = 1500
FALL_SHAFT = 600      # the shaft's stretch: the upper city above it, the lower city in it
FALL_ENTRY_Z = 20
FALL_DROP_Z = 300     # the drop node: the runner stands here while the city rises
FALL_TRAP = (280, 340)
FALL_NODES = [  # z, pose, camera mode (the node after a FallingStart one sets the camera)
    (60, "normal", "Normal"), (120, "normal", "Normal"), (180, "stumble", "Normal"),
    (240, "normal", "Normal"), (FALL_DROP_Z - 5, "falling", "FallingStart"),
    (360, "normal", "Normal"), (420, "normal", "Normal"), (480, "normal", "Normal")]
FALL_DROP_CAMERA = {"PositionOffset": [0, 44, -36], "LookAtOffset": [0, -4, 34],
                    "cameraFOV": 40, "CameraClamp": [-12, 12]}
FALL_UPPER = (0.62, 0.6, 0.5, 1)
FALL_LOWER = (0.24, 0.32, 0.24, 1)


def falling_shaft_template():
    rng = random.Random(404)
    upper = [tinted(box("DeckA", [0, 0.1, FALL_TRAP[0] / 2], [90, 0.2, FALL_TRAP[0]], "Ground"),
                    FALL_UPPER),
             tinted(box("DeckB", [0, 0.1, (FALL_TRAP[1] + FALL_SHAFT) / 2],
                        [90, 0.2, FALL_SHAFT - FALL_TRAP[1]], "Ground"), FALL_UPPER)]
    for z in range(30, FALL_SHAFT, 70):
        for x in (-58, 58):
            h = rng.choice([30, 45, 55])
            upper.append(box(f"House{x}_{z}", [x, h / 2, z], [26, h, 60],
                             rng.choice(["BuildingA", "BuildingB"])))
    trap = {"name": "Trap", "children": [
        tinted(box("Door", [0, 0.15, sum(FALL_TRAP) / 2], [90, 0.3, FALL_TRAP[1] - FALL_TRAP[0]],
                   "Stripe"), (0.55, 0.4, 0.2, 1)),
        tinted(box("Crack", [0, 0.35, sum(FALL_TRAP) / 2], [60, 0.2, 4], "Roof"), (0.2, 0.15, 0.1, 1))]}
    lower = [tinted(box("Bed", [0, -0.5, FALL_SHAFT / 2], [90, 1, FALL_SHAFT], "Ground"),
                    FALL_LOWER)]
    for i, x in enumerate(LANES):
        lower.append(tinted(box(f"Rail{i}", [x, 0.2, FALL_SHAFT / 2], [12, 0.4, FALL_SHAFT], "Rail"),
                            (0.4, 0.42, 0.36, 1)))
    for z in range(0, FALL_SHAFT, 60):
        for x in (-56, 56):
            h = rng.uniform(60, 140)
            lower.append(tinted(box(f"Cliff{x}_{z}", [x, round(h / 2, 1), z + 30],
                                    [22, round(h, 1), 60], "Wall"), (0.3, 0.38, 0.3, 1)))
    nodes = [marker(f"Node{i}", 0, z) for i, (z, _, _) in enumerate(FALL_NODES)]
    configs = []
    for i, (z, pose, mode) in enumerate(FALL_NODES):
        c = {"nodeTransform": f"Nodes/Node{i}", "charPose": pose, "cameraMode": mode}
        if mode == "FallingStart":
            c["nodeCameraConfig"] = FALL_DROP_CAMERA
        configs.append(c)
    entry = {"name": "Entry", "transform": {"position": [0, 0, FALL_ENTRY_Z]}, "components": [
        {"type": "engine.BoxCollider", "fields": {"isTrigger": True, "center": [0, 15, 0],
                                                  "size": [90, 30, 4]}},
        {"type": "FallingManager", "fields": {
            "managerType": "BeforeFalling", "fallTransform": "Upper", "moveSpeed": 0.5,
            "startFallingRollHeight": 230, "hidetrap": "Upper/Trap", "hideObstacle": ["Lower"]}},
        {"type": "FallingCameraConfig", "fields": {"nodeCameraConfigs": configs}},
        # The approach's spline, through the camera nodes (local to the entry).
        {"type": "engine.Spline", "fields": {
            "nodes": [[0, 0, z - FALL_ENTRY_Z] for z, _, _ in FALL_NODES]}}]}
    return {"name": "FallingShaft", "children": [
        floor("Floor", -0.5, FALL_SHAFT + 0.5),
        entry,
        {"name": "Nodes", "children": nodes},
        {"name": "Upper", "children": upper + [trap]},
        {"name": "Lower", "children": lower}]}


FALL_STAIRS = ((900, 1050), (1150, 1300))
FALL_EXIT_Z = 1420


def falling_stairs_template():
    # Two arched stair tunnels of the lower city, leading up and out; the second is the last.
    kids = []
    for k, ((z0, z1), kind) in enumerate(zip(FALL_STAIRS, ("FallingUpTunnel", "FallingEndUpTunnel"))):
        kids.append(zone(f"Stair{k}", kind, z0, z1, 0))
        for z in range(z0, z1 + 1, 25):
            kids += [box(f"ArchL{k}_{z}", [-40, 13, z], [6, 26, 6], "Roof"),
                     box(f"ArchR{k}_{z}", [40, 13, z], [6, 26, 6], "Roof"),
                     box(f"ArchTop{k}_{z}", [0, 28, z], [86, 4, 6], "Roof")]
        for z in range(z0 + 10, z1, 15):
            kids.append(box(f"Step{k}_{z}", [0, 0.3, z], [86, 0.6, 1.5], "Rail"))
    return {"name": "FallingStairs", "children": kids}


def falling_exit_template():
    return {"name": "FallingExit", "components": [
        {"type": "engine.BoxCollider", "fields": {"isTrigger": True, "center": [0, 15, 0],
                                                  "size": [90, 30, 4]}},
        {"type": "FallingManager", "fields": {"managerType": "EndFalling",
                                              "ToCityType": "MainCity_Enter"}}]}


def falling_shaft_piece():
    rng = random.Random(405)
    parts = [part("Track/Scenery/FallingShaft", [0, 0, 0])]
    parts += [part("Track/Scenery/Ground", [0, 0, z]) for z in range(FALL_SHAFT, FALL_SIZE, 300)]
    for z in range(FALL_SHAFT + 30, FALL_SIZE, 70):
        for x in (-58, 58):
            parts.append(part("Track/Scenery/" + rng.choice(["HouseLow", "HouseTall"]), [x, 0, z]))
    parts += [part("Track/Scenery/FallingStairs", [0, 0, 0]),
              # The lower city's own obstacles, in the outer lanes past the landing.
              part("Track/Obstacles/JumpBarrier", [-20, 0, 700]),
              part("Track/Obstacles/JumpBarrier", [20, 0, 820]),
              part("Track/Coins/CoinLine100", [0, 5, 640]),
              part("Track/Pickups/FallingExit", [0, 0, FALL_EXIT_Z])]
    return piece("FallingShaft", {"trackPieceType": "Normal", "zSize": FALL_SIZE,
                                  "probability": 2, "zMinimum": SECTION_MIN_Z}, parts)


def add_falling_states(objs):
    """The falling run and the spline falling state sit beside the running state."""
    for o in objs:
        types = [c["type"] for c in o.get("components", [])]
        if "Running" in types:
            for t in ("FallingRun", "FallingRunState"):
                if t not in types:
                    o["components"].append({"type": t})


def write_falling_run():
    write("Track/Scenery/FallingShaft.json", falling_shaft_template())
    write("Track/Scenery/FallingStairs.json", falling_stairs_template())
    write("Track/Pickups/FallingExit.json", falling_exit_template())
    write("Track/Pieces/FallingShaft.json", falling_shaft_piece())


# ---- The UFO fight: a start gate and throw-order pieces, met only where laid on purpose (no
# city lists them, so seeded runs elsewhere draw as before); the UFO with its item pools sits in
# the run scene ----
BOSS_PIECE_SIZE = 300


def boss_volume_template(name, trigger_type, choose=None):
    fields = {"triggerType": trigger_type}
    if choose is not None:
        fields["chooseTri"] = choose
    return {"name": name, "components": [
        {"type": "engine.BoxCollider",
         "fields": {"isTrigger": True, "center": [0, 10, 0], "size": [60, 20, 4]}},
        {"type": "BossTriggerType", "fields": fields}]}


BOSS_TEMPLATES = {
    "BossStartGate": lambda: boss_volume_template("BossStartGate", "Trigger_Start"),
    "BossThrowBomb": lambda: boss_volume_template("BossThrowBomb", "None", {
        "mid": True, "mid_curobstacle": "Trigger_boom"}),
    "BossThrowRobots": lambda: boss_volume_template("BossThrowRobots", "None", {
        "right": True, "right_curobstacle": "Trigger_SmallObs",
        "left": True, "left_curobstacle": "Trigger_BigObs"}),
}


def boss_pieces():
    rng = random.Random(715)
    start = ground(BOSS_PIECE_SIZE) + sides(rng, BOSS_PIECE_SIZE)
    start += [part("Track/Pickups/BossStartGate", [0, 0, 60]),
              part("Track/Coins/CoinLine100", [0, 5, 150])]
    throw = ground(BOSS_PIECE_SIZE) + sides(rng, BOSS_PIECE_SIZE)
    throw += [part("Track/Pickups/BossThrowBomb", [0, 0, 60]),
              part("Track/Pickups/BossThrowRobots", [0, 0, 200])]
    fields = {"trackPieceType": "Normal", "zSize": BOSS_PIECE_SIZE, "probability": 2,
              "bossHighLife": True, "bossLowLife": True}
    # In the boss city the start gate is drawn far more often than a throw piece until the fight
    # begins; during the fight it is of neither life band, so it is not drawn again.
    first = dict(fields, probability=60, bossHighLife=False, bossLowLife=False)
    pieces = {"BossStart": piece("BossStart", first, start),
              "BossThrow": piece("BossThrow", fields, throw)}
    # A laid piece is not drawn again until it is recycled: the boss city draws from several
    # throw pieces, the robots' order point moving from piece to piece.
    for k, robots_z in enumerate(BOSS_CITY_THROW_ROBOTS_Z, start=1):
        body = ground(BOSS_PIECE_SIZE) + sides(rng, BOSS_PIECE_SIZE)
        body += [part("Track/Pickups/BossThrowBomb", [0, 0, 60]),
                 part("Track/Pickups/BossThrowRobots", [0, 0, robots_z]),
                 part("Track/Coins/CoinLine100", [LANES[k % 2 * 2], 5, 120])]
        pieces[f"BossThrow{k}"] = piece(f"BossThrow{k}", fields, body)
    return pieces


# Ten of them: the pieces stay laid from 700 ahead of the runner to 2000 behind it.
BOSS_CITY_THROW_ROBOTS_Z = [160, 200, 240, 180, 220, 170, 210, 230, 190, 250]


def boss_object():
    """The fight's controller with the UFO, its three lane paths and its item pools."""
    def mesh(name, pos, scale, colour, kind="box"):
        return {"name": name, "transform": {"position": pos, "scale": scale},
                "components": [{"type": "engine.MeshRenderer", "fields": {
                    "shape": kind, "material": {"name": "Ufo" + name, "color": colour}}}]}

    def puff(name, pos, colour, rate, lifetime, speed, size, loop):
        return {"name": name, "transform": {"position": pos}, "components": [
            {"type": "engine.ParticleSystem", "fields": {
                "duration": 1.0, "loop": loop, "playOnAwake": False,
                "startLifetime": {"constant": lifetime}, "startSpeed": {"constant": speed},
                "startSize": {"constant": size}, "startColor": colour, "maxParticles": 200,
                "emission": {"enabled": True, "rateOverTime": {"constant": rate}},
                "shapeAngle": 60, "shapeRadius": 3}}]}

    def lane(name, x):
        # From the UFO's belly down to the lane 120 behind it (the curve's end lies 10 below
        # its centre point).
        return {"name": name, "components": [{"type": "BezierCurve", "fields": {
            "start": f"UFO/{name}/Start", "center": f"UFO/{name}/Center", "end": f"UFO/{name}/End"}}],
            "children": [{"name": "Start", "transform": {"position": [x, -2, -6]}},
                         {"name": "Center", "transform": {"position": [x, 0, -120]}},
                         {"name": "End", "transform": {"position": [x, -10, -140]}}]}

    def keys(kind, pairs):
        return {kind: [{"time": t, "value": list(v)} for t, v in pairs]}

    # The UFO's clips: the pivot carries the arrival, the hit and the end, the model its spin.
    pivot_clips = [
        # The arrival: it swoops in tilted, rocks and levels out to hover.
        {"name": "Step0", "length": 2.0, "wrapMode": "ClampForever", "tracks": [dict(
            {"path": ""}, **keys("rotation", [(0, (25, 0, -15)), (0.8, (-8, 0, 8)),
                                              (1.4, (4, 0, -3)), (2.0, (0, 0, 0))]),
            **keys("position", [(0, (0, 8, 0)), (1.0, (0, -1.5, 0)), (2.0, (0, 0, 0))]))]},
        # A hit: a sharp jolt backwards and a wobble.
        {"name": "hit", "length": 0.5, "wrapMode": "Once", "tracks": [dict(
            {"path": ""}, **keys("rotation", [(0, (0, 0, 0)), (0.08, (-18, 0, 10)),
                                              (0.2, (10, 0, -8)), (0.35, (-4, 0, 3)),
                                              (0.5, (0, 0, 0))]),
            **keys("position", [(0, (0, 0, 0)), (0.08, (0, 2, 6)), (0.5, (0, 0, 0))]))]},
        # The end: it tips over, drops and shrinks into the explosion.
        {"name": "BossEnd", "length": 1.2, "wrapMode": "ClampForever", "tracks": [dict(
            {"path": ""}, **keys("rotation", [(0, (0, 0, 0)), (0.4, (30, 0, 40)),
                                              (1.2, (70, 0, 120))]),
            **keys("position", [(0, (0, 0, 0)), (1.2, (0, -12, 10))]),
            **keys("scale", [(0, (1, 1, 1)), (0.8, (0.8, 0.8, 0.8)), (1.2, (0.2, 0.2, 0.2))]))]},
    ]
    spin_clips = [{"name": "zhuan", "length": 1.5, "wrapMode": "Loop", "tracks": [dict(
        {"path": ""}, **keys("rotation", [(0, (0, 0, 0)), (0.5, (0, 120, 0)), (1.0, (0, 240, 0)),
                                          (1.5, (0, 360, 0))]))]}]

    ufo = {"name": "UFO", "active": False, "children": [
        {"name": "Pivot", "components": [{"type": "engine.Animation", "fields": {
            "playAutomatically": False, "clips": pivot_clips}}],
         "children": [{"name": "Render", "components": [{"type": "engine.Animation", "fields": {
             "playAutomatically": False, "clips": spin_clips}}], "children": [
            mesh("Disc", [0, 0, 0], [34, 3, 34], [0.55, 0.6, 0.68, 1], "sphere"),
            mesh("Rim", [0, -0.5, 0], [38, 1, 38], [0.32, 0.35, 0.42, 1], "sphere"),
            mesh("Dome", [0, 2.5, 0], [14, 7, 14], [0.55, 0.85, 0.95, 1], "sphere"),
            mesh("LightL", [-12, -1.5, 0], [3, 2, 3], [1, 0.85, 0.3, 1], "sphere"),
            mesh("LightR", [12, -1.5, 0], [3, 2, 3], [1, 0.85, 0.3, 1], "sphere"),
            mesh("LightF", [0, -1.5, -12], [3, 2, 3], [1, 0.85, 0.3, 1], "sphere")]}]},
        {"name": "Absorb", "transform": {"position": [0, -6, 0]}},
        puff("GlowL", [-12, -2, 0], [1, 0.9, 0.5, 1], 20, 0.4, 1, 3, True),
        puff("GlowR", [12, -2, 0], [1, 0.9, 0.5, 1], 20, 0.4, 1, 3, True),
        puff("Up", [0, -4, 0], [0.7, 0.9, 1, 1], 40, 0.6, 6, 3, False),
        puff("Down", [0, -4, -4], [0.6, 1, 0.7, 1], 50, 0.5, 10, 2.5, False),
        puff("Smoke", [0, 3, 0], [0.3, 0.3, 0.32, 1], 12, 0.7, 4, 4, True),
        puff("HitBoom", [0, 0, -6], [1, 0.6, 0.2, 1], 120, 0.4, 14, 4, False),
        puff("HitEndBoom", [0, 0, 0], [1, 0.45, 0.15, 1], 200, 0.9, 24, 7, False),
        lane("LaneRight", 20), lane("LaneLeft", -20), lane("LaneMid", 0)]}

    def item(name, bomb, big):
        if bomb:
            body = [mesh("Shell", [0, 2.5, 0], [4, 4, 4], [0.16, 0.16, 0.2, 1], "sphere"),
                    mesh("Fuse", [0, 5, 0], [0.8, 1.6, 0.8], [0.9, 0.3, 0.2, 1]),
                    puff("Arrow", [0, 7, 0], [1, 0.25, 0.2, 1], 25, 0.5, 3, 1.5, True)]
            size, centre = [7, 7, 7], [0, 3, 0]
        else:
            h = 12 if big else 7
            w = 9 if big else 6
            body = [mesh("Body", [0, h * 0.45, 0], [w, h * 0.6, w * 0.7], [0.7, 0.72, 0.78, 1]),
                    mesh("Head", [0, h * 0.88, 0], [w * 0.6, h * 0.25, w * 0.6], [0.75, 0.78, 0.85, 1]),
                    mesh("Eye", [0, h * 0.9, -w * 0.31], [w * 0.4, h * 0.06, 0.4], [1, 0.3, 0.2, 1])]
            size, centre = [w, h, w], [0, h / 2, 0]
        fields = {"Isboom": bomb}
        if bomb:
            fields["arrow"] = f"Pool/{name}/Arrow"  # paths run from the scene object
        return {"name": name, "active": False, "transform": {"position": [0, -200, 0]},
                "components": [{"type": "BossItem", "fields": fields},
                               {"type": "engine.BoxCollider",
                                "fields": {"isTrigger": True, "center": centre, "size": size}}],
                "children": body}

    bombs = [item(f"Bomb{i}", True, False) for i in range(1, 4)]
    smalls = [item(f"SmallRobot{i}", False, False) for i in range(1, 4)]
    bigs = [item(f"BigRobot{i}", False, True) for i in range(1, 3)]
    return {"name": "BossCtl", "components": [{"type": "BossCtl", "fields": {
        "BossMaxLife": 4, "boss": "UFO", "UFO_trans": "UFO", "UFO_Render_trans": "UFO/Pivot/Render",
        "UFO_absorb_trans": "UFO/Absorb", "right": "UFO/LaneRight", "left": "UFO/LaneLeft",
        "center": "UFO/LaneMid", "glow": ["UFO/GlowL", "UFO/GlowR"], "up": "UFO/Up",
        "down": "UFO/Down", "smoke": "UFO/Smoke", "hitBoom": "UFO/HitBoom",
        "hitEndBoom": "UFO/HitEndBoom", "ufo_dis": 210, "ufo_height": 10, "endBoomDelay": 0.6,
        "UFOMaxSpeed": 160, "boss_robot": "UFO/Pivot", "boss_spin": "UFO/Pivot/Render",
        "bossItem_List_Boom": [f"Pool/{b['name']}" for b in bombs],
        "bossItem_List_SmallRob": [f"Pool/{b['name']}" for b in smalls],
        "bossItem_List_BigRob": [f"Pool/{b['name']}" for b in bigs]}}],
        "children": [ufo, {"name": "Pool", "children": bombs + smalls + bigs}]}


def write_boss_content():
    for name, make in BOSS_TEMPLATES.items():
        write(f"Track/Pickups/{name}.json", make())
    for name, p in boss_pieces().items():
        write(f"Track/Pieces/{name}.json", p)


def add_boss(objs):
    boss = boss_object()
    add_space_ride(boss)
    objs[:] = [o for o in objs if o["name"] != "BossCtl"] + [boss]


# ---- The boss city and the space ride: the main city's portal into the boss city (met once the
# player has run more than three runs, and not again while the last fight cools down), the
# fight's pieces, the lift into space and the space stretch, whose end gate leads back to the
# main city. The ride's camera, plane, speed lines, gates and stars sit beside the fight's
# controller in the run scene ----
BOSS_CITY = {
    "name": "Boss", "order": 1, "scene": "City_Boss", "music": ["City_Station_bg2", "City_Station_bg"],
    "distort": [0, -0.00008, 0, 0], "minLength": 3000, "minIntervalLength": 4000,
    "maxIntervalLength": 8000, "snow": False, "portals": [],
    "look": {"skyTop": [0.16, 0.1, 0.32, 1], "skyBottom": [0.46, 0.3, 0.56, 1],
             "fogColor": [0.36, 0.24, 0.48, 1], "fogStart": 160, "fogEnd": 900,
             "ambient": [0.46, 0.42, 0.56, 1],
             "materials": {"Ground": [0.3, 0.28, 0.4, 1], "Rail": [0.55, 0.5, 0.62, 1],
                           "BuildingA": [0.36, 0.3, 0.5, 1], "BuildingB": [0.52, 0.46, 0.66, 1],
                           "Roof": [0.2, 0.16, 0.3, 1], "Window": [0.95, 0.8, 0.4, 1],
                           "Train": [0.3, 0.3, 0.4, 1], "MovingTrain": [0.8, 0.3, 0.3, 1], "TrainStripe": [0.9, 0.9, 0.4, 1],
                           "Barrier": [0.85, 0.85, 0.9, 1], "Stripe": [0.7, 0.3, 0.9, 1],
                           "Wall": [0.4, 0.36, 0.5, 1], "Post": [0.25, 0.22, 0.3, 1],
                           "Lamp": [0.8, 0.9, 1, 1], "Portal": [0.3, 0.2, 0.5, 1],
                           "PortalGlow": [0.6, 0.9, 1, 1],
                           "SpaceGround": [0.1, 0.12, 0.3, 1], "SpaceRail": [0.35, 0.75, 1, 1],
                           "SpaceStar": [1, 1, 0.9, 1], "PlanetA": [0.85, 0.45, 0.3, 1],
                           "PlanetB": [0.4, 0.7, 0.9, 1], "PlanetRing": [0.9, 0.8, 0.55, 1]}}}
SPACE_PIECES = 12  # more than stay laid at once (700 ahead to 2000 behind)
# A sub-scene that never changes by its length (only the lift's forced change leaves it).
NEVER = 10_000_000


def following(obj, shared):
    """The object's renderers (its own and its children's) follow the game data's shared
    material `shared` for their stencil: "Space_ground" marks, "Space_sky" shows elsewhere."""
    comps = obj.get("components", [])
    if any(c["type"] == "engine.MeshRenderer" for c in comps):
        comps.append({"type": "engine.MaterialFollower", "fields": {"material": shared}})
    for k in obj.get("children", []):
        following(k, shared)
    return obj


def space_ground():
    # A dark glass road with glowing rails: the ride flies above it, and the runner lands on it
    # when the end gate hands it back to the main city.
    return following({"name": "SpaceRoad", "children": [
        floor("Floor", -0.5, 300.5),
        box("Bed", [0, -0.5, 150], [90, 1, 300], "SpaceGround"),
        box("Rail0", [-20, 0.2, 150], [2, 0.4, 300], "SpaceRail"),
        box("Rail1", [0, 0.2, 150], [2, 0.4, 300], "SpaceRail"),
        box("Rail2", [20, 0.2, 150], [2, 0.4, 300], "SpaceRail")]}, "Space_ground")


def space_decor(rng, k):
    """Stars scattered wide of the road and a planet or two far off."""
    kids = []
    for i in range(18):
        x = rng.choice([-1, 1]) * rng.uniform(70, 260)
        kids.append(box(f"Star{i}", [round(x, 1), round(rng.uniform(-40, 160), 1),
                                      round(rng.uniform(0, 300), 1)],
                        [1.6, 1.6, 1.6], "SpaceStar", "sphere"))
    side = -1 if k % 2 else 1
    kids.append(box("Planet", [side * 230, 90, 150], [90, 90, 90],
                    "PlanetA" if k % 2 else "PlanetB", "sphere"))
    kids.append(box("PlanetRing", [side * 230, 90, 150], [150, 3, 150], "PlanetRing", "sphere"))
    return following({"name": "Decor", "children": kids}, "Space_sky")


def boss_city_pieces():
    pieces = {}
    rng = random.Random("space lift")
    for k in range(1, SPACE_PIECES + 1):
        pieces[f"SpaceStretch{k}"] = piece(f"SpaceStretch{k}", {
            "trackPieceType": "Normal", "zSize": NORMAL_SIZE, "probability": 1},
            [part("Track/Scenery/SpaceRoad", [0, 0, 0]),
             part(f"Track/Scenery/SpaceDecor{k}", [0, 0, 0])])
    # The lift off the city: the forced sub-scene change of the ride's first step lays it.
    lift = ground(NORMAL_SIZE) + sides(rng, NORMAL_SIZE)
    pieces["BossToSpace"] = piece("BossToSpace", {
        "trackPieceType": "SubsceneTransition", "zSize": NORMAL_SIZE, "subscene": 0}, lift)
    # The space stretch's own change of sub-scene, which its length never asks for.
    pieces["SpaceRoadEnd"] = piece("SpaceRoadEnd", {
        "trackPieceType": "SubsceneTransition", "zSize": NORMAL_SIZE, "subscene": 1},
        [part("Track/Scenery/SpaceRoad", [0, 0, 0])])
    return pieces


def boss_city_file():
    # The jet-pack pieces of every sub-scene: a flight that reaches the city lays them.
    jetpack = [f"Track/Pieces/Jetpack{i}" for i in (1, 2, 3)] + ["Track/Pieces/JetpackLanding"]
    fight = (["Track/Pieces/BossStart"] +
             [f"Track/Pieces/BossThrow{k}" for k in range(1, len(BOSS_CITY_THROW_ROBOTS_Z) + 1)] +
             ["Track/Pieces/BossToSpace"] + jetpack)
    stretch = ([f"Track/Pieces/SpaceStretch{k}" for k in range(1, SPACE_PIECES + 1)] +
               ["Track/Pieces/SpaceRoadEnd"] + jetpack)
    subs = [{"order": 0, "mainMusic": BOSS_CITY["music"][0], "minLength": NEVER, "maxLength": NEVER,
             "allowCityEnd": False, "allowFlypack": False, "allowCoinMagnet": False,
             "allowSuperJump": False, "pieces": fight, "defaultPiece": "Track/Pieces/BossThrow1"},
            {"order": 1, "mainMusic": BOSS_CITY["music"][1], "minLength": NEVER, "maxLength": NEVER,
             "allowCityEnd": False, "allowFlypack": False, "allowCoinMagnet": False,
             "allowSuperJump": False, "pieces": stretch, "defaultPiece": "Track/Pieces/SpaceStretch1"}]
    c = BOSS_CITY
    return {"cityName": c["name"], "sceneName": c["scene"],
            "distort": dict(zip("xyzw", c["distort"])), "order": c["order"],
            "minLength": c["minLength"], "minIntervalLength": c["minIntervalLength"],
            "maxIntervalLength": c["maxIntervalLength"], "allowSnow": c["snow"],
            "StartSceneSpeed": 110, "look": c["look"], "subScenes": subs}


def space_gear():
    """The ride's objects beside the fight's controller: the space camera with its stars, the
    plane under the runner, the speed lines, the entry gate with its marker and the end gate."""
    def ring(name, colour):
        return {"name": name, "children": [
            box(f"{name}{i}", [round(26 * math.cos(a), 2), round(26 * math.sin(a), 2), 0],
                [6, 6, 3], "SpaceGate" + name, "sphere")
            for i, a in enumerate(2 * math.pi * j / 16 for j in range(16))]}

    def coloured(obj, colour):
        for k in obj.get("children", []):
            k["components"][0]["fields"]["material"]["color"] = colour
        return obj

    rng = random.Random("stars")
    stars = []
    for i in range(60):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(120, 420)
        stars.append(box(f"S{i}", [round(r * math.cos(a), 1), round(r * math.sin(a) * 0.7 + 60, 1),
                                   round(rng.uniform(500, 900), 1)],
                         [2.4, 2.4, 2.4], "SpaceStar", "sphere"))
        stars[-1]["components"][0]["fields"]["material"]["color"] = [1, 1, 0.92, 1]
    cam = {"name": "SpaceCam", "active": False, "tag": "MainCamera", "components": [
        {"type": "engine.Camera", "fields": {"fieldOfView": 60, "nearClipPlane": 0.5,
                                             "farClipPlane": 1500, "clearFlags": "SolidColor",
                                             "backgroundColor": [0.03, 0.02, 0.1, 1]}}],
           "children": [following({"name": "Stars", "active": False, "children": stars},
                                  "Space_sky")]}
    plane = {"name": "SpacePlane", "active": False, "children": [
        box("Deck", [0, -0.6, 0], [8, 0.6, 12], "SpacePlaneDeck"),
        box("WingL", [-6, -0.5, -1], [6, 0.3, 5], "SpacePlaneWing"),
        box("WingR", [6, -0.5, -1], [6, 0.3, 5], "SpacePlaneWing"),
        box("Jet", [0, -0.3, -6.5], [3, 1.2, 1.2], "SpacePlaneJet", "sphere")]}
    for k, colour in zip(plane["children"], ([0.9, 0.9, 0.95, 1], [0.3, 0.6, 1, 1],
                                             [0.3, 0.6, 1, 1], [1, 0.6, 0.2, 1])):
        k["components"][0]["fields"]["material"]["color"] = colour
    lines = {"name": "SpeedLine", "active": False, "transform": {"position": [0, 4, 30]},
             "components": [{"type": "engine.ParticleSystem", "fields": {
                 "duration": 1.0, "loop": True, "playOnAwake": False,
                 "startLifetime": {"constant": 0.4}, "startSpeed": {"constant": -120},
                 "startSize": {"constant": 0.6}, "startColor": [0.8, 0.95, 1, 1],
                 "maxParticles": 200, "emission": {"enabled": True, "rateOverTime": {"constant": 80}},
                 "shapeAngle": 10, "shapeRadius": 14}}]}
    door = coloured(ring("EntryRing", None), [0.4, 0.9, 1, 1])
    door = {"name": "SpaceDoor", "active": False, "children": [
        door, {"name": "StartMarker", "transform": {"position": [0, 0, 0]}}]}
    end = {"name": "SpaceEndDoor", "active": False,
           "children": [coloured(ring("ExitRing", None), [1, 0.75, 0.3, 1])]}
    return [cam, plane, lines, door, end]


def add_space_ride(boss):
    """The ride's state and objects on the fight's controller."""
    names = {"SpaceCam", "SpacePlane", "SpeedLine", "SpaceDoor", "SpaceEndDoor"}
    boss["children"] = [c for c in boss["children"] if c["name"] not in names] + space_gear()
    ctl = next(c for c in boss["components"] if c["type"] == "BossCtl")
    ctl["fields"].update({"SpaceDoor": "SpaceDoor", "SpaceEndDoor": "SpaceEndDoor",
                          "startSpace": "SpaceDoor/StartMarker", "SpaceStars": ["SpaceCam/Stars"],
                          # Far enough behind that the whole steering box (x -18..18) is in view.
                          "inSpaceCameraPos": [0, 30, -80], "inSpaceCamRotation": [6, 0, 0]})
    boss["components"] = [c for c in boss["components"] if c["type"] != "UFORun"] + [
        {"type": "UFORun", "fields": {
            "allCoinDistance": 3000, "lineCoinDistance": 1000, "spiralCoinDistance": 500,
            "startUpFrame": 5, "endUpFrame": 15, "startSpeedFrame": 15, "endSpeedChangeFrame": 55,
            "up_y_curve": [[0, 0, 0, 0], [0.5, 0.8, 1.2, 1.2], [1, 1, 0, 0]],
            "speedCurve": [[0, 1, 0, 0], [0.5, 1.3, 0, 0], [1, 1, 0, 0]],
            "spaceCam": "SpaceCam", "spacePlane": "SpacePlane", "spaceSpeedLine": "SpeedLine",
            "defaultFrameRate": 30}}]


def write_boss_city():
    write("Track/Scenery/SpaceRoad.json", space_ground())
    rng = random.Random("space decor")
    for k in range(1, SPACE_PIECES + 1):
        decor = space_decor(rng, k)
        decor["name"] = f"SpaceDecor{k}"
        write(f"Track/Scenery/SpaceDecor{k}.json", decor)
    for name, p in boss_city_pieces().items():
        write(f"Track/Pieces/{name}.json", p)
    write("City/Boss.json", boss_city_file())
    write(f"Scenes/{BOSS_CITY['scene']}.json", city_scene(BOSS_CITY))


def cloud_texture(path, w=128, h=64):
    """Soft white cloud puffs on a clear ground, tiling sideways (an RGBA PNG)."""
    import struct
    import zlib
    rng = random.Random(95)
    puffs = [(rng.uniform(0, w), rng.uniform(8, h - 8), rng.uniform(6, 16)) for _ in range(14)]
    rows = []
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            a = 0.0
            for (px, py, r) in puffs:
                dx = min(abs(x - px), w - abs(x - px))  # wraps at the sides
                d2 = (dx * dx + (y - py) ** 2) / (r * r)
                if d2 < 1:
                    a = max(a, 1 - d2)
            row += bytes([255, 255, 255, int(round(min(1.0, a * 1.4) * 200))])
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def add_flight_ambience(objs):
    """The cloud layer under the flight, beside the states."""
    states = next(o for o in objs if o["name"] == "CharacterStates")
    kids = [k for k in states.get("children", []) if k["name"] != "FlightAmbience"]
    # The engine loop itself is a child of the sound manager (make_sounds.py).
    kids.append({"name": "FlightAmbience", "components": [], "children": [
        {"name": "FlightClouds",
         "transform": {"position": [0, 55, 60], "scale": [30, 1, 60]},
         "components": [
             {"type": "engine.MeshRenderer", "fields": {
                 "shape": "plane", "material": {
                     "name": "FlightClouds", "color": [1, 1, 1, 0.85],
                     "texture": "FlightClouds", "textureScale": [3, 3],
                     "renderQueue": 3000}}},
             {"type": "JetPackCloud", "fields": {"scrollSpeed": 0.5, "startOffset": 0.25}}]},
        # The bricks of a covered zone's ceiling a take-off breaks through: a burst of brown
        # pieces flung up and falling back (played once by the flight).
        {"name": "CeilingBreak", "transform": {"rotation": [-90, 0, 0]}, "components": [
            {"type": "engine.ParticleSystem", "fields": {
                "duration": 0.3, "loop": False, "playOnAwake": False,
                "startLifetime": {"constant": 1.2}, "startSpeed": {"constant": 40},
                "startSize": {"constant": 2.5}, "startColor": [0.55, 0.3, 0.2, 1],
                "gravityModifier": 3, "maxParticles": 120,
                "emission": {"enabled": True, "rateOverTime": {"constant": 300}},
                "shapeAngle": 60, "shapeRadius": 6}}]}]})
    states["children"] = kids
    for c in states["components"]:
        if c["type"] == "Flypack":
            c["fields"] = dict(c.get("fields", {}), ceilingBrickExpolsion="FlightAmbience/CeilingBreak")
    cloud_texture(os.path.join(ROOT, "Textures", "FlightClouds.png"))


def add_section_states(objs):
    """The section states sit beside the running state in the run scene."""
    for o in objs:
        types = [c["type"] for c in o.get("components", [])]
        if "Running" in types:
            for t in ("SpringJump", "BoundJump", "Swing", "SpeedUp"):
                if t not in types:
                    o["components"].append({"type": t})
            for c in o["components"]:
                if c["type"] == "SpringJump":
                    c["fields"] = SPRING_JUMP_FIELDS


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
        pieces += ["Track/Pieces/SubsceneTransition", "Track/Pieces/CurvedRunway"]
        pieces += section_piece_names()
        pieces += water_piece_names(city)
        pieces += city_staged_piece_names(city)
        if city["name"] == "West":
            pieces.append("Track/Pieces/MineRide")
        if city["name"] == "Station":
            # The rival's race (make_rival.py's piece): its gate brings the rival in.
            pieces.append("Track/Pieces/RivalRace")
        pieces += wall_piece_names()
        if city["name"] == "Relic":
            pieces.append("Track/Pieces/FallingShaft")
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
            "fogEnd": city["look"]["fogEnd"], "bendY": city["distort"][1], "bendStart": 60}},
            {"type": "OnlyOneTheme", "fields": {
                "fogColor": city["look"]["fogColor"], "fogGradientTop": city["look"]["skyTop"],
                "fogGradientBottom": city["look"]["skyBottom"],
                "fogSilhouetteColor": city["look"]["materials"]["Wall"],
                "fogGradientOffset": 0.2, "glowGoldColor": [1, 0.85, 0.3, 1]}}]})
    objects.append({"name": "Track" + city["name"],
                    "components": [{"type": "Track", "fields": {"cityName": city["name"]}}]})
    return {"objects": objects}


def skyline(name, rng, material, height, color=(0.62, 0.7, 0.8, 1)):
    blocks = []
    for k in range(14):
        x = -700 + k * 100 + rng.uniform(-20, 20)
        h = height * rng.uniform(0.5, 1.2)
        blocks.append(box(f"{name}{k}", [round(x, 1), round(h / 2, 1), rng.choice([0, 40, 80])],
                          [round(rng.uniform(60, 110), 1), round(h, 1), 40], material))
        blocks[-1]["components"][0]["fields"]["material"]["color"] = list(color)
    return blocks


SCENE_BG = "Prefabs/SceneBg/FarBg"


def far_background():
    rng = random.Random("farbg")
    kids = [{"name": "Station", "children": skyline("Tower", rng, "FarSkyline", 220)},
            {"name": "Boss", "children": skyline("Spire", rng, "FarSkyline", 300,
                                                 (0.45, 0.42, 0.6, 1))},
            {"name": "West", "children": skyline("Mesa", rng, "FarSkyline", 160,
                                                 (0.82, 0.58, 0.4, 1))},
            {"name": "Venice", "children": skyline("Dome", rng, "FarSkyline", 140,
                                                   (0.6, 0.78, 0.82, 1))},
            {"name": "Relic", "children": [
                {"name": "Down", "children": skyline("Cliff", rng, "FarSkyline", 320,
                                                     (0.36, 0.46, 0.38, 1))},
                {"name": "Up", "children": skyline("Ruin", rng, "FarSkyline", 180,
                                                   (0.42, 0.52, 0.44, 1))}]},
            {"name": "Wall", "children": skyline("Wall", rng, "FarSkyline", 120,
                                                 (0.55, 0.5, 0.45, 1))}]
    return {"name": "FarBg", "transform": {"position": [0, 0, 900]}, "children": kids}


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
    # The far background the run controller keeps 900 ahead of the runner: one skyline per city
    # scenery (main, boss, west, Venice, relic from below and from above, wall), the one of the
    # runner's city shown. It is a template the effects manager names ("SceneBg"); the run
    # controller makes it at start-up, so the scene itself holds none.
    write(SCENE_BG + ".json", far_background())
    game = next(o for o in objs if o["name"] == "Game")
    game.pop("children", None)
    add_run_follower(game)
    for c in game["components"]:
        if c["type"] == "Game":
            c.get("fields", {}).pop("FarBgModel", None)
    # The city traversal is one of the runner's states; the flash times are the scene's.
    states = next(o for o in objs if o["name"] == "CharacterStates")
    if not any(c["type"] == "TraversingCity" for c in states["components"]):
        states["components"].append({"type": "TraversingCity", "fields": {
            "color": [1, 1, 1, 1], "fadeUpTime": 0.3, "waitTime": 0.3, "fadeDownTime": 0.6}})
    if not any(c["type"] == "CurvedRunway" for c in states["components"]):
        states["components"].append({"type": "CurvedRunway", "fields": {
            "jumpCurve": [[0, 0], [0.5, 1], [1, 0]]}})
    add_section_states(objs)
    add_water_states(objs)
    add_mine_states(objs)
    add_wall_state(objs)
    add_falling_states(objs)
    add_flight_ambience(objs)
    add_boss(objs)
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
        # The language and the menu sounds outlive every scene load.
        if o["name"] in ("LanguageManager", "XAudioPlayer"):
            comps = o.setdefault("components", [])
            if not any(c["type"] == "DontDestroyed" for c in comps):
                comps.append({"type": "DontDestroyed"})
        for c in o.get("components", []):
            if c["type"] == "GlobalInit":
                c["fields"]["citiesScenename"] = [city["scene"] for city in CITIES + [BOSS_CITY]]
    with open(init_path, "w", encoding="utf-8") as f:
        json.dump(init, f, indent=1, ensure_ascii=False)
        f.write("\n")


# ---------------------------------------------------------------- staged animals and props
# Objects that act as the runner meets them, staged on a proving piece of their own: a crocodile
# that rears up and lunges down its lane at the runner, a fish that leaves the canal and swims
# across to land on a marked spot as the runner reaches it, a sign that pops up and waves when
# the runner runs through its volume, and scenery whose animations run only while its piece is
# laid (a windmill, bunting).

def tinted(node, color):
    """Gives a box (and the boxes under it) a colour of its own."""
    for c in node.get("components", []):
        if c["type"] == "engine.MeshRenderer":
            c["fields"]["material"]["color"] = list(color)
    for child in node.get("children", []):
        tinted(child, color)
    return node


CROC_GREEN = (0.3, 0.55, 0.25, 1)
FISH_BLUE = (0.35, 0.6, 0.9, 1)
SIGN_RED = (0.9, 0.3, 0.25, 1)
CARDBOARD = (0.72, 0.52, 0.3, 1)


def keys(values, times):
    return [{"time": t, "value": list(v)} for t, v in zip(times, values)]


def lunging_crocodile_template():
    # The first child is the moving part: it starts 120 beyond the root and closes in on it as
    # the runner comes; the root is where both meet. Its solid box is off until it lunges.
    body = [tinted(box("Back", [0, 3, 12], [9, 5, 26], "Croc"), CROC_GREEN),
            tinted(box("Tail", [0, 2, 30], [5, 3, 14], "Croc"), CROC_GREEN),
            tinted(box("Jaw", [0, 2.5, -4], [7, 3, 10], "Croc"), (0.25, 0.45, 0.2, 1)),
            tinted(box("EyeL", [-2.5, 5.5, 0], [1.5, 1.5, 1.5], "Lamp"), (1, 0.85, 0.1, 1)),
            tinted(box("EyeR", [2.5, 5.5, 0], [1.5, 1.5, 1.5], "Lamp"), (1, 0.85, 0.1, 1))]
    jaw = "Croc/Jaw"
    clips = [{"name": "Wait", "length": 1.2, "wrapMode": "Loop",
              "tracks": [{"path": jaw, "position": keys([[0, 2.5, -4], [0, 3, -4], [0, 2.5, -4]],
                                                        [0, 0.6, 1.2])}]},
             {"name": "Rise", "length": 0.3, "wrapMode": "ClampForever",
              "tracks": [{"path": "Croc", "rotation": keys([[0, 0, 0], [-12, 0, 0]], [0, 0.3])}]},
             {"name": "Lunge", "length": 0.4, "wrapMode": "Loop",
              "tracks": [{"path": jaw, "position": keys([[0, 2.5, -4], [0, 6, -9], [0, 2.5, -4]],
                                                        [0, 0.2, 0.4])},
                         {"path": "Croc", "rotation": keys([[-12, 0, 0], [-4, 0, 0], [-12, 0, 0]],
                                                           [0, 0.2, 0.4])}]}]
    croc = {"name": "Croc", "layer": OBSTACLE_LAYER, "tag": "HitMovingSmallCar",
            "transform": {"position": [0, 0, 120]},
            "components": [{"type": "engine.BoxCollider",
                            "fields": {"center": [0, 3.5, 12], "size": [10, 7, 40]}}],
            "children": body}
    trigger = {"name": "Trigger",
               "components": [{"type": "engine.BoxCollider",
                               "fields": {"isTrigger": True, "center": [20, 10, 0],
                                          "size": [70, 20, 4]}},
                              {"type": "OnTriggerObject"}]}
    return {"name": "LungingCrocodile",
            "components": [{"type": "TrackObject"},
                           {"type": "engine.Animation",
                            "fields": {"playAutomatically": False, "clips": clips}},
                           {"type": "TriggerOMoveOCrocodile",
                            "fields": {"onTrigger": "Trigger", "anim": "", "idleClip": "Wait",
                                       "transitionClip": "Rise", "triggerClip": "Lunge",
                                       "interval": 1.2, "boxCollider": ["Croc"]}}],
            "children": [croc, trigger]}


def splash(name, color, rate, position=(0, 0, 0)):
    return {"name": name, "active": False, "transform": {"position": list(position),
                                                         "rotation": [-90, 0, 0]},
            "components": [{"type": "engine.ParticleSystem", "fields": {
                "duration": 1, "loop": True, "playOnAwake": False,
                "startLifetime": {"constant": 0.5}, "startSpeed": {"constant": 12},
                "startSize": {"constant": 1.2}, "startColor": color, "gravityModifier": 2,
                "maxParticles": 80, "emission": {"enabled": True, "rateOverTime": {"constant": rate}},
                "shapeAngle": 30, "shapeRadius": 2}}]}


FISH_SPOT = [-65, 0, -200]  # the landing spot from the fish's root: the left lane, 200 nearer


def travelling_fish_template():
    # The fish waits in the canal beside the track (root x 45); set off 3 s of running ahead,
    # it leaps (frame 20 of "Leap") and its moving part swims over to the spot.
    fish = [tinted(box("Body", [0, 2, 0], [3, 4, 10], "Fish", "sphere"), FISH_BLUE),
            tinted(box("Fin", [0, 4.5, -1], [1, 2, 3], "Fish"), (0.25, 0.4, 0.75, 1))]
    clips = [{"name": "Bob", "length": 1.6, "frameRate": 30, "wrapMode": "Loop",
              "tracks": [{"path": "Ripple", "position": keys([[0, 0, 0], [0, 1, 0], [0, 0, 0]],
                                                             [0, 0.8, 1.6])}]},
             {"name": "Leap", "length": 1, "frameRate": 30, "wrapMode": "ClampForever",
              "tracks": [{"path": "Ripple", "position": keys([[0, 0, 0], [0, 6, 0], [0, 0, 0]],
                                                             [0, 0.5, 1])}]},
             {"name": "Swim", "length": 0.5, "frameRate": 30, "wrapMode": "Loop",
              "tracks": [{"path": "Swimmer/Body", "rotation": keys([[0, -15, 0], [0, 15, 0], [0, -15, 0]],
                                                                   [0, 0.25, 0.5])}]}]
    return {"name": "TravellingFish",
            "components": [{"type": "TrackObject"},
                           {"type": "engine.Animation",
                            "fields": {"playAutomatically": False, "clips": clips}},
                           {"type": "TriggerFishMoveingAnimation",
                            "fields": {"onTrigger": "Trigger", "anim": "", "interval": 3,
                                       "triggerClip": ["Leap", "Swim"], "triggerIdleClip": "Bob",
                                       "triggerAudio": {"Clip": "sfx_game_feng"},
                                       "movingCollider": "Spot", "movingTransform": "Swimmer",
                                       "movingStartParticle": "Swimmer/Spray",
                                       "movingEndParticle": "Splash"}}],
            "children": [{"name": "Ripple", "children": [tinted(box("Water", [0, 0.2, 0], [10, 0.4, 10],
                                                                        "Fish", "sphere"),
                                                                    (0.55, 0.75, 0.95, 1))]},
                         {"name": "Swimmer", "active": False,
                          "children": fish + [splash("Spray", [0.7, 0.85, 1, 0.8], 40)]},
                         {"name": "Spot", "transform": {"position": FISH_SPOT},
                          "components": [{"type": "engine.BoxCollider",
                                          "fields": {"isTrigger": True, "center": [0, 2, 0],
                                                     "size": [8, 4, 8]}}]},
                         splash("Splash", [0.8, 0.9, 1, 0.9], 120, FISH_SPOT),
                         {"name": "Trigger",
                          "components": [{"type": "engine.BoxCollider",
                                          "fields": {"isTrigger": True, "center": [-65, 10, 0],
                                                     "size": [100, 20, 4]}},
                                         {"type": "OnTriggerObject"}]}]}


def pop_up_sign_template():
    # A sign beside the track (root x 35) whose board is folded away until the runner runs
    # through its volume across the lanes, 1.5 s of running before it: it pops up, waves and
    # settles, with a burst of confetti.
    board = {"name": "Board", "transform": {"position": [0, 14, 0]},
             "children": [tinted(box("Panel", [0, 0, 0], [14, 8, 1], "Stripe"), SIGN_RED),
                          tinted(box("Frame", [0, -4.5, 0], [15, 1, 1.2], "Post"), (1, 0.85, 0.2, 1))]}
    clips = [{"name": "PopUp", "length": 0.4, "wrapMode": "ClampForever",
              "tracks": [{"path": "Board", "position": keys([[0, 4, 0], [0, 14, 0]], [0, 0.4])}]},
             {"name": "Wave", "length": 0.9, "wrapMode": "ClampForever",
              "tracks": [{"path": "Board", "rotation": keys([[0, 0, 0], [0, 0, 12], [0, 0, -12], [0, 0, 0]],
                                                            [0, 0.3, 0.6, 0.9])}]},
             {"name": "Settle", "length": 0.5, "wrapMode": "ClampForever",
              "tracks": [{"path": "Board", "position": keys([[0, 14, 0], [0, 12, 0], [0, 14, 0]],
                                                            [0, 0.25, 0.5])}]}]
    return {"name": "PopUpSign",
            "components": [{"type": "TrackObject"},
                           {"type": "engine.BoxCollider",
                            "fields": {"isTrigger": True, "center": [-35, 10, 0], "size": [70, 20, 6]}},
                           {"type": "engine.Animation",
                            "fields": {"playAutomatically": False, "clips": clips}},
                           {"type": "AnimationColliderPlay",
                            "fields": {"curAnimation": "", "animationClips": ["PopUp", "Wave", "Settle"],
                                       "particleSystems": ["Confetti"], "hide": True,
                                       "hideObjects": ["Board"], "interval": 1.5,
                                       "clipInfo": {"Clip": "box_yes"}}}],
            "children": posts(7.5, 14) + [board, splash("Confetti", [1, 0.8, 0.2, 1], 60, (0, 18, 0))]}


def windmill_template():
    # Sails that turn while the piece is laid (one animation on the object).
    sails = {"name": "Sails", "transform": {"position": [0, 30, -3]},
             "children": [tinted(box("SailA", [0, 0, 0], [2, 26, 0.5], "Cardboard"), CARDBOARD),
                          tinted(box("SailB", [0, 0, 0], [26, 2, 0.5], "Cardboard"), CARDBOARD)]}
    spin = [{"name": "Spin", "length": 2, "wrapMode": "Loop",
             "tracks": [{"path": "Sails", "rotation": keys([[0, 0, 0], [0, 0, 120], [0, 0, 240], [0, 0, 360]],
                                                           [0, 0.667, 1.333, 2])}]}]
    return {"name": "Windmill",
            "components": [{"type": "TrackObject"},
                           {"type": "engine.Animation",
                            "fields": {"clip": "Spin", "playAutomatically": False, "clips": spin}},
                           {"type": "AnimationActivator"}],
            "children": [box("Tower", [0, 15, 0], [6, 30, 6], "Wall"), sails]}


def bunting_template():
    # A line of flags, each flapping by an animation of its own, all switched with the piece.
    flags = []
    for i in range(5):
        flap = [{"name": "Flap", "length": 0.6 + 0.1 * i, "wrapMode": "Loop",
                 "tracks": [{"path": "Cloth", "rotation": keys([[0, -20, 0], [0, 20, 0], [0, -20, 0]],
                                                               [0, 0.3 + 0.05 * i, 0.6 + 0.1 * i])}]}]
        flags.append({"name": f"Flag{i}", "transform": {"position": [0, 20, -40 + 20 * i]},
                      "components": [{"type": "engine.Animation",
                                      "fields": {"clip": "Flap", "playAutomatically": False,
                                                 "clips": flap}}],
                      "children": [{"name": "Cloth", "children": [
                          tinted(box("Cloth", [0, -2, 2], [0.3, 4, 4], "Stripe"),
                                 (SIGN_RED, (1, 0.85, 0.2, 1), FISH_BLUE)[i % 3])]}]})
    return {"name": "Bunting",
            "components": [{"type": "TrackObject"}, {"type": "AnimationsActivator"}],
            "children": [box("Line", [0, 20, 0], [0.3, 0.3, 100], "Post")] + flags}


STAGED_TEMPLATES = {
    "Track/Obstacles/LungingCrocodile": lunging_crocodile_template,
    "Track/Scenery/TravellingFish": travelling_fish_template,
    "Track/Scenery/PopUpSign": pop_up_sign_template,
    "Track/Scenery/Windmill": windmill_template,
    "Track/Scenery/Bunting": bunting_template,
}


def staged_piece():
    """A proving piece with every staged object; nothing of it ends a run in the middle lane."""
    rng = random.Random(13)
    length = 1200
    base = ground(length) + sides(rng, length)
    return piece("StagedAhead", {"trackPieceType": "Normal", "zSize": length},
                 base + [part("Track/Scenery/Windmill", [55, 0, 150]),
                         part("Track/Scenery/Bunting", [-45, 0, 300]),
                         part("Track/Scenery/PopUpSign", [35, 0, 520]),
                         part("Track/Obstacles/LungingCrocodile", [-20, 0, 800]),
                         part("Track/Scenery/TravellingFish", [45, 0, 1150])])


def write_staged():
    for path, make in STAGED_TEMPLATES.items():
        write(path + ".json", make())
    write("Track/Pieces/Proving/StagedAhead.json", staged_piece())


# ---- Staged objects in the cities' own pieces ----
# The main city's fairground stretch: a windmill and a line of bunting moving while the piece is
# laid, the pop-up sign beside the track and a box stack to kick in the middle lane. The Venice
# canal side: the lunging crocodile in the left lane, the fish that swims across to the left
# lane, a crocodile crawling down the right lane and a fish leaping in the canal. The middle lane
# stays free of anything that ends a run in both.
CITY_STAGED_SIZE = 900


def fair_piece():
    rng = random.Random(61)
    parts = ground(CITY_STAGED_SIZE) + sides(rng, CITY_STAGED_SIZE)
    parts += [part("Track/Scenery/Windmill", [55, 0, 120]),
              part("Track/Scenery/Bunting", [-45, 0, 260]),
              part("Track/Obstacles/JumpBarrier", [-20, 0, 300]),
              part("Track/Coins/CoinLine80", [20, 5, 300]),
              part("Track/Scenery/PopUpSign", [35, 0, 480]),
              part("Track/Obstacles/KickedProp", [0, 0, 640]),
              part("Track/Coins/CoinLine80", [-20, 5, 700])]
    return piece("StationFair", {"trackPieceType": "Normal", "zSize": CITY_STAGED_SIZE,
                                 "probability": 3}, parts)


def canal_side_piece():
    rng = random.Random(67)
    parts = ground(CITY_STAGED_SIZE) + sides(rng, CITY_STAGED_SIZE)
    parts += [part("Track/Obstacles/LungingCrocodile", [-20, 0, 250]),
              part("Track/Coins/CoinLine80", [0, 5, 200]),
              part("Track/Obstacles/Crocodile", [20, 0, 450]),
              part("Track/Scenery/TravellingFish", [45, 0, 760]),
              part("Track/Scenery/LeapingFish", [-45, 0, 820])]
    return piece("VeniceCanalSide", {"trackPieceType": "Normal", "zSize": CITY_STAGED_SIZE,
                                     "probability": 3}, parts)


CITY_STAGED_PIECES = {"Station": {"StationFair": fair_piece},
                      "Venice": {"VeniceCanalSide": canal_side_piece}}


def city_staged_piece_names(city):
    return [f"Track/Pieces/{name}" for name in CITY_STAGED_PIECES.get(city["name"], {})]


def write_city_staged():
    for pieces in CITY_STAGED_PIECES.values():
        for name, make in pieces.items():
            write(f"Track/Pieces/{name}.json", make())


# ---- Street life ----
# A dog waiting on the pavement beside the track that sets off toward the runner as it comes
# near; road markings that stay the same for a whole stretch of track (a new look every 3000);
# an arrow sign that the track's mirroring puts on either side (its board flipped with it);
# one street prop of several beside the track; a lane of coins drawn each time the piece is
# laid; and street lamps whose lights show while their piece is laid.
DOG_BROWN = (0.55, 0.36, 0.2, 1)
DOG_DARK = (0.3, 0.2, 0.12, 1)
DOG_START = 150  # the dog's moving part waits this far ahead of its root
DOG_SPEED = 0.5  # it runs half as fast as the runner: it sets off 300 before its root
PAVEMENT_X = 40
ROAD_LOOK_LENGTH = 300


def dog_leg(name, x, z, swing):
    leg = tinted(box("Leg", [0, -1.5, 0], [1, 3, 1], "Dog"), DOG_DARK)
    return {"name": name, "transform": {"position": [x, 3, z]}, "children": [leg]}, swing


def running_dog_template():
    # The dog faces the runner (-z): the head leads. "Run" swings the legs in pairs and bobs
    # the body; the dog stands still until it sets off.
    legs = [dog_leg("LegFL", -1, -3.5, 35), dog_leg("LegFR", 1, -3.5, -35),
            dog_leg("LegBL", -1, 3.5, -35), dog_leg("LegBR", 1, 3.5, 35)]
    body = [tinted(box("Body", [0, 4.5, 0], [3, 3, 9], "Dog"), DOG_BROWN),
            tinted(box("Head", [0, 6.5, -5.5], [2.6, 2.6, 3], "Dog"), DOG_BROWN),
            tinted(box("Snout", [0, 6, -7.5], [1.6, 1.4, 1.6], "Dog"), DOG_DARK),
            tinted(box("EarL", [-1, 8.2, -5], [0.6, 1.4, 0.8], "Dog"), DOG_DARK),
            tinted(box("EarR", [1, 8.2, -5], [0.6, 1.4, 0.8], "Dog"), DOG_DARK),
            tinted(box("Tail", [0, 6, 5.5], [0.6, 0.6, 3], "Dog"), DOG_DARK)]
    tracks = [{"path": name, "rotation": keys([[a, 0, 0], [-a, 0, 0], [a, 0, 0]], [0, 0.2, 0.4])}
              for (leg, a) in legs for name in [leg["name"]]]
    tracks.append({"path": "Body", "position": keys([[0, 4.5, 0], [0, 5, 0], [0, 4.5, 0]],
                                                    [0, 0.2, 0.4])})
    clips = [{"name": "Run", "length": 0.4, "wrapMode": "Loop", "tracks": tracks}]
    return {"name": "RunningDog",
            "components": [{"type": "TrackObject"},
                           {"type": "MovingAnimal", "fields": {"speed": DOG_SPEED, "runClip": "Run"}}],
            "children": [{"name": "Dog", "transform": {"position": [0, 0, DOG_START]},
                          "components": [{"type": "engine.Animation",
                                          "fields": {"playAutomatically": False, "clips": clips}}],
                          "children": body + [leg for leg, _ in legs]}]}


def road_look_template(activated=False):
    # Three looks of a 300-long stretch of road: plain, dashes between the lanes, cobbled
    # patches. The node keeps the same look for every piece within one 3000 of track. The
    # activated kind's markings show only while its piece is laid (each look a track object);
    # the normal pieces carry the plain kind, which adds no track object to them (their
    # objects' activation, one a frame, keeps its pace).
    dashes = [tinted(box(f"Dash{side}{k}", [x, 0.05, 25 + 50 * k], [0.8, 0.1, 14], "Marking"),
                     (0.92, 0.92, 0.85, 1))
              for k in range(6) for side, x in (("L", -10), ("R", 10))]
    cobbles = [tinted(box(f"Cobble{k}", [(-10, 10)[k % 2], 0.06, 20 + 45 * k], [6, 0.12, 8], "Marking"),
                      (0.42, 0.38, 0.34, 1))
               for k in range(7)]

    def look(name, children):
        if not activated:
            return {"name": name, "children": children}
        return {"name": name, "components": [{"type": "TrackObject"}, {"type": "RenderersActivator"}],
                "children": children}
    return {"name": "RoadLookLit" if activated else "RoadLook", "components": [{"type": "RandomizerHold"}],
            "children": [look("Plain", []), look("Dashes", dashes), look("Cobbles", cobbles)]}


def arrow_sign_template():
    # An arrow pointing away from the track on a post, and a bench beside it. The mirror puts
    # both on the left or the right side; the sign's board (marked) turns round with it.
    board = [tinted(box("Board", [0, 14, 0], [8, 4, 0.6], "Stripe"), (0.2, 0.45, 0.8, 1)),
             tinted(box("Head", [5, 14, 0], [2, 2.5, 0.7], "Stripe"), (0.95, 0.95, 0.95, 1)),
             tinted(box("Post", [-3, 6, 0], [1, 12, 1], "Post"), (0.35, 0.35, 0.38, 1))]
    return {"name": "ArrowSign",
            "components": [{"type": "TrackObject"}, {"type": "Mirror"}],
            "children": [{"name": "Sign", "transform": {"position": [38, 0, 0]},
                          "components": [{"type": "FlagXObject"}], "children": board},
                         {"name": "Bench", "transform": {"position": [40, 0, 25]},
                          "children": [tinted(box("Seat", [0, 2, 0], [3, 0.6, 9], "Cardboard"), CARDBOARD),
                                       tinted(box("Back", [1.4, 3.5, 0], [0.4, 3, 9], "Cardboard"), CARDBOARD)]}]}


def reports_visibility(node):
    """The prop's main box tells when it comes into and leaves the cameras' view."""
    node["components"].append({"type": "VisibleObject"})
    return node


def street_props_template():
    # One of three props on the pavement, drawn when the piece is laid.
    return {"name": "StreetProps",
            "components": [{"type": "RandomizerTarget",
                            "fields": {"Targets": ["Bin", "Hydrant", "Crates"]}}],
            "children": [{"name": "Bin", "children": [
                              reports_visibility(tinted(box("Can", [0, 3, 0], [3, 6, 3], "Post", "cylinder"), (0.25, 0.5, 0.3, 1)))]},
                         {"name": "Hydrant", "children": [
                              reports_visibility(tinted(box("Pipe", [0, 2.5, 0], [2, 5, 2], "Post", "cylinder"), SIGN_RED)),
                              tinted(box("Cap", [0, 5.5, 0], [2.4, 1, 2.4], "Post", "sphere"), SIGN_RED)]},
                         {"name": "Crates", "children": [
                              reports_visibility(tinted(box("Low", [0, 2, 0], [5, 4, 5], "Cardboard"), CARDBOARD)),
                              tinted(box("Top", [0.5, 5.5, 0.5], [3.5, 3, 3.5], "Cardboard"),
                                     (0.62, 0.44, 0.25, 1))]}]}


def lane_coins_template():
    # A line of coins in a lane drawn each time its piece is laid.
    return {"name": "LaneCoins",
            "components": [{"type": "SelectorOffset"}, {"type": "TrackObject"},
                           {"type": "CoinLine", "fields": {"length": 80, "coinSpacing": 15}}]}


def lit_lamp_template():
    # A street lamp whose light shows while its piece is laid.
    return {"name": "LitLamp", "children": [
        box("Pole", [0, 12, 0], [1.2, 24, 1.2], "Post"),
        dict(box("Light", [0, 24.5, 0], [3, 2, 3], "Lamp"),
             components=box("Light", [0, 24.5, 0], [3, 2, 3], "Lamp")["components"]
             + [{"type": "TrackObject"}, {"type": "RendererActivator"}])]}


STREET_TEMPLATES = {
    "Track/Scenery/RunningDog": running_dog_template,
    "Track/Scenery/RoadLook": road_look_template,
    "Track/Scenery/RoadLookLit": lambda: road_look_template(True),
    "Track/Scenery/ArrowSign": arrow_sign_template,
    "Track/Scenery/StreetProps": street_props_template,
    "Track/Coins/LaneCoins": lane_coins_template,
    "Track/Scenery/LitLamp": lit_lamp_template,
}


def road_looks(length, look="RoadLook"):
    return [part("Track/Scenery/" + look, [0, 0, z]) for z in range(0, length, ROAD_LOOK_LENGTH)]


def street_extras(name, length):
    """What every normal piece gets besides its rows: the road's look. It draws nothing and
    holds no track object, so the rows' draws and the pace of the piece's activations stay."""
    return road_looks(length)


def dog_street_piece():
    # A street of the West city: a dog on each pavement, the arrow sign, one street prop, a lane
    # of coins in the stretch no obstacle stands in, lit lamps at the start; a jump barrier in
    # the left lane and a bar in the right one further on. The middle lane is free throughout.
    rng = random.Random(71)
    parts = ground(CITY_STAGED_SIZE) + sides(rng, CITY_STAGED_SIZE)
    parts += [part("Track/Obstacles/JumpBarrier", [-20, 0, 200]),
              part("Track/Scenery/ArrowSign", [0, 0, 300]),
              part("Track/Coins/LaneCoins", [0, 5, 420]),
              part("Track/Scenery/StreetProps", [-PAVEMENT_X, 0, 540]),
              part("Track/Obstacles/RollBarrier", [20, 0, 700]),
              part("Track/Scenery/LitLamp", [-PAVEMENT_X, 0, 100]),
              part("Track/Scenery/LitLamp", [PAVEMENT_X, 0, 100]),
              part("Track/Scenery/RunningDog", [PAVEMENT_X, 0, 450]),
              part("Track/Scenery/RunningDog", [-PAVEMENT_X, 0, 750])]
    parts += road_looks(CITY_STAGED_SIZE, "RoadLookLit")
    return piece("WestDogStreet", {"trackPieceType": "Normal", "zSize": CITY_STAGED_SIZE,
                                      "probability": 2}, parts)


# The West city lays it (the main city's draw table, which seeded play scripts rely on, stays).
CITY_STAGED_PIECES["West"] = {"WestDogStreet": dog_street_piece}


def write_street_content():
    for path, make in STREET_TEMPLATES.items():
        write(path + ".json", make())


def add_run_follower(game):
    """The run's follower: dragged along z behind the runner during a run (the game gives it
    the runner when it has no target of its own), back at its place on the menu."""
    game["children"] = [{"name": "RunFollower", "components": [{"type": "FollowZ"}]}]
    for c in game["components"]:
        if c["type"] == "Game":
            c.setdefault("fields", {})["followZ"] = "RunFollower"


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
        sparkle = behaviour in ("GemPickup", "CarBagPikckup", "ChestPickup")  # the treasure
        write(f"Prefabs/RandomPickup/{name}.json",
              pickup_template(name, behaviour, shape, color, sparkle))
    write("Track/Pickups/PowerupSpawn.json", spawn_template())
    write(f"Prefabs/RandomPickup/{BASKET[0]}.json", pickup_template(*BASKET))
    write("Track/Pickups/BasketSpot.json", basket_spot_template())
    write("Track/Pickups/TutorialBasket.json", tutorial_basket_template())
    write("Track/Scenery/Stairs.json", traversal_template())
    write("Track/Scenery/Runway.json", runway_template())
    write("Track/Pieces/CurvedRunway.json", runway_piece())
    for target in TRANSITION_TARGETS:
        write(f"Track/Pickups/Gate{target}.json", transition_gate_template(target))
    write("Track/Obstacles/MovingTrain.json", moving_train_template())
    write("Track/Coins/CoinRing.json", coin_ring_template())
    write("Track/Coins/CoinBag.json", coin_bag_template())
    write("Track/Obstacles/KickedProp.json", kicked_prop_template())
    write("Track/Obstacles/Crocodile.json", crocodile_template())
    write("Track/Scenery/LeapingFish.json", leaping_fish_template())
    write("Track/Coins/JumpRows.json", jump_rows_template())
    write("Track/Coins/JumpArc.json", jump_arc_template())
    write("Track/Obstacles/DropBarrier.json", drop_barrier_template())
    write("Track/Obstacles/JetpakFallGate.json", jetpak_fall_template())
    write("Track/Scenery/WarpGate.json", warp_gate_template())
    write("Track/Scenery/WarpFrame.json", warp_frame_template())
    write("Prefabs/RandomPickup/CoinBag.json", coin_bag_template())
    for name, p in proving_pieces().items():
        write(f"Track/Pieces/Proving/{name}.json", p)
    write_staged()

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
    for name, make in SECTION_TEMPLATES.items():
        write(f"Track/Pickups/{name}.json", make())
    for name, p in section_pieces().items():
        write(f"Track/Pieces/{name}.json", p)
    write_mine_ride()
    write_falling_run()
    for name, p in section_proving_pieces().items():
        write(f"Track/Pieces/Proving/{name}.json", p)
    for path, t in VARIANTS.items():
        write(path + ".json", t)
    for side in ("Left", "Right"):
        write(f"Track/Scenery/Wall{side}.json", wall_template(side))
    for name, p in wall_pieces().items():
        write(f"Track/Pieces/{name}.json", p)
    for city in CITIES:
        for name, target in city["portals"]:
            write(f"Track/Pieces/{city['name']}{name}.json", portal_piece(city["name"] + name, target))
        write(f"City/{city['name']}.json", city_file(city))
        write(f"Scenes/{city['scene']}.json", city_scene(city))
    write_water_content()
    write_city_staged()
    write_street_content()
    write_boss_content()
    write_boss_city()
    update_scenes()
    # The sling stretch and the sling run's layout (a module of its own).
    import sling_content
    sling_content.write_sling_content(ROOT, write, ground, sides, part, piece, random.Random(7142))


if __name__ == "__main__":
    main()
