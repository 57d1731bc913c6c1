#!/usr/bin/env python3
"""Writes what the runner wears and gives off in a run.

- resources/Characters/Attachments/<name>.json: the attachment models, simple shapes the view
  puts at the figures' anchors (make_characters.py adds the anchors): "Jetpack" (two red tanks
  on a strap with nozzles and a burning flame, on the back), "CoinMagnet" (a red horseshoe
  magnet with silver poles, in the right hand), "SuperShoe" (a chunky green shoe on a spring,
  one per foot), "Board" (a hover board under the feet, with its own hover clips), "MineCar" (a wooden tub on wheels) and
  "Raft" (logs bound by planks, with its own clips paired with the runner's).
- resources/Characters/Effects/CharacterRenderingEffects.json: the effects object (particle
  effects with followers: jet-pack clouds, magnet glow and its end burst, dizzy stars, fire,
  slide dust, speed-up, speed lines with their trail, the jet pack's burst, the super shoes'
  jump puff) with its CharacterRenderingEffects component.
- the speed lines of the follow camera: a child "SpeedStripes" of "Main Camera" in
  Scenes/City_Station.json, thin white stripes running from the picture's edges into the
  distance, with their SpeedStripes component (faded in and out with the board's speed);
- and it gives the runner "Character" of Scenes/Merge.json the view that shows them
  (RunnerAttachments) and the power-ups' look on it (RunnerPowerupLook).

The models face +z like the figures; an attachment's origin is its anchor. Run from anywhere:
    python3 resources/tools/make_attachments.py
"""
import json
import os

from content_files import write

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
ATTACHMENTS = "Characters/Attachments"
EFFECTS = "Characters/Effects"

RED = [0.86, 0.12, 0.1]
SILVER = [0.82, 0.84, 0.88]
DARK = [0.18, 0.18, 0.2]
WOOD = [0.55, 0.34, 0.16]
WOOD_DARK = [0.38, 0.22, 0.1]


def r3(v):
    return [round(float(x), 4) for x in v]


def mesh(name, shape, color, position, scale, rotation=(0, 0, 0), alpha=1):
    node = {"name": name, "transform": {"position": r3(position), "scale": r3(scale)},
            "components": [{"type": "engine.MeshRenderer", "fields": {
                "shape": shape, "material": {"color": r3(color) + [alpha]}}}]}
    if any(rotation):
        node["transform"]["rotation"] = r3(rotation)
    return node


def group(name, children, position=(0, 0, 0), rotation=(0, 0, 0), components=None,
          active=True):
    node = {"name": name, "transform": {"position": r3(position)}, "children": children}
    if any(rotation):
        node["transform"]["rotation"] = r3(rotation)
    if components:
        node["components"] = components
    if not active:
        node["active"] = False
    return node


# ---- attachment models ----

def jetpack():
    flame = group("Flame", [
        mesh("OuterL", "sphere", [1.0, 0.45, 0.05], (-0.95, -2.5, -0.1), (0.85, 1.8, 0.85)),
        mesh("OuterR", "sphere", [1.0, 0.45, 0.05], (0.95, -2.5, -0.1), (0.85, 1.8, 0.85)),
        mesh("CoreL", "sphere", [1.0, 0.92, 0.3], (-0.95, -2.1, -0.1), (0.45, 1.0, 0.45)),
        mesh("CoreR", "sphere", [1.0, 0.92, 0.3], (0.95, -2.1, -0.1), (0.45, 1.0, 0.45)),
    ])
    return group("Jetpack", [
        mesh("Strap", "box", DARK, (0, 0.2, 0.35), (2.6, 2.6, 0.35)),
        mesh("TankL", "cylinder", RED, (-0.95, 0, -0.45), (1.3, 1.6, 1.3)),
        mesh("TankR", "cylinder", RED, (0.95, 0, -0.45), (1.3, 1.6, 1.3)),
        mesh("CapL", "sphere", SILVER, (-0.95, 1.6, -0.45), (1.3, 0.8, 1.3)),
        mesh("CapR", "sphere", SILVER, (0.95, 1.6, -0.45), (1.3, 0.8, 1.3)),
        mesh("NozzleL", "cylinder", DARK, (-0.95, -1.75, -0.45), (0.8, 0.35, 0.8)),
        mesh("NozzleR", "cylinder", DARK, (0.95, -1.75, -0.45), (0.8, 0.35, 0.8)),
        group("FlameAt", [flame], (0, 0, -0.35)),
    ])


