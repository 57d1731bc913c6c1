#!/usr/bin/env python3
"""Writes the task sets and their templates under resources/Text/Task/:
- storylineTasks.json and repeatableTasks.json: JSON arrays of sets, each set a text holding a
  JSON array of three task texts ({"type": task type, "goal": aim});
- taskTemplates.json: an object from task type to its template's JSON text. A template's
  "NewStart_des" and "NewEnd_des" are localisation keys (make_language.py holds their texts);
  a task line reads start, aim, end.
Run from anywhere:
    python3 resources/tools/make_tasks.py
"""
import json

from content_files import write

# The story sets played once, in order, then the repeatable sets in a cycle.
STORY = [
    [("Jump", 10), ("Roll", 10), ("EarnCoin", 100)],
    [("JumpTrain", 3), ("Magnets", 1), ("Score", 2000)],
    [("SuperSneakers", 1), ("Jetpack", 1), ("EarnCoinSingleRun", 300)],
]
REPEATABLE = [
    [("JumpSingleRun", 30), ("RollSingleRun", 30), ("ScoreSingleRun", 10000)],
    [("Powerups", 5), ("DodgeBarriers", 20), ("EarnCoin", 1000)],
    [("TimeDeath", 3), ("CrashTrains", 5), ("PickupKeys", 1)],
]

# task type: (single run, start key, end key, English start, English end, Chinese start, end)
TEMPLATES = {
    "Jump": (False, "Jump", "times", "跳跃", "次"),
    "JumpSingleRun": (True, "Jump", "times in one run", "单局跳跃", "次"),
    "Roll": (False, "Roll", "times", "翻滚", "次"),
    "RollSingleRun": (True, "Roll", "times in one run", "单局翻滚", "次"),
    "EarnCoin": (False, "Collect", "coins", "收集", "金币"),
    "EarnCoinSingleRun": (True, "Collect", "coins in one run", "单局收集", "金币"),
    "JumpTrain": (False, "Jump on", "trains", "跳上火车", "次"),
    "Magnets": (False, "Pick up", "magnets", "拾取", "个磁铁"),
    "SuperSneakers": (False, "Pick up", "super shoes", "拾取", "双超级鞋"),
    "Jetpack": (False, "Pick up", "jet packs", "拾取", "个喷气背包"),
    "Score": (False, "Score", "points", "获得", "分"),
    "ScoreSingleRun": (True, "Score", "points in one run", "单局获得", "分"),
    "Powerups": (False, "Pick up", "power-ups", "拾取", "个道具"),
    "DodgeBarriers": (False, "Dodge", "barriers", "躲避", "个障碍"),
    "TimeDeath": (False, "Crash", "times", "撞倒", "次"),
    "CrashTrains": (False, "Crash into", "trains", "撞上火车", "次"),
    "PickupKeys": (False, "Pick up", "keys", "拾取", "把钥匙"),
}


def keys(task):
    return "taskset_%s_start" % task, "taskset_%s_end" % task


def texts():
    """The localisation keys of the templates with their English and Chinese texts."""
    out = {}
    for task, (_, en_start, en_end, zh_start, zh_end) in TEMPLATES.items():
        start, end = keys(task)
        out[start] = (en_start, zh_start)
        out[end] = (en_end, zh_end)
    return out


def compact(obj):
    return json.dumps(obj, separators=(",", ":"), ensure_ascii=False)


def sets(table):
    out = []
    for s in table:
        assert len(s) == 3, s
        for task, _ in s:
            assert task in TEMPLATES, task
        out.append(compact([compact({"type": t, "goal": g}) for t, g in s]))
    return out


def main():
    write("Text/Task/storylineTasks.json", sets(STORY))
    write("Text/Task/repeatableTasks.json", sets(REPEATABLE))
    templates = {}
    for task, (single, *_rest) in TEMPLATES.items():
        start, end = keys(task)
        templates[task] = compact({"singleRun": single, "NewStart_des": start,
                                   "NewEnd_des": end})
    write("Text/Task/taskTemplates.json", templates)
    print("%d story sets, %d repeatable sets, %d templates"
          % (len(STORY), len(REPEATABLE), len(TEMPLATES)))


if __name__ == "__main__":
    main()
