#!/usr/bin/env python3
"""Writes the menu stage's sceneries: what stands around the player's figure on the main menu
for each start city.

The object "TopMenu" of Scenes/Merge.json holds the stage (StartScenesCtl): its child "Stage"
holds five sceneries, "City", "West", "Venice", "Relic" and "ComeSoon", 540 apart along z (the
stage slides, the figure stays). Each scenery here is a set of built-in meshes around the
figure's stage point (10 behind the runner's start, the runner at the origin facing +z): houses
and lamps of the main city, mesas and cacti of the west, canal houses on water with the
circling shark of the water city, columns and a stepped temple of the relic site, and a fenced
building site with a question-mark board for the city still to come. Each scenery's "Lights"
(lamps, windows, torches) glow with its city's light material when the menu celebrates a city
the player's level newly opened; every scenery but the main city's carries a padlock "Lock"
the stage shows while the player's level does not open that city.

Run from anywhere (any order with the other content scripts; it only rewrites the stage):
    python3 resources/tools/make_stage.py
"""
import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
SPACING = 540
SCENERIES = [("City", 0), ("West", 1), ("Venice", 2), ("Relic", 3), ("ComeSoon", 4)]
STAND_Z = -10  # the figure's stage point


def r3(v):
    return [round(float(x), 3) for x in v]


def mesh(name, shape, color, position, scale, rotation=(0, 0, 0)):
    node = {"name": name, "transform": {"position": r3(position), "scale": r3(scale)},
            "components": [{"type": "engine.MeshRenderer", "fields": {
                "shape": shape, "material": {"color": r3(color) + [1]}}}]}
    if any(rotation):
        node["transform"]["rotation"] = r3(rotation)
    return node


def group(name, children, position=(0, 0, 0)):
    return {"name": name, "transform": {"position": r3(position)}, "children": children}


