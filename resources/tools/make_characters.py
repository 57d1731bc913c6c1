#!/usr/bin/env python3
"""Writes the runner figures: models made of parts, animated by named clips.

- resources/Characters/Models/<model name>.json: one figure per character (Tabbo the cat,
  Wuffel the dog, Kittri the kitten). A figure is a tree of pivots, each part a child object
  with a built-in mesh (boxes, spheres, capsules) in its own colour; its root carries an
  engine.Animation whose clips key the pivots' local poses (part tracks), so nothing is skinned.
- resources/Characters/Models/CharacterModel.json: the runner's model, one object holding the
  three figures as its outfit sets (a child per model name), with the CharacterModel component
  that shows one of them.
- every figure carries named anchors (empty pivots, see "anchors" below) where the runner's
  attachments sit and its effects follow (make_attachments.py writes those);
- and it gives the runner "Character" of Scenes/Merge.json the view that shows the model
  (RunnerFigure), in place of a plain body.

The figures face +z (the way the runner runs), so a run seen from behind shows their backs and
tails; y is up and the feet stand on y = 0. Every figure carries a clip for every name its
character's clip tables hold (character/CharacterNameTables.cpp): plain running's clips named
after their role ("Run1", "jump", "Jump2" the rotating jump, "roll", "stumbleLeftCorner", ...,
the menu idles "Show_idle1" to "Show_idle3") and each special run's with its prefix
("jetpack_flyDown", "mine_roll", ...); clip_names() lists them. The menu stage's clips
(menu_stage_clips(): its own "Show_idle2" and "Show_idle3", played once, the city slides
"SwitchScene_Left"/"SwitchScene_Right" and "UnlockCity") take the place of the tables' clips
of the same name. The kitchen's dining clips (dining_clips(), names in DINING_CLIPS: three waits,
"Dine_WillEat", the greetings "Dine_Order"/"Dine_Order_Bad" and the bites "Dine_Eating"/
"Dine_Eating_Bad") seat the figure at the table and open its "Body/Head/Mouth". Run from anywhere:
    python3 resources/tools/make_characters.py
"""
import copy
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
MODELS = "Characters/Models"

HIP = 4.0  # height of the hips (the Body pivot) above the feet, before the figure's scale

# What makes each figure itself: size, colours, ears, tail, head and extras.
FIGURES = [
    {
        "name": "Tabbo",  # the cat: orange tabby, pointed ears, a long upright tail
        "scale": 1.12,
        "fur": [0.96, 0.55, 0.14], "light": [1.0, 0.9, 0.72], "dark": [0.62, 0.27, 0.05],
        "eye": [0.25, 0.75, 0.3], "nose": [0.9, 0.45, 0.5],
        "torso": 3.6, "head": 1.0, "ears": "pointed", "tail": "long",
        "stripes": True, "collar": None, "bow": None, "muzzle": 1.0,
    },
    {
        "name": "Wuffel",  # the dog: big, brown, floppy dark ears, a long snout, a short tail
        "scale": 1.34,
        "fur": [0.58, 0.38, 0.2], "light": [0.95, 0.86, 0.7], "dark": [0.3, 0.17, 0.08],
        "eye": [0.12, 0.08, 0.05], "nose": [0.08, 0.06, 0.05],
        "torso": 4.5, "head": 1.05, "ears": "floppy", "tail": "short",
        "stripes": False, "collar": [0.15, 0.35, 0.95], "bow": None, "muzzle": 1.9,
    },
    {
        "name": "Kittri",  # the kitten: small, white with pink, a big head, big ears, a bow
        "scale": 0.86,
        "fur": [0.96, 0.95, 0.98], "light": [1.0, 0.8, 0.88], "dark": [0.8, 0.78, 0.86],
        "eye": [0.3, 0.55, 0.95], "nose": [1.0, 0.5, 0.65],
        "torso": 3.3, "head": 1.3, "ears": "big", "tail": "thin",
        "stripes": False, "collar": None, "bow": [0.98, 0.3, 0.6], "muzzle": 0.85,
    },
]


def write(rel, obj):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write("\n")


def r3(v):
    return [round(float(x), 4) for x in v]


def mesh(name, shape, color, position, scale, rotation=(0, 0, 0)):
    node = {"name": name, "transform": {"position": r3(position), "scale": r3(scale)},
            "components": [{"type": "engine.MeshRenderer", "fields": {
                "shape": shape, "material": {"color": r3(color) + [1]}}}]}
    if any(rotation):
        node["transform"]["rotation"] = r3(rotation)
    return node


def pivot(name, position, children, rotation=(0, 0, 0)):
    node = {"name": name, "transform": {"position": r3(position)}, "children": children}
    if any(rotation):
        node["transform"]["rotation"] = r3(rotation)
    return node


def ear(f, side):
    """An ear pivot on the skull; side -1 left, +1 right. Returns (node, rest rotation)."""
    h = f["head"]
    name = "EarL" if side < 0 else "EarR"
    if f["ears"] == "floppy":  # hangs down beside the head
        rest = (0, 0, side * 12)
        node = pivot(name, (side * 1.6 * h, 2.3 * h, -0.1), [
            mesh("Flap", "capsule", f["dark"], (0, -1.1 * h, 0), (0.85 * h, 1.15 * h, 0.5 * h)),
        ], rest)
        return node, rest
    size = 1.25 if f["ears"] == "big" else 1.0
    rest = (0, 0, -side * 14)
    s = size * h
    node = pivot(name, (side * 0.95 * h, 2.55 * h, -0.1), [
        # A box turned on its edge: a pointed ear whose lower half sinks into the skull.
        mesh("Outer", "box", f["fur"], (0, 0.35 * s, 0), (0.95 * s, 0.95 * s, 0.35 * s),
             (0, 0, 45)),
        mesh("Inner", "box", f["light"], (0, 0.3 * s, 0.14 * s), (0.6 * s, 0.6 * s, 0.2 * s),
             (0, 0, 45)),
    ], rest)
    return node, rest


def tail(f):
    if f["tail"] == "long":  # rises behind the back in two pieces, dark tip
        rest = (-25, 0, 0)
        node = pivot("Tail", (0, 0.7, -1.2), [
            mesh("Base", "capsule", f["fur"], (0, 1.4, 0), (0.6, 1.5, 0.6)),
            mesh("Upper", "capsule", f["fur"], (0, 3.4, -0.5), (0.55, 1.1, 0.55), (-25, 0, 0)),
            mesh("Tip", "sphere", f["dark"], (0, 4.4, -1.0), (0.7, 0.9, 0.7)),
        ], rest)
    elif f["tail"] == "short":  # a stubby tail that wags
        rest = (-50, 0, 0)
        node = pivot("Tail", (0, 0.9, -1.5), [
            mesh("Stub", "capsule", f["fur"], (0, 0.9, 0), (0.8, 0.9, 0.8)),
            mesh("Tip", "sphere", f["light"], (0, 1.8, 0), (0.75, 0.75, 0.75)),
        ], rest)
    else:  # thin and curled at the top
        rest = (-35, 0, 0)
        node = pivot("Tail", (0, 0.6, -1.1), [
            mesh("Base", "capsule", f["fur"], (0, 1.3, 0), (0.4, 1.4, 0.4)),
            mesh("Curl", "sphere", f["light"], (0, 2.8, 0.3), (0.75, 0.75, 0.75)),
        ], rest)
    return node, rest


def figure(f):
    """The figure's tree and the rest rotation of every animated pivot (by path)."""
    h = f["head"]
    w = f["torso"]
    rest = {}
    head_children = [
        mesh("Skull", "sphere", f["fur"], (0, 1.5 * h, 0), (3.4 * h, 3.0 * h, 3.0 * h)),
        mesh("Muzzle", "sphere", f["light"], (0, 1.0 * h, (1.2 + 0.25 * f["muzzle"]) * h),
             (1.7 * h, 1.2 * h, 0.9 * f["muzzle"] * h)),
        mesh("Nose", "sphere", f["nose"], (0, 1.25 * h, (1.25 + 0.7 * f["muzzle"]) * h),
             (0.55 * h, 0.4 * h, 0.4 * h)),
        mesh("EyeWhiteL", "sphere", [1, 1, 1], (-0.7 * h, 1.85 * h, 1.2 * h),
             (0.8 * h, 0.9 * h, 0.5 * h)),
        mesh("EyeWhiteR", "sphere", [1, 1, 1], (0.7 * h, 1.85 * h, 1.2 * h),
             (0.8 * h, 0.9 * h, 0.5 * h)),
        mesh("EyeL", "sphere", f["eye"], (-0.7 * h, 1.85 * h, 1.42 * h),
             (0.45 * h, 0.6 * h, 0.2 * h)),
        mesh("EyeR", "sphere", f["eye"], (0.7 * h, 1.85 * h, 1.42 * h),
             (0.45 * h, 0.6 * h, 0.2 * h)),
        # A thin dark mouth under the muzzle; the dining clips open it (its scale) as a dish
        # nears and while chewing.
        mesh("Mouth", "sphere", f["dark"], mouth_at(h, f), mouth_scale(h, 0.0)),
    ]
    # The closed eyes: lids over the eyes with a dark slit, shown for a moment by the blink.
    lids = pivot("EyesClosed", (0, 0, 0), [
        mesh("LidL", "sphere", f["fur"], (-0.7 * h, 1.85 * h, 1.3 * h),
             (0.9 * h, 1.0 * h, 0.55 * h)),
        mesh("LidR", "sphere", f["fur"], (0.7 * h, 1.85 * h, 1.3 * h),
             (0.9 * h, 1.0 * h, 0.55 * h)),
        mesh("SlitL", "box", f["dark"], (-0.7 * h, 1.8 * h, 1.58 * h), (0.6 * h, 0.08 * h, 0.05 * h)),
        mesh("SlitR", "box", f["dark"], (0.7 * h, 1.8 * h, 1.58 * h), (0.6 * h, 0.08 * h, 0.05 * h)),
    ])
    lids["active"] = False
    head_children.append(lids)
    for side in (-1, 1):
        node, r = ear(f, side)
        head_children.append(node)
        rest["Body/Head/" + node["name"]] = r
    if f["bow"]:
        head_children += [
            mesh("BowL", "sphere", f["bow"], (-0.55 * h, 2.95 * h, -0.3 * h),
                 (0.9 * h, 0.6 * h, 0.4 * h), (0, 0, 20)),
            mesh("BowR", "sphere", f["bow"], (0.55 * h, 2.95 * h, -0.3 * h),
                 (0.9 * h, 0.6 * h, 0.4 * h), (0, 0, -20)),
            mesh("BowKnot", "sphere", f["bow"], (0, 2.95 * h, -0.3 * h), (0.4, 0.4, 0.4)),
        ]
    body_children = [
        mesh("Torso", "capsule", f.get("shirt", f["fur"]), (0, 2.2, 0), (w, 2.0, w * 0.8)),
        mesh("Belly", "sphere", f.get("belly", f["light"]), (0, 2.0, w * 0.3), (w * 0.75, 2.8, w * 0.35)),
        pivot("Head", (0, 4.1, 0.15), head_children),
    ]
    rest["Body/Head"] = (0, 0, 0)
    if f["stripes"]:  # tabby stripes across the back, what a run from behind sees first
        for i, y in enumerate((3.4, 2.6, 1.8)):
            body_children.append(mesh("Stripe%d" % (i + 1), "box", f["dark"],
                                      (0, y, -w * 0.36), (w * 0.8, 0.35, 0.5)))
    if f["collar"]:
        body_children.append(mesh("Collar", "cylinder", f["collar"], (0, 3.9, 0.1),
                                  (w * 0.72, 0.22, w * 0.62)))
    node, r = tail(f)
    body_children.append(node)
    rest["Body/Tail"] = r
    for side, name in ((-1, "ArmL"), (1, "ArmR")):
        body_children.append(pivot(name, (side * (w * 0.5 + 0.25), 3.3, 0), [
            mesh("Arm", "capsule", f.get("arms", f["fur"]), (0, -1.1, 0), (1.05, 1.2, 1.05)),
            mesh("Paw", "sphere", f.get("paws", f["light"]), (0, -2.3, 0.05), (1.15, 1.05, 1.15)),
        ]))
        rest["Body/" + name] = (0, 0, 0)
    for side, name in ((-1, "LegL"), (1, "LegR")):
        body_children.append(pivot(name, (side * w * 0.27, 0.4, 0), [
            mesh("Leg", "capsule", f.get("legs", f["fur"]), (0, -1.8, 0), (1.35, 1.6, 1.35)),
            mesh("Foot", "sphere", f.get("feet", f["light"]), (0, -3.9, 0.35), (1.5, 0.9, 2.0)),
        ]))
        rest["Body/" + name] = (0, 0, 0)
    body = pivot("Body", (0, HIP, 0), body_children)
    return body, rest


