"""The sling stretch and the sling run's layout (called by make_track.py after the scenes).

- Track/Pieces/SlingStretch: a piece with the rope pickup across the lanes. No city lists it,
  so seeded runs elsewhere lay the same pieces as before; a run meets it where it is laid on
  purpose (setting trackPieceOrder).
- Track/Pickups/SlingRope, the layout's templates under Track/Sling/ (line segments, coin
  lines, two coin fans, cloud).
- In the run scene: the SlingRun state with its rope and glow beside the running state, and the
  layout object "SlingRunLayout" (spline with its hanger, camera nodes, the parents the layout
  builder fills) that a rope pickup moves over the track.

Heights in the layout's own space (the pickup puts its root 90 up): the spline and the line at
50 (world 140), the runner hanging 40 below (world 100), the coins under "Coins" (-100) at
about world 104, the clouds under "Clouds" (-80) at world 60.
"""
import json
import os

SLING_PIECE_SIZE = 300
SLING_PICKUP_Z = 100
SLING_NODES = [(0, 50, 120), (0, 56, 700), (0, 44, 1300), (0, 54, 1900), (0, 50, 2400)]
SLING_CAMERA = {"PositionOffset": [0, 26, -52], "LookAtOffset": [0, -2, 40], "cameraFOV": 55,
                "CameraClamp": [-20, 20], "cameraToNextSpeed": 1}
ROPE = [0.92, 0.85, 0.7, 1]
LINE = [0.25, 0.25, 0.3, 1]
FAN_COINS = 5


def _box(name, pos, scale, colour, shape="box"):
    return {"name": name, "transform": {"position": pos, "scale": scale},
            "components": [{"type": "engine.MeshRenderer", "fields": {
                "shape": shape, "material": {"name": "Sling_" + name, "color": colour}}}]}


def rope_pickup_template():
    # A bar across the three lanes at the jumping height: running through it takes the rope.
    return {"name": "SlingRope",
            "components": [{"type": "RopePickUp"},
                           {"type": "engine.BoxCollider", "fields": {
                               "isTrigger": True, "center": [0, 8, 0], "size": [64, 16, 6]}},
                           {"type": "TrackObject"}, {"type": "PickupOnPiece"}],
            "children": [_box("Bar", [0, 14, 0], [60, 1.5, 1.5], [0.95, 0.55, 0.15, 1]),
                         _box("PostL", [-31, 7, 0], [1.5, 14, 1.5], LINE),
                         _box("PostR", [31, 7, 0], [1.5, 14, 1.5], LINE),
                         # The rope's end hanging from the line high above.
                         _box("RopeEnd", [0, 70, 20], [0.6, 110, 0.6], ROPE)]}


def sling_piece(ground, sides, part, piece, rng):
    parts = ground(SLING_PIECE_SIZE) + sides(rng, SLING_PIECE_SIZE)
    parts += [part("Track/Pickups/SlingRope", [0, 0, SLING_PICKUP_Z]),
              part("Track/Coins/CoinLine100", [0, 5, 160])]
    return piece("SlingStretch", {"trackPieceType": "Normal", "zSize": SLING_PIECE_SIZE,
                                  "probability": 2, "zMinimum": 1200}, parts)


def coin_line_template():
    return {"name": "SlingCoinLine",
            "components": [{"type": "TrackObject"},
                           {"type": "CoinLine", "fields": {"length": 100, "coinSpacing": 15}}]}


def coin_fan_template(name, spread, ring):
    # Coin spots on an arc across the rope's swing; the second kind carries a ring that pulls
    # its coins in, with a spinning marker "mid".
    import math
    kids = []
    for k in range(FAN_COINS):
        a = math.radians(-spread + 2 * spread * k / (FAN_COINS - 1))
        kids.append({"name": f"Spot{k}", "transform": {"position": [
            round(14 * math.sin(a), 3), round(6 - 6 * math.cos(a), 3), round(8 * k, 3)]},
            "components": [{"type": "TrackObject"}, {"type": "CoinPlaceholder"}]})
    comps = [{"type": "TrackObject"}]
    if ring:
        comps += [{"type": "CoinRing"}, {"type": "engine.BoxCollider", "fields": {
            "isTrigger": True, "center": [0, 4, -6], "size": [30, 16, 6]}}]
        kids.append({"name": "mid", "transform": {"position": [0, 4, 16], "scale": [3, 3, 0.5]},
                     "components": [
                         {"type": "engine.MeshRenderer", "fields": {"shape": "box", "material": {
                             "name": "Sling_FanMid", "color": [1, 0.85, 0.2, 1]}}},
                         {"type": "AutoRotate", "fields": {"axis": "Z", "angularSpeed": 180}}]})
    return {"name": name, "components": comps, "children": kids}


