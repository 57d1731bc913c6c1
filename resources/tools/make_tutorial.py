#!/usr/bin/env python3
"""Writes the first run's guidance content:

- resources/Track/Tutorial/<Zone>.json: the guidance zones the tutorial piece carries (a trigger
  box across the three lanes with its `Tutorial` settings), one template per zone;
- the swiping hand: the child "Arrow" of the main camera in resources/Scenes/City_Station.json
  (an arrow that points along its own up axis and a pointing hand in front of it, hidden until a
  zone shows it).

make_track.py places the zones on the tutorial piece. Run from anywhere:
    python3 resources/tools/make_tutorial.py
"""
import json
import os

from content_files import write

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))

# name, the z of the zone's far end on the piece (the runner acts on leaving it), settings.
# The piece: a jump barrier at z 150, a roll barrier at 300, a wall at 450 in the middle lane,
# coins in the left lane from 420 and the basket in the middle lane at 540. The controls are
# taken away at the start, so the runner meets each obstacle with the move the hand shows; the
# last pause gives them back and the last zone completes the tutorial.
ZONES = [
    ("TutorialStart", 20, {"needOutCtl": True, "allowHelmet": False}),
    ("TutorialJump", 95, {"displayText": True, "text": "tutorial_swipe_up", "displayMesh": True,
                          "meshDir": 0, "needPause": True, "needSwipeDir": "Up"}),
    ("TutorialRoll", 255, {"displayText": True, "text": "tutorial_swipe_down",
                           "displayMesh": True, "meshDir": 180, "needPause": True,
                           "needSwipeDir": "Down"}),
    ("TutorialDodge", 400, {"displayText": True, "text": "tutorial_swipe_left",
                            "displayMesh": True, "meshDir": 90, "needPause": True,
                            "needSwipeDir": "Left"}),
    ("TutorialBasket", 500, {"displayText": True, "text": "tutorial_swipe_right",
                             "displayMesh": True, "meshDir": 270, "needPause": True,
                             "needSwipeDir": "Right", "nextCanCtl": True}),
    ("TutorialEnd", 580, {"displayText": True, "text": "tutorial_done", "allowHelmet": True,
                          "endTutorial": True}),
]
ZONE_DEPTH = 10
# Where a runner that crashed on the piece starts again: before each zone, so the hint shows again.
CHECKPOINTS = [5, 60, 215, 360, 460]


def zone_template(name, fields):
    # The template's origin is the zone's far end; the box reaches ZONE_DEPTH back from it.
    return {"name": name, "components": [
        {"type": "engine.BoxCollider", "fields": {
            "isTrigger": True, "center": [0, 15, -ZONE_DEPTH / 2], "size": [90, 30, ZONE_DEPTH]}},
        {"type": "Tutorial", "fields": dict(fields)}]}


def zone_parts():
    """The tutorial piece's parts for make_track.py: each zone at its far end."""
    return [{"prefab": "Track/Tutorial/" + name, "position": [0, 0, z]} for name, z, _ in ZONES]


def checkpoints():
    return [{"Z": z, "y": 0} for z in CHECKPOINTS]


def shape(name, pos, scale, color, kind="box", rotation=None):
    t = {"position": pos, "scale": scale}
    if rotation is not None:
        t["rotation"] = rotation
    return {"name": name, "transform": t, "components": [{"type": "engine.MeshRenderer", "fields": {
        "shape": kind, "material": {"name": "Tutorial" + name, "color": color}}}]}


YELLOW = [1, 0.82, 0.15, 1]
SKIN = [1, 0.93, 0.85, 1]
CUFF = [0.2, 0.45, 0.9, 1]
OUTLINE = [0.35, 0.25, 0.2, 1]


def arrow():
    """The arrow points along its local up axis; the hand sits in front of it (local +z faces the
    camera once the zone's half turn about y is applied)."""
    hand = {"name": "Hand", "transform": {"position": [0.4, -1.2, 0.8], "scale": [0.8, 0.8, 0.8]},
            "children": [
                shape("Palm", [0, 0, 0], [1.8, 2.0, 0.9], SKIN),
                shape("Index", [-0.6, 1.9, 0], [0.55, 2.2, 0.55], SKIN, "capsule"),
                shape("Middle", [0.05, 1.05, 0.2], [0.5, 0.7, 0.5], SKIN, "sphere"),
                shape("Ring", [0.5, 0.95, 0.2], [0.5, 0.65, 0.5], SKIN, "sphere"),
                shape("Little", [0.85, 0.8, 0.2], [0.42, 0.55, 0.42], SKIN, "sphere"),
                shape("Thumb", [-1.05, 0.1, 0.15], [0.5, 1.3, 0.5], SKIN, "capsule", [0, 0, -40]),
                shape("Nail", [-0.6, 2.75, 0.25], [0.35, 0.35, 0.1], [1, 0.8, 0.8, 1]),
                shape("Cuff", [0, -1.35, 0], [2.1, 0.8, 1.1], CUFF),
            ]}
    return {"name": "Arrow", "active": False,
            "transform": {"position": [1000, 1000, 0]},
            "components": [{"type": "engine.MeshRenderer", "fields": {
                "shape": "box", "material": {"name": "TutorialArrow", "color": YELLOW}}}],
            "children": [
                # The root's own box is the arrow's shaft (its material's offset slides).
                {"name": "Shaft", "transform": {"position": [0, 0, 0]}},
                shape("HeadL", [-0.75, 2.2, 0], [0.7, 2.4, 0.3], YELLOW, "box", [0, 0, -40]),
                shape("HeadR", [0.75, 2.2, 0], [0.7, 2.4, 0.3], YELLOW, "box", [0, 0, 40]),
                shape("Tip", [0, 3.05, 0], [0.7, 0.7, 0.3], YELLOW, "box", [0, 0, 45]),
                shape("Shadow", [0.12, -0.12, -0.2], [0.9, 5.0, 0.2], OUTLINE),
                hand,
            ]}


def arrow_root_scale(a):
    # The root stays unscaled (its children keep their own size) and carries the small quad whose
    # texture offset the sweep slides; the shaft is a child box.
    shaft = {"position": [0, -0.3, 0], "scale": [0.7, 5.0, 0.3]}
    holder = {"name": "Parts", "transform": {"position": [0, 0, 0]},
              "children": [c for c in a["children"] if c["name"] != "Shaft"]}
    shaft_obj = {"name": "ShaftBody", "transform": shaft, "components": a["components"]}
    a["components"] = [{"type": "engine.MeshRenderer", "fields": {
        "shape": "quad", "material": {"name": "TutorialArrowTrail", "color": YELLOW}}}]
    a["children"] = [shaft_obj, holder]
    return a


def update_camera():
    path = os.path.join(ROOT, "Scenes/City_Station.json")
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    root = next(o for o in scene["objects"] if o["name"] == "Camera Root")
    cam = next(c for c in root["children"] if c["name"] == "Main Camera")
    children = [c for c in cam.get("children", []) if c["name"] != "Arrow"]
    children.append(arrow_root_scale(arrow()))
    cam["children"] = children
    write("Scenes/City_Station.json", scene)


def main():
    for name, _, fields in ZONES:
        write(f"Track/Tutorial/{name}.json", zone_template(name, fields))
    update_camera()


if __name__ == "__main__":
    main()
