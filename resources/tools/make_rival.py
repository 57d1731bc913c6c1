#!/usr/bin/env python3
"""Writes the rival runner into Scenes/Merge.json: the object "RacePlayer" (hidden until a race
starts), a second copy of the runners' model ("Characters/Models/CharacterModel") whose figure
is bound as the rival's, its speed profiles (SpeedManager), its speed (Speed), its movement and
race (RacePlayer, RacePlayerRunning), its look (RacePlayerRendering) and its body trigger
"ColliderRacePlayer". The rival's colliders are on the layer "KeepOnHelmet" (9), which the
runner's contacts ignore, so the two never touch.

It also writes the race piece "Track/Pieces/RivalRace" (the main city draws it from
RACE_MIN_Z on, see make_track.py; the setting "trackPieceOrder" lays it at once): a gate the runner crosses brings the rival in
beside the runner ("Track/Pickups/RaceStartGate"), then command volumes down the piece
("Track/Pickups/Race<Command>", tag "RacePlayerHandle") tell it to sprint, change lanes, slow
down and at the end leave the run (`Over`).

Run after the other content scripts (it keeps the object's place in the scene):
    python3 resources/tools/make_rival.py
"""
import json
import os

from content_files import write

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


# ---- The race piece ----
RACE_PIECE_SIZE = 600
# The gate, then the commands down the piece (piece-local z). The rival comes in on the right
# lane level with the runner, sprints past it, moves over to the left lane, eases off, slows
# down and back, and leaves the run at the piece's end.
RACE_GATE_Z = 200
# A run meets the race only once it is under way (as the other special pieces).
RACE_MIN_Z = 1200
RACE_COMMANDS = [(240, "StartSprint"), (300, "SwipeLeft"), (380, "SwipeLeft"),
                 (440, "EndSprint"), (480, "StartSpeeddown"), (520, "EndSpeeddown"),
                 (580, "Over")]


def race_gate_template():
    return {"name": "RaceStartGate", "components": [
        {"type": "engine.BoxCollider",
         "fields": {"isTrigger": True, "center": [0, 10, 0], "size": [60, 20, 4]}},
        {"type": "RacePlayerStartHandle", "fields": {"lane": 2, "ahead": 0}}]}


def race_command_template(command):
    # As wide as the three lanes, so the rival meets it on whichever lane it runs.
    return {"name": "Race" + command, "tag": "RacePlayerHandle", "components": [
        {"type": "engine.BoxCollider",
         "fields": {"isTrigger": True, "center": [0, 10, 0], "size": [60, 20, 4]}},
        {"type": "RacePlayerColliderHandle", "fields": {"curType": command}}]}


def race_piece():
    parts = [{"prefab": "Track/Scenery/Ground", "position": [0, 0, z]}
             for z in range(0, RACE_PIECE_SIZE, 300)]
    parts.append({"prefab": "Track/Pickups/RaceStartGate", "position": [0, 0, RACE_GATE_Z]})
    parts += [{"prefab": "Track/Pickups/Race" + c, "position": [0, 0, z]} for z, c in RACE_COMMANDS]
    return {"name": "RivalRace", "components": [{"type": "TrackPiece", "fields": {
        "trackPieceType": "Normal", "zSize": RACE_PIECE_SIZE, "probability": 1,
        "zMinimum": RACE_MIN_Z, "parts": parts}}]}


def write_race_content():
    write("Track/Pickups/RaceStartGate.json", race_gate_template())
    for command in sorted({c for _, c in RACE_COMMANDS}):
        write(f"Track/Pickups/Race{command}.json", race_command_template(command))
    write("Track/Pieces/RivalRace.json", race_piece())


def main():
    write_race_content()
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