def coin_magnet():
    # A big horseshoe held upright beside the paw, its poles up, so it shows from behind.
    k = 1.5
    return group("CoinMagnet", [
        mesh("ArmL", "box", RED, (-0.75 * k, 0.9 * k, 0), (0.55 * k, 1.6 * k, 0.55 * k)),
        mesh("ArmR", "box", RED, (0.75 * k, 0.9 * k, 0), (0.55 * k, 1.6 * k, 0.55 * k)),
        mesh("Bend", "box", RED, (0, 0, 0), (2.05 * k, 0.6 * k, 0.55 * k)),
        mesh("PoleL", "box", SILVER, (-0.75 * k, 1.95 * k, 0), (0.58 * k, 0.5 * k, 0.58 * k)),
        mesh("PoleR", "box", SILVER, (0.75 * k, 1.95 * k, 0), (0.58 * k, 0.5 * k, 0.58 * k)),
    ], (0.9, 0.2, 0.3))


def super_shoe():
    return group("SuperShoe", [
        mesh("Upper", "box", [0.2, 0.85, 0.3], (0, 0.15, 0.1), (1.8, 1.1, 2.5)),
        mesh("Toe", "sphere", [0.2, 0.85, 0.3], (0, 0.05, 1.2), (1.8, 1.0, 1.2)),
        mesh("Stripe", "box", [1.0, 0.95, 0.2], (0, 0.3, 0.1), (1.85, 0.3, 1.6)),
        mesh("Sole", "box", [0.97, 0.97, 0.97], (0, -0.55, 0.2), (1.95, 0.4, 2.9)),
        mesh("Spring", "cylinder", [0.95, 0.85, 0.1], (0, -1.0, -0.3), (0.8, 0.25, 0.8)),
    ])


def board_clip(name, length, keys, wrap="Loop"):
    """A clip of the board's "Hover" part: (time, height, nose pitch, roll) keys."""
    return {"name": name, "length": length, "wrapMode": wrap, "tracks": [{
        "path": "Hover",
        "position": [{"time": t, "value": r3((0, y, 0))} for t, y, _, _ in keys],
        "rotation": [{"time": t, "value": r3((-pitch, 0, roll))} for t, _, pitch, roll in keys],
    }]}


# The board plays the runner's clip of the same name with it: a slow hover under plain running
# ("Run1"), under the speed-up's fast run ("run") a quick shiver with the nose lifted, a dip
# with the runner's roll ("roll"), and the wall run's clips.
BOARD_CLIPS = [
    board_clip("Run1", 0.5, [(0, 0, 0, 0), (0.25, 0.25, 2, 1.5), (0.5, 0, 0, 0)]),
    board_clip("run", 0.3, [(0, 0.1, 8, 0), (0.15, 0.3, 10, -2), (0.3, 0.1, 8, 0)]),
    board_clip("roll", 0.6, [(0, 0, 0, 0), (0.2, -0.6, -4, 0), (0.6, 0, 0, 0)], "Once"),
    # The wall run's copies: the board lifts its nose for the jump onto the wall, rides along
    # it with a steady shiver and levels out as the runner drops back to the track.
    board_clip("startWallRun", 0.4, [(0, 0, 0, 0), (0.2, 0.4, 12, 0), (0.4, 0.2, 4, 0)], "Once"),
    board_clip("wallRun", 0.4, [(0, 0.2, 4, 0), (0.2, 0.35, 6, 1), (0.4, 0.2, 4, 0)]),
    board_clip("endWallRun", 0.4, [(0, 0.2, 4, 0), (0.2, -0.3, -6, 0), (0.4, 0, 0, 0)], "Once"),
    # The board's own ride clips, paired with the runner's (BOARD_PAIRS): the nose up at the
    # take-off, a float in the air, a dip under the landing, a lean into each dodge and a drop
    # under the runner stepping on.
    board_clip("board_jump", 0.4, [(0, 0, 0, 0), (0.15, 0.5, 14, 0), (0.4, 0.3, 6, 0)], "Once"),
    board_clip("board_hangtime", 0.6, [(0, 0.3, 6, 0), (0.3, 0.45, 2, 2), (0.6, 0.3, 6, 0)]),
    board_clip("board_land", 0.4, [(0, 0, 0, 0), (0.1, -0.7, -5, 0), (0.4, 0, 0, 0)], "Once"),
    board_clip("board_dodgeLeft", 0.35, [(0, 0, 0, 0), (0.15, 0.1, 0, 14), (0.35, 0, 0, 0)],
               "Once"),
    board_clip("board_dodgeRight", 0.35, [(0, 0, 0, 0), (0.15, 0.1, 0, -14), (0.35, 0, 0, 0)],
               "Once"),
    board_clip("board_getOn", 0.5, [(0, 0.6, 0, 0), (0.2, -0.8, 6, 0), (0.5, 0, 0, 0)], "Once"),
]