# ---- clips: poses at times; a pose moves the Body and turns the pivots from their rest ----

def pose(body_y=0.0, lean=0.0, tilt=0.0, turn=0.0, squash=1.0, size=1.0, head=(0, 0, 0),
         arms=(0, 0), arms_out=(0, 0), legs=(0, 0), tail=(0, 0, 0), ears=(0, 0)):
    return {"body_y": body_y, "lean": lean, "tilt": tilt, "turn": turn, "squash": squash,
            "size": size, "head": head, "arms": arms, "arms_out": arms_out, "legs": legs,
            "tail": tail, "ears": ears}


NEUTRAL = pose()


def add(a, b):
    return [a[0] + b[0], a[1] + b[1], a[2] + b[2]]


def tracks(keys, rest):
    """Part tracks from (time, pose) keys."""
    chan = {}

    def key(path, kind, t, v):
        chan.setdefault(path, {}).setdefault(kind, []).append(
            {"time": round(t, 4), "value": r3(v)})

    for t, p in keys:
        key("Body", "position", t, (0, HIP + p["body_y"], 0))
        key("Body", "rotation", t, (p["lean"], p["turn"], p["tilt"]))
        key("Body", "scale", t, (p["size"], p["size"] * p["squash"], p["size"]))
        key("Body/Head", "rotation", t, add(rest["Body/Head"], p["head"]))
        key("Body/Tail", "rotation", t, add(rest["Body/Tail"], p["tail"]))
        for i, arm in enumerate(("ArmL", "ArmR")):
            side = -1 if i == 0 else 1
            key("Body/" + arm, "rotation", t,
                add(rest["Body/" + arm], (p["arms"][i], 0, -side * p["arms_out"][i])))
        for i, leg in enumerate(("LegL", "LegR")):
            key("Body/" + leg, "rotation", t, add(rest["Body/" + leg], (p["legs"][i], 0, 0)))
        for i, e in enumerate(("EarL", "EarR")):
            side = -1 if i == 0 else 1
            key("Body/Head/" + e, "rotation", t,
                add(rest["Body/Head/" + e], (0, 0, -side * p["ears"][i])))
    return [dict({"path": path}, **kinds) for path, kinds in chan.items()]


def clip(name, length, wrap, keys, rest, f):
    del f  # every figure keys the same pivots
    return {"name": name, "length": length, "wrapMode": wrap,
            "tracks": tracks(keys, rest)}


def clips(f, rest):
    big = f["name"] == "Wuffel"
    swing = 30 if big else 38
    flop = 18 if f["ears"] == "floppy" else 6
    stride = [
        (0.0, pose(lean=12, legs=(swing, -swing), arms=(-swing, swing), tail=(0, 0, 10),
                   ears=(flop, -flop), head=(-4, 0, 0))),
        (0.125, pose(body_y=0.45, lean=12, legs=(0, 0), arms=(0, 0), tail=(5, 0, 0),
                     head=(-8, 0, 0))),
        (0.25, pose(lean=12, legs=(-swing, swing), arms=(swing, -swing), tail=(0, 0, -10),
                    ears=(-flop, flop), head=(-4, 0, 0))),
        (0.375, pose(body_y=0.45, lean=12, legs=(0, 0), arms=(0, 0), tail=(5, 0, 0),
                     head=(-8, 0, 0))),
        (0.5, pose(lean=12, legs=(swing, -swing), arms=(-swing, swing), tail=(0, 0, 10),
                   ears=(flop, -flop), head=(-4, 0, 0))),
    ]
    run_pose = stride[0][1]
    duck = pose(body_y=-2.4, lean=35, size=0.72, squash=0.85, legs=(-95, -95),
                arms=(-70, -70), arms_out=(10, 10), head=(15, 0, 0), tail=(40, 0, 0),
                ears=(-25, -25))
    tuck = pose(body_y=0.6, lean=5, legs=(-70, -40), arms=(-150, -150), arms_out=(15, 15),
                tail=(35, 0, 0), ears=(20, 20), head=(-10, 0, 0))
    spread = pose(body_y=0.6, lean=0, legs=(-40, -60), arms=(-20, -20), arms_out=(95, 95),
                  tail=(30, 0, 0), ears=(25, 25))
    fallen = pose(body_y=-3.0, lean=-80, legs=(-70, -50), arms=(-160, -140), arms_out=(30, 30),
                  head=(-20, 0, 0), tail=(0, 0, 0), ears=(30, 30))
    stumble = pose(lean=35, legs=(20, -30), arms=(-110, -60), arms_out=(40, 40), head=(20, 0, 0),
                   ears=(30, 30), tail=(20, 0, 15))

    def lean_to(side):  # side +1: to the left
        return pose(lean=12, tilt=side * 22, turn=-side * 15, arms_out=(40, 40),
                    legs=(-20, 20), tail=(0, 0, -side * 25), ears=(side * 15, -side * 15))

    def breath(t, up):
        return (t, pose(squash=1.03 if up else 1.0, head=(0, 0, 6 if up else -4),
                        tail=(0, 0, 14 if up else -14), ears=(6, 0) if up else (0, 6),
                        arms_out=(6, 6) if up else (3, 3)))

    flips = [(0.0, run_pose)] + [
        (0.1 + i * 0.1, pose(body_y=3.5, lean=90 * (i + 1), legs=(-90, -90), arms=(-60, -60),
                             tail=(40, 0, 0), size=0.85)) for i in range(4)
    ] + [(0.6, pose(body_y=0.6, lean=5, legs=(-40, -40), arms=(-120, -120), tail=(30, 0, 0)))]
    hit_fall = [(0, run_pose), (0.15, pose(body_y=0.5, lean=-30, arms=(-150, -150),
                                           arms_out=(40, 40), ears=(35, 35), head=(-25, 0, 0))),
                (0.7, fallen)]
    fast = [(t * 0.7, p) for t, p in stride]  # the same stride, quicker

    def stumble_to(side, corner):  # side +1: thrown to the left; a corner hit turns further
        k = 1.6 if corner else 1.0
        return [(0, run_pose), (0.15, pose(lean=25, tilt=side * 28 * k, turn=-side * 20 * k,
                                           arms=(-100, -60), arms_out=(50, 50), legs=(20, -30),
                                           ears=(30, 30), tail=(20, 0, side * 20))),
                (0.4, pose(lean=5, tilt=side * 8, arms_out=(30, 30), legs=(-10, 15))),
                (0.6, run_pose)]

    reach = pose(body_y=1.0, lean=-5, arms=(-170, -170), arms_out=(20, 20), legs=(-20, -10),
                 ears=(25, 25), head=(-20, 0, 0), tail=(20, 0, 0))
    fly = pose(body_y=0.8, lean=25, legs=(-20, -35), arms=(-30, -30), arms_out=(70, 70),
               tail=(30, 0, 0), ears=(30, 30), head=(-10, 0, 0))
    # Every pose family by the role a clip plays; a clip's name is its role, or the role with
    # the special run's prefix ("mine_roll"), or one of the names below.
    families = {
        "run": ("Loop", 0.5, stride),
        "backRun": ("Loop", 0.5, [(t, dict(p, turn=160)) for t, p in stride]),
        "superRun": ("Loop", 0.35, fast),
        "speedUpEndless": ("Loop", 0.35, fast),
        "speedDownEndless": ("Loop", 0.6, [(t * 1.2, p) for t, p in stride]),
        "curvedRun": ("Loop", 0.5, stride),
        "curvedSprint": ("Loop", 0.35, fast),
        "jump": ("Once", 0.45, [(0, run_pose), (0.12, pose(body_y=-0.6, lean=20,
                                                          legs=(-30, 10), arms=(40, 40))),
                                (0.45, tuck)]),
        "Jump2": ("Once", 0.45, [(0, run_pose), (0.45, spread)]),
        "jump_salto": ("Once", 0.6, flips),
        "hangtime": ("Loop", 0.6, [(0, tuck), (0.3, pose(body_y=0.6, lean=5, legs=(-40, -70),
                                                         arms=(-140, -160), arms_out=(20, 20),
                                                         tail=(25, 0, 0), ears=(25, 25))),
                                   (0.6, tuck)]),
        "landing": ("Once", 0.25, [(0, tuck), (0.1, pose(body_y=-1.0, lean=25, legs=(-30, -30),
                                                         arms=(20, 20), squash=0.92)),
                                   (0.25, run_pose)]),
        "roll": ("Once", 0.8, [(0, run_pose), (0.12, duck), (0.4, pose(
            body_y=-2.6, lean=45, size=0.7, squash=0.85, legs=(-100, -100), arms=(-80, -80),
            arms_out=(10, 10), head=(20, 0, 0), tail=(45, 0, 0), ears=(-30, -30))),
            (0.65, duck), (0.8, run_pose)]),
        "dodgeLeft": ("Once", 0.35, [(0, run_pose), (0.15, lean_to(1)), (0.35, run_pose)]),
        "dodgeRight": ("Once", 0.35, [(0, run_pose), (0.15, lean_to(-1)), (0.35, run_pose)]),
        "stumble": ("Once", 0.6, [(0, run_pose), (0.15, stumble), (0.35, pose(
            lean=-10, arms=(-60, -120), arms_out=(50, 30), legs=(-20, 25), ears=(-10, 20))),
            (0.6, run_pose)]),
        "stumbleLeftSide": ("Once", 0.6, stumble_to(1, False)),
        "stumbleRightSide": ("Once", 0.6, stumble_to(-1, False)),
        "stumbleLeftCorner": ("Once", 0.6, stumble_to(1, True)),
        "stumbleRightCorner": ("Once", 0.6, stumble_to(-1, True)),
        "hit": ("ClampForever", 0.7, hit_fall),
        "spit": ("Once", 1.8, [(0, run_pose), (0.2, stumble), (0.8, pose(
            lean=-15, arms=(-40, -40), head=(-25, 0, 0), ears=(20, 20))),
            (1.4, pose(lean=-5, head=(-15, 0, 0))), (1.8, run_pose)]),
        "stumbleDeath": ("ClampForever", 0.8, [(0, run_pose), (0.2, stumble), (0.8, pose(
            body_y=-3.0, lean=80, legs=(30, 50), arms=(-170, -150), arms_out=(30, 30),
            head=(20, 0, 0), ears=(30, 30)))]),
        "intoWater": ("ClampForever", 0.9, [(0, run_pose), (0.3, pose(body_y=-2.0, lean=-20,
                                                                      arms=(-170, -170),
                                                                      ears=(30, 30))),
                                            (0.9, pose(body_y=-9.0, size=0.8, arms=(-170, -170),
                                                       ears=(30, 30)))]),
        "deathFire": ("ClampForever", 0.8, [(0, run_pose), (0.2, pose(body_y=1.5, lean=-20,
                                                                      arms=(-170, -170),
                                                                      arms_out=(60, 60),
                                                                      tail=(60, 0, 0),
                                                                      ears=(40, 40))),
                                            (0.8, fallen)]),
        "idle": ("Loop", 2.0, [breath(0, False), breath(1.0, True), breath(2.0, False)]),
        "pickup": ("Once", 1.0, [(0, run_pose), (0.3, reach), (0.7, reach), (1.0, run_pose)]),
        "attackUfo": ("Once", 0.5, [(0, run_pose), (0.2, pose(lean=20, arms=(-90, -90),
                                                              legs=(-40, 20))),
                                    (0.5, run_pose)]),
        "fly": ("Loop", 0.8, [(0, fly), (0.4, dict(fly, body_y=1.2, legs=(-35, -20))),
                              (0.8, fly)]),
        # The take-off: rises into the flight pose and stays in the air until the flight's run.
        "flyUp": ("Loop", 0.8, [(0, fly), (0.4, dict(fly, body_y=1.4, lean=30)), (0.8, fly)]),
        # The flight's descent: as long as the jet pack takes to come down.
        "flyDown": ("Once", 3.0, [(0, fly), (2.0, dict(fly, lean=5)), (3.0, tuck)]),
        "jetpackLanding": ("Once", 0.4, [(0, tuck), (0.15, pose(body_y=-1.2, lean=25,
                                                                legs=(-30, -30), squash=0.9)),
                                         (0.4, run_pose)]),
        "toRun": ("Once", 0.4, [(0, duck), (0.4, run_pose)]),
        "flyToHang": ("Once", 0.4, [(0, fly), (0.4, tuck)]),
        "start": ("Once", 1.0, [(0, run_pose), (0.4, reach), (1.0, run_pose)]),
        "exit": ("Once", 0.8, [(0, run_pose), (0.4, spread), (0.8, run_pose)]),
        # The shark ride's start (reaching for the thrown rope while the shark leaps) and its
        # exit (let go by the shark's final leap), as long as the shark's own clips.
        "sharkLeap": ("Once", 2.5, [(0, run_pose), (0.6, reach), (1.6, reach), (2.5, run_pose)]),
        # The exit is long enough to pass its frame 75 (2.5 s), where it slows down.
        "sharkOff": ("Once", 3.2, [(0, run_pose), (0.8, spread), (2.4, spread), (3.2, run_pose)]),
        "wallStart": ("Once", 0.3, [(0, run_pose), (0.3, lean_to(1))]),
        "wallRun": ("Loop", 0.5, [(t, dict(p, tilt=22)) for t, p in stride]),
        "moxing": ("Once", 0.6, [(0, run_pose), (0.3, tuck), (0.6, spread)]),
        # Caught by the guard: lifted by the scruff, legs kicking in the air, ears flat; held on
        # its last frame over the death clip.
        "caught": ("ClampForever", 0.6, [(0, run_pose), (0.25, pose(
            body_y=1.6, lean=-10, legs=(-30, 25), arms=(-150, -120), arms_out=(25, 25),
            head=(-15, 0, 0), tail=(-20, 0, 0), ears=(-35, -35))), (0.6, pose(
            body_y=2.2, lean=-6, legs=(20, -25), arms=(-165, -165), arms_out=(20, 20),
            head=(-20, 0, 0), tail=(-25, 0, 0), ears=(-40, -40)))]),
    }
    out = [clip(name, families[family][1], families[family][0], families[family][2], rest, f)
           for name, family in clip_names()]
    for c in out:
        if c["name"] == "Run1":
            # The run clip paces itself by the run's speed (the runner's RunnerAnimation); other
            # figures playing it have no receiver and need none.
            c["events"] = [{"time": 0, "functionName": "SetAnimationSpeedEvent",
                            "stringParameter": "Run1", "messageOptions": "DontRequireReceiver"}]
    return out + [hold_magnet_clip(rest)]


