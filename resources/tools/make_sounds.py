#!/usr/bin/env python3
"""Writes the game's placeholder sounds: resources/Audio/<clip>.wav and the clip table
resources/Audio/clips.json (clip name -> seconds, file, and the tone it was made from).

Every clip the game plays by name is a short generated tone (8-bit mono, 16 kHz), so each has a
sound and a known length until recorded sounds replace them. Run from anywhere:
    python3 resources/tools/make_sounds.py
"""
import json
import math
import os
import struct
import wave

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
RATE = 16000

# name: (wave, start Hz, end Hz, seconds, volume 0..1)
SOUNDS = {
    # run sounds
    "vemra_Hr_coin": ("sine", 1320, 1760, 0.18, 0.6),
    "vemra_Hr_run_dodge": ("noise", 900, 300, 0.22, 0.4),
    "vemra_Hr_death": ("square", 400, 90, 0.9, 0.5),
    "vemra_Hr_powerDown": ("sine", 880, 220, 0.6, 0.5),
    "vemra_deat combo": ("square", 330, 660, 1.2, 0.4),
    "ChristmasGameStart": ("sine", 523, 1046, 1.5, 0.5),
    "box_into": ("sine", 300, 500, 0.35, 0.5),
    "box_yes": ("sine", 660, 990, 0.4, 0.5),
    "box_error": ("square", 220, 180, 0.4, 0.4),
    "box_get": ("sine", 780, 1560, 0.5, 0.5),
    "food_fly": ("sine", 600, 1200, 0.45, 0.4),
    "boss_tip": ("square", 440, 440, 0.8, 0.4),
    "UFOloop": ("sine", 220, 260, 2.0, 0.35),
    "boom": ("noise", 400, 60, 0.8, 0.6),
    "boom_end": ("noise", 200, 40, 1.0, 0.5),
    "sfx_game_prop_jetpack_landing": ("noise", 300, 80, 0.5, 0.5),
    "sfx_game_prop_jetpack_takeoff": ("noise", 120, 600, 0.7, 0.5),
    "sfx_game_prop_jetpack_loop": ("noise", 160, 190, 2.0, 0.35),
    "vemra_Hr_powerUp": ("sine", 440, 1320, 0.4, 0.5),
    "sfx_game_getpack": ("sine", 520, 1560, 0.5, 0.5),
    "sfx_game_feng": ("noise", 500, 500, 0.9, 0.3),
    "sfx_ui_gemfly_get": ("sine", 1500, 2000, 0.3, 0.5),
    "sfx_ui_cardPack_show": ("sine", 400, 900, 0.6, 0.5),
    "sfx_ui_carditem_show": ("sine", 900, 1200, 0.25, 0.5),
    "sfx_ui_character_prop_levelmax": ("sine", 660, 1320, 0.9, 0.5),
    "sfx_ui_character_prop_levelup": ("sine", 660, 990, 0.6, 0.5),
    "sfx_ui_character_costume_unlock": ("sine", 523, 1046, 0.9, 0.5),
    "sfx_ui_character_char_unlock": ("sine", 392, 1175, 1.1, 0.5),
    "sfx_ui_food": ("sine", 700, 900, 0.4, 0.5),
    "bmx_magnet_on": ("sine", 300, 800, 0.5, 0.5),
    "bmx_magnet_off": ("sine", 800, 300, 0.5, 0.5),
    "qiehuan": ("sine", 500, 700, 0.2, 0.4),
    "mine_landing": ("noise", 250, 80, 0.4, 0.5),
    "mine_loop": ("noise", 150, 180, 2.0, 0.3),
    # the towing shark
    "shark_leave_water": ("noise", 300, 900, 0.5, 0.5),
    "shark_into_water": ("noise", 900, 200, 0.6, 0.55),
    "shark_exit_leave_water": ("noise", 350, 1000, 0.5, 0.5),
    "shark_exit_into_water": ("noise", 1000, 180, 0.7, 0.55),
    "shark_tow_loop": ("noise", 220, 260, 2.0, 0.25),
    # a train rushing by on its lane
    "sfx_train_pass": ("noise", 180, 90, 1.6, 0.45),
    # the runner's movement sounds
    "vemra_Hr_run_jump": ("sine", 400, 800, 0.3, 0.5),
    "sfx_char_jump_rotating": ("sine", 500, 1200, 0.45, 0.5),
    "vemra_Hr_superSneakers_jump": ("square", 300, 1200, 0.4, 0.4),
    "vemra_Hr_run_roll": ("noise", 600, 200, 0.35, 0.4),
    "vemra_Hr_landing": ("noise", 200, 90, 0.2, 0.5),
    "vemra_Hr_run_step": ("noise", 420, 160, 0.06, 0.18),
    "vemra_Hr_H_land": ("noise", 350, 120, 0.3, 0.5),
    "vemra_Hr_stumble": ("square", 260, 180, 0.35, 0.4),
    "vemra_Hr_stumble_bush": ("noise", 1400, 800, 0.4, 0.4),
    "vemra_Hr_stumble_side": ("square", 320, 220, 0.3, 0.4),
    "vemra_Hr_turboheadstart": ("square", 200, 900, 0.6, 0.4),
    "vemra_Hr_flyPack_mainLOOP": ("noise", 180, 220, 2.0, 0.3),
    # character voices: "sfx_Char" + initial + "_Game_" + action
    "sfx_CharT_Game_happy": ("sine", 700, 1100, 0.6, 0.5),
    "sfx_CharW_Game_happy": ("sine", 400, 700, 0.6, 0.5),
    "sfx_CharK_Game_happy": ("sine", 900, 1400, 0.6, 0.5),
    # the menu avatar's idle voices: "sfx_Char" + initial + "_Show_" + the idle clip's name
    "sfx_CharT_Show_idle2": ("sine", 800, 1000, 0.45, 0.45),
    "sfx_CharW_Show_idle2": ("sine", 450, 600, 0.45, 0.45),
    "sfx_CharK_Show_idle2": ("sine", 1000, 1300, 0.45, 0.45),
    "sfx_CharT_NewYear_idle1": ("square", 520, 1040, 0.6, 0.4),
    # each character's start from the menu stage into the run: "sfx_Intro" + initial
    "sfx_IntroT_StartRun": ("sine", 600, 1200, 0.5, 0.5),
    "sfx_IntroW_StartRun": ("sine", 350, 800, 0.5, 0.5),
    "sfx_IntroK_StartRun": ("sine", 900, 1600, 0.5, 0.5),
    "sfx_CharT_Game_jump": ("sine", 600, 900, 0.35, 0.5),
    "sfx_CharW_Game_jump": ("sine", 350, 600, 0.35, 0.5),
    "sfx_CharK_Game_jump": ("sine", 800, 1200, 0.35, 0.5),
    "sfx_CharT_Game_move": ("sine", 700, 600, 0.25, 0.4),
    "sfx_CharW_Game_move": ("sine", 400, 330, 0.25, 0.4),
    "sfx_CharK_Game_move": ("sine", 950, 800, 0.25, 0.4),
    "sfx_CharT_Game_slide": ("noise", 700, 300, 0.4, 0.4),
    "sfx_CharW_Game_slide": ("noise", 500, 200, 0.4, 0.4),
    "sfx_CharK_Game_slide": ("noise", 900, 400, 0.4, 0.4),
    # menu sounds
    "sfx_ui_coins": ("sine", 1200, 1600, 0.3, 0.5),
    "sfx_ui_gems": ("sine", 1600, 2200, 0.3, 0.5),
    "sfx_ui_button_click": ("sine", 1000, 800, 0.08, 0.5),
    "sfx_ui_popup_open": ("sine", 500, 800, 0.2, 0.4),
    "sfx_ui_popup_close": ("sine", 800, 500, 0.2, 0.4),
    "sfx_ui_settlement": ("sine", 523, 784, 1.2, 0.5),
    "sfx_ui_cook_meal": ("sine", 600, 900, 0.5, 0.5),
    "sfx_ui_cook_eat": ("sine", 520, 360, 0.4, 0.5),
    "sfx_ui_cook_levelup": ("sine", 523, 1046, 0.8, 0.5),
    "sfx_ui_ding": ("sine", 1320, 1760, 0.25, 0.5),
    "sfx_ui_expfly_get": ("sine", 1000, 1500, 0.25, 0.5),
    "sfx_ui_coinfly_get": ("sine", 1300, 1700, 0.25, 0.5),
    "sfx_ui_zhuanpan": ("square", 400, 900, 1.5, 0.3),
    # the kitchen's diner: its greeting of an uncovered dish, the taste of the bite, its waits
    "sfx_dine_order_good": ("sine", 660, 990, 0.35, 0.45),
    "sfx_dine_order_bad": ("square", 330, 220, 0.35, 0.3),
    "sfx_dine_eat_normal": ("sine", 500, 500, 0.3, 0.4),
    "sfx_dine_eat_good": ("sine", 600, 900, 0.4, 0.45),
    "sfx_dine_eat_very_good": ("sine", 700, 1400, 0.5, 0.45),
    "sfx_dine_eat_bad": ("square", 300, 200, 0.4, 0.3),
    "sfx_dine_eat_very_bad": ("square", 260, 130, 0.5, 0.3),
    "sfx_dine_eat_sour": ("square", 900, 700, 0.35, 0.25),
    "sfx_dine_eat_hot": ("square", 1100, 1500, 0.4, 0.25),
    "sfx_dine_eat_chew_bad": ("square", 240, 260, 0.45, 0.3),
    "sfx_dine_eat_chew_good": ("sine", 440, 520, 0.45, 0.4),
    "sfx_dine_wait1": ("sine", 400, 450, 0.25, 0.3),
    "sfx_dine_wait2": ("sine", 450, 380, 0.25, 0.3),
    "sfx_dine_wait3": ("sine", 520, 600, 0.25, 0.3),
    # the sound manager's loops: the magnet's hum, the beds of the run and the menu, the jingles
    "sfx_game_magnet_loop": ("sine", 240, 260, 2.0, 0.3),
    "bg_ingame_loop": ("sine", 110, 116, 4.0, 0.15),
    "bg_topmenu_loop": ("sine", 147, 155, 4.0, 0.15),
    "sfx_jingle_start": ("sine", 392, 784, 0.9, 0.45),
    "sfx_jingle_revive": ("sine", 330, 990, 1.0, 0.45),
    "sfx_jingle_unlock": ("sine", 523, 1568, 1.2, 0.45),
    "sfx_jingle_chest_open": ("square", 262, 784, 0.9, 0.35),
    "sfx_jingle_chest_show": ("sine", 659, 1319, 0.9, 0.45),
    # the whoosh at a keyframe of the menu's opening clip (played by the in-run player)
    "sfx_ui_menu_open": ("noise", 400, 1400, 0.25, 0.35),
}