# The runner's clip of each kind on the board and the board's clip played with it. The board
# brings the runner's hop onto it and its leans into the lane changes (BOARD_RUNNER_CLIPS).
BOARD_PAIRS = {
    "runAnimations": [("Run1", "Run1")],
    "superRunAnimations": [("run", "run")],
    "jumpAnimations": [("jump", "board_jump"), ("Jump2", "board_jump"),
                       ("jump_salto", "board_jump")],
    "hangtimeAnimations": [("hangtime", "board_hangtime")] * 3,
    "landAnimations": [("landing", "board_land")],
    "rollAnimations": [("roll", "roll")],
    "dodgeLeftAnimations": [("board_dodgeLeft", "board_dodgeLeft")],
    "dodgeRightAnimations": [("board_dodgeRight", "board_dodgeRight")],
    "getOnHelmAnimations": [("board_getOn", "board_getOn")],
}


def body_clip(name, length, keys):
    """A runner clip the board brings: (time, (lean, turn, tilt)) keys of the body."""
    return {"name": name, "length": length, "wrapMode": "Once", "tracks": [{
        "path": "Body", "rotation": [{"time": t, "value": list(r)} for t, r in keys]}]}


# The runner clips the board brings, which the figures have not got: the hop onto the board
# (the body leans back as the board comes under the feet) and a lean into each lane change.
# On the board the run behind a lane change blends in over 0.4 s, so the leans outlast that.
BOARD_RUNNER_CLIPS = [
    body_clip("board_getOn", 0.5, [(0, (12, 0, 0)), (0.2, (-15, 0, 0)), (0.5, (12, 0, 0))]),
    body_clip("board_dodgeLeft", 0.7, [(0, (12, 0, 0)), (0.25, (14, -15, 24)),
                                       (0.7, (12, 0, 0))]),
    body_clip("board_dodgeRight", 0.7, [(0, (12, 0, 0)), (0.25, (14, 15, -24)),
                                        (0.7, (12, 0, 0))]),
]


def board():
    return group("Board", [group("Hover", [
        mesh("Deck", "box", [0.12, 0.55, 0.95], (0, -0.35, 0), (3.4, 0.4, 8.0)),
        mesh("Nose", "cylinder", [0.12, 0.55, 0.95], (0, -0.35, 4.0), (3.4, 0.2, 1.6)),
        mesh("Tail", "cylinder", [0.12, 0.55, 0.95], (0, -0.35, -4.0), (3.4, 0.2, 1.6)),
        mesh("Stripe", "box", [1.0, 0.85, 0.15], (0, -0.13, 0), (0.8, 0.06, 8.4)),
        mesh("GlowFront", "sphere", [0.5, 0.95, 1.0], (0, -0.75, 2.6), (1.6, 0.3, 1.6)),
        mesh("GlowBack", "sphere", [0.5, 0.95, 1.0], (0, -0.75, -2.6), (1.6, 0.3, 1.6)),
    ])], components=[{"type": "engine.Animation", "fields": {
        "clip": "Run1", "playAutomatically": False, "clips": BOARD_CLIPS}},
        {"type": "HelmetRendering", "fields": {
            "own": dict(defaultHelmetAnimation="Run1", **{
                kind: [{"characterAnimationClip": c, "helmetAnimationClip": b} for c, b in lst]
                for kind, lst in BOARD_PAIRS.items()}),
            "characterClips": BOARD_RUNNER_CLIPS}}])