def hold_magnet_clip(rest):
    """The right arm held up and forward with the coin magnet, bobbing a little: laid over the
    running clips on the arm only (the coin magnet mixes it below the shoulder)."""
    arm = rest["Body/ArmR"]
    keys = [(0, -115), (0.3, -125), (0.6, -115)]
    return {"name": "hold_magnet", "length": 0.6, "wrapMode": "Loop", "tracks": [{
        "path": "Body/ArmR",
        "rotation": [{"time": t, "value": r3(add(arm, (lift, 0, -12)))} for t, lift in keys]}]}


# The roles of each special run and the prefix of its clips; plain running's clips are named
# after their role (with the exceptions of RUNNING_NAMES).
RUNNING_ROLES = [
    "run", "backRun", "superRun", "jump", "hangtime", "landing", "dodgeLeft", "dodgeRight",
    "roll", "hitMid", "hitUpper", "hitLower", "hitMoving", "fallWater", "stumble", "stumbleMix",
    "stumbleDeath", "stumbleLeftSide", "stumbleRightSide", "stumbleLeftCorner",
    "stumbleRightCorner", "Intro", "GetCardBag", "GetFoodBasket", "curvedRun", "curvedJump",
    "curvedFly", "curvedLanding", "curvedHangtime", "curvedFlyToHang", "curvedRoll",
    "curvedSprint", "curvedRollToRun", "speedUpEndless", "speedDownEndless", "deathFire",
    "attackUfo"]
RUNNING_NAMES = {"run": ["Run1"], "backRun": ["run_Rotation"], "superRun": ["run"],
                 "jump": ["jump", "Jump2", "jump_salto"], "fallWater": ["intoWater"],
                 "stumbleMix": ["stumble"], "stumbleDeath": ["stumble_death"],
                 "Intro": ["Show_idle1", "Show_idle2", "Show_idle3"]}
SPECIAL_RUNS = [
    ("jetpack_", ["run", "flyUp", "flyDown", "dodgeLeft", "dodgeRight", "jetpackLanding"]),
    ("mine_", ["run", "jump", "hangtime", "roll", "landing", "dodgeLeft", "dodgeRight", "stumble",
               "stumbleLeftSide", "stumbleRightSide", "stumbleLeftCorner", "stumbleRightCorner",
               "stumbleDeath", "hitMid", "hitUpper", "hitLower", "hitMoving", "speedUpEndLess",
               "mineFallWater"]),
    ("shark_", ["run", "jump", "hangtime", "roll", "landing", "dodgeLeft", "dodgeRight",
                "sharkStart", "sharkExit", "sharkEnd", "hitMid", "hitUpper", "hitLower",
                "hitMoving", "stumbleLeftCorner", "stumbleRightCorner", "stumbleDeath",
                "stumbleMix"]),
    ("falling_", ["falling", "fallingLanding", "run", "jump", "hangtime", "roll", "landing",
                  "dodgeLeft", "dodgeRight", "stumble", "stumbleLeftSide", "stumbleRightSide",
                  "stumbleLeftCorner", "stumbleRightCorner", "stumbleDeath"]),
    ("sling_", ["run", "slingmoxing", "hangtime", "dodgeLeft", "dodgeRight"]),
    ("bound_", ["run", "hangtime", "dodgeLeft", "dodgeRight"]),
    ("pogo_", ["run", "hangtime", "dodgeLeft", "dodgeRight"]),
    ("ufo_", ["run", "ufoStart"]),
    ("sneaks_", ["run"]),
    ("board_", ["run"]),
]
# Special-run clips not named after their mode and role: the towed runner's centre hit, which
# spits out the water it swallowed (long enough for the bubbles from its frame 50).
SPECIAL_NAMES = {("shark_", "hitMid"): "WaterSkiing_death_egg"}
WALL_RUN = [("startWallRun", "wallStart"), ("wallRun", "wallRun"), ("endWallRun", "toRun")]
# The pose family of a role, where it is not the role's own name.
FAMILY = {"Run1": "run", "run_Rotation": "backRun", "intoWater": "intoWater",
          "stumbleMix": "stumble", "stumble_death": "stumbleDeath", "stumbleDeath": "stumbleDeath",
          "hitMid": "hit", "hitUpper": "hit", "hitLower": "hit", "hitMoving": "hit",
          "fallWater": "intoWater", "mineFallWater": "intoWater", "GetCardBag": "pickup",
          "GetFoodBasket": "pickup", "curvedJump": "jump", "curvedFly": "fly",
          "curvedLanding": "landing", "curvedHangtime": "hangtime", "curvedFlyToHang": "flyToHang",
          "curvedRoll": "roll", "curvedRollToRun": "toRun", "speedUpEndLess": "speedUpEndless",
          "WaterSkiing_death_egg": "spit", "sharkStart": "sharkLeap", "ufoStart": "start", "sharkExit": "sharkOff", "sharkEnd": "toRun",
          "falling": "fly", "fallingLanding": "jetpackLanding", "slingmoxing": "moxing",
          "Prop_Jetpack_Landing": "jetpackLanding"}


def clip_names():
    """(clip name, pose family) of every clip a character's tables name, once each."""
    out = {}
    for role in RUNNING_ROLES:
        for name in RUNNING_NAMES.get(role, [role]):
            family = ("idle" if role == "Intro" else FAMILY.get(name) or FAMILY.get(role) or
                      (name if name in ("Jump2", "jump_salto") else role))
            out.setdefault(name, family)
    # Roles the tables name without a clip list behind them: the wall run's.
    for name, family in WALL_RUN:
        out.setdefault(name, family)
    # The guard's catch, played by name from the guard's catch sets.
    out.setdefault("caught", "caught")
    for prefix, roles in SPECIAL_RUNS:
        for role in roles:
            name = ("Prop_Jetpack_Landing" if role == "jetpackLanding" else
                    SPECIAL_NAMES.get((prefix, role), prefix + role))
            family = FAMILY.get(name) or FAMILY.get(role, role)
            if prefix == "jetpack_" and role == "run":
                family = "fly"  # the flight itself
            out.setdefault(name, family)
    return list(out.items())


# ---- anchors: empty pivots where the runner's attachments and effects sit ----
# Each is (parent path in the figure, name, local position before the figure's scale). They ride
# the animated pivots they hang under, so a held magnet swings with the arm and the shoes run
# with the feet. The view finds them by name (CharacterRenderingEffects, RunnerAttachments).

def anchor_list(f):
    h = f["head"]
    w = f["torso"]
    return [
        ("Body", "JetpackAnchor", (0, 2.6, -w * 0.42)),          # on the back
        ("Body/JetpackAnchor", "FlypackCloudPosition", (0, -2.4, -0.9)),  # under the nozzles
        ("Body/ArmR", "RightHand", (0, -2.5, 0.9)),              # in front of the right paw
        # The shark's tow rope: held in both paws, a little in front of them.
        ("Body/ArmL", "SharkLineL", (0, -2.4, 0.7)),
        ("Body/ArmR", "SharkLineR", (0, -2.4, 0.7)),
        ("Body/LegL", "LeftFoot", (0, -3.9, 0.35)),
        ("Body/LegR", "RightFoot", (0, -3.9, 0.35)),
        ("Body/Head", "HeadJoint", (0, 3.6 * h, 0)),             # over the head
        ("", "BoardAnchor", (0, 0, 0)),                          # under the feet
        ("", "MineCarAnchor", (0, 0, 0)),
        ("", "RaftRoot", (0, 0, 0)),
    ]


def add_anchors(template, f):
    for parent, name, position in anchor_list(f):
        node = template
        for step in [p for p in parent.split("/") if p]:
            node = next(c for c in node["children"] if c["name"] == step)
        node.setdefault("children", []).append(pivot(name, position, []))
    return template


def add_props(template, f):
    """The figure's outfit props under their parents (outside the skins: they keep their own
    colours in every outfit)."""
    for parent, node in outfit_props(f):
        at = template
        for step in [p for p in parent.split("/") if p]:
            at = next(c for c in at["children"] if c["name"] == step)
        at.setdefault("children", []).append(node)
    return template


