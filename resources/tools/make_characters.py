#!/usr/bin/env python3
"""Writes the runner figures: models made of parts, animated by named clips.

- resources/Characters/Models/<model name>.json: one figure per character (Tabbo the cat,
  Wuffel the dog, Kittri the kitten). A figure is a tree of pivots, each part a child object
  with a built-in mesh (boxes, spheres, capsules) in its own colour; its root carries an
  engine.Animation whose clips key the pivots' local poses (part tracks), so nothing is skinned.
- resources/Characters/Models/CharacterModel.json: the runner's model, one object holding the
  three figures as its outfit sets (a child per model name), with the CharacterModel component
  that shows one of them.
- and it gives the runner "Character" of Scenes/Merge.json the view that shows the model
  (RunnerFigure), in place of a plain body.

The figures face +z (the way the runner runs), so a run seen from behind shows their backs and
tails; y is up and the feet stand on y = 0. The clips carry the names the runner's view asks for:
"Run1" and "run" (loop), "jump", "Jump2" (the rotating jump), "jump_salto", "hangtime", "landing", "roll",
"dodgeLeft", "dodgeRight", "stumble", "hitMid", "hitUpper", "hitLower", "hitMoving" and the menu
idle "Show_idle1". Run from anywhere:
    python3 resources/tools/make_characters.py
"""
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
    ]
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
        mesh("Torso", "capsule", f["fur"], (0, 2.2, 0), (w, 2.0, w * 0.8)),
        mesh("Belly", "sphere", f["light"], (0, 2.0, w * 0.3), (w * 0.75, 2.8, w * 0.35)),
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
            mesh("Arm", "capsule", f["fur"], (0, -1.1, 0), (1.05, 1.2, 1.05)),
            mesh("Paw", "sphere", f["light"], (0, -2.3, 0.05), (1.15, 1.05, 1.15)),
        ]))
        rest["Body/" + name] = (0, 0, 0)
    for side, name in ((-1, "LegL"), (1, "LegR")):
        body_children.append(pivot(name, (side * w * 0.27, 0.4, 0), [
            mesh("Leg", "capsule", f["fur"], (0, -1.8, 0), (1.35, 1.6, 1.35)),
            mesh("Foot", "sphere", f["light"], (0, -3.9, 0.35), (1.5, 0.9, 2.0)),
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
    return [
        clip("Run1", 0.5, "Loop", stride, rest, f),
        clip("run", 0.5, "Loop", stride, rest, f),
        clip("jump", 0.45, "Once", [(0, run_pose), (0.12, pose(body_y=-0.6, lean=20,
                                                             legs=(-30, 10), arms=(40, 40))),
                                    (0.45, tuck)], rest, f),
        clip("Jump2", 0.45, "Once", [(0, run_pose), (0.45, spread)], rest, f),
        clip("jump_salto", 0.6, "Once", flips, rest, f),
        clip("hangtime", 0.6, "Loop", [(0, tuck), (0.3, pose(body_y=0.6, lean=5, legs=(-40, -70),
                                                          arms=(-140, -160), arms_out=(20, 20),
                                                          tail=(25, 0, 0), ears=(25, 25))),
                                       (0.6, tuck)], rest, f),
        clip("landing", 0.25, "Once", [(0, tuck), (0.1, pose(body_y=-1.0, lean=25, legs=(-30, -30),
                                                           arms=(20, 20), squash=0.92)),
                                       (0.25, run_pose)], rest, f),
        clip("roll", 0.8, "Once", [(0, run_pose), (0.12, duck), (0.4, pose(
            body_y=-2.6, lean=45, size=0.7, squash=0.85, legs=(-100, -100), arms=(-80, -80),
            arms_out=(10, 10), head=(20, 0, 0), tail=(45, 0, 0), ears=(-30, -30))),
            (0.65, duck), (0.8, run_pose)], rest, f),
        clip("dodgeLeft", 0.35, "Once", [(0, run_pose), (0.15, lean_to(1)), (0.35, run_pose)],
             rest, f),
        clip("dodgeRight", 0.35, "Once", [(0, run_pose), (0.15, lean_to(-1)), (0.35, run_pose)],
             rest, f),
        clip("stumble", 0.6, "Once", [(0, run_pose), (0.15, stumble), (0.35, pose(
            lean=-10, arms=(-60, -120), arms_out=(50, 30), legs=(-20, 25), ears=(-10, 20))),
            (0.6, run_pose)], rest, f),
    ] + [
        clip(name, 0.7, "ClampForever",
             [(0, run_pose), (0.15, pose(body_y=0.5, lean=-30, arms=(-150, -150),
                                         arms_out=(40, 40), ears=(35, 35), head=(-25, 0, 0))),
              (0.7, fallen)], rest, f)
        for name in ("hitMid", "hitUpper", "hitLower", "hitMoving")
    ] + [
        clip("Show_idle1", 2.0, "Loop", [breath(0, False), breath(1.0, True), breath(2.0, False)],
             rest, f),
    ]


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
    ]


def figure_template(f):
    body, rest = figure(f)
    return {
        "name": f["name"],
        "transform": {"scale": [f["scale"]] * 3},
        "components": [{"type": "engine.Animation", "fields": {
            "clip": "Show_idle1", "playAutomatically": True,
            "clips": clips(f, rest) + menu_stage_clips(f, rest)}}],
        "children": [body],
    }


def model_template(figures):
    return {
        "name": "CharacterModel",
        "components": [{"type": "CharacterModel"}],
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
    runner["components"] = comps
    with open(merge_path, "w", encoding="utf-8") as f:
        json.dump(merge, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    figures = []
    for f in FIGURES:
        t = figure_template(f)
        write("%s/%s.json" % (MODELS, f["name"]), t)
        figures.append(t)
    write("%s/CharacterModel.json" % MODELS, model_template(figures))
    put_on_runner()


if __name__ == "__main__":
    main()
