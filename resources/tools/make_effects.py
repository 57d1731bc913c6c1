#!/usr/bin/env python3
"""Writes the runner's pickup bursts and its speed dust into the runner "Character" of
resources/Scenes/Merge.json:

- the bursts PickupParticles plays around the runner: "CoinEFX" (a coin), "DoubleCoinEFX" (a
  coin while coins count double) and "PowerUpEFX" (a power-up), each a short spray whose size
  follows the burst's scale curve;
- "SpeedDust": dust thrown back from the runner's feet, its speed taken from the run's speed
  every frame (SetParticleZVelo), pointing straight back whatever the runner's turn.

Run after make_tasks.py (the other scripts rewrite the runner's other parts and keep these):
    python3 resources/tools/make_effects.py
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
EFFECT_NAMES = ("CoinEFX", "DoubleCoinEFX", "PowerUpEFX", "SpeedDust")


def burst(name, color, size, count, y):
    # Sprays up whatever the runner's lean: the burst keeps the world turn of its first frame.
    return {"name": name, "transform": {"position": [0, y, 0], "rotation": [-90, 0, 0]},
            "components": [{"type": "FixedAxisY"}, {"type": "engine.ParticleSystem", "fields": {
                "duration": 0.4, "loop": False, "playOnAwake": False,
                "startLifetime": {"constant": 0.35}, "startSpeed": {"constant": 14.0},
                "startSize": {"constant": size}, "startColor": color,
                "maxParticles": count,
                "emission": {"enabled": True, "rateOverTime": {"constant": count * 3}},
                "shapeAngle": 70, "shapeRadius": 1.5}}]}


def speed_dust():
    # Thrown backwards (-z) at a fifth of the run's speed; the component keeps it unturned.
    return {"name": "SpeedDust", "transform": {"position": [0, 0.5, -2]},
            "components": [{"type": "engine.ParticleSystem", "fields": {
                "duration": 1.0, "loop": True, "playOnAwake": True,
                "startLifetime": {"constant": 0.4}, "startSpeed": {"constant": 0.0},
                "startSize": {"constant": 0.7}, "startColor": [0.75, 0.7, 0.6, 0.6],
                "maxParticles": 16,
                "emission": {"enabled": True, "rateOverTime": {"constant": 20}},
                "shapeAngle": 12, "shapeRadius": 1.0}},
                {"type": "SetParticleZVelo", "fields": {"_speedMultiplier": -0.2}}]}


def main():
    merge_path = os.path.join(ROOT, "Scenes/Merge.json")
    with open(merge_path, encoding="utf-8") as f:
        merge = json.load(f)
    runner = next(o for o in merge["objects"] if o["name"] == "Character")
    for c in runner["components"]:
        if c["type"] == "PickupParticles":
            c["fields"] = {
                # Coins: a quick golden pop that swells and shrinks; power-ups: a longer,
                # larger bloom.
                "coinEffect": {"duration": 0.3, "curParticle": "CoinEFX",
                               "scaleCurve": [[0, 0.6], [0.4, 1.2], [1, 0.8]]},
                "doubleCoinEffect": {"duration": 0.35, "curParticle": "DoubleCoinEFX",
                                     "scaleCurve": [[0, 0.7], [0.4, 1.5], [1, 0.9]]},
                "powerupEffect": {"duration": 0.8, "curParticle": "PowerUpEFX",
                                  "scaleCurve": [[0, 0.5], [0.3, 1.6], [1, 1.0]]},
            }
    children = [c for c in runner.get("children", []) if c["name"] not in EFFECT_NAMES]
    children += [burst("CoinEFX", [1, 0.85, 0.2, 1], 0.6, 10, 6),
                 burst("DoubleCoinEFX", [1, 0.5, 0.1, 1], 0.8, 14, 6),
                 burst("PowerUpEFX", [0.5, 0.9, 1, 1], 1.0, 24, 6),
                 speed_dust()]
    runner["children"] = children
    tmp = merge_path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(merge, f, indent=1, ensure_ascii=False)
        f.write("\n")
    os.replace(tmp, merge_path)


if __name__ == "__main__":
    main()