# ---- outfits: each character's body skins, one colour set per outfit index ----
#
# Outfit 0 is the figure's own look; outfits 1, 2, ... follow the character's list in
# Characters/theme.json (the script checks the counts). An outfit changes colours only, never
# the shape, so every outfit of a figure has the same parts and the clips fit them all. Keys
# override the figure's colours: "fur", "light", "dark", "eye", "nose", "collar", "bow" and the
# clothes "shirt", "belly", "arms", "paws", "legs", "feet" (fur or light when not given).
OUTFITS = {
    "Tabbo": [
        {},
        {"shirt": [0.76, 0.66, 0.42], "belly": [0.9, 0.82, 0.6], "arms": [0.76, 0.66, 0.42],
         "legs": [0.45, 0.42, 0.25], "feet": [0.4, 0.25, 0.12]},  # explorer
        {"shirt": [0.8, 0.1, 0.12], "belly": [0.96, 0.96, 0.96], "legs": [0.12, 0.12, 0.15],
         "feet": [0.3, 0.18, 0.08], "dark": [0.1, 0.1, 0.1]},  # pirate
        {"shirt": [0.55, 0.3, 0.15], "belly": [0.9, 0.85, 0.7], "arms": [0.55, 0.3, 0.15],
         "legs": [0.2, 0.3, 0.55], "feet": [0.35, 0.2, 0.1]},  # cowboy
        {"shirt": [0.97, 0.94, 0.86], "belly": [0.98, 0.98, 0.95], "arms": [0.88, 0.15, 0.1],
         "legs": [0.95, 0.75, 0.1], "feet": [0.95, 0.75, 0.1], "dark": [0.85, 0.12, 0.1]},
        {"shirt": [0.1, 0.1, 0.12], "belly": [0.16, 0.16, 0.2], "arms": [0.1, 0.1, 0.12],
         "legs": [0.1, 0.1, 0.12], "feet": [0.22, 0.22, 0.24], "dark": [0.6, 0.05, 0.05]},
        {"shirt": [0.92, 0.93, 0.95], "belly": [0.7, 0.78, 0.92], "arms": [0.92, 0.93, 0.95],
         "paws": [0.6, 0.62, 0.66], "legs": [0.92, 0.93, 0.95], "feet": [0.6, 0.62, 0.66],
         "dark": [0.2, 0.4, 0.9]},  # astronaut
        {"shirt": [0.9, 0.12, 0.1], "belly": [0.98, 0.8, 0.2], "arms": [0.98, 0.8, 0.2],
         "legs": [0.9, 0.12, 0.1], "feet": [0.98, 0.8, 0.2], "dark": [0.98, 0.72, 0.1]},
    ],
    "Wuffel": [
        {},
        {"shirt": [0.1, 0.78, 0.4], "belly": [0.15, 0.15, 0.18], "arms": [0.1, 0.78, 0.4],
         "legs": [0.15, 0.15, 0.18], "feet": [0.96, 0.96, 0.96], "collar": [0.9, 0.1, 0.7]},
        {"shirt": [0.96, 0.96, 0.96], "belly": [0.96, 0.96, 0.96], "arms": [0.3, 0.32, 0.38],
         "legs": [0.3, 0.32, 0.38], "feet": [0.1, 0.1, 0.1], "collar": [0.8, 0.1, 0.1]},
        {"fur": [0.62, 0.66, 0.72], "light": [0.82, 0.85, 0.9], "dark": [0.3, 0.33, 0.4],
         "eye": [0.1, 0.9, 1.0], "shirt": [0.5, 0.55, 0.62], "collar": [0.95, 0.6, 0.1]},
        {"shirt": [0.95, 0.85, 0.1], "belly": [0.9, 0.15, 0.5], "arms": [0.2, 0.5, 0.95],
         "legs": [0.2, 0.8, 0.3], "feet": [0.9, 0.1, 0.1], "nose": [0.95, 0.1, 0.1],
         "collar": [0.95, 0.4, 0.1]},  # clown
        {"shirt": [0.75, 0.12, 0.08], "belly": [0.95, 0.85, 0.2], "arms": [0.75, 0.12, 0.08],
         "legs": [0.2, 0.2, 0.22], "feet": [0.08, 0.08, 0.08], "collar": [0.95, 0.85, 0.2]},
        {"shirt": [0.45, 0.3, 0.18], "belly": [0.92, 0.9, 0.85], "arms": [0.45, 0.3, 0.18],
         "legs": [0.4, 0.42, 0.3], "feet": [0.1, 0.1, 0.1], "collar": [0.96, 0.96, 0.96]},
    ],
    "Kittri": [
        {},
        {"shirt": [0.7, 0.6, 0.35], "belly": [0.88, 0.8, 0.55], "legs": [0.5, 0.45, 0.28],
         "feet": [0.4, 0.25, 0.12], "bow": [0.3, 0.55, 0.2]},  # explorer
        {"shirt": [0.5, 0.15, 0.6], "belly": [0.95, 0.8, 0.3], "arms": [0.5, 0.15, 0.6],
         "legs": [0.5, 0.15, 0.6], "feet": [0.95, 0.8, 0.3], "bow": [0.95, 0.8, 0.3]},
        {"shirt": [1.0, 0.3, 0.7], "belly": [0.15, 0.15, 0.15], "arms": [0.15, 0.15, 0.15],
         "legs": [0.95, 0.9, 0.2], "bow": [0.2, 0.85, 0.9]},  # fashion star
        {"shirt": [0.75, 0.2, 0.2], "belly": [0.97, 0.97, 0.97], "legs": [0.25, 0.35, 0.6],
         "feet": [0.4, 0.25, 0.12], "bow": [0.5, 0.3, 0.15]},  # cowgirl
        {"shirt": [0.97, 0.97, 1.0], "belly": [0.1, 0.15, 0.45], "arms": [0.97, 0.97, 1.0],
         "legs": [0.1, 0.15, 0.45], "feet": [0.08, 0.08, 0.08], "bow": [0.1, 0.15, 0.45]},
        {"shirt": [0.85, 0.08, 0.1], "belly": [0.97, 0.97, 0.97], "arms": [0.85, 0.08, 0.1],
         "legs": [0.1, 0.5, 0.2], "feet": [0.97, 0.97, 0.97], "bow": [0.1, 0.5, 0.2]},
    ],
}


def outfit_titles():
    """Each character's outfit title keys from the outfit table, outfit 1 first."""
    with open(os.path.join(ROOT, "Characters/theme.json"), encoding="utf-8") as fh:
        table = json.load(fh)
    return {name: [json.loads(t)["title"] for t in json.loads(text)]
            for name, text in table.items()}


def dressed(f, index):
    """The figure's description in outfit `index`."""
    g = dict(f)
    g.update(OUTFITS[f["name"]][index])
    return g


def part_colours(node, prefix=""):
    """(path under the figure, colour) of every part of a tree, depth first."""
    out = []
    for child in node.get("children", []):
        path = prefix + child["name"]
        for c in child.get("components", []):
            if c["type"] == "engine.MeshRenderer":
                out.append({"part": path, "color": c["fields"]["material"]["color"]})
        out += part_colours(child, path + "/")
    return out


def skins(f):
    """The figure's CustomizeControl skins: one full colour set per outfit, by title key."""
    titles = outfit_titles()[f["name"]]
    looks = OUTFITS[f["name"]]
    if len(looks) != len(titles) + 1:
        raise SystemExit("%s: %d looks for %d outfits and the default" %
                         (f["name"], len(looks), len(titles)))
    names = ["default"] + titles
    out = []
    for i, name in enumerate(names):
        body, _ = figure(dressed(f, i))
        # The outfit props are parts too; they keep their own colours in every outfit.
        tree = add_props({"children": [body]}, f)
        skin = {"name": name, "colors": part_colours(tree)}
        skin.update(MASK_OUTFITS.get(f["name"], {}).get(i, {}))
        out.append(skin)
    return out


# A portrait per character and outfit: the head and shoulders from the front, drawn from the
# outfit's colours, for the screens that show the character without its 3-D figure.
PORTRAIT = 128


def portrait_shapes(f):
    """Filled shapes, back to front: (kind, centre x, centre y, radius x, radius y, colour)
    in portrait units (0..1, y down); kind "ellipse" or "triangle" (three points)."""
    ear = f["ears"]
    h = min(1.0, 0.78 + 0.18 * f["head"])
    shapes = [("ellipse", 0.5, 0.5, 0.5, 0.5, [0.84, 0.92, 1.0])]  # the backdrop disc
    shapes += [("ellipse", 0.5, 1.02, 0.4, 0.3, f.get("shirt", f["fur"])),
               ("ellipse", 0.5, 1.05, 0.16, 0.26, f.get("belly", f["light"]))]
    if f.get("collar"):
        shapes.append(("ellipse", 0.5, 0.76, 0.24, 0.05, f["collar"]))
    sx, sy = 0.3 * h, 0.27 * h  # the skull's half size
    cy = 0.48
    if ear == "floppy":
        for side in (-1, 1):
            shapes.append(("ellipse", 0.5 + side * (sx + 0.02), cy + 0.06, 0.08, 0.2, f["dark"]))
    else:
        size = 1.25 if ear == "big" else 1.0
        for side in (-1, 1):
            x = 0.5 + side * sx * 0.62
            top = cy - sy - 0.14 * size
            shapes.append(("triangle", (x - 0.1 * size, cy - sy * 0.55),
                           (x + 0.1 * size, cy - sy * 0.55), (x + side * 0.03, top), f["fur"]))
            shapes.append(("triangle", (x - 0.055 * size, cy - sy * 0.6),
                           (x + 0.055 * size, cy - sy * 0.6), (x + side * 0.025, top + 0.05),
                           f["light"]))
    shapes.append(("ellipse", 0.5, cy, sx, sy, f["fur"]))
    m = f["muzzle"]
    shapes.append(("ellipse", 0.5, cy + 0.1 * h, 0.13 * h * (0.8 + 0.2 * m), 0.085 * h,
                   f["light"]))
    for side in (-1, 1):
        ex = 0.5 + side * 0.12 * h
        shapes.append(("ellipse", ex, cy - 0.05 * h, 0.065 * h, 0.075 * h, [1, 1, 1]))
        shapes.append(("ellipse", ex, cy - 0.04 * h, 0.038 * h, 0.055 * h, f["eye"]))
    shapes.append(("ellipse", 0.5, cy + 0.055 * h, 0.04 * h, 0.028 * h, f["nose"]))
    if f.get("bow"):
        for side in (-1, 1):
            shapes.append(("ellipse", 0.5 + side * 0.08, cy - sy - 0.01, 0.075, 0.045, f["bow"]))
        shapes.append(("ellipse", 0.5, cy - sy - 0.01, 0.03, 0.03, f["bow"]))
    return shapes