def mine_car():
    wheels = []
    for i, (x, z) in enumerate(((-3.4, 2.6), (3.4, 2.6), (-3.4, -2.6), (3.4, -2.6))):
        wheels.append(mesh("Wheel%d" % (i + 1), "cylinder", DARK, (x, 0.3, z), (1.6, 0.3, 1.6),
                           (0, 0, 90)))
    return group("MineCar", [
        mesh("Floor", "box", WOOD_DARK, (0, 1.0, 0), (6.4, 0.5, 8.4)),
        mesh("WallL", "box", WOOD, (-3.1, 2.6, 0), (0.4, 3.0, 8.4)),
        mesh("WallR", "box", WOOD, (3.1, 2.6, 0), (0.4, 3.0, 8.4)),
        mesh("WallFront", "box", WOOD, (0, 2.6, 4.0), (6.4, 3.0, 0.4)),
        mesh("WallBack", "box", WOOD, (0, 2.6, -4.0), (6.4, 3.0, 0.4)),
        mesh("Rim", "box", SILVER, (0, 4.15, 4.05), (6.6, 0.3, 0.5)),
    ] + wheels)


def raft_clip(name, length, keys, wrap="Loop"):
    """A clip of the raft's "Float" part: (time, height, pitch, roll) keys."""
    return {"name": name, "length": length, "wrapMode": wrap, "tracks": [{
        "path": "Float",
        "position": [{"time": t, "value": r3((0, y, 0))} for t, y, _, _ in keys],
        "rotation": [{"time": t, "value": r3((-pitch, 0, roll))} for t, _, pitch, roll in keys],
    }]}


# The raft's clips, each played with the runner's clip it is paired with: rocking under the run,
# a tip of the nose at the take-off, a dip and a wobble at the landing, a lean into each dodge,
# a push down under the roll and a splash down as the runner steps on.
RAFT_CLIPS = [
    raft_clip("raft_run", 0.8, [(0, 0, 0, 0), (0.2, 0.15, 1.5, 2), (0.4, 0, 0, 0),
                                (0.6, 0.15, 1.5, -2), (0.8, 0, 0, 0)]),
    raft_clip("raft_jump", 0.4, [(0, 0, 0, 0), (0.15, -0.4, -5, 0), (0.4, 0.1, 2, 0)], "Once"),
    raft_clip("raft_hangtime", 0.6, [(0, 0.1, 2, 0), (0.3, 0.2, 0, 1), (0.6, 0.1, 2, 0)]),
    raft_clip("raft_land", 0.5, [(0, 0, 0, 0), (0.12, -0.8, 3, 0), (0.3, 0.2, -1, 0),
                                 (0.5, 0, 0, 0)], "Once"),
    raft_clip("raft_roll", 0.6, [(0, 0, 0, 0), (0.2, -0.5, -3, 0), (0.6, 0, 0, 0)], "Once"),
    raft_clip("raft_dodgeLeft", 0.4, [(0, 0, 0, 0), (0.15, -0.2, 0, 9), (0.4, 0, 0, 0)], "Once"),
    raft_clip("raft_dodgeRight", 0.4, [(0, 0, 0, 0), (0.15, -0.2, 0, -9), (0.4, 0, 0, 0)],
              "Once"),
    raft_clip("raft_getOn", 0.6, [(0, 0.4, 0, 0), (0.2, -1.0, 4, 0), (0.6, 0, 0, 0)], "Once"),
]

# The runner's clip of each role on the raft and the raft's clip played with it.
RAFT_PAIRS = {
    "runAnimations": [("Run1", "raft_run")],
    "jumpAnimations": [("jump", "raft_jump"), ("Jump2", "raft_jump"),
                       ("jump_salto", "raft_jump")],
    "hangtimeAnimations": [("hangtime", "raft_hangtime")] * 3,
    "landAnimations": [("landing", "raft_land")],
    "rollAnimations": [("roll", "raft_roll")],
    # With the board carried over the raft the runner leans with the board's clips.
    "dodgeLeftAnimations": [("dodgeLeft", "raft_dodgeLeft"), ("board_dodgeLeft", "raft_dodgeLeft")],
    "dodgeRightAnimations": [("dodgeRight", "raft_dodgeRight"),
                             ("board_dodgeRight", "raft_dodgeRight")],
    "getOnRaftAnimations": [("run", "raft_getOn")],
}