# Sounds that keyframes of animations play through the in-run player ("AudioPlayer"), which
# needs each among its clips.
KEYFRAME_SOUNDS = ["sfx_ui_menu_open", "vemra_Hr_run_step"]

# The children of the game scene's "SoundManager": its loops, found there by kind at creation.
SOUND_MANAGER_LOOPS = [
    ("IngameLoop", {"type": "IngameLoop", "fields": {"bgclip": "bg_ingame_loop"}}),
    ("TopMenuLoop", {"type": "TopMenuLoop", "fields": {"topmenuLoop": "bg_topmenu_loop"}}),
    ("ReviveLoop", {"type": "ReviveLoop", "fields": {"reviveSound": "sfx_jingle_revive"}}),
    ("StartSound", {"type": "StartSound", "fields": {"startSound": "sfx_jingle_start"}}),
    ("UnlockSound", {"type": "UnlockSound", "fields": {"unlockSound": "sfx_jingle_unlock"}}),
    ("ChestOpenSound",
     {"type": "ChestOpenSound", "fields": {"chestOpenSound": "sfx_jingle_chest_open"}}),
    ("ChestShowSound",
     {"type": "ChestShowSound", "fields": {"chestRewardShowSound": "sfx_jingle_chest_show"}}),
    ("FlybackLoop", {"type": "FlybackLoop"}),
    ("MagnetLoop", {"type": "MagnetLoop", "fields": {"magnetLoop": "sfx_game_magnet_loop"}}),
]

