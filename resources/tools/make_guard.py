#!/usr/bin/env python3
"""Writes the chasing guard:

- resources/Characters/Models/Guard.json: the guard's figure, a bulldog station guard in a navy
  uniform with a peaked cap, a gold badge, a belt and black boots, built from parts like the
  runners' figures (make_characters.py) and animated by its own clips: "Guard_run" (loop),
  "Guard_jump", "Guard_roll", "Guard_dodgeLeft", "Guard_dodgeRight", "Guard_intro",
  "Guard_catchup", "FallIntoWater", "Guard_death_moving" and "Guard_catch" (the grab of the
  catch);
- and the object "Guard" of Scenes/Merge.json, whose Boss component makes the figure and names
  those clips in its lists.

Run from anywhere:
    python3 resources/tools/make_guard.py
"""
import copy
import importlib.util
import json
import os

HERE = os.path.dirname(__file__)
_spec = importlib.util.spec_from_file_location("make_characters",
                                               os.path.join(HERE, "make_characters.py"))
chars = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(chars)

ROOT = chars.ROOT

GUARD = {
    "name": "Guard",
    "scale": 0.95,
    "fur": [0.78, 0.6, 0.42], "light": [0.95, 0.86, 0.74], "dark": [0.45, 0.3, 0.2],
    "eye": [0.1, 0.07, 0.05], "nose": [0.1, 0.08, 0.07],
    "torso": 4.6, "head": 1.15, "ears": "floppy", "tail": "short",
    "stripes": False, "collar": None, "bow": None, "muzzle": 1.3,
}
NAVY = [0.13, 0.2, 0.42]
TROUSERS = [0.09, 0.12, 0.26]
SHIRT = [0.62, 0.75, 0.92]
GOLD = [0.98, 0.78, 0.2]
BLACK = [0.07, 0.07, 0.08]

# The runner clip each guard clip is made from.
CLIPS = {"Guard_run": "run", "Guard_jump": "jump", "Guard_roll": "roll",
         "Guard_dodgeLeft": "dodgeLeft", "Guard_dodgeRight": "dodgeRight",
         "Guard_intro": "Show_idle1", "Guard_catchup": "stumble", "FallIntoWater": "hitMid",
         "Guard_death_moving": "hitMoving", "Guard_catch": "attackUfo"}


def colour(node, rgb):
    for c in node.get("components", []):
        if c["type"] == "engine.MeshRenderer":
            c["fields"]["material"]["color"] = chars.r3(rgb) + [1]


def dress(node):
    """The uniform over the figure's parts, by part name."""
    name = node["name"]
    if name in ("Torso", "Arm"):
        colour(node, NAVY)
    elif name == "Belly":
        colour(node, SHIRT)
    elif name == "Leg":
        colour(node, TROUSERS)
    elif name == "Foot":
        colour(node, BLACK)
    for child in node.get("children", []):
        dress(child)


def find(node, name):
    if node["name"] == name:
        return node
    for child in node.get("children", []):
        got = find(child, name)
        if got is not None:
            return got
    return None


