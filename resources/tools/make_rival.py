#!/usr/bin/env python3
"""Writes the rival runner into Scenes/Merge.json: the object "RacePlayer" (hidden until a race
starts), a second copy of the runners' model ("Characters/Models/CharacterModel") whose figure
is bound as the rival's, its speed profiles (SpeedManager), its speed (Speed), its movement and
race (RacePlayer, RacePlayerRunning), its look (RacePlayerRendering) and its body trigger
"ColliderRacePlayer". The rival's colliders are on the layer "KeepOnHelmet" (9), which the
runner's contacts ignore, so the two never touch.

Run after the other content scripts (it keeps the object's place in the scene):
    python3 resources/tools/make_rival.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..")
KEEP_ON_HELMET = 9


def profile(lo, hi, ramp):
    return {"min": lo, "max": hi, "rampUpDuration": ramp}


def rival_object():
    return {
        "name": "RacePlayer",
        "layer": KEEP_ON_HELMET,
        "components": [
            {"type": "engine.CharacterController",
             "fields": {"center": [0, 4.5, 0], "radius": 2, "height": 9}},
            {"type": "SpeedManager", "fields": {
                "normalSpeed": profile(110, 220, 200),
                # The rival runs at 0.8 of its level: 112 rising to 224, a hair ahead of the
                # runner's 110 to 220, so the race stays close unless a command changes it.
                "raceSpeed": profile(140, 280, 200),
                "sprintSpeed": profile(240, 300, 10),
                "highSpeed": profile(200, 260, 20),
                "lowSpeed": profile(90, 120, 20)}},
            {"type": "Speed", "fields": {"highSpeedFOV": 8}},
            {"type": "RacePlayerRendering",
             "fields": {"modelTemplate": "Characters/Models/CharacterModel", "rivalCharacter": 0}},
            {"type": "RacePlayer"},
            {"type": "RacePlayerRunning"},
        ],
        "children": [{
            "name": "ColliderRacePlayer",
            "layer": KEEP_ON_HELMET,
            "components": [
                {"type": "engine.CapsuleCollider",
                 "fields": {"isTrigger": True, "center": [0, 4.5, 0], "radius": 2.5, "height": 9}},
                {"type": "OnTriggerObject"}]}],
    }


def main():
    path = os.path.join(ROOT, "Scenes/Merge.json")
    with open(path, encoding="utf-8") as f:
        merge = json.load(f)
    objs = merge["objects"]
    obj = rival_object()
    for i, o in enumerate(objs):
        if o["name"] == obj["name"]:
            objs[i] = obj
            break
    else:
        objs.append(obj)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(merge, f, indent=1, ensure_ascii=False)
        f.write("\n")
    os.replace(tmp, path)


if __name__ == "__main__":
    main()