def line_templates():
    return {
        "SlingLineStart": {"name": "SlingLineStart", "children": [
            _box("Pylon", [0, -25, 0], [3, 50, 3], LINE)]},
        "SlingLine": {"name": "SlingLine", "children": [
            _box("Cable", [0, 0, 180], [0.8, 0.8, 360], LINE)]},
        "SlingLineEnd": {"name": "SlingLineEnd", "children": [
            _box("Pylon", [0, -25, 0], [3, 50, 3], LINE)]},
        "SlingCloud": {"name": "SlingCloud", "transform": {"scale": [1, 1, 1]}, "children": [
            {"name": "Sheet", "transform": {"position": [0, 0, 300], "scale": [16, 1, 60]},
             "components": [{"type": "engine.MeshRenderer", "fields": {
                 "shape": "plane", "material": {
                     "name": "SlingClouds", "color": [1, 1, 1, 0.8], "texture": "FlightClouds",
                     "textureScale": [2, 6], "renderQueue": 3000}}}]}]},
    }


def layout_object():
    nodes = [{"name": f"Node{i}", "transform": {"position": list(p)}}
             for i, p in enumerate(SLING_NODES)]
    configs = [dict(SLING_CAMERA, NodeTransformObj=f"Nodes/Node{i}")
               for i in range(len(SLING_NODES))]
    return {"name": "SlingRunLayout",
            "components": [{"type": "SlingRunLineAndCoinManager", "fields": {
                "curSpline": "Spline", "curSlingCameraCongfig": "Camera",
                "lineAndCoin": "", "coinFangParent": "Coins",
                "coinFang": "Track/Sling/SlingFan", "coinFang2": "Track/Sling/SlingRingFan",
                "coinLine": "Track/Sling/SlingCoinLine", "lineParent": "Line",
                "lineStart": "Track/Sling/SlingLineStart", "line": "Track/Sling/SlingLine",
                "lineEnd": "Track/Sling/SlingLineEnd", "yunParent": "Clouds",
                "yun": "Track/Sling/SlingCloud"}}],
            "children": [
                {"name": "Spline",
                 "components": [{"type": "engine.Spline",
                                 "fields": {"nodes": [list(p) for p in SLING_NODES]}}],
                 "children": [_box("Hanger", list(SLING_NODES[0]), [3, 2, 4], LINE)]},
                {"name": "Nodes", "children": nodes},
                # The camera configuration is data only: kept off, it never registers as the
                # run's curved-runway configuration.
                {"name": "Camera", "active": False, "components": [
                    {"type": "CurvedCameraConfig", "fields": {
                        "currentSpeed": 260, "cameraChangeNodes": configs,
                        "speedCurvel": [[0, 0], [0.3, 1], [1, 1]]}}]},
                {"name": "Coins", "transform": {"position": [0, -100, 0]}},
                {"name": "Line"},
                {"name": "Clouds", "transform": {"position": [0, -80, 0]}}]}


def add_to_run_scene(objs):
    objs[:] = [o for o in objs if o["name"] != "SlingRunLayout"] + [layout_object()]
    states = next(o for o in objs if o["name"] == "CharacterStates")
    states["components"] = [c for c in states["components"] if c["type"] != "SlingRun"]
    states["components"].append({"type": "SlingRun", "fields": {
        "lineRenderer": "SlingRope", "lineStart": "SlingGlow"}})
    kids = [k for k in states.get("children", []) if k["name"] not in ("SlingRope", "SlingGlow")]
    kids.append({"name": "SlingRope", "children": [
        {"name": "Strand", "transform": {"scale": [1, 1, 1]}, "components": [
            {"type": "engine.MeshRenderer", "fields": {"shape": "box", "material": {
                "name": "Sling_Rope", "color": ROPE}}}]}]})
    kids.append({"name": "SlingGlow", "components": [
        {"type": "engine.ParticleSystem", "fields": {
            "duration": 1, "loop": True, "playOnAwake": False,
            "startLifetime": {"constant": 0.4}, "startSpeed": {"constant": 3},
            "startSize": {"constant": 2}, "startColor": [1, 0.9, 0.5, 1], "maxParticles": 40,
            "emission": {"enabled": True, "rateOverTime": {"constant": 40}},
            "shapeAngle": 30, "shapeRadius": 1}}]})
    states["children"] = kids


def write_sling_content(root, write, ground, sides, part, piece, rng):
    write("Track/Pickups/SlingRope.json", rope_pickup_template())
    write("Track/Pieces/SlingStretch.json", sling_piece(ground, sides, part, piece, rng))
    write("Track/Sling/SlingCoinLine.json", coin_line_template())
    write("Track/Sling/SlingFan.json", coin_fan_template("SlingFan", 40, False))
    write("Track/Sling/SlingRingFan.json", coin_fan_template("SlingRingFan", 60, True))
    for name, t in line_templates().items():
        write(f"Track/Sling/{name}.json", t)
    merge_path = os.path.join(root, "Scenes/Merge.json")
    with open(merge_path, encoding="utf-8") as f:
        merge = json.load(f)
    add_to_run_scene(merge["objects"])
    with open(merge_path, "w", encoding="utf-8") as f:
        json.dump(merge, f, indent=1, ensure_ascii=False)
        f.write("\n")