def raft():
    logs = []
    for i in range(5):
        x = -3.2 + i * 1.6
        logs.append(mesh("Log%d" % (i + 1), "cylinder", WOOD, (x, -0.5, 0), (1.5, 4.2, 1.5),
                         (90, 0, 0)))
    pairs = {role: [{"characterAnimationClip": c, "helmetAnimationClip": r} for c, r in lst]
             for role, lst in RAFT_PAIRS.items()}
    return group("Raft", [group("Float", logs + [
        mesh("PlankFront", "box", WOOD_DARK, (0, 0.3, 2.6), (8.4, 0.3, 0.9)),
        mesh("PlankBack", "box", WOOD_DARK, (0, 0.3, -2.6), (8.4, 0.3, 0.9)),
    ])], components=[
        {"type": "engine.Animation", "fields": {
            "clip": "raft_run", "playAutomatically": False, "clips": RAFT_CLIPS}},
        {"type": "RaftRendering", "fields": dict(defaultAnimation="raft_run", **pairs)}])


# ---- the effects object ----

def particles(color, rate=30, lifetime=0.6, speed=4.0, size=0.6, angle=25, loop=True,
              duration=5.0, gravity=0.0, play=False):
    return {"type": "engine.ParticleSystem", "fields": {
        "duration": duration, "loop": loop, "playOnAwake": play,
        "startLifetime": {"constant": lifetime}, "startSpeed": {"constant": speed},
        "startSize": {"constant": size}, "startColor": r3(color[:3]) + [color[3]],
        "gravityModifier": gravity, "maxParticles": 200,
        "emission": {"enabled": True, "rateOverTime": {"constant": rate}},
        "shapeAngle": angle, "shapeRadius": 0.5}}


def follower(offset=(0, 0, 0), tween=0.05):
    return {"type": "ParticleFollow", "fields": {"TweenTime": tween, "offset": r3(offset)}}


UP = (-90, 0, 0)    # particles leave along the object's forward: this turns it up
BACK = (0, 180, 0)  # and this behind the runner


