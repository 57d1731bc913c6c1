#!/usr/bin/env python3
"""Writes the achievement table resources/Text/Task/Achievements.json: a JSON array of texts, one
per achievement in table order, each the task's JSON, a "-", then its reward record's JSON
(reward types: 1 coins, 2 keys, 8 and 9 character symbols). Neither part may hold a "-".
Run from anywhere:
    python3 resources/tools/make_achievements.py
"""
import json

from content_files import write

# (task type, goal, icon, reward type, reward amount): easy ones first, harder ones later.
ACHIEVEMENTS = [
    ("Jump", 50, "ach_jump", 2, 1),
    ("Roll", 50, "ach_roll", 2, 1),
    ("EarnCoin", 500, "ach_coins", 2, 2),
    ("Score", 10000, "ach_score", 2, 2),
    ("JumpTrain", 20, "ach_train", 2, 2),
    ("Jetpack", 5, "ach_jetpack", 2, 2),
    ("SuperSneakers", 5, "ach_shoes", 2, 2),
    ("Magnets", 5, "ach_magnet", 2, 2),
    ("Chestes", 10, "ach_chest", 2, 3),
    ("DodgeBarriers", 100, "ach_dodge", 2, 3),
    ("CrashTrains", 10, "ach_crash", 2, 3),
    ("Headstart", 5, "ach_headstart", 2, 3),
    ("Powerups", 50, "ach_powerups", 2, 4),
    ("CoinsWithMagnet", 1000, "ach_magnet_coins", 2, 4),
    ("PickupKeys", 20, "ach_keys", 2, 4),
    ("SpendCoin", 20000, "ach_spend", 2, 5),
    ("EarnCoin", 50000, "ach_coins_big", 2, 6),
    ("Score", 1000000, "ach_score_big", 2, 8),
    ("Jump", 5000, "ach_jump_big", 2, 8),
    ("Roll", 5000, "ach_roll_big", 2, 10),
]


def entry(task, goal, icon, reward_type, amount):
    t = json.dumps({"type": task, "goal": goal}, separators=(",", ":"))
    r = json.dumps({"icon": icon, "rewardType": reward_type, "rewardAmount": amount},
                   separators=(",", ":"))
    assert "-" not in t and "-" not in r, (t, r)
    return t + "-" + r


def main():
    write("Text/Task/Achievements.json", [entry(*a) for a in ACHIEVEMENTS])
    print("%d achievements" % len(ACHIEVEMENTS))


if __name__ == "__main__":
    main()