def inside(shape, x, y):
    if shape[0] == "ellipse":
        _, cx, cy, rx, ry, _ = shape
        return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0
    _, a, b, c, _ = shape

    def edge(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
    d1, d2, d3 = edge(a, b), edge(b, c), edge(c, a)
    return (d1 >= 0 and d2 >= 0 and d3 >= 0) or (d1 <= 0 and d2 <= 0 and d3 <= 0)


def supersampled_rows(n, sample):
    """RGBA rows of an n x n picture, top row first, with 2x2 samples per pixel: sample(x, y)
    gives the colour at a point of the unit square, or None where the picture is transparent."""
    rows = []
    for py in range(n):
        row = bytearray()
        for px in range(n):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in (0.25, 0.75):
                for sx in (0.25, 0.75):
                    colour = sample((px + sx) / n, (py + sy) / n)
                    if colour is not None:
                        for k in range(3):
                            acc[k] += colour[k]
                        acc[3] += 1.0
            if acc[3] > 0:
                row += bytes(int(round(255 * min(1.0, acc[k] / acc[3]))) for k in range(3))
                row.append(int(round(255 * acc[3] / 4)))
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return rows


def render_portrait(f):
    """RGBA rows, top row first, with 2x2 samples per pixel; outside the disc transparent."""
    shapes = portrait_shapes(f)

    def sample(x, y):
        if not inside(shapes[0], x, y):
            return None
        colour = None
        for s in shapes:
            if inside(s, x, y):
                colour = s[-1]
        return colour
    return supersampled_rows(PORTRAIT, sample)


def write_png(rel, rows):
    """An RGBA PNG, written to a temporary file first and then renamed."""
    import struct
    import zlib
    h, w = len(rows), len(rows[0]) // 4

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\0" + r for r in rows)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".tmp", "wb") as fh:
        fh.write(png)
    os.replace(path + ".tmp", path)


def write_portraits(f):
    for i in range(len(OUTFITS[f["name"]])):
        write_png("Sprites/Portraits/%s_%d.png" % (f["name"], i), render_portrait(dressed(f, i)))


# ---- the menu stage's idles: two idle clips between the breaths ("Show_idle1"), the turns
# ---- the figure makes when the stage slides to another city and its joy at a new city.
def menu_stage_clips(f, rest):
    wave = pose(arms=(0, -160), arms_out=(10, 40), head=(0, 0, -8), tail=(0, 0, 20),
                ears=(10, 0))
    wave_back = pose(arms=(0, -140), arms_out=(10, 60), head=(0, 0, 8), tail=(0, 0, -20),
                     ears=(0, 10))
    look = pose(turn=35, head=(-8, 0, 0), tail=(0, 0, 15))
    look_other = pose(turn=-35, head=(-8, 0, 0), tail=(0, 0, -15))
    hop = pose(body_y=1.5, legs=(-40, -40), arms=(-120, -120), arms_out=(30, 30),
               ears=(25, 25), tail=(30, 0, 0))

    def turn_to(side):
        return [(0.0, NEUTRAL), (0.3, pose(turn=side * 60, lean=8, tilt=side * 10,
                                           arms_out=(25, 25), tail=(0, 0, -side * 25))),
                (0.8, NEUTRAL)]

    return [
        clip("Show_idle2", 2.2, "Once", [(0, NEUTRAL), (0.4, wave), (0.8, wave_back),
                                         (1.2, wave), (1.6, wave_back), (2.2, NEUTRAL)],
             rest, f),
        clip("Show_idle3", 2.0, "Once", [(0, NEUTRAL), (0.5, look), (1.1, look_other),
                                         (2.0, NEUTRAL)], rest, f),
        clip("SwitchScene_Left", 0.8, "Once", turn_to(1), rest, f),
        clip("SwitchScene_Right", 0.8, "Once", turn_to(-1), rest, f),
        clip("UnlockCity", 1.2, "Once", [(0, NEUTRAL), (0.3, hop), (0.6, NEUTRAL), (0.9, hop),
                                         (1.2, NEUTRAL)], rest, f),
    ] + avatar_clips(f, rest, wave, hop) + outfit_prop_clips(f, rest)


# ---- the menu avatar's own clips: chosen, upgraded, and the game over (entered once, then a
# ---- loop of sighs and head shakes).
AVATAR_CLIPS = {"choose": "Show_choose", "upgrade": "Show_upgrade",
                "gameOver": ["GameOver_enter", "GameOver_loop1", "GameOver_loop2"]}


def avatar_clips(f, rest, wave, hop):
    slump = pose(lean=25, head=(30, 0, 0), arms=(10, 10), arms_out=(5, 5), ears=(-30, -30),
                 tail=(-30, 0, 0), body_y=-0.3)
    sigh = pose(lean=18, head=(20, 0, 0), arms=(5, 5), ears=(-25, -25), tail=(-25, 0, 0),
                body_y=-0.1)
    shake_l = pose(lean=20, head=(25, 25, 0), ears=(-30, -30), tail=(-30, 0, 10))
    shake_r = pose(lean=20, head=(25, -25, 0), ears=(-30, -30), tail=(-30, 0, -10))
    proud = pose(body_y=0.6, arms=(-150, -150), arms_out=(40, 40), head=(-15, 0, 0),
                 ears=(20, 20), tail=(35, 0, 0))
    gameover = AVATAR_CLIPS["gameOver"]
    return [
        clip(AVATAR_CLIPS["choose"], 1.5, "Once", [(0, NEUTRAL), (0.3, hop), (0.6, wave),
                                                   (1.0, hop), (1.5, NEUTRAL)], rest, f),
        clip(AVATAR_CLIPS["upgrade"], 1.4, "Once", [(0, NEUTRAL), (0.4, proud), (0.9, proud),
                                                    (1.4, NEUTRAL)], rest, f),
        clip(gameover[0], 1.0, "Once", [(0, NEUTRAL), (0.6, slump), (1.0, slump)], rest, f),
        clip(gameover[1], 1.6, "Once", [(0, slump), (0.8, sigh), (1.6, slump)], rest, f),
        clip(gameover[2], 1.2, "Once", [(0, slump), (0.3, shake_l), (0.6, shake_r),
                                        (0.9, shake_l), (1.2, slump)], rest, f),
    ]


# ---- the kitchen's dining clips: the figure sits at the table (DINING_CLIPS below). It waits
# ---- in one of three idles, leans in with an open mouth while a dish is brought, greets an
# ---- uncovered dish gladly or with a frown, and chews a dish it liked or disliked. The mouth
# ---- (its scale track) opens and closes with them.
DINING_CLIPS = {"wait": ["Dine_Wait", "Dine_Wait_Look", "Dine_Wait_Drum"],
                "willEat": "Dine_WillEat",
                "order": {"good": "Dine_Order", "bad": "Dine_Order_Bad"},
                "eating": {"good": "Dine_Eating", "bad": "Dine_Eating_Bad"}}


def mouth_at(h, f):
    return r3((0, 0.72 * h, (1.2 + 0.65 * f["muzzle"]) * h))


def mouth_scale(h, opened):
    """The mouth's scale: a thin line when shut (0), a round hole when open (1)."""
    return r3((h * (0.75 - 0.15 * opened), h * (0.08 + 0.5 * opened), h * (0.2 + 0.1 * opened)))


def dining_clips(f, rest):
    h = f["head"]
    # Seated: the hips low, the legs forward under the table, the paws on it.
    def sit(**kw):
        base = {"body_y": -1.6, "legs": (-85, -85), "arms": (-55, -55), "arms_out": (8, 8)}
        base.update(kw)
        return pose(**base)

    seated = sit()
    breathe = sit(squash=1.03, head=(0, 0, 4), tail=(0, 0, 12), ears=(6, 0))
    look_l = sit(turn=25, head=(-6, 20, 0), tail=(0, 0, 15))
    look_r = sit(turn=-25, head=(-6, -20, 0), tail=(0, 0, -15))
    drum_l = sit(arms=(-75, -50), head=(6, 0, 0))
    drum_r = sit(arms=(-50, -75), head=(6, 0, 0))
    lean_in = sit(lean=14, head=(-18, 0, 0), arms=(-70, -70), arms_out=(20, 20), ears=(15, 15))
    glad = sit(body_y=-1.0, arms=(-150, -150), arms_out=(35, 35), head=(-15, 0, 0),
               ears=(25, 25), tail=(35, 0, 0))
    frown_l = sit(lean=-6, head=(10, 22, 0), ears=(-25, -25), tail=(-25, 0, 0))
    frown_r = sit(lean=-6, head=(10, -22, 0), ears=(-25, -25), tail=(-25, 0, 0))
    chew_up = sit(lean=6, head=(-10, 0, 0))
    chew_down = sit(lean=6, head=(6, 0, 0), squash=0.98)
    yum = sit(body_y=-1.2, arms=(-120, -120), arms_out=(25, 25), head=(-12, 0, 8),
              ears=(20, 20), tail=(30, 0, 10))
    yuck_l = sit(lean=-10, tilt=8, head=(15, 25, 0), arms=(-30, -30), ears=(-30, -30),
                 tail=(-30, 0, 0))
    yuck_r = sit(lean=-10, tilt=-8, head=(15, -25, 0), arms=(-30, -30), ears=(-30, -30),
                 tail=(-30, 0, 0))

    def dine(name, length, wrap, keys, mouth):
        c = clip(name, length, wrap, keys, rest, f)
        c["tracks"].append({"path": "Body/Head/Mouth", "scale": [
            {"time": round(t, 4), "value": mouth_scale(h, m)} for t, m in mouth]})
        return c

    wait, look, drum = DINING_CLIPS["wait"]
    shut = [(0, 0.0)]
    return [
        dine(wait, 2.0, "Loop", [(0, seated), (1.0, breathe), (2.0, seated)], shut),
        dine(look, 2.4, "Loop", [(0, seated), (0.6, look_l), (1.4, look_r), (2.4, seated)],
             shut),
        dine(drum, 1.6, "Loop", [(0, seated), (0.4, drum_l), (0.8, drum_r), (1.2, drum_l),
                                 (1.6, seated)], shut),
        dine(DINING_CLIPS["willEat"], 0.8, "Loop", [(0, lean_in), (0.4, sit(lean=16,
             head=(-22, 0, 0), arms=(-72, -72), arms_out=(22, 22), ears=(18, 18))),
             (0.8, lean_in)], [(0, 0.8), (0.4, 1.0), (0.8, 0.8)]),
        dine(DINING_CLIPS["order"]["good"], 1.2, "Once",
             [(0, seated), (0.3, glad), (0.6, seated), (0.9, glad), (1.2, seated)],
             [(0, 0.0), (0.3, 0.6), (0.6, 0.2), (0.9, 0.6), (1.2, 0.0)]),
        dine(DINING_CLIPS["order"]["bad"], 1.2, "Once",
             [(0, seated), (0.3, frown_l), (0.6, frown_r), (0.9, frown_l), (1.2, seated)],
             shut),
        dine(DINING_CLIPS["eating"]["good"], 1.6, "Once",
             [(0, chew_up), (0.2, chew_down), (0.4, chew_up), (0.6, chew_down),
              (1.0, yum), (1.6, seated)],
             [(0, 0.7), (0.2, 0.1), (0.4, 0.7), (0.6, 0.1), (1.0, 0.5), (1.6, 0.0)]),
        dine(DINING_CLIPS["eating"]["bad"], 1.6, "Once",
             [(0, chew_up), (0.2, chew_down), (0.5, yuck_l), (0.8, yuck_r), (1.1, yuck_l),
              (1.6, seated)],
             [(0, 0.7), (0.2, 0.1), (0.5, 0.3), (1.6, 0.0)]),
    ]


def avatar(f):
    """The figure's menu avatar: its clip lists, breath and voices (the menu stage's idle loop
    reads its idles and voices from here), and the eye blink."""
    initial = {"Tabbo": "T", "Wuffel": "W", "Kittri": "K"}[f["name"]]
    idles = ["Show_idle2", "Show_idle3"]
    return [{"type": "AvatarEyeAnimation", "fields": {"closedEyesPath": "Body/Head/EyesClosed"}},
            {"type": "AvatarAnimations", "fields": {
                "PlayIdleAnimations": False, "Breath": "Show_idle1",
                "ChooseCharAnimation": AVATAR_CLIPS["choose"],
                "upgradeClip": AVATAR_CLIPS["upgrade"],
                "Idles": idles, "IdlesPopup": idles, "UnlockPopup": ["UnlockCity"],
                "randomClipStartGame": FIGURE_STAGE_IDLES.get(f["name"], []) + idles,
                "outfitClipStartGame": [
                    {"outfit": i, "clips": c}
                    for i, c in sorted(OUTFIT_STAGE_IDLES.get(f["name"], {}).items())],
                "GameOverClip": AVATAR_CLIPS["gameOver"],
                "ChooseCharAudio": "sfx_Char%s_Game_happy" % initial,
                "AudioListener": ["sfx_Char%s_Show_idle2" % initial]
                + (["sfx_CharT_NewYear_idle1"] if initial == "T" else [])}}]


# ---- outfit props: things a figure holds or shows in its own stage idles, hidden until the
# ---- idle that shows them starts (the stage's idle loop and the menu avatar switch them by the
# ---- clip's name). (parent path under the figure, node) per figure.
def prop_clip(name, length, keys_by_path, wrap="Once"):
    """A prop's own clip: position keys (time, [x, y, z]) per child path."""
    return {"name": name, "length": length, "wrapMode": wrap,
            "tracks": [{"path": path, "position": [{"time": t, "value": r3(v)} for t, v in keys]}
                       for path, keys in keys_by_path.items()]}



# ---- helpers of the outfit props' effects: glowing see-through parts and bursts of sparks.
def glow_mesh(name, shape, color, position, scale, rotation=(0, 0, 0)):
    """A see-through glowing part (drawn after the solid ones)."""
    node = mesh(name, shape, color[:3], position, scale, rotation)
    node["components"][0]["fields"]["material"] = {"color": r3(color[:3]) + [color[3]],
                                                   "renderQueue": 3000}
    return node


def sparks(color, speed=5.0, size=0.5, rate=60, lifetime=0.7, gravity=0.0, angle=25,
           loop=True):
    """A particle burst or stream; played by whoever shows its object."""
    return {"type": "engine.ParticleSystem", "fields": {
        "duration": 1.0, "loop": loop, "playOnAwake": False,
        "startLifetime": {"constant": lifetime}, "startSpeed": {"constant": speed},
        "startSize": {"constant": size}, "startColor": r3(color[:3]) + [color[3]],
        "gravityModifier": gravity, "maxParticles": 120,
        "emission": {"enabled": True, "rateOverTime": {"constant": rate}},
        "shapeAngle": angle, "shapeRadius": 0.4}}


def effect(name, position, parts, particles, rotation=(0, 0, 0)):
    """An effect object: its glowing parts and its particles (on the object itself)."""
    node = pivot(name, position, parts, rotation)
    node["components"] = [particles]
    return node


def hand_mirror(name, rim, clip_name, length, keys):
    """The kitten's hand mirror: a handle in the paw, the round glass beyond it."""
    node = pivot(name, (0, -0.5, 0.3), [pivot("Mirror", (0, 0, 0), [
        mesh("Handle", "cylinder", rim, (0, -0.45, 0), (0.28, 0.7, 0.28)),
        mesh("Frame", "cylinder", rim, (0, -1.55, 0), (1.5, 0.16, 1.5), (90, 0, 0)),
        mesh("Glass", "cylinder", [0.82, 0.93, 1.0], (0, -1.55, 0.06), (1.2, 0.18, 1.2),
             (90, 0, 0)),
        mesh("Shine", "box", [1.0, 1.0, 1.0], (-0.25, -1.3, 0.17), (0.18, 0.5, 0.05),
             (0, 0, 30))])])
    node["components"] = [{"type": "engine.Animation", "fields": {
        "clip": clip_name, "playAutomatically": False,
        "clips": [prop_clip(clip_name, length, {"Mirror": keys})]}}]
    return node


# The lead cat's rooster outfit (index 4 of its outfit list) wears the mask with moving ears:
# its skin names the body it stands for and the mask as a part only it wears.
MASK_OUTFITS = {"Tabbo": {4: {"body": "Body_chicken", "shows": ["Body/Head/MaskEarTabbi"]}}}
MASK_EAR_CLIP = "MaskEar_flap"
MASK_PATH = "Body/Head/MaskEarTabbi"


def rooster_mask():
    """The hood with its two ears; its animation's default clip flaps the ears. The clip's
    tracks name the ears from the figure's root: the figure's own animation plays it."""
    white, red, gold = [0.98, 0.97, 0.94], [0.9, 0.12, 0.1], [0.98, 0.75, 0.15]

    def ear_flap(name, side):
        return pivot(name, (side * 1.55, 2.3, -0.2), [
            mesh("Feather", "capsule", white, (side * 0.45, 0.55, 0), (0.55, 1.25, 0.35),
                 (0, 0, -side * 35)),
            mesh("Tip", "sphere", red, (side * 0.85, 1.25, 0), (0.45, 0.5, 0.3))])
    mask = pivot("MaskEarTabbi", (0, 0, 0), [
        mesh("Hood", "sphere", white, (0, 2.35, -0.25), (3.55, 2.1, 3.2)),
        mesh("Comb1", "sphere", red, (0, 3.55, 0.55), (0.6, 0.8, 0.5)),
        mesh("Comb2", "sphere", red, (0, 3.75, -0.05), (0.65, 0.95, 0.55)),
        mesh("Comb3", "sphere", red, (0, 3.55, -0.65), (0.6, 0.8, 0.5)),
        mesh("Beak", "sphere", gold, (0, 2.6, 1.45), (0.6, 0.35, 0.5)),
        ear_flap("maskEar_L", -1), ear_flap("maskEar_R", 1)])
    keys = [(0.0, 0), (0.3, 28), (0.6, 0), (0.9, 18), (1.2, 0)]
    tracks = [{"path": MASK_PATH + "/" + ear, "rotation": [
        {"time": t, "value": [0, 0, -side * a]} for t, a in keys]}
        for ear, side in (("maskEar_L", -1), ("maskEar_R", 1))]
    mask["components"] = [{"type": "engine.Animation", "fields": {
        "clip": MASK_EAR_CLIP, "playAutomatically": False,
        "clips": [{"name": MASK_EAR_CLIP, "length": 1.2, "wrapMode": "Loop",
                   "tracks": tracks}]}}]
    return mask


def outfit_props(f):
    name = f["name"]
    props = []
    if name == "Tabbo":
        # The dish it eats from (left paw) and the fish it shows off (right paw).
        dish = pivot("Tabbo_Dish", (0, -0.9, 0.6), [
            mesh("Plate", "cylinder", [0.95, 0.95, 0.98], (0, 0, 0), (2.4, 0.18, 2.4)),
            mesh("Rim", "cylinder", [0.3, 0.55, 0.9], (0, 0.06, 0), (2.0, 0.14, 2.0)),
            mesh("Kibble1", "sphere", [0.62, 0.35, 0.12], (-0.4, 0.3, 0.2), (0.6, 0.4, 0.6)),
            mesh("Kibble2", "sphere", [0.7, 0.42, 0.15], (0.35, 0.3, -0.2), (0.6, 0.4, 0.6)),
            mesh("Kibble3", "sphere", [0.55, 0.3, 0.1], (0.1, 0.45, 0.35), (0.5, 0.35, 0.5))])
        food = pivot("Tabbo_Food", (0, 0.4, 0.4), [
            mesh("FishBody", "sphere", [0.55, 0.7, 0.85], (0, 0.9, 0), (0.8, 1.8, 0.5)),
            mesh("FishTail", "box", [0.4, 0.55, 0.75], (0, -0.3, 0), (0.9, 0.6, 0.15), (0, 0, 45)),
            mesh("FishEye", "sphere", [0.05, 0.05, 0.08], (0.25, 1.5, 0.2), (0.2, 0.2, 0.1))])
        # The astronaut's companion: a little ringed planet floating beside it.
        planet = pivot("Tabbo_spacemanother", (4.2, 7.5, 0.5), [
            pivot("Orbit", (0, 0, 0), [
                mesh("Planet", "sphere", [0.45, 0.3, 0.85], (0, 0, 0), (1.6, 1.6, 1.6)),
                mesh("Ring", "cylinder", [0.98, 0.8, 0.3], (0, 0, 0), (2.8, 0.08, 2.8),
                     (0, 0, 20)),
                mesh("Moon", "sphere", [0.9, 0.9, 0.95], (1.8, 0.9, 0), (0.5, 0.5, 0.5))])])
        planet["components"] = [{"type": "engine.Animation", "fields": {
            "clip": "spaceman_float", "playAutomatically": True, "clips": [prop_clip(
                "spaceman_float", 2.0, {"Orbit": [(0, (0, 0, 0)), (1.0, (0, 0.8, 0)),
                                                  (2.0, (0, 0, 0))]}, "Loop")]}}]
        props = [("Body/ArmL/Paw", dish), ("Body/ArmR/Paw", food), ("", planet)]
        # The rooster outfit's mask: a white hood with a red comb over the head and a feathered
        # ear on each side, which the mask's own clip flaps (MASK_EAR_CLIP) while it is worn.
        props.append(("Body/Head", rooster_mask()))
        # The New-Year (lion) outfit: a string of firecrackers shaken in the right paw with its
        # sparks, and a red lantern held up in the left with gold confetti over the head; each
        # goes when its own clip (shorter than the figure's) has played. The stage shows the
        # "_effect_main" bursts, the character screens the "_effect" ones.
        crackers = pivot("NewYearidle1", (0, -0.6, 0.4), [pivot("String", (0, 0, 0), [
            mesh("Cord", "cylinder", [0.95, 0.8, 0.2], (0, -1.4, 0), (0.12, 1.6, 0.12))] + [
            mesh("Cracker%d" % (i + 1), "cylinder", [0.88, 0.08, 0.08],
                 (0.28 * (1 if i % 2 else -1), -0.5 - 0.55 * i, 0), (0.32, 0.45, 0.32),
                 (0, 0, 25 * (1 if i % 2 else -1))) for i in range(5)])])
        crackers["components"] = [{"type": "engine.Animation", "fields": {
            "clip": "Show_idle1_newyear_other", "playAutomatically": False,
            "clips": [prop_clip("Show_idle1_newyear_other", 1.8, {"String": [
                (0, (0, 0, 0)), (0.3, (0.3, 0.2, 0)), (0.6, (-0.3, 0, 0)), (0.9, (0.3, 0.2, 0)),
                (1.2, (-0.3, 0, 0)), (1.5, (0.2, 0.1, 0)), (1.8, (0, 0, 0))]})]}}]
        burst = [0.98, 0.65, 0.15, 0.95]
        lantern = pivot("NewYearidle2", (0, -0.8, 0.3), [pivot("Lantern", (0, 0, 0), [
            mesh("Rod", "cylinder", [0.45, 0.25, 0.1], (0, -0.6, 0), (0.14, 0.9, 0.14)),
            mesh("CapTop", "cylinder", [0.95, 0.78, 0.2], (0, -1.5, 0), (0.9, 0.15, 0.9)),
            mesh("Globe", "sphere", [0.92, 0.1, 0.08], (0, -2.3, 0), (1.6, 1.4, 1.6)),
            mesh("CapBottom", "cylinder", [0.95, 0.78, 0.2], (0, -3.05, 0), (0.8, 0.15, 0.8)),
            mesh("Tassel", "cylinder", [0.98, 0.85, 0.25], (0, -3.6, 0), (0.18, 0.5, 0.18))])])
        lantern["components"] = [{"type": "engine.Animation", "fields": {
            "clip": "Show_idle2_newyear_other", "playAutomatically": False,
            "clips": [prop_clip("Show_idle2_newyear_other", 1.6, {"Lantern": [
                (0, (0, 0, 0)), (0.4, (0.3, 0.15, 0)), (0.8, (0, 0, 0)), (1.2, (-0.3, 0.15, 0)),
                (1.6, (0, 0, 0))]})]}}]
        confetti = [0.98, 0.85, 0.2, 0.95]

        def fireworks(name):
            return effect(name, (0, -3.5, 0.4), [], sparks(burst, speed=6, size=0.45, rate=70,
                                                          gravity=0.6, angle=60))

        def shower(name):
            return effect(name, (0, 10.5, 0), [], sparks(confetti, speed=4, size=0.5, rate=50,
                                                        lifetime=1.2, gravity=0.8, angle=70),
                          (-90, 0, 0))
        for node in (fireworks("NewYearidle1_effect_main"), fireworks("NewYearidle1_effect")):
            props.append(("Body/ArmR/Paw", node))
        for node in (shower("NewYearidle2_effect_main"), shower("NewYearidle2_effect")):
            props.append(("", node))
        props += [("Body/ArmR/Paw", crackers), ("Body/ArmL/Paw", lantern)]
    elif name == "Wuffel":
        # The clown's balls: three juggled over its head, one bounced on its nose.
        colours = [[0.95, 0.15, 0.15], [0.2, 0.75, 0.25], [0.2, 0.4, 0.95]]
        balls = pivot("Clownball1", (0, 0, 1.5), [
            mesh("Ball%d" % (i + 1), "sphere", c, (0, 9, 0), (0.9, 0.9, 0.9))
            for i, c in enumerate(colours)])
        arc = [(-2.2, 7.0), (0, 11.5), (2.2, 7.0), (0, 6.0)]

        def juggle(i):
            keys = []
            for k in range(5):
                x, y = arc[(k + i) % 4]
                keys.append((0.5 * k, (x, y, 0)))
            return keys
        balls["components"] = [{"type": "engine.Animation", "fields": {
            "clip": "Show_Idle1_clown_Ball", "playAutomatically": False,
            "clips": [prop_clip("Show_Idle1_clown_Ball", 2.0,
                                {"Ball%d" % (i + 1): juggle(i) for i in range(3)})]}}]
        nose_ball = pivot("Clownball2", (0, 0, 2.2), [
            mesh("Ball", "sphere", [0.98, 0.8, 0.1], (0, 10, 0), (1.4, 1.4, 1.4))])
        nose_ball["components"] = [{"type": "engine.Animation", "fields": {
            "clip": "Show_Idle2_clown_Ball", "playAutomatically": False,
            "clips": [prop_clip("Show_Idle2_clown_Ball", 1.6, {"Ball": [
                (0, (0, 9.6, 0)), (0.4, (0, 12.5, 0)), (0.8, (0, 9.6, 0)), (1.2, (0, 12.5, 0)),
                (1.6, (0, 9.6, 0))]})]}}]
        props = [("", balls), ("", nose_ball)]
        # The robot outfit's suit effects: a glowing right paw that calls up a see-through screen
        # before it, then both paws' thrusters and a blast from the right paw.
        cyan = [0.3, 0.9, 1.0, 0.55]
        flame = [1.0, 0.6, 0.15, 0.9]
        hand = effect("IronMan_Idle1_Hand", (0, -0.6, 0), [
            glow_mesh("Glow", "sphere", cyan, (0, 0, 0), (0.9, 0.9, 0.9))],
            sparks(cyan, speed=2, size=0.35, rate=40, lifetime=0.5, angle=80))
        screen = effect("IronMan_Idle1_Hand_Screen", (3.2, 6.5, 3.0), [
            glow_mesh("Panel", "box", [0.3, 0.85, 1.0, 0.4], (0, 0, 0), (3.4, 2.2, 0.08),
                      (0, -30, 0)),
            glow_mesh("Line1", "box", [0.8, 1.0, 1.0, 0.7], (0, 0.5, 0.05), (2.6, 0.12, 0.04),
                      (0, -30, 0)),
            glow_mesh("Line2", "box", [0.8, 1.0, 1.0, 0.7], (-0.3, 0, 0.05), (2.0, 0.12, 0.04),
                      (0, -30, 0)),
            glow_mesh("Line3", "box", [0.8, 1.0, 1.0, 0.7], (0.2, -0.5, 0.05), (2.2, 0.12, 0.04),
                      (0, -30, 0))],
            sparks(cyan, speed=0.6, size=0.25, rate=20, lifetime=0.8, angle=90))

        def thruster(name):
            return effect(name, (0, -0.7, 0), [
                glow_mesh("Glow", "sphere", [1.0, 0.75, 0.25, 0.6], (0, 0, 0), (0.8, 0.8, 0.8))],
                sparks(flame, speed=5, size=0.4, rate=70, lifetime=0.35, angle=15), (90, 0, 0))
        attack = effect("IronMan_Idle2_Hand_atk", (0, -1.2, 0), [
            glow_mesh("Beam", "cylinder", [0.45, 0.95, 1.0, 0.6], (0, -3.5, 0),
                      (0.55, 3.5, 0.55)),
            glow_mesh("Core", "cylinder", [0.95, 1.0, 1.0, 0.8], (0, -3.5, 0),
                      (0.25, 3.5, 0.25))],
            sparks(cyan, speed=9, size=0.45, rate=80, lifetime=0.4, angle=8))
        props += [("Body/ArmR/Paw", hand), ("", screen), ("Body/ArmL/Paw", thruster(
            "IronMan_Idle2_Hand_left")), ("Body/ArmR/Paw", thruster("IronMan_Idle2_Hand_right")),
            ("Body/ArmR/Paw", attack)]
    elif name == "Kittri":
        # The Christmas outfit's gift (held up in both paws) and candy cane (waved).
        gift = pivot("KittriChristmas1", (0.8, -1.0, 1.2), [
            pivot("Box", (0, 0, 0), [
                mesh("Wrap", "box", [0.85, 0.1, 0.15], (0, 0, 0), (2.4, 2.0, 2.0)),
                mesh("RibbonV", "box", [0.98, 0.85, 0.2], (0, 0, 0), (0.4, 2.05, 2.05)),
                mesh("RibbonH", "box", [0.98, 0.85, 0.2], (0, 0, 0), (2.45, 2.05, 0.4)),
                mesh("Bow", "sphere", [0.98, 0.85, 0.2], (0, 1.2, 0), (0.9, 0.5, 0.9))])])
        gift["components"] = [{"type": "engine.Animation", "fields": {
            "clip": "Show_idle1_other_christmas", "playAutomatically": False,
            "clips": [prop_clip("Show_idle1_other_christmas", 2.0, {"Box": [
                (0, (0, 0, 0)), (0.6, (0, 0.6, 0)), (1.4, (0, 0.6, 0)), (2.0, (0, 0, 0))]})]}}]
        cane = pivot("KittriChristmas2", (0, -0.4, 0.5), [
            pivot("Cane", (0, 0, 0), [
                mesh("Stick", "cylinder", [0.97, 0.97, 0.97], (0, 1.4, 0), (0.35, 3.0, 0.35)),
                mesh("Stripe1", "cylinder", [0.9, 0.1, 0.15], (0, 0.8, 0), (0.38, 0.3, 0.38)),
                mesh("Stripe2", "cylinder", [0.9, 0.1, 0.15], (0, 1.8, 0), (0.38, 0.3, 0.38)),
                mesh("Hook", "box", [0.9, 0.1, 0.15], (0.35, 2.95, 0), (0.9, 0.35, 0.35))])])
        cane["components"] = [{"type": "engine.Animation", "fields": {
            "clip": "Show_idle2_other_christmas", "playAutomatically": False,
            "clips": [prop_clip("Show_idle2_other_christmas", 1.6, {"Cane": [
                (0, (0, 0, 0)), (0.4, (0, 0.3, 0)), (0.8, (0, 0, 0)), (1.2, (0, 0.3, 0)),
                (1.6, (0, 0, 0))]})]}}]
        props = [("Body/ArmR/Paw", gift), ("Body/ArmR/Paw", cane)]
        # The hand mirror: held up in the left paw while she admires herself on the stage, in the
        # right for a last look as she sets off into the run.
        pink = [0.98, 0.45, 0.72]
        props += [("Body/ArmL/Paw", hand_mirror("KittriMirrorLeft", pink, "Show_Idle1_other",
                                                2.4, [(0, (0, 0, 0)), (0.8, (0, 0.2, 0.1)),
                                                      (1.6, (0, 0.2, 0.1)), (2.4, (0, 0, 0))])),
                  ("Body/ArmR/Paw", hand_mirror("KittriMirrorRight", pink,
                                                "Kittri_Intro_run_other", 1.6,
                                                [(0, (0, 0, 0)), (0.6, (0, 0.2, 0)),
                                                 (1.6, (0, 0, 0))]))]
    for _, node in props:
        node["active"] = False
    return props


def outfit_prop_clips(f, rest):
    """The figure's own idles that show its props (in outfit_stage_idles())."""
    eat = pose(arms=(-70, -110), arms_out=(5, 5), head=(20, 0, 0), tail=(0, 0, 15))
    chew = pose(arms=(-70, -80), arms_out=(5, 5), head=(8, 0, 0), tail=(0, 0, -15))
    show = pose(arms=(0, -150), arms_out=(0, 20), head=(-10, 20, 0), tail=(20, 0, 0),
                ears=(15, 15))
    look_up = pose(head=(-25, 0, 0), arms=(-40, -40), arms_out=(20, 20), tail=(0, 0, 20))
    toss_l = pose(arms=(-120, -60), arms_out=(15, 15), head=(-20, 0, 0))
    toss_r = pose(arms=(-60, -120), arms_out=(15, 15), head=(-20, 0, 0))
    nose_up = pose(head=(-35, 0, 0), arms=(-20, -20), arms_out=(50, 50), body_y=0.3)
    shake_up = pose(arms=(-10, -165), arms_out=(10, 15), head=(-15, 10, 0), body_y=0.5,
                    ears=(20, 20), tail=(25, 0, 0))
    shake_down = pose(arms=(-10, -135), arms_out=(10, 25), head=(-5, -10, 0), body_y=0.1,
                      tail=(-10, 0, 0))
    lantern_up = pose(arms=(-165, -20), arms_out=(15, 10), head=(-20, -10, 0), ears=(15, 15),
                      tail=(0, 0, 20))
    lantern_sway = pose(arms=(-155, -20), arms_out=(30, 10), head=(-20, 10, 0), tilt=-6,
                        tail=(0, 0, -20))
    name = f["name"]
    out = []
    if name == "Tabbo":
        out += [clip("intro_eat", 2.4, "Once", [(0, NEUTRAL), (0.4, eat), (0.8, chew),
                                               (1.2, eat), (1.6, chew), (2.4, NEUTRAL)], rest, f),
                clip("Show_Idle4", 2.0, "Once", [(0, NEUTRAL), (0.5, show), (1.5, show),
                                                (2.0, NEUTRAL)], rest, f),
                clip("Show_Idle1_spaceman", 2.0, "Once", [(0, NEUTRAL), (0.6, look_up),
                                                         (1.4, look_up), (2.0, NEUTRAL)],
                     rest, f),
                clip("Show_idle1_newyear", 2.2, "Once", [(0, NEUTRAL), (0.3, shake_up),
                                                        (0.6, shake_down), (0.9, shake_up),
                                                        (1.2, shake_down), (1.6, shake_up),
                                                        (2.2, NEUTRAL)], rest, f),
                clip("Show_idle2_newyear", 2.0, "Once", [(0, NEUTRAL), (0.5, lantern_up),
                                                        (1.0, lantern_sway), (1.5, lantern_up),
                                                        (2.0, NEUTRAL)], rest, f)]
    elif name == "Wuffel":
        call_screen = pose(arms=(0, -95), arms_out=(0, 25), head=(-5, 25, 0), tail=(0, 0, 15))
        swipe_screen = pose(arms=(0, -95), arms_out=(0, -5), head=(-5, 15, 0), tail=(0, 0, -15))
        hover = pose(arms=(20, 20), arms_out=(35, 35), body_y=0.8, legs=(-10, -10),
                     head=(-10, 0, 0))
        # The blast out to its side, clear of its own figure.
        blast = pose(arms=(0, -10), arms_out=(35, 85), lean=10, head=(-5, 30, 0),
                     tail=(25, 0, 0))
        crouch = pose(lean=30, body_y=-0.6, legs=(-45, 30), arms=(40, -40), head=(-25, 0, 0),
                      ears=(-15, -15), tail=(30, 0, 0))
        set_off = pose(lean=20, body_y=0.2, legs=(-30, 30), arms=(-50, 50), head=(-15, 0, 0))
        out += [clip("Show_Idle1_clown", 2.0, "Once", [(0, NEUTRAL), (0.25, toss_l),
                                                      (0.75, toss_r), (1.25, toss_l),
                                                      (1.75, toss_r), (2.0, NEUTRAL)], rest, f),
                clip("Show_Idle2_clown", 1.6, "Once", [(0, NEUTRAL), (0.3, nose_up),
                                                      (1.3, nose_up), (1.6, NEUTRAL)], rest, f),
                clip("Show_Idle1_ironman", 2.2, "Once", [(0, NEUTRAL), (0.4, call_screen),
                                                        (1.2, swipe_screen), (1.8, call_screen),
                                                        (2.2, NEUTRAL)], rest, f),
                clip("Show_Idle2_ironman", 2.0, "Once", [(0, NEUTRAL), (0.4, hover),
                                                        (1.0, blast), (1.6, blast),
                                                        (2.0, NEUTRAL)], rest, f),
                # Its start into the run: down on its marks, then off.
                clip("Show_Idle1", 1.6, "Once", [(0, NEUTRAL), (0.5, crouch), (1.0, crouch),
                                                (1.3, set_off), (1.6, NEUTRAL)], rest, f)]
    elif name == "Kittri":
        present = pose(arms=(-100, -100), arms_out=(-10, -10), head=(-10, 0, 0),
                       ears=(15, 15), tail=(0, 0, 20), body_y=0.3)
        wave_cane = pose(arms=(0, -150), arms_out=(0, 30), head=(-5, -15, 0), tail=(0, 0, -20))
        wave_back = pose(arms=(0, -120), arms_out=(0, 50), head=(-5, 15, 0), tail=(0, 0, 20))
        # The mirror held out beside her head, her head turned to it.
        admire = pose(arms=(-30, 0), arms_out=(80, 10), head=(-10, -35, 0), ears=(15, 15),
                      tail=(0, 0, 20))
        admire_tilt = pose(arms=(-30, -40), arms_out=(85, 20), head=(-10, -35, 14),
                           ears=(20, 10), tail=(0, 0, -20), tilt=4)
        last_look = pose(arms=(0, -105), arms_out=(10, -20), head=(-10, 20, 0), ears=(15, 15))
        ready = pose(lean=20, body_y=-0.2, legs=(-30, 20), arms=(-40, 40), head=(-15, 0, 0))
        out += [clip("Show_idle1_christmas", 2.0, "Once", [(0, NEUTRAL), (0.6, present),
                                                          (1.4, present), (2.0, NEUTRAL)],
                     rest, f),
                clip("Show_idle2_christmas", 1.6, "Once", [(0, NEUTRAL), (0.4, wave_cane),
                                                          (0.8, wave_back), (1.2, wave_cane),
                                                          (1.6, NEUTRAL)], rest, f),
                clip("Show_Idle1", 2.4, "Once", [(0, NEUTRAL), (0.5, admire), (1.1, admire_tilt),
                                                (1.7, admire), (2.4, NEUTRAL)], rest, f),
                clip("Kittri_Intro_run", 1.6, "Once", [(0, NEUTRAL), (0.4, last_look),
                                                      (0.9, last_look), (1.3, ready),
                                                      (1.6, NEUTRAL)], rest, f)]
    return out


# The stage idles of each figure: its own for every outfit, and those of one outfit (by index
# in its outfit list) first, so the stage's idle slots always hold them.
FIGURE_STAGE_IDLES = {"Tabbo": ["intro_eat", "Show_Idle4"],
                      "Kittri": ["Show_Idle1"]}  # the kitten's mirror
OUTFIT_STAGE_IDLES = {"Tabbo": {6: ["Show_Idle1_spaceman"],  # astronaut
                                7: ["Show_idle1_newyear", "Show_idle2_newyear"]},  # New-Year lion
                      "Wuffel": {3: ["Show_Idle1_ironman", "Show_Idle2_ironman"],  # robot
                                 4: ["Show_Idle1_clown", "Show_Idle2_clown"]},  # clown
                      "Kittri": {6: ["Show_idle1_christmas", "Show_idle2_christmas"]}}


def with_menu_stage_clips(table_clips, stage_clips):
    """The clip tables' clips with the stage's own in place of those of the same name (its
    "Show_idle2"/"Show_idle3" play once, where the tables' idle family would loop), the rest of
    the stage's after them."""
    stage = {c["name"]: c for c in stage_clips}
    out = [stage.pop(c["name"], c) for c in table_clips]
    return out + [c for c in stage_clips if c["name"] in stage]


def mask_paths(f):
    """Where the model part finds the mask with moving ears (figures that wear one)."""
    if f["name"] not in MASK_OUTFITS:
        return {}
    return {"maskEarLPath": MASK_PATH + "/maskEar_L", "maskEarRPath": MASK_PATH + "/maskEar_R",
            "maskEarTabbiPath": MASK_PATH}


def figure_template(f):
    body, rest = figure(f)
    return {
        "name": f["name"],
        "transform": {"scale": [f["scale"]] * 3},
        "components": [{"type": "engine.Animation", "fields": {
            "clip": "Show_idle1", "playAutomatically": True,
            "clips": with_menu_stage_clips(clips(f, rest), menu_stage_clips(f, rest)) +
                     dining_clips(f, rest)}},
            {"type": "CustomizeControl", "fields": {"Skins": skins(f)}},
            {"type": "ChangeCharModel", "fields": {
                "headJointPath": "Body/Head", "rightHandPath": "Body/ArmR/Paw",
                "spinePath": "Body", "shoulderPath": "Body/ArmR", "shadowPath": "Shadow",
                "spaceIntoPath": "SpaceInto", "sharkLineLPath": "Body/ArmL/SharkLineL",
                "sharkLineRPath": "Body/ArmR/SharkLineR"} | mask_paths(f)},
            # Clip events (and the editor's bindings) play and pace the figure's clips by name.
            {"type": "CharacterAnimationControl"},
            {"type": "GetCurrentPlayerAniState"}]
        + avatar(f) + keyframe_effects(),
        "children": [body, ground_shadow(f), space_into(f), landing_puff(f)],
    }


# Frames of the clips' keyframe effects, at the clips' 60 frames per second: an event's time is
# the frame over the clip's frame count (clip length x frame rate), in seconds.
RUN_STEPS = (("run", 0), ("run", 4),  # 0.35 s, 21 frames: both feet, at 0 s and 0.19 s
             ("Run1", 0), ("Run1", 7))  # 0.5 s, 30 frames: at 0 s and 0.23 s
LANDING_PUFF = ((0, True), (3, False))  # "landing" (0.25 s, 15 frames): on at 0 s, off at 0.2 s


def keyframe_effects():
    """The runner's footsteps on its run clips, a puff of dust when it lands, and the speed its
    clips were made for."""
    return [
        {"type": "AnimationClipSpeed", "fields": {"speed": 1}},
        {"type": "AnimationSoundPlayer", "fields": {
            "targetAnimation": ".",
            "AudioClips": [{"clip": c, "KeyFrame": k, "audio": "vemra_Hr_run_step",
                            "audioKeyFrameType": "oneShot"} for c, k in RUN_STEPS]}},
        {"type": "KeyframeParticleSystems", "fields": {
            "targetAnimation": ".", "targetParticleSystems": ["LandingPuff"],
            "keyframes": [{"clip": "landing", "KeyFrame": k, "state": on}
                          for k, on in LANDING_PUFF]}},
    ]


def in_model(figure):
    """The figure as a child of the runner's model: object references in a template are paths
    from the template's root, so the keyframe effects' references gain the figure's name."""
    t = copy.deepcopy(figure)
    name = t["name"]
    for c in t["components"]:
        fields = c.get("fields", {})
        if c["type"] in ("AnimationSoundPlayer", "KeyframeParticleSystems"):
            fields["targetAnimation"] = name
        if c["type"] == "KeyframeParticleSystems":
            fields["targetParticleSystems"] = [name + "/" + p
                                               for p in fields["targetParticleSystems"]]
    return t


def landing_puff(f):
    """Dust kicked up round the feet: always playing, emitting only while the landing clip's
    keyframes switch it on."""
    return {"name": "LandingPuff", "transform": {"position": [0, 0.3, 0], "rotation": [-90, 0, 0]},
            "components": [{"type": "engine.ParticleSystem", "fields": {
                "duration": 1.0, "loop": True, "playOnAwake": True,
                "startLifetime": {"constant": 0.45}, "startSpeed": {"constant": 4.0},
                "startSize": {"constant": 0.6 * f["torso"]}, "startColor": [0.8, 0.75, 0.65, 0.7],
                "maxParticles": 24,
                "emission": {"enabled": False, "rateOverTime": {"constant": 60}},
                "shapeAngle": 80, "shapeRadius": 0.8 * f["torso"]}}]}


def space_into(f):
    """The lift-off into space: a glowing ring that swells up around the runner with a shower
    of sparks; hidden until the UFO run starts it."""
    w = f["torso"]
    ring = {"name": "Ring", "transform": {"position": [0, 0.2, 0], "scale": r3((w, 0.05, w))},
            "components": [{"type": "engine.MeshRenderer", "fields": {
                "shape": "cylinder",
                "material": {"color": [0.45, 0.9, 1.0, 0.55], "renderQueue": 3000}}}]}
    keys = [(0.0, 0.2, 0.4), (0.35, 2.5, 1.6), (0.8, 6.0, 2.4), (1.2, 9.0, 0.1)]
    clip = {"name": "space_into", "length": 1.2, "wrapMode": "Once", "tracks": [{
        "path": "Ring",
        "position": [{"time": t, "value": [0, y, 0]} for t, y, _ in keys],
        "scale": [{"time": t, "value": r3((w * s, 0.05, w * s))} for t, _, s in keys],
    }]}
    sparks = {"type": "engine.ParticleSystem", "fields": {
        "duration": 1.0, "loop": False, "playOnAwake": False,
        "startLifetime": {"constant": 0.8}, "startSpeed": {"constant": 7.0},
        "startSize": {"constant": 0.7}, "startColor": [0.7, 0.95, 1.0, 0.9],
        "gravityModifier": -0.3, "maxParticles": 120,
        "emission": {"enabled": True, "rateOverTime": {"constant": 90}},
        "shapeAngle": 40, "shapeRadius": 1.5}}
    return {"name": "SpaceInto", "active": False,
            "components": [{"type": "engine.Animation", "fields": {
                "clip": "space_into", "playAutomatically": False, "clips": [clip]}}],
            "children": [ring, {"name": "Sparks", "transform": {"rotation": [-90, 0, 0]},
                                "components": [sparks]}]}


def ground_shadow(f):
    """A soft dark disc on the ground under the feet; the runner's view shows it while the
    runner is on the ground."""
    w = f["torso"]
    return {"name": "Shadow", "transform": {"position": [0, 0.06, 0],
                                            "scale": r3((1.3 * w, 0.02, 1.1 * w))},
            "components": [{"type": "engine.MeshRenderer", "fields": {
                "shape": "cylinder",
                "material": {"color": [0.05, 0.05, 0.08, 0.38], "renderQueue": 3000}}}]}


def model_template(figures):
    return {
        "name": "CharacterModel",
        "components": [{"type": "CharacterModel"}, {"type": "CharacterCustomization"}],
        "children": figures,
    }


def put_on_runner():
    """The runner's view (RunnerFigure) instantiates the model under the runner; the plain body
    it replaces goes."""
    merge_path = os.path.join(ROOT, "Scenes/Merge.json")
    with open(merge_path, encoding="utf-8") as f:
        merge = json.load(f)
    runner = next(o for o in merge["objects"] if o["name"] == "Character")
    runner["children"] = [c for c in runner.get("children", []) if c["name"] != "Body"]
    # Before the runner's own component: the model exists when the runner looks for it.
    comps = [c for c in runner["components"] if c["type"] != "RunnerFigure"]
    at = next(i for i, c in enumerate(comps) if c["type"] == "Character")
    comps.insert(at, {"type": "RunnerFigure",
                      "fields": {"modelTemplate": MODELS + "/CharacterModel"}})
    # The animation and voice driver follows the runner's events (after the runner, which it
    # listens to); it plays the voice lines, so no separate voice component stays beside it.
    comps = [c for c in comps if c["type"] not in ("CharacterRendering", "CharacterVoice")]
    at = next(i for i, c in enumerate(comps) if c["type"] == "Character")
    comps.insert(at + 1, {"type": "CharacterRendering"})
    runner["components"] = comps
    with open(merge_path, "w", encoding="utf-8") as f:
        json.dump(merge, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    figures = []
    for f in FIGURES:
        t = add_props(add_anchors(figure_template(f), f), f)
        write("%s/%s.json" % (MODELS, f["name"]), t)
        write_portraits(f)
        figures.append(in_model(t))
    write("%s/CharacterModel.json" % MODELS, model_template(figures))
    put_on_runner()


if __name__ == "__main__":
    main()