def effects():
    clouds = group("FlypackParticles", [
        group("FlypackStart", [], rotation=(90, 0, 0), active=False, components=[
            follower(), particles([0.95, 0.95, 0.95, 0.9], rate=40, speed=6, size=1.4,
                                  play=True)]),
        group("FlypackIng", [], rotation=(90, 0, 0), active=False, components=[
            follower(), particles([0.97, 0.97, 1.0, 0.9], rate=70, lifetime=0.6, speed=16,
                                  size=2.2, angle=14, play=True)]),
        group("FlypackEnd", [], rotation=(90, 0, 0), active=False, components=[
            follower(), particles([0.9, 0.9, 0.9, 0.8], rate=60, lifetime=0.8, speed=8,
                                  size=1.8, loop=False, duration=0.6)]),
    ], active=False)
    stars = []
    for i, (x, z) in enumerate(((1.6, 0), (-0.8, 1.4), (-0.8, -1.4))):
        stars.append(mesh("Star%d" % (i + 1), "box", [1.0, 0.88, 0.1], (x, 0, z),
                          (0.7, 0.7, 0.7), (45, 0, 45)))
    return {
        "name": "CharacterRenderingEffects",
        "components": [{"type": "CharacterRenderingEffects", "fields": {
            "flypackParticles": "FlypackParticles",
            "flypackParticleStart": "FlypackParticles/FlypackStart",
            "flypackParticleIng": "FlypackParticles/FlypackIng",
            "flypackParticleEnd": "FlypackParticles/FlypackEnd",
            "xuanyun": "XuanYun",
            "zhaohuo": "ZhaoHuo",
            "xiahua": "XiaHua",
            "coinMagnet": "CoinMagnet",
            "coinMagnetOverEffect": "CoinMagnetOver",
            "coinMineMagnet": "CoinMineMagnet",
            "coinMineMagnetOverEffect": "CoinMineMagnetOver",
            "speedup": "Speedup",
            "speedupFollow": "SpeedupFollow",
            "speedUpEndless": "SpeedUpEndless",
            "flyBoom": "FlyBoom",
            "SuperShoesJumpEffect": "SuperShoesJump",
            "tuPaoPao": "TuPaoPao",
            "sharkWaterRun": "SharkWaterRun",
            "sharkWaterLanding": "SharkWaterLanding",
        }}],
        "children": [
            clouds,
            group("XuanYun", stars, active=False, components=[
                follower(), particles([1.0, 0.95, 0.3, 1.0], rate=12, speed=1.5, size=0.4,
                                      angle=80, play=True)]),
            group("ZhaoHuo", [], rotation=UP, active=False, components=[
                follower((0, 1, 0)), particles([1.0, 0.4, 0.05, 1.0], rate=70, lifetime=0.5,
                                               speed=10, size=1.4, angle=20)]),
            group("XiaHua", [], rotation=BACK, active=False, components=[
                follower(), particles([0.75, 0.7, 0.62, 0.8], rate=40, speed=6, size=1.0,
                                      angle=40)]),
            group("CoinMagnet", [
                mesh("Glow", "sphere", [1.0, 0.85, 0.2], (0, 1.2, 0), (3.2, 3.2, 3.2), alpha=0.35),
            ], rotation=UP, active=False, components=[
                follower((0, 0, 0), 0.02), particles([1.0, 0.9, 0.3, 1.0], rate=25, lifetime=0.4,
                                                     speed=5, size=0.45, angle=60, play=True)]),
            group("CoinMagnetOver", [], rotation=UP, active=False, components=[
                follower((0, 0, 0), 0.02), particles([1.0, 0.95, 0.5, 1.0], rate=120,
                                                     lifetime=0.5, speed=12, size=0.6,
                                                     angle=80, loop=False, duration=0.3)]),
            group("CoinMineMagnet", [
                mesh("Glow", "sphere", [1.0, 0.85, 0.2], (0, 1.2, 0), (3.2, 3.2, 3.2), alpha=0.35),
            ], rotation=UP, active=False, components=[
                follower((0, 0, 0), 0.02), particles([1.0, 0.9, 0.3, 1.0], rate=25, lifetime=0.4,
                                                     speed=5, size=0.45, angle=60, play=True)]),
            group("CoinMineMagnetOver", [], rotation=UP, active=False, components=[
                follower((0, 0, 0), 0.02), particles([1.0, 0.95, 0.5, 1.0], rate=120,
                                                     lifetime=0.5, speed=12, size=0.6,
                                                     angle=80, loop=False, duration=0.3)]),
            group("Speedup", [], rotation=BACK, active=False, components=[
                particles([0.4, 0.9, 1.0, 0.9], rate=50, speed=20, size=0.5, angle=15,
                          play=True)]),
            group("SpeedupFollow", [], active=False, components=[follower((0, 4, 0))]),
            group("SpeedUpEndless", [
                group("Lines", [], (0, 5, 0), BACK, components=[
                    particles([1.0, 1.0, 1.0, 0.8], rate=40, lifetime=0.4, speed=60, size=0.3,
                              angle=8)]),
                group("Trail", [], (0, 4, 0), components=[
                    {"type": "SpeedLineTrail", "fields": {"time": 0.4}}]),
            ], rotation=BACK, components=[
                particles([0.7, 0.9, 1.0, 0.6], rate=20, lifetime=0.5, speed=40, size=0.4,
                          angle=10)]),
            group("FlyBoom", [], active=False, components=[
                particles([1.0, 0.55, 0.1, 1.0], rate=200, lifetime=0.6, speed=18, size=2.0,
                          angle=90, loop=False, duration=0.3)]),
            group("SuperShoesJump", [], rotation=BACK, active=False, components=[
                particles([0.6, 1.0, 0.6, 0.9], rate=150, lifetime=0.4, speed=8, size=1.0,
                          angle=70, loop=False, duration=0.2)]),
            # The shark ride's water: bubbles spat out over the head, spray behind the skis,
            # a splash round the feet as the runner lands on the water.
            group("TuPaoPao", [], rotation=UP, active=False, components=[
                follower((0, 1, 1)), particles([0.75, 0.92, 1.0, 0.85], rate=30, lifetime=0.9,
                                               speed=3, size=0.7, angle=35)]),
            group("SharkWaterRun", [], rotation=BACK, active=False, components=[
                follower(), particles([0.85, 0.95, 1.0, 0.8], rate=60, lifetime=0.5, speed=9,
                                      size=1.1, angle=30, gravity=0.5)]),
            group("SharkWaterLanding", [], rotation=UP, active=False, components=[
                follower(), particles([0.9, 0.97, 1.0, 0.9], rate=160, lifetime=0.6, speed=12,
                                      size=1.3, angle=70, gravity=1.0)]),
        ],
    }


