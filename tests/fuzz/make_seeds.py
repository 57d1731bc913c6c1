#!/usr/bin/env python3
"""Writes the fuzz programs' seed corpora under tests/fuzz/<target>/: a handful of valid inputs
each (the first byte or bytes pick the reader, as each program under fuzz/ says). Inputs that
once made a program fail are kept beside them as crash-<what> and are not written here."""
import hashlib
import json
import os
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "resources")


def write(target, name, data):
    folder = os.path.join(HERE, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    path = os.path.join(folder, name)
    tmp = path + ".tmp.%d" % os.getpid()
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def read(path):
    with open(os.path.join(ROOT, path), "rb") as f:
        return f.read()


class Bytes(bytes):
    """Bytes that take a text (as UTF-8) or bytes appended."""

    def __add__(self, other):
        if isinstance(other, str):
            other = other.encode("utf-8")
        return Bytes(bytes(self) + bytes(other))


def pick(n):
    return Bytes([n])


# ---- the save file
def put_int(v):
    return struct.pack("<i", v)


def put_string(s):
    b = s.encode("utf-8")
    n = len(b)
    out = bytearray()
    while n >= 0x80:
        out.append((n & 0x7F) | 0x80)
        n >>= 7
    out.append(n)
    return bytes(out) + b


def payload(records, upgrades):
    p = put_int(1) + put_int(len(records))
    for k, v in records:
        p += put_string(k) + put_string(v)
    p += put_int(len(upgrades))
    for k, v in upgrades:
        p += put_string(k) + put_int(v)
    return p


def save_file():
    salt = json.loads(read("resources/settings.json"))["saveFileSalt"]
    upgrades = [("helmet", 3), ("headstart500", 0), ("headstart2000", 0), ("chest", 0),
                ("scorebooster", 0)]
    records = [("AmountOfCoins", "1234"), ("AmountOfKeys", "56"), ("HighestScore", "98765"),
               ("CurrentCharacter", "2"), ("TutorialCompleted", "True"),
               ("AchievementProgress", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20"),
               ("LastOpenCardDate", "2026-06-15 10:00:00"),
               ("UnlockedHoverboardTypes", "normal:True")]
    p = payload(records, upgrades)
    digest = hashlib.sha1(salt.encode() + p).digest()
    whole = put_int(len(digest)) + digest + put_int(len(p)) + p
    write("save_file", "file", pick(0) + whole)
    write("save_file", "payload", pick(1) + p)
    write("save_file", "payload-empty", pick(1) + payload([], []))
    write("save_file", "texts", pick(2) + "coins:100|gems:2")
    write("save_file", "date", pick(2) + "2026-06-15 10:00:00")


# ---- preferences
def preferences():
    write("preferences", "values",
          pick(1) + "f MusicVol=1\ni MusicOn=1\ns .loginDate=2026-06-14 10:00:00\n"
          "i .loginDay=3\ns locallanguage=English\ni VipLv=2\ns UserBornYear=1990\n")
    write("preferences", "codecs", pick(1) + "s HasHoverboardsBeenSeen=normal:True|fast:False\n"
          "s list=1,2,3\n")
    write("preferences", "not-a-database", pick(0) + "SQLite format 3\0garbage")


# ---- native callbacks: one text a callback, from the listener's own cases
CALLBACKS = [
    "onPaymentSuccess", "onPaymentFail", "onPaymentCanceled", "onPaymentSystemError",
    "onPaymentSystemValid", "onReceiveBillPrices", "onReceiveLoginResult",
    "onReceiveInviteResult", "onReceiveLikeResult", "onReceiveChallengeResult",
    "onSubmitSuccess", "onSubmitFailure", "onLoadSuccess", "onLoadFailure", "onServerResult",
    "onCacheUrlResult", "onReceiveServerExtra", "onReceiveNotificationData", "onReceiveReward",
    "onFullAdClosed", "onFullAdClicked", "onVideoAdClosed", "onBannerAdClicked",
    "onCrossAdClicked", "onAdShow", "onAdClicked", "onAdLoaded", "onSilentLoginGoogle",
    "onLoginGoogle", "onLogoutGoogle", "onUpdateLeaderBoard", "onUpdateAchievement",
    "onNetworkStatusChanged"]


def native_callbacks():
    text = read("tests/native/SorvoSdkListenerTest.cpp").decode("utf-8")
    seen = set()
    for name, callback, value in re.findall(r'\{"([a-z_]+)", "(on[A-Za-z]+)", "((?:[^"\\]|\\.)*)"',
                                            text):
        if callback in seen or callback not in CALLBACKS:
            continue
        seen.add(callback)
        value = value.encode().decode("unicode_escape")
        write("native_callbacks", name, pick(CALLBACKS.index(callback)) + value)


# ---- definition tables (the order of fuzz/definitions.cpp)
def definitions():
    tables = ["Text/Upgrades", "Characters/character", "Characters/theme", "Text/dailyLanding",
              "Text/BoxBags", "Text/Helm", "Text/HelmOrder", "Text/Chest",
              "Text/CharacterSymbolWeight"]
    for i, t in enumerate(tables):
        write("definitions", t.replace("/", "-"), pick(i) + read("resources/" + t + ".json"))
    task = json.dumps(json.dumps([json.dumps({"type": "Jump", "goal": 50})] * 3))
    write("definitions", "tasks", pick(9) + "[" + task + "]")
    write("definitions", "task-templates", pick(11) + read("resources/Text/Task/Achievements.json"))
    language = json.loads(read("resources/Text/language.json"))
    key = sorted(language)[0]
    write("definitions", "language-row", pick(12) + json.dumps(language[key], ensure_ascii=False))


# ---- remote configuration and push payloads
def remote_config():
    write("remote_config", "values", pick(0) + "Video_SaveMe_Enable=0,2,0\n"
          "BubbleVideo_Enable=0,5,6\nADSint_lockscreen=1,30\nFriendRewards_Coins=-1,100\n")
    write("remote_config", "extra", pick(1) + '{"no_Apppurchase_China":false}')
    write("remote_config", "push", pick(2) + '{"mType":0,"coins":"100","gems":"2"}')


# ---- back-end replies (the order of fuzz/backend_replies.cpp); the second byte 0: a reply
def backend_replies():
    goods = '[{"goods_type":"1","goods_id":"2","goods_num":"30"}]'
    mail = ('{"efrom":"WeekRankReward_1","emails":{"eTitle":"Hi","eContent":"Body"},"goods":' +
            goods + ',"rank":"3","stime":"2026-01-05 08:30:59","etime":"2026/1/12"}')
    replies = {
        0: ("envelope", '{"status":1,"data":{"a":1}}'),
        1: ("success", '{"status":200,"data":[]}'),
        2: ("status", '{"status":-1}'),
        3: ("server-time", "1781517600"),
        4: ("login", '{"status":1,"data":"u123456"}'),
        5: ("first-login", '{"status":1,"data":"u123456"}'),
        6: ("own-row", '{"status":1,"data":{"u1":{"playerName":"me","characterindex":"1",'
                       '"friendList":"a,b"}}}'),
        7: ("rows", '{"status":1,"data":{"u1":{"playerName":"a"},"u2":{"playerName":"b"}}}'),
        8: ("mail", '{"status":1,"data":{"m1":' + mail + '}}'),
        9: ("notices", '{"status":1,"data":{"n2":{"big_title":"Up","content":"c",'
                       '"saedate":" 2026-01-05 - 2026-01-09 "}}}'),
        10: ("activities", '{"status":1,"data":{"a1":{"atitle":"T","position":"1","cgid":"25",'
                           '"imgurl":"u","saedate":"x-y","goods":' + goods + '}}}'),
        11: ("redeem", '{"status":200,"data":' + goods + '}'),
        12: ("board", '{"status":1,"data":{"u1":{"score":"5"},"u2":{"playerName":"b",'
                      '"score":"900"}}}'),
        13: ("season", '{"msg":"success","data":{"pic":"http://x/p.png","end_time":"1767900000000",'
                       '"season":3,"rewards":"[{\\"level\\":1,\\"distance\\":100,\\"free\\":'
                       '{\\"id\\":1,\\"num\\":50},\\"pay\\":{\\"id\\":\\"2\\",\\"num\\":\\"4\\"}}]"}}'),
        14: ("mail-time", "2026-01-05 08:30:59"),
        15: ("time-reply", "1781517600"),
        16: ("uid", '{"status":1,"data":"u2"}'),
        17: ("top-run", '{"c":"CN","w":"202624","g":1,"s":0,"b":2,"nick":"me"}'),
        18: ("value", '"12345"'),
    }
    for reader, (name, text) in replies.items():
        write("backend_replies", name, pick(reader) + pick(0) + text)
    write("backend_replies", "no-reply", pick(4) + pick(0x80))
    png = read("resources/Sprites/CoinIcon.png") if os.path.exists(
        os.path.join(RES, "Sprites", "CoinIcon.png")) else b"\x89PNG\r\n\x1a\n"
    write("backend_replies", "picture", pick(19) + pick(0) + png)


# ---- the whole language table, looked up in a stored language
def language_table():
    table = json.loads(read("resources/Text/language.json"))
    some = dict(list(table.items())[:40])
    text = json.dumps(some, ensure_ascii=False)
    write("language_table", "english", pick(0) + pick(7) + text)
    write("language_table", "chinese", pick(1) + pick(3) + text)
    write("language_table", "unknown-language", pick(15) + pick(2) + text)
    write("language_table", "rows-of-other-kinds", pick(0) + pick(7) +
          '{"a":{"English":"A"},"b":"text","c":[1,2],"d":{"English":5},"e":null}')


# ---- the sensitive-word list and a typed name
def name_filter():
    words = read("resources/Text/SensitiveWords.txt")
    for name, typed in (("admin", "Admin Joe"), ("chinese", "客服小王"), ("clean", "Runner")):
        b = typed.encode("utf-8")
        write("name_filter", name, Bytes([len(b)]) + b + words)
    write("name_filter", "blank-words", Bytes([5]) + " a b " + "\u3001 \u3001\u3001a")


# ---- the kitchen's stored keys
def kitchen_prefs():
    keys = ["CCFoodId", "CCFoodId_Glod", "FoodCTime", "FoodCTime_Glod", "PlateOp", "PlateOp_Glod",
            "DinnerMissionItem1", "DinnerMissionItem2", "DinnerMissionItem1Time",
            "DinnerMissionItem2Time", "InitDinnerMission", "TutorialStep", "LevelShowLikeUs"]

    def text(key, value):
        b = value.encode("utf-8")
        return Bytes([keys.index(key), len(b)]) + b

    def number(key, value):
        return Bytes([keys.index(key), 0x80]) + struct.pack("<i", value)

    write("kitchen_prefs", "cooking",
          number("TutorialStep", 20) + number("CCFoodId", 0) + text("FoodCTime", "1781517000") +
          number("CCFoodId_Glod", 2) + text("FoodCTime_Glod", "1781517600") +
          number("PlateOp_Glod", 0))
    write("kitchen_prefs", "orders",
          number("TutorialStep", 20) + number("InitDinnerMission", 1) +
          text("DinnerMissionItem1", "MSpaghetti") + text("DinnerMissionItem1Time", "1781517000") +
          text("DinnerMissionItem2", "Sushi") + text("DinnerMissionItem2Time", "1781517600"))
    write("kitchen_prefs", "damaged",
          number("TutorialStep", 20) + text("DinnerMissionItem1", "NoDish") +
          text("FoodCTime", "12x") + number("CCFoodId", 99) + text("DinnerMissionItem2", ""))


# ---- the cloud save's snapshots
def cloud_save():
    snapshot = {"FbId": "", "DataVersion": "3", "DeviceId": "d1", "PlayedtotalTime": "100",
                "Coin": "1234", "Gem": "56", "Exp": "900", "Ingredient_1": "4",
                "CharacterSymbol_2": "3", "CardBag_1_1": "2", "CharacterUnlock_1": "1",
                "CharacterThemeUnlock_0": "0,1", "JetpackUpgrade_0_0": "2", "HighestScore": "9876",
                "WeekHighScore": "500", "LevelRewardClaim": "2", "Achievement_0": "5,1",
                "LastPlaytime": "2026-06-15 10:00:00", "TutorialStep": "20"}
    text = json.dumps(snapshot)
    for reader, name in ((0, "check"), (1, "device-copy"), (2, "apply")):
        write("cloud_save", name, pick(reader) + text)
    write("cloud_save", "refused", pick(0) + '{"DataVersion":"1","Coin":"-5","Spy":"1"}')


# ---- the weekly board's readers
def rank_replies():
    board = ('{"status":1,"data":{"u1":{"playerName":"me","score":"500"},'
             '"u2":{"playerName":"b","score":"900","characterindex":"1","level":"4"},'
             '"u3":{"playerName":"c","score":"1500"}}}')
    window = '{"status":1,"data":{"u1":{"level":"37","score":"500"}}}'
    week = struct.pack("<i", 1200)
    write("rank_replies", "own-place", pick(0) + week + window)
    write("rank_replies", "board", pick(1) + week + board)
    write("rank_replies", "cached-board", pick(2) + week + board)
    write("rank_replies", "target", pick(3) + struct.pack("<i", 700) + board)
    write("rank_replies", "week-labels", pick(4) + week + "1781517600")


# ---- the top-run manager's reply handlers
def top_run_replies():
    # First byte: the handler (register, push, name, info, time, country, list); second: the
    # state bits (1 registered, 2 a medal check under way, 4 a failed transfer, 8 a waiting push,
    # 16 the reply twice).
    info = json.dumps({"c": "NOTSET", "w": "202601", "g": 1, "s": 2, "b": 0, "nick": "me"})
    row = json.dumps([{"i": info, "r": 2, "s": 900}])
    write("top_run_replies", "register", pick(0) + pick(8) + '{"status":1}')
    write("top_run_replies", "register-refused", pick(0) + pick(8) + '{"status":0}')
    write("top_run_replies", "push", pick(1) + pick(1) + '{"status":1}')
    write("top_run_replies", "name", pick(2) + pick(1) + '{"status":1}')
    write("top_run_replies", "info", pick(3) + pick(1) + '{"status":1}')
    write("top_run_replies", "server-time", pick(4) + pick(0) + '{"time":1781517600}')
    write("top_run_replies", "country", pick(5) + pick(1) + '{"countryCode":"DE"}')
    write("top_run_replies", "list-past-week", pick(6) + pick(1) + row)
    write("top_run_replies", "list-medal", pick(6) + pick(3) + row)
    write("top_run_replies", "list-failed", pick(6) + pick(4))


# ---- a player picture's reply and its address
def avatar_reply():
    for name in ("CoinIcon", "RecordTrophy"):
        path = os.path.join(RES, "Sprites", name + ".png")
        if os.path.exists(path):
            write("avatar_reply", name, pick(0) + read("resources/Sprites/" + name + ".png"))
    write("avatar_reply", "jpeg-start", pick(0) + Bytes(b"\xff\xd8\xff\xe0\x00\x10JFIF\x00") +
          Bytes(bytes(120)))
    write("avatar_reply", "address", pick(1) + "https://cdn.example/avatars/u1.png?size=96")

# ---- the input script
def input_script():
    play = os.path.join(ROOT, "tests", "play")
    for name in sorted(os.listdir(play))[:6]:
        if name.endswith(".txt"):
            write("input_script", name[:-4], read("tests/play/" + name))


# ---- settings, --set values, the command line, --wall-clock
def settings():
    write("settings", "layer", pick(0) + '{"clearTrack":true,"httpTimeoutSeconds":5}')
    write("settings", "set-bool", pick(1) + "clearTrack=true")
    write("settings", "set-number", pick(1) + "httpTimeoutSeconds=2.5")
    write("settings", "set-text", pick(1) + "analyticsFallbackAppId=2663")
    write("settings", "options", pick(2) + "--headless\0--frames\0" + "60\0--seed\0" + "7\0"
          "--set\0clearTrack=true\0--wall-clock\0" + "2026-03-14T09:30:00Z")
    write("settings", "wall-clock", pick(3) + "2026-03-14T09:30:15.250+02:00")


# ---- templates: the four smallest popups of the game's own
def templates():
    folder = os.path.join(RES, "UIPrefab", "Popups")
    names = sorted((n for n in os.listdir(folder) if n.endswith(".json")),
                   key=lambda n: (os.path.getsize(os.path.join(folder, n)), n))[:4]
    for n in names:
        write("templates", n[:-5], read("resources/UIPrefab/Popups/" + n))
    write("templates", "shapes", json.dumps({
        "name": "Box", "active": True, "transform": {"position": [0, 1, 2], "rotation": [0, 90, 0],
                                                     "scale": [1, 1, 1]},
        "children": [{"name": "Child", "components": []}]}))


# ---- dictionaries: words each program's inputs are made of, tests/fuzz/<name>.dict
def dictionary(target, words):
    lines = []
    for w in sorted(set(words)):
        escaped = "".join(c if 0x20 <= ord(c) < 0x7F and c not in '"\\' else
                          "\\x%02x" % ord(c) for c in w)
        lines.append('"%s"' % escaped)
    path = os.path.join(HERE, target + ".dict")
    tmp = path + ".tmp.%d" % os.getpid()
    with open(tmp, "w") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(tmp, path)


def source_words(pattern, *files):
    words = []
    for f in files:
        words += re.findall(pattern, read(f).decode("utf-8"))
    return words


def dictionaries():
    keys = source_words(r"X\((\w+), \d+\)", "src/profile/PlayerInfo.h")
    dictionary("save_file", keys + ["True", "False", "2026-06-15 10:00:00"])
    profile = [os.path.join("src/profile", f) for f in sorted(os.listdir(os.path.join(ROOT, "src/profile")))
               if f.endswith(".cpp")]
    prefs = source_words(r'PlayerPrefsSelfSelf::\w+\("([^"]+)"', *profile)
    dictionary("preferences", prefs + ["i ", "f ", "s ", "True", "False", "\n"])
    settings = list(json.loads(read("resources/settings.json")))
    options = source_words(r'"(--[a-z-]+)"', "src/host/HostOptions.cpp")
    dictionary("settings", settings + options + ["true", "false", "="])
    script = ["after ", "on screen ", "on state ", "on tutorial ", "tap ", "swipe ", "drag ",
              "back", "none", "hit fatal ", "hit stumble ", "pickup ", "revive", "decline",
              "basket ", "tutorial-step ", "race ", "give ", "type ", "tilt ", "kill", "background",
              "foreground", "left",
              "right", "up", "down", "# Play:", "Running", "Die", "Train", "coins ", "gems "]
    dictionary("input_script", script)
    backend = ["status", "data", "efrom", "emails", "eTitle", "eContent", "goods", "goods_type",
               "goods_id", "goods_num", "rank", "stime", "etime", "big_title", "content",
               "saedate", "atitle", "position", "cgid", "imgurl", "score", "playerName", "msg",
               "success", "rewards", "season", "end_time", "level", "distance", "free", "pay",
               "num", "id", "friendList", "characterindex", "language", "nick"]
    dictionary("backend_replies", backend)
    dictionary("top_run_replies", ["status", "countryCode", "i", "r", "c", "w", "g", "s", "b",
                                   "nick", "NOTSET", "202602", "202601", '\\"', "4294967296"])
    dishes = source_words(r'Dish\(FoodType::(\w+)', "tests/kitchen/KitchenLackTipTest.cpp")
    dictionary("kitchen_prefs", dishes + ["-9223372036854775808", "9223372036854775807", "-1",
                                          "1781517600"])
    # Multi-byte words as their UTF-8 bytes, one character each, so each is written as \xNN.
    words = [w.encode("utf-8").decode("latin-1") for w in read("resources/Text/SensitiveWords.txt")
             .decode("utf-8").split("\u3001")]
    dictionary("name_filter", words + ["\u3001".encode("utf-8").decode("latin-1"), " ", "\t",
                                       "ADMIN"])
    languages = source_words(r'"([A-Z][A-Za-z_]+)"', "src/core/LanguageManager.cpp")
    dictionary("language_table", languages + ["{0}", "{1}", "{", "}", '":"', '":{'])
    snapshot = source_words(r'"([A-Z][A-Za-z]+)"', "src/online/cloudsave/GameCloudDataManager.cpp")
    dictionary("cloud_save", snapshot + ["_", ",", '"0"', '"1"'])


def main():
    for make in (save_file, preferences, native_callbacks, definitions, remote_config,
                 backend_replies, input_script, settings, templates, language_table, name_filter,
                 kitchen_prefs, cloud_save, rank_replies, avatar_reply, top_run_replies,
                 dictionaries):
        make()
    return 0


if __name__ == "__main__":
    sys.exit(main())