# The other voice actions of each character: (action, wave, start Hz, end Hz, seconds), each
# character's voice pitched by its own factor.
VOICE_ACTIONS = [("stumble", "square", 500, 350, 0.4), ("fall", "sine", 800, 200, 0.7),
                 ("fly", "sine", 500, 1000, 0.6), ("hitover", "square", 600, 250, 0.5),
                 ("sprint", "sine", 600, 1000, 0.4), ("sprintloop", "sine", 700, 1100, 0.5),
                 ("sprintspiral", "sine", 650, 1300, 0.5), ("sprinttower", "sine", 550, 1200, 0.6),
                 ("minemove", "noise", 700, 500, 0.3), ("minefall", "sine", 700, 150, 0.7),
                 ("hitboom", "noise", 900, 200, 0.5)]
for initial, factor in (("T", 1.0), ("W", 0.6), ("K", 1.35)):
    for action, kind, f0, f1, seconds in VOICE_ACTIONS:
        SOUNDS["sfx_Char%s_Game_%s" % (initial, action)] = (
            kind, round(f0 * factor), round(f1 * factor), seconds, 0.45)

# Music: a short loop of notes (Hz, beats) at a tempo.
MUSIC = {
    "Start_station_bg": (132, [(523, 1), (659, 1), (784, 1), (659, 1), (587, 1), (698, 1),
                               (880, 1), (698, 1)], 0.25),
    "City_Station_bg": (150, [(392, 1), (392, 1), (523, 1), (587, 1), (659, 2), (587, 1),
                              (523, 1)], 0.25),
    "City_Station_bg2": (160, [(440, 1), (523, 1), (587, 1), (659, 1), (587, 1), (523, 1),
                               (440, 2)], 0.25),
    "City_West_bg": (120, [(330, 1), (392, 1), (440, 2), (392, 1), (330, 1), (294, 2)], 0.25),
    "City_West_bg2": (128, [(294, 1), (330, 1), (392, 1), (440, 1), (494, 2), (440, 2)], 0.25),
    "City_Venice_bg": (100, [(523, 2), (587, 1), (659, 1), (698, 2), (659, 1), (587, 1)], 0.25),
    "City_Venice_bg2": (108, [(659, 2), (698, 1), (784, 1), (880, 2), (784, 2)], 0.25),
    "City_Relic_bg": (96, [(220, 2), (262, 1), (294, 1), (330, 2), (294, 2)], 0.25),
    "City_Relic_bg2": (104, [(247, 1), (294, 1), (330, 2), (392, 2), (330, 2)], 0.25),
}