def figure():
    body, rest = chars.figure(GUARD)
    dress(body)
    h, w = GUARD["head"], GUARD["torso"]
    head = find(body, "Head")
    head["children"] += [
        chars.mesh("CapCrown", "cylinder", NAVY, (0, 2.95 * h, -0.1 * h), (3.2 * h, 0.8 * h, 3.2 * h)),
        chars.mesh("CapTop", "cylinder", NAVY, (0, 3.4 * h, -0.15 * h), (3.6 * h, 0.25, 3.6 * h)),
        chars.mesh("CapBand", "cylinder", BLACK, (0, 2.6 * h, -0.1 * h), (3.25 * h, 0.22, 3.25 * h)),
        chars.mesh("CapVisor", "box", BLACK, (0, 2.55 * h, 1.35 * h), (2.4 * h, 0.16, 1.1 * h),
                   (-12, 0, 0)),
        chars.mesh("CapBadge", "sphere", GOLD, (0, 3.0 * h, 1.5 * h), (0.55, 0.55, 0.2)),
        # Jowls: the bulldog's heavy cheeks.
        chars.mesh("JowlL", "sphere", GUARD["light"], (-0.75 * h, 0.75 * h, 1.3 * h),
                   (1.0 * h, 0.9 * h, 0.8 * h)),
        chars.mesh("JowlR", "sphere", GUARD["light"], (0.75 * h, 0.75 * h, 1.3 * h),
                   (1.0 * h, 0.9 * h, 0.8 * h)),
    ]
    body["children"] += [
        chars.mesh("Belt", "cylinder", BLACK, (0, 1.05, 0), (w * 1.02, 0.35, w * 0.84)),
        chars.mesh("Buckle", "box", GOLD, (0, 1.05, w * 0.42), (0.7, 0.45, 0.15)),
        chars.mesh("Badge", "box", GOLD, (w * 0.22, 3.1, w * 0.4), (0.6, 0.7, 0.15)),
        chars.mesh("Tie", "box", NAVY, (0, 2.9, w * 0.45), (0.35, 1.4, 0.12)),
        # The back of the uniform, what the camera sees behind the runner: a reflective stripe.
        chars.mesh("BackStripe", "box", [0.95, 0.95, 0.4], (0, 2.6, -w * 0.4), (w * 0.85, 0.35, 0.3)),
        chars.mesh("Whistle", "sphere", [0.85, 0.85, 0.9], (-w * 0.25, 3.2, w * 0.4), (0.4, 0.4, 0.4)),
    ]
    return body, rest


def guard_template():
    body, rest = figure()
    made = {c["name"]: c for c in chars.clips(GUARD, rest)}
    clips = []
    for name, source in CLIPS.items():
        c = copy.deepcopy(made[source])
        c["name"] = name
        if name == "Guard_catch":
            # The grab: the attack's reach forward, held with the runner in its paws.
            c["wrapMode"], c["length"] = "ClampForever", 0.2
            for track in c["tracks"]:
                for kind in ("position", "rotation", "scale"):
                    if kind in track:
                        track[kind] = [k for k in track[kind] if k["time"] <= 0.2]
        clips.append(c)
    return {"name": "Guard", "transform": {"scale": [GUARD["scale"]] * 3},
            "components": [{"type": "engine.Animation", "fields": {
                "clip": "Guard_run", "playAutomatically": True, "clips": clips}}],
            "children": [body]}


def put_in_scene():
    path = os.path.join(ROOT, "Scenes/Merge.json")
    with open(path, encoding="utf-8") as f:
        merge = json.load(f)
    objs = [o for o in merge["objects"] if o["name"] != "Guard"]
    objs.append({"name": "Guard", "components": [{"type": "Boss", "fields": {
        "modelTemplate": chars.MODELS + "/Guard",
        "defaultAnimations": {
            "introGuard": ["Guard_intro"], "runGuard": ["Guard_run"], "jumpGuard": ["Guard_jump"],
            "dodgeLeftGuard": ["Guard_dodgeLeft"], "dodgeRigthGuard": ["Guard_dodgeRight"],
            "rollGuard": ["Guard_roll"], "catchupGuard": ["Guard_catchup"]},
        # The catch: the guard grabs (its clip), the runner is lifted ("caught") a moment later.
        "caughtSets": [{"death": "stumble_death", "avatar": "caught", "guard": "Guard_catch",
                        "catchAvatarAnimationPlayOffset": 0.3,
                        "waitTimeBeforeScreen": 1.5}]}}]})
    merge["objects"] = objs
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(merge, f, indent=1, ensure_ascii=False)
        f.write("\n")
    os.replace(tmp, path)


def main():
    path = os.path.join(ROOT, chars.MODELS, "Guard.json")
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(guard_template(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    os.replace(tmp, path)
    put_in_scene()


if __name__ == "__main__":
    main()