def house(name, x, z, w, h, d, wall, roof, window, lights):
    """A house: walls, a roof slab and a row of lit windows on the side facing the stage."""
    face = -1 if x > 0 else 1  # the windows look at the figure's lane
    parts = [mesh("Walls", "box", wall, (0, h / 2, 0), (w, h, d)),
             mesh("Roof", "box", roof, (0, h + 1, 0), (w + 2, 2, d + 2))]
    for i in range(int(h // 9)):
        for j in (-1, 1):
            lights.append(mesh("%s_Window%d%s" % (name, i, "L" if j < 0 else "R"), "box", window,
                               (x + face * (w / 2 + 0.2), 6 + 9 * i, z + j * d / 4),
                               (0.4, 4, d / 5)))
    return group(name, parts, (x, 0, z))


def lamp(name, x, z, pole, glow, lights):
    lights.append(mesh(name + "_Glow", "sphere", glow, (x, 15, z), (2.4, 2.4, 2.4)))
    return mesh(name, "cylinder", pole, (x, 7, z), (0.6, 14, 0.6))


def city():
    lights = []
    bricks = [[0.78, 0.42, 0.32], [0.93, 0.86, 0.7], [0.6, 0.66, 0.78], [0.85, 0.62, 0.4]]
    roofs = [[0.35, 0.2, 0.18], [0.3, 0.32, 0.38]]
    parts = [mesh("Street", "box", [0.42, 0.42, 0.46], (0, -0.4, 40), (46, 0.8, 200)),
             mesh("PavementL", "box", [0.72, 0.7, 0.66], (-30, -0.2, 40), (14, 0.8, 200)),
             mesh("PavementR", "box", [0.72, 0.7, 0.66], (30, -0.2, 40), (14, 0.8, 200))]
    for i, z in enumerate((-40, -5, 30, 65)):
        for side in (-1, 1):
            k = (i * 2 + (side > 0)) % 4
            h = 28 + 10 * ((i + (side > 0)) % 3)
            parts.append(house("House%d%s" % (i, "L" if side < 0 else "R"), side * 48, z, 22, h,
                               30, bricks[k], roofs[i % 2], [1.0, 0.88, 0.5], lights))
    for i, z in enumerate((-25, 15, 55)):
        for side in (-1, 1):
            parts.append(lamp("Lamp%d%s" % (i, "L" if side < 0 else "R"), side * 26, z,
                              [0.2, 0.22, 0.25], [1.0, 0.92, 0.6], lights))
    parts += [mesh("Bench", "box", [0.55, 0.33, 0.18], (-28, 2, STAND_Z), (3, 1, 8)),
              mesh("Hydrant", "capsule", [0.9, 0.15, 0.12], (27, 2, STAND_Z + 12), (1.4, 2, 1.4)),
              mesh("Tree", "sphere", [0.3, 0.62, 0.28], (-30, 14, 35), (9, 10, 9)),
              mesh("Trunk", "cylinder", [0.45, 0.3, 0.15], (-30, 5, 35), (1.4, 10, 1.4))]
    return parts, lights


def west():
    lights = []
    sand, rock, dark = [0.9, 0.72, 0.45], [0.8, 0.45, 0.25], [0.6, 0.3, 0.16]
    parts = [mesh("Sand", "box", sand, (0, -0.4, 40), (200, 0.8, 220))]
    for i, (x, z, w, h) in enumerate([(-70, 60, 50, 40), (75, 40, 60, 30), (-55, -30, 30, 24),
                                      (60, -35, 34, 36)]):
        parts += [mesh("Mesa%d" % i, "box", rock, (x, h / 2, z), (w, h, w * 0.7)),
                  mesh("MesaTop%d" % i, "box", dark, (x, h + 1, z), (w + 4, 2, w * 0.7 + 4))]
    for i, (x, z) in enumerate([(-24, 10), (26, -20), (-30, 40), (32, 30)]):
        parts.append(group("Cactus%d" % i, [
            mesh("Stem", "capsule", [0.25, 0.55, 0.25], (0, 6, 0), (2.4, 6, 2.4)),
            mesh("ArmL", "capsule", [0.25, 0.55, 0.25], (-2.6, 7, 0), (1.4, 2.6, 1.4)),
            mesh("ArmR", "capsule", [0.25, 0.55, 0.25], (2.6, 9, 0), (1.4, 2.2, 1.4))], (x, 0, z)))
    parts += [mesh("TowerTank", "cylinder", [0.55, 0.35, 0.2], (36, 24, 5), (10, 8, 10)),
              mesh("TowerLegs", "box", [0.4, 0.25, 0.14], (36, 10, 5), (6, 20, 6))]
    for i, (x, z) in enumerate([(-22, -18), (22, 15), (-22, 30), (22, 50)]):
        parts.append(mesh("Post%d" % i, "cylinder", [0.4, 0.25, 0.14], (x, 5, z), (0.8, 10, 0.8)))
        lights.append(mesh("Lantern%d" % i, "sphere", [1.0, 0.7, 0.3], (x, 11, z), (2, 2.4, 2)))
    return parts, lights


def venice():
    lights = []
    pastel = [[0.95, 0.75, 0.6], [0.95, 0.9, 0.65], [0.7, 0.82, 0.9], [0.92, 0.65, 0.7]]
    parts = [mesh("Water", "box", [0.15, 0.5, 0.75], (0, -1.2, 40), (200, 0.8, 220)),
             mesh("Quay", "box", [0.78, 0.74, 0.68], (0, -0.2, STAND_Z), (30, 1, 24))]
    for i, z in enumerate((-35, 5, 45, 85)):
        for side in (-1, 1):
            parts.append(house("Canal%d%s" % (i, "L" if side < 0 else "R"), side * 52, z, 24,
                               30 + 8 * ((i + (side > 0)) % 2), 32, pastel[(i + (side > 0)) % 4],
                               [0.7, 0.3, 0.2], [1.0, 0.85, 0.55], lights))
    for i, (x, z) in enumerate([(-22, 20), (24, 35), (-24, 60)]):
        parts.append(group("Pole%d" % i, [
            mesh("Red", "cylinder", [0.9, 0.15, 0.15], (0, 3, 0), (1, 6, 1)),
            mesh("White", "cylinder", [0.97, 0.97, 0.97], (0, 9, 0), (1, 6, 1)),
            mesh("Cap", "sphere", [0.95, 0.78, 0.2], (0, 12.5, 0), (1.4, 1.4, 1.4))], (x, 0, z)))
    parts.append(shark())
    return parts, lights


def shark():
    """The water city's shark: its fin and back circling in the canal ahead of the figure."""
    grey = [0.42, 0.48, 0.55]
    body = group("Swimmer", [
        mesh("Back", "sphere", grey, (0, 0.2, 0), (4, 2.4, 12)),
        mesh("Fin", "box", grey, (0, 3.2, -1), (0.8, 4.5, 4), (-20, 0, 0)),
        mesh("Tail", "box", grey, (0, 1.2, -7), (0.8, 3.4, 2.4))], (18, 0, 0))
    keys = []
    for k in range(9):
        angle = 360.0 * k / 8
        keys.append({"time": round(6.0 * k / 8, 3), "value": [0, round(angle, 1), 0]})
    node = group("MenuShark", [body], (0, -1, 45))
    node["components"] = [{"type": "engine.Animation", "fields": {
        "clip": "menu_shark_circle", "playAutomatically": True, "clips": [{
            "name": "menu_shark_circle", "length": 6.0, "wrapMode": "Loop",
            "tracks": [{"path": "", "rotation": keys}]}]}}]
    return node


def relic():
    lights = []
    stone, moss, dark = [0.72, 0.68, 0.58], [0.35, 0.55, 0.3], [0.5, 0.46, 0.38]
    parts = [mesh("Ground", "box", [0.45, 0.5, 0.32], (0, -0.4, 40), (200, 0.8, 220)),
             mesh("Path", "box", stone, (0, -0.1, 40), (30, 0.8, 220))]
    for i, z in enumerate((-30, 0, 30, 60)):
        for side in (-1, 1):
            broken = (i + (side > 0)) % 3 == 2
            h = 14 if broken else 26
            parts.append(group("Column%d%s" % (i, "L" if side < 0 else "R"), [
                mesh("Shaft", "cylinder", stone, (0, h / 2, 0), (4, h, 4)),
                mesh("Base", "box", dark, (0, 1, 0), (6, 2, 6))]
                + ([] if broken else [mesh("Capital", "box", dark, (0, h + 1, 0), (6, 2, 6))]),
                (side * 24, 0, z)))
    steps = [mesh("Step%d" % i, "box", stone if i % 2 == 0 else dark, (0, 4 + 8 * i, 0),
                  (70 - 14 * i, 8, 50 - 10 * i)) for i in range(4)]
    parts.append(group("Temple", steps, (0, 0, 120)))
    for i, (x, z) in enumerate([(-60, 30), (62, 10), (-50, -30), (58, 70)]):
        parts.append(mesh("Bush%d" % i, "sphere", moss, (x, 8, z), (22, 16, 20)))
    for i, (x, z) in enumerate([(-16, -5), (16, -5), (-16, 30), (16, 30)]):
        parts.append(mesh("Brazier%d" % i, "cylinder", dark, (x, 2.5, z), (2.4, 5, 2.4)))
        lights.append(mesh("Flame%d" % i, "sphere", [1.0, 0.55, 0.15], (x, 6, z), (2, 2.6, 2)))
    return parts, lights


def come_soon():
    lights = []
    parts = [mesh("Ground", "box", [0.55, 0.52, 0.48], (0, -0.4, 40), (200, 0.8, 220))]
    for i, x in enumerate(range(-40, 41, 10)):
        parts.append(mesh("Fence%d" % i, "box", [0.95, 0.6, 0.15] if i % 2 else
                          [0.15, 0.15, 0.18], (x, 4, 40), (10, 8, 0.8)))
    for i, (x, z) in enumerate([(-22, 0), (-26, 12), (24, 5), (20, 20)]):
        parts.append(mesh("Crate%d" % i, "box", [0.7, 0.5, 0.28], (x, 3, z), (6, 6, 6),
                          (0, 15 * i, 0)))
    for i, (x, z) in enumerate([(-14, 18), (14, 18), (0, 26)]):
        parts += [mesh("Cone%d" % i, "capsule", [1.0, 0.45, 0.1], (x, 2, z), (1.8, 2, 1.8)),
                  mesh("ConeStripe%d" % i, "cylinder", [0.97, 0.97, 0.97], (x, 2.4, z),
                       (1.9, 0.5, 1.9))]
    # The board: a frame on two legs and a big question mark made of blocks.
    mark = [(0, 20), (0, 23.5)] + [(round(4 * math.cos(a), 2), round(33 + 4 * math.sin(a), 2))
                                  for a in [math.radians(d) for d in (-90, -30, 30, 90, 150)]]
    board = [mesh("LegL", "box", [0.3, 0.3, 0.32], (-14, 10, 0), (1.5, 20, 1.5)),
             mesh("LegR", "box", [0.3, 0.3, 0.32], (14, 10, 0), (1.5, 20, 1.5)),
             mesh("Panel", "box", [0.2, 0.45, 0.85], (0, 29, 0), (34, 22, 1))]
    for i, (x, y) in enumerate(mark):
        # in front of the panel, facing the figure
        lights.append(mesh("Mark%d" % i, "box", [1.0, 0.9, 0.3], (x, y, 59.2), (2.8, 2.8, 0.6)))
    parts.append(group("Board", board, (0, 0, 60)))
    return parts, lights


def padlock():
    """The sign of a city still locked: a golden padlock over the street ahead of the figure,
    shown by the stage while the player's level does not open the city."""
    gold, steel, dark = [0.98, 0.78, 0.2], [0.72, 0.74, 0.8], [0.2, 0.15, 0.08]
    node = group("Lock", [
        mesh("Body", "box", gold, (0, 0, 0), (10, 8, 3)),
        mesh("Rim", "box", [0.85, 0.6, 0.1], (0, 0, -0.2), (11, 9, 2.6)),
        mesh("ShackleL", "box", steel, (-3.4, 6, 0), (1.4, 5, 1.4)),
        mesh("ShackleR", "box", steel, (3.4, 6, 0), (1.4, 5, 1.4)),
        mesh("ShackleTop", "box", steel, (0, 8.8, 0), (8.2, 1.4, 1.4)),
        mesh("Keyhole", "cylinder", dark, (0, 0.8, -1.6), (1.6, 0.3, 1.6), (90, 0, 0)),
        mesh("KeySlot", "box", dark, (0, -1.4, -1.6), (0.8, 2.6, 0.3))], (0, 30, 60))
    node["active"] = False
    return node


BUILDERS = {"City": city, "West": west, "Venice": venice, "Relic": relic, "ComeSoon": come_soon}


def scenery(name, index):
    parts, lights = BUILDERS[name]()
    if name != "City":  # the main city is always open
        parts.append(padlock())
    return {"name": name, "transform": {"position": [0, 0, SPACING * index]},
            "children": parts + [group("Lights", lights)]}


# The sounds the stage's figures play through the run scene's sound player: each character's
# start from the stage into the run, and the lead cat's New-Year idle voice.
STAGE_SOUNDS = ["sfx_IntroT_StartRun", "sfx_IntroW_StartRun", "sfx_IntroK_StartRun",
                "sfx_CharT_NewYear_idle1"]


def add_stage_sounds(merge):
    audio = next(o for o in merge["objects"] if o["name"] == "AudioPlayer")
    sounds = audio["components"][0]["fields"]["sounds"]
    have = {s["Clip"] for s in sounds}
    for name in STAGE_SOUNDS:
        if name not in have:
            sounds.append({"Clip": name, "minPitch": 1, "maxPitch": 1, "minVolume": 0.8,
                           "maxVolume": 0.8})


# The voices of the stage's idles play through the menu's own sound player (the XAudioPlayer of
# the start scene), as the main screen's animation sound that the menu cuts: every voice an
# outfit's idles name is in its list.
MENU_VOICES = ["sfx_CharT_Show_idle2", "sfx_CharW_Show_idle2", "sfx_CharK_Show_idle2",
               "sfx_CharT_NewYear_idle1"]


def add_menu_voices(init):
    player = next(o for o in init["objects"] if o["name"] == "XAudioPlayer")
    sounds = next(c for c in player["components"] if c["type"] == "XAudioPlayer")["fields"]["sounds"]
    have = {s["clip"] for s in sounds}
    for name in MENU_VOICES:
        if name not in have:
            sounds.append({"clip": name})


def write_scene(path, scene):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")
    os.replace(tmp, path)


def main():
    init_path = os.path.join(ROOT, "Scenes/Init.json")
    with open(init_path, encoding="utf-8") as f:
        init = json.load(f)
    add_menu_voices(init)
    write_scene(init_path, init)
    merge_path = os.path.join(ROOT, "Scenes/Merge.json")
    with open(merge_path, encoding="utf-8") as f:
        merge = json.load(f)
    top = next(o for o in merge["objects"] if o["name"] == "TopMenu")
    children = [c for c in top.get("children", []) if c["name"] != "Stage"]
    children.append({"name": "Stage",
                     "children": [scenery(name, i) for name, i in SCENERIES]})
    top["children"] = children
    add_stage_sounds(merge)
    write_scene(merge_path, merge)


if __name__ == "__main__":
    main()