def put_on_runner():
    """The runner's attachments (they find the model its figure made at Awake) and the power-ups'
    look on them, right after the runner's own component (the figure's script puts the figure
    before it, so either script may run again without moving the other's)."""
    merge_path = os.path.join(ROOT, "Scenes/Merge.json")
    with open(merge_path, encoding="utf-8") as f:
        merge = json.load(f)
    runner = next(o for o in merge["objects"] if o["name"] == "Character")
    comps = [c for c in runner["components"]
             if c["type"] not in ("RunnerAttachments", "RunnerPowerupLook")]
    at = next(i for i, c in enumerate(comps) if c["type"] == "Character") + 1
    comps[at:at] = [
        {"type": "RunnerAttachments", "fields": {
            "effectsTemplate": EFFECTS + "/CharacterRenderingEffects",
            "attachmentFolder": ATTACHMENTS}},
        {"type": "RunnerPowerupLook"},
    ]
    runner["components"] = comps
    # The board shown with a character over the menus: every kind shows the board model, every
    # board of the table has its menu set-up (the hang-time pose, then running).
    kinds = ["normal", "bouncer", "snowhelm", "miami", "monster", "rome"]
    factory = {"name": "BoardPreview", "components": [{"type": "HelmetModelPreviewFactory",
               "fields": {
                   "HelmetSelector": [{"helmType": k, "helmetPrefab": ATTACHMENTS + "/Board"}
                                      for k in kinds],
                   "helmets": [{"name": "helm_%s_name" % k, "eulerAngles": [0, 150, 0],
                                "menuYPos": 0, "hangtimeClip": "hangtime", "runClip": "run",
                                "helmetPrefab": ATTACHMENTS + "/Board",
                                "helmetPrefabInScroll": ATTACHMENTS + "/Board"}
                               for k in kinds]}}]}
    merge["objects"] = [o for o in merge["objects"] if o["name"] != "BoardPreview"] + [factory]
    tmp = merge_path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(merge, f, indent=1, ensure_ascii=False)
        f.write("\n")
    os.replace(tmp, merge_path)


# The speed lines in the camera's own space (it looks along +z): (x, y) where a stripe runs from
# near the lens into the distance; perspective draws them converging towards the middle.
STRIPES = [(-1.9, 2.6), (-1.2, 3.3), (0.3, 3.5), (1.5, 3.0), (2.1, 1.6), (2.2, -0.6),
           (1.8, -2.6), (0.6, -3.4), (-0.9, -3.2), (-2.0, -1.9), (-2.3, 0.4), (-2.1, -0.3)]


def speed_stripes():
    stripes = []
    for i, (x, y) in enumerate(STRIPES):
        near = 5 + (i % 3) * 1.5
        length = 26 + (i * 7) % 12
        stripes.append({"name": "Stripe%d" % i, "transform": {
            "position": r3((x, y, near + length / 2)), "scale": r3((0.035, 0.035, length))},
            "components": [{"type": "engine.MeshRenderer", "fields": {"shape": "box",
                "material": {"name": "SpeedStripe", "color": [1, 1, 1, 0.55],
                             "renderQueue": 3100}}}]})
    base = "Main Camera/SpeedStripes/"
    return {"name": "SpeedStripes", "children": stripes, "components": [
        {"type": "SpeedStripes", "fields": {
            "fadeInTime": 0.5,
            "renderes": [base + s["name"] for s in stripes],
            "OriginalMaterial": {"name": "SpeedStripe", "color": [1, 1, 1, 0.55],
                                 "renderQueue": 3100}}}]}


def put_on_camera():
    """The speed lines under the follow camera of the main city's scene (the camera's rig is
    edited in the scene; only this child is written, in its place)."""
    path = os.path.join(ROOT, "Scenes/City_Station.json")
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    root = next(o for o in scene["objects"] if o["name"] == "Camera Root")
    cam = next(c for c in root["children"] if c["name"] == "Main Camera")
    children = cam.get("children", [])
    at = next((i for i, c in enumerate(children) if c["name"] == "SpeedStripes"), None)
    if at is None:
        children.insert(0, speed_stripes())
    else:
        children[at] = speed_stripes()
    cam["children"] = children
    write("Scenes/City_Station.json", scene)


def main():
    for node in (jetpack(), coin_magnet(), super_shoe(), board(), mine_car(), raft()):
        write("%s/%s.json" % (ATTACHMENTS, node["name"]), node)
    write("%s/CharacterRenderingEffects.json" % EFFECTS, effects())
    put_on_runner()
    put_on_camera()


if __name__ == "__main__":
    main()