def file_name(clip):
    return "Audio/%s.wav" % clip  # the desktop mixer finds a clip as Audio/<name>.wav


def tone(kind, f0, f1, seconds, volume, seed=1):
    n = int(RATE * seconds)
    phase = 0.0
    state = seed
    out = []
    for i in range(n):
        t = i / max(1, n - 1)
        f = f0 + (f1 - f0) * t
        phase += 2 * math.pi * f / RATE
        if kind == "sine":
            v = math.sin(phase)
        elif kind == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
        else:  # noise, coloured by the sweep: a sine mixed with random values
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            v = 0.5 * math.sin(phase) + 0.5 * (state / 0x3FFFFFFF - 1.0)
        attack = min(1.0, i / (RATE * 0.005))
        release = min(1.0, (n - i) / (RATE * 0.03))
        out.append(v * volume * attack * release)
    return out


def music(tempo, notes, volume):
    beat = 60.0 / tempo
    out = []
    for f, beats in notes:
        out += tone("sine", f, f, beat * beats, volume)
    return out


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(bytes(max(0, min(255, int(128 + 127 * s))) for s in samples))


def main():
    table = {}
    for clip, (kind, f0, f1, seconds, volume) in SOUNDS.items():
        samples = tone(kind, f0, f1, seconds, volume, seed=len(clip))
        write_wav(os.path.join(ROOT, file_name(clip)), samples)
        table[clip] = {"seconds": round(len(samples) / RATE, 4), "file": file_name(clip),
                       "tone": {"wave": kind, "startHz": f0, "endHz": f1, "volume": volume}}
    for clip, (tempo, notes, volume) in MUSIC.items():
        samples = music(tempo, notes, volume)
        write_wav(os.path.join(ROOT, file_name(clip)), samples)
        table[clip] = {"seconds": round(len(samples) / RATE, 4), "file": file_name(clip),
                       "tone": {"wave": "notes", "tempo": tempo,
                                "notes": [[f, b] for f, b in notes], "volume": volume}}
    with open(os.path.join(ROOT, "Audio", "clips.json"), "w", encoding="utf-8") as f:
        json.dump(table, f, indent=1, sort_keys=True)
        f.write("\n")
    write_sound_manager()


def write_sound_manager():
    """Gives the game scene's sound manager its loops and the cues of the game's moments."""
    import content_files
    path = os.path.join(ROOT, "Scenes", "Merge.json")
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    manager = next(o for o in scene["objects"] if o["name"] == "SoundManager")
    manager["components"] = [{"type": "SoundManager"}, {"type": "SoundLoopCues"}]
    manager["children"] = [{"name": name, "components": [comp]}
                           for name, comp in SOUND_MANAGER_LOOPS]
    player = next(o for o in scene["objects"] if o["name"] == "AudioPlayer")
    sounds = next(c for c in player["components"] if c["type"] == "AudioPlayer")["fields"]["sounds"]
    for clip in KEYFRAME_SOUNDS:
        # A fixed level and pitch: the player draws no random values for them, so the game's
        # seeded draws stay where they were.
        entry = {"Clip": clip, "minPitch": 1, "maxPitch": 1, "minVolume": 0.6, "maxVolume": 0.6}
        sounds[:] = [s for s in sounds if s.get("Clip") != clip] + [entry]
    content_files.write("Scenes/Merge.json", scene)


if __name__ == "__main__":
    main()
