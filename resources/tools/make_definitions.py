#!/usr/bin/env python3
"""Writes the game's definition tables and the GlobalData template into resources/.

This is the authoring side of the definition tables: the game only reads these files. Run it
after changing the data below, then commit the script and the files it writes:

    python3 resources/tools/make_definitions.py

Encodings (read by src/definitions):
- Characters/character, Characters/theme, Text/Upgrades, Text/BoxBags: a JSON object keyed by
  enumeration member names; each value is a JSON string holding one record's JSON text; nested
  record lists are JSON arrays of such strings; enumerations as integers.
- Text/Helm (member name -> record text, "unlockType" by name), Text/HelmOrder (array of names),
  Text/Chest (array per box kind of a string holding an array of prize record strings),
  Text/CharacterSymbolWeight (member name -> integer).
- Data/GlobalData: an object template with one GlobalData component.
Every name and description is a localisation key; the keys are listed in
Text/localisation-keys.txt.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
KEYS = []


def key(k):
    if k not in KEYS:
        KEYS.append(k)
    return k


def rec(obj):
    """One record's JSON text, as the tables store it."""
    return json.dumps(obj, separators=(",", ":"), ensure_ascii=False)


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")


# ---- enumerations (values as in src/profile/SharedEnums.h and src/definitions) ----
CHARACTERS = ["Tabbo", "Wuffel", "Kittri"]
CHAR_VALUE = {"Tabbo": 0, "Wuffel": 1, "Kittri": 2}
PROP = {n: i for i, n in enumerate(
    "none helmet headstart500 headstart2000 chest superchest flypack supershoes coinmagnet letters "
    "doubleMultiplier skiptask1 skiptask2 skiptask3 doubleCoins scorebooster easteregg gem "
    "springJump boundJump headstartLong headstart mysteryPowerup doubleCoinsMysteryPowerup "
    "plusMultiplier characterLetter coin charSymbol cardbag addExp addCoins addScore".split())}
SYMBOLS = ("None T_tabbu T_tanxian T_haidao T_niuzai T_gongji T_zuoluo T_yuhang T_shizi W_wufe "
           "W_dianwan W_shangban W_jiqi W_xiaochou W_xioafang W_feixing K_kitu K_tanxian K_guizu "
           "K_nvzhuang K_niuzai K_haijun K_shengdan").split()
SYM = {n: i for i, n in enumerate(SYMBOLS)}
ATTR = {n: i for i, n in enumerate(
    "FlyPack CoinMagnet SuperShoe DoubleMulti DoubleCoins AddExp AddCoins AddScore None".split())}
TRAIT = {n: i for i, n in enumerate(
    "MagnetCoinAdd RunCoinAdd RunScoreAdd FlyProbilityAdd FlyCoinAdd FlyScoreAdd FeedExpAdd "
    "SuperShoeCoinAdd SuperShoeScoreAdd FoodBasketGetAdd DoubleCoinProbilityAdd "
    "MagnetProbilityAdd SuperShoeProbilityAdd DoubleScoreProbilityAdd None".split())}
PRICE = {"free": 0, "symbols": 1, "coins": 2, "gems": 3, "money": 4, "playerLevel": 5}
CARD = {"Gem": 0, "Coin": 1, "Ingredient": 2, "CharSymbol": 3, "CardBag": 4}
ING = {n: i for i, n in enumerate("Cereal Meat Vegetable Dairy Seafood Egg None".split())}
BAG = {n: i for i, n in enumerate(
    "None VideoBag CardBag1 CardBag2 CardBag3 CardBag4 CardBag5 CardBag6 CardBag7 CardBag8 "
    "CardBag9 CardBag10 CardBagAllIngredient CardBagAllChar CardBagGift2 CardBagGift3 "
    "CardBagDailyFree CardBagBuleSymbol CardBagPurpleSymbol CardBagOrangeSymbol BoxBagNormal "
    "BoxBagRare".split())}
GOODS_TYPE = {"None": 0, "Money": 1, "CardBag": 2, "Ingredient": 3, "Symbol": 4, "Exp": 5,
              "BoxKey": 6}
GOODS_ID = {n: i for i, n in enumerate(
    ("FirstNone Coin Gem VideoBag CardBag1 CardBag2 CardBag3 CardBag4 CardBag5 CardBag6 CardBag7 "
     "CardBag8 CardBag9 CardBag10 Cereal Meat Vegetable Dairy Seafood Egg").split()
    + SYMBOLS[1:]
    + "CardBagGift2 CardBagGift3 CardBagAllIngredient CardBagAllChar BoxBagNormal BoxBagRare "
      "EpicBoxKey LegendBoxKey LastNone".split())}
FOODS = ("MSpaghetti SheepPie Poutine Ravioli Paella ChilliCrab FishChip Lasagna HotDog "
         "FriedChick NPizza FishBurger Sandwich Burrito Hamburger Taco Coleslaw TomatSalad "
         "CasarSalad Pancake Crepe Waffle Doughnut EggTart WellitBeef DianeBeef BaconEgg Tempura "
         "DeviledEgg AngelWing PekingDuck Sushi Bread").split()
MISSION = {n: i for i, n in enumerate((
    "None JumpBarriers RollUnderBarriers DodgeBarriers JumpSmallCar JumpTrain PickUpPowerJumpers "
    "Score NoCoinsWithoutScore NoJumpsWithoutScore NoRollsWithoutScore EarnCoin CoinsWithMagnet "
    "Dizzy JetpackSecond SuperSneakersSecond DoubleMultiplierSecond MagnetSecond Headstart "
    "OpenCardBag CoinsWithJetpack Powerups RunMeter TabboRunMeter WuffelRunMeter KittriRunMeter "
    "SneakerRunMeter RunMeterOnWestworld RunMeterOnVenice CookFood CookFoodFast TabboEat WuffelEat "
    "KittriEat PlayerLevel UpgradePropCoin ThemeUnlocked TabboThemeUnlocked WuffelThemeUnlocked "
    "KittriThemeUnlocked RunMeterOnTrain TabboEatLasagna FallIntoWaterDie LandOnTrain ReachTaskSet "
    "SpendCoin Jump Roll").split())}

# The symbol of each outfit (index 0 = the character's own look), by the symbol-to-outfit rule.
OUTFIT_SYMBOLS = {
    "Tabbo": SYMBOLS[1:9],
    "Wuffel": SYMBOLS[9:16],
    "Kittri": SYMBOLS[16:23],
}
OUTFIT_NAMES = {
    "Tabbo": ["Tabbo", "Explorer Tabbo", "Pirate Tabbo", "Cowboy Tabbo", "Rooster Tabbo",
              "Masked Tabbo", "Astronaut Tabbo", "Lion Dance Tabbo"],
    "Wuffel": ["Wuffel", "Gamer Wuffel", "Office Wuffel", "Robot Wuffel", "Clown Wuffel",
               "Firefighter Wuffel", "Pilot Wuffel"],
    "Kittri": ["Kittri", "Explorer Kittri", "Noble Kittri", "Fashion Kittri", "Cowgirl Kittri",
               "Navy Kittri", "Christmas Kittri"],
}
# Symbol quality: the base look and the first two outfits blue, the next two purple, the rest
# orange.
def quality(outfit):
    return 1 if outfit <= 2 else (2 if outfit <= 4 else 3)


SYMBOL_QUALITY = {}
for c in CHARACTERS:
    for i, s in enumerate(OUTFIT_SYMBOLS[c]):
        SYMBOL_QUALITY[s] = quality(i)

# The attribute and trait each character and outfit is known for.
CHAR_TRAIT = {
    "Tabbo": [("CoinMagnet", "RunCoinAdd"), ("FlyPack", "FlyCoinAdd"), ("DoubleCoins", "RunCoinAdd"),
              ("SuperShoe", "SuperShoeCoinAdd"), ("DoubleMulti", "RunScoreAdd"),
              ("CoinMagnet", "MagnetCoinAdd"), ("FlyPack", "FlyScoreAdd"),
              ("DoubleCoins", "DoubleCoinProbilityAdd")],
    "Wuffel": [("AddExp", "FeedExpAdd"), ("SuperShoe", "SuperShoeScoreAdd"),
               ("DoubleMulti", "DoubleScoreProbilityAdd"), ("CoinMagnet", "MagnetProbilityAdd"),
               ("AddScore", "RunScoreAdd"), ("FlyPack", "FlyProbilityAdd"),
               ("AddExp", "FeedExpAdd")],
    "Kittri": [("CoinMagnet", "MagnetCoinAdd"), ("AddCoins", "FoodBasketGetAdd"),
               ("DoubleCoins", "RunCoinAdd"), ("SuperShoe", "SuperShoeProbilityAdd"),
               ("FlyPack", "FlyCoinAdd"), ("DoubleMulti", "RunScoreAdd"),
               ("AddCoins", "FoodBasketGetAdd")],
}
# Trait-skill rows per look: row i is what the look has at card level i + 1 and what reaching that
# level costs. Row 0 is the unlock: the purchase charges its symbol count in the look's price
# type, so for a priced look it equals the look's price. Rows 1.. are the upgrades.
TRAIT_LEVELS = 5
TRAIT_UPGRADE_SYMBOLS = [20, 30, 45, 60]       # rows 1..4
TRAIT_UPGRADE_COINS = [2000, 5000, 10000, 18000]
ATTRIBUTES = ["FlyPack", "CoinMagnet", "SuperShoe", "DoubleMulti", "DoubleCoins", "AddExp",
              "AddCoins", "AddScore"]
TIMED = {"FlyPack", "CoinMagnet", "SuperShoe", "DoubleMulti", "DoubleCoins"}
PROP_OF_ATTRIBUTE = {"FlyPack": "flypack", "CoinMagnet": "coinmagnet", "SuperShoe": "supershoes",
                     "DoubleMulti": "doubleMultiplier", "DoubleCoins": "doubleCoins",
                     "AddExp": "addExp", "AddCoins": "addCoins", "AddScore": "addScore"}


def attribute_base(attr):
    """Seconds a timed power-up lasts for every look: the upgrade table's duration before any
    upgrade (a look whose trait is this attribute lasts longer)."""
    return UPGRADE_KINDS[PROP_OF_ATTRIBUTE[attr]][0] if attr in TIMED else 0.0


MAX_ATTRIBUTE_LEVEL = 10


def attribute_rows(outfit):
    rows = []
    for a in ATTRIBUTES:
        lo = 1 if a in TIMED else 0
        rows.append({"type": ATTR[a], "min": lo, "max": min(MAX_ATTRIBUTE_LEVEL, 6 + outfit // 2),
                     "description": key("attr_%s_desc" % a.lower())})
    return rows


# ---- Characters/character and Characters/theme ----
def build_characters():
    table, themes = {}, {}
    task_target = {"Tabbo": 76, "Wuffel": 77, "Kittri": 78}  # TaskTarget <name>RunMeter
    for c in CHARACTERS:
        low = c.lower()
        table[c] = rec({
            "name": key("char_%s_name" % low),
            "modelName": c,
            "symbolName": OUTFIT_SYMBOLS[c][0],
            "taskTargetKey": task_target[c],
            "attributes": [rec(a) for a in attribute_rows(0)],
            "ability": 0 if c == "Kittri" else 1,
            "reviveCount": 1 if c == "Kittri" else 0,
            "abilityDescription": key("char_%s_ability" % low),
            "expRate": 1,
        })
        outfits = []
        for i in range(1, len(OUTFIT_SYMBOLS[c])):
            sym = OUTFIT_SYMBOLS[c][i].lower()
            revive = i in (5, 6)
            outfits.append(rec({
                "title": key("outfit_%s_title" % sym),
                "description": key("outfit_%s_desc" % sym),
                "attributes": [rec(a) for a in attribute_rows(i)],
                "ability": 0 if revive else 1,
                "reviveCount": 1 if revive else 0,
                "abilityDescription": key("outfit_%s_ability" % sym),
            }))
        themes[c] = rec(outfits)
    write("Characters/character.json", table)
    write("Characters/theme.json", themes)


# ---- Text/Upgrades ----
# kind: (base seconds, seconds per level, spawn weight, min meters, speed, land speed)
UPGRADE_KINDS = {
    "flypack": (8.0, 1.0, 15, 300, 12.0, 20.0),
    "supershoes": (10.0, 1.0, 20, 200, 0.0, 0.0),
    "coinmagnet": (10.0, 1.0, 30, 100, 0.0, 0.0),
    "doubleMultiplier": (10.0, 1.0, 15, 250, 0.0, 0.0),
    "doubleCoins": (10.0, 1.0, 15, 250, 0.0, 0.0),
    "helmet": (30.0, 0.0, 0, 0, 0.0, 0.0),
    "headstart500": (3.0, 0.0, 0, 0, 30.0, 15.0),
    "headstart2000": (6.0, 0.0, 0, 0, 40.0, 15.0),
    "scorebooster": (0.0, 0.0, 0, 0, 0.0, 0.0),
    "chest": (0.0, 0.0, 5, 500, 0.0, 0.0),
    "superchest": (0.0, 0.0, 0, 0, 0.0, 0.0),
    "gem": (0.0, 0.0, 3, 800, 0.0, 0.0),
    "cardbag": (0.0, 0.0, 5, 600, 0.0, 0.0),
    "mysteryPowerup": (0.0, 0.0, 4, 400, 0.0, 0.0),
    "springJump": (5.0, 0.5, 8, 150, 0.0, 0.0),
    "addExp": (0.0, 0.0, 0, 0, 0.0, 0.0),
    "addCoins": (0.0, 0.0, 0, 0, 0.0, 0.0),
    "addScore": (0.0, 0.0, 0, 0, 0.0, 0.0),
}

LADDER = [500, 1000, 2000, 4000, 7000, 11000, 16000, 22000, 30000, 40000]


def build_upgrades():
    kinds = UPGRADE_KINDS
    ladders = {  # the boards are bought in the shop: step 0 is the price of one board
        "helmet": [2000],
        "headstart500": [2000],
        "headstart2000": [6000],
        "scorebooster": [3000],
    }
    table = {}
    for name, value in PROP.items():
        if value < 1 or value > 31:
            continue
        base, step, spawn, meters, speed, land = kinds.get(name, (0.0, 0.0, 0, 0, 0.0, 0.0))
        timed = step > 0
        ladder = LADDER if timed else ladders.get(name, [0])
        record = {
            "name": key("upgrade_%s_name" % name.lower()),
            "description": key("upgrade_%s_desc" % name.lower()),
            "chestDescription": key("upgrade_%s_chest" % name.lower()),
            "numberOfTiers": 1 if not timed else 0,
            "durations": [round(base + step * lv, 2) for lv in range(11)],
            "speed": speed,
            "landSpeed": land,
            "spawnProbability": spawn,
            "minMeters": meters,
            "pricesLadder": [rec({"priceNum": p, "priceType": PRICE["coins" if p else "free"]})
                             for p in ladder],
        }
        table[name] = rec(record)
    write("Text/Upgrades.json", table)


# ---- Text/BoxBags ----
# The symbol-box opening grants only coins, gems and symbols (other kinds would be an empty
# card), so every prize row is one of those three, and every card position keeps a coin row
# open from level 0 so that a draw always has something at every player level.
def box_row(card, amount_lo, amount_hi, weight, level=0, symbol="None"):
    return {"cardType": CARD[card], "ingredientType": ING["None"],
            "characterSymbolType": SYM[symbol], "cardbagtype": BAG["None"],
            "percentNum": weight, "getLevel": level, "getMin": amount_lo, "getMax": amount_hi}


def symbols_of_quality(q):
    return [s for s in SYMBOLS[1:] if SYMBOL_QUALITY[s] == q]


def box_symbol_rows(q, lo, hi, weight, level=0):
    return [box_row("CharSymbol", lo, hi, weight, level=level, symbol=s)
            for s in symbols_of_quality(q)]


def position(coin, rows, gem=None):
    out = [box_row("Coin", coin[0], coin[1], 40)] + rows
    if gem:
        out.append(box_row("Gem", gem[0], gem[1], gem[2]))
    return out


def display_range(positions, pick):
    """"lowest-highest" of what one opening can give of a kind; "" when it gives none."""
    lows, high = [], 0
    for rows in positions:
        picked = [r for r in rows if pick(r)]
        if picked:
            lows.append(min(r["getMin"] for r in picked))
            high += max(r["getMax"] for r in picked)
    return "%d-%d" % (min(lows), high) if lows else ""


def is_symbol_of(q):
    return lambda r: (r["cardType"] == CARD["CharSymbol"]
                      and SYMBOL_QUALITY[SYMBOLS[r["characterSymbolType"]]] == q)


def build_box_bags():
    kinds = {
        # The shop's symbol boxes sell for their box-screen prices: the blue one is free (by a
        # video), the purple one costs 5000 coins, the gold one 50 gems.
        # The video box: small amounts of the blue symbols.
        "CardBagBuleSymbol": (("free", 0), [
            position((300, 600), box_symbol_rows(1, 1, 3, 6)),
            position((200, 400), box_symbol_rows(1, 2, 4, 6)),
            position((150, 300), box_symbol_rows(1, 1, 5, 8), gem=(1, 3, 5))]),
        "CardBagPurpleSymbol": (("coins", 5000), [
            position((600, 1000), box_symbol_rows(1, 2, 4, 6)),
            position((500, 900), box_symbol_rows(2, 1, 3, 8)),
            position((400, 800), box_symbol_rows(2, 2, 5, 10, level=3), gem=(2, 5, 6))]),
        "CardBagOrangeSymbol": (("gems", 50), [
            position((1000, 2000), box_symbol_rows(2, 2, 4, 6)),
            position((800, 1600), box_symbol_rows(3, 1, 3, 8)),
            position((600, 1200), box_symbol_rows(3, 2, 6, 10, level=5), gem=(5, 10, 6))]),
        # The timed boxes of the box slots: normal boxes come from runs, rare ones from offers.
        "BoxBagNormal": (("coins", 5000), [
            position((200, 500), box_symbol_rows(1, 1, 2, 4)),
            position((150, 400), box_symbol_rows(1, 1, 3, 5)),
            position((100, 300), box_symbol_rows(2, 1, 2, 3, level=3), gem=(1, 2, 8))]),
        "BoxBagRare": (("gems", 50), [
            position((600, 1200), box_symbol_rows(1, 2, 4, 6)),
            position((500, 1000), box_symbol_rows(2, 1, 3, 6)),
            position((400, 800), box_symbol_rows(2, 1, 4, 8), gem=(2, 6, 10))]),
    }
    table = {}
    for name, (price, positions) in kinds.items():
        table[name] = rec({
            "coinRange": display_range(positions, lambda r: r["cardType"] == CARD["Coin"]),
            "allSymbolRange": display_range(positions,
                                            lambda r: r["cardType"] == CARD["CharSymbol"]),
            "buleSymbolRange": display_range(positions, is_symbol_of(1)),
            "purpleSymbolRange": display_range(positions, is_symbol_of(2)),
            "goldSymbolRange": display_range(positions, is_symbol_of(3)),
            "buyOnePriceType": PRICE[price[0]], "buyOnePriceNum": price[1],
            "name": key("bag_%s_name" % name.lower()),
            "boxCountData": [rec({"boxBagData": [rec(r) for r in rows]}) for rows in positions],
        })
    write("Text/BoxBags.json", table)


# ---- Text/Helm, Text/HelmOrder ----
def build_helms():
    helms = [  # kind, model, price, unlock type
        ("normal", "Board_Normal", 0, "alwaysUnlocked"),
        ("bouncer", "Board_Bouncer", 6000, "coins"),
        ("miami", "Board_Miami", 12000, "coins"),
        ("snowhelm", "Board_Snow", 60, "keys"),
        ("rome", "Board_Rome", 90, "keys"),
        ("monster", "Board_Monster", 0, "hiddenUntillUnlocked"),
    ]
    table = {}
    for kind, model, price, unlock in helms:
        table[kind] = rec({"name": key("helm_%s_name" % kind), "helmModelName": model,
                           "price": price, "unlockType": unlock,
                           "description": key("helm_%s_desc" % kind)})
    write("Text/Helm.json", table)
    write("Text/HelmOrder.json", [h[0] for h in helms])


# ---- Text/Chest, Text/CharacterSymbolWeight ----
def build_chest():
    def prize(item, weight, lo, hi, power="none"):
        return rec({"itemType": item, "weight": str(weight), "min": lo, "max": hi,
                    "powerupType": power})

    normal = [prize("coins", 40, 200, 801), prize("coins", 15, 1000, 2501),
              prize("coins", 1, 5000, 6001), prize("powerup", 12, 1, 3, "helmet"),
              prize("powerup", 10, 1, 3, "headstart500"), prize("powerup", 6, 1, 2, "headstart2000"),
              prize("powerup", 8, 1, 3, "scorebooster"), prize("keys", 8, 1, 4)]
    super_ = [prize("coins", 30, 1500, 4001), prize("coins", 5, 5000, 10001),
              prize("powerup", 15, 2, 5, "helmet"), prize("powerup", 12, 1, 3, "headstart2000"),
              prize("powerup", 10, 2, 4, "scorebooster"), prize("keys", 20, 3, 9)]
    mini = [prize("coins", 50, 50, 301), prize("powerup", 20, 1, 2, "helmet"),
            prize("powerup", 15, 1, 2, "headstart500"), prize("keys", 5, 1, 2)]
    write("Text/Chest.json", [rec(normal), rec(super_), rec(mini)])
    write("Text/CharacterSymbolWeight.json", {"Tabbo": 40, "Wuffel": 35, "Kittri": 25})


# ---- Data/GlobalData ----
CHINESE_NAMES = {
    "Tabbo": ["塔波", "探险家塔波", "海盗塔波", "牛仔塔波", "公鸡塔波", "佐罗塔波", "宇航员塔波",
              "舞狮塔波"],
    "Wuffel": ["乌菲", "电玩乌菲", "上班族乌菲", "机器人乌菲", "小丑乌菲", "消防员乌菲", "飞行员乌菲"],
    "Kittri": ["琪特莉", "探险家琪特莉", "贵族琪特莉", "时装琪特莉", "牛仔琪特莉", "海军琪特莉",
               "圣诞琪特莉"],
}
TRADITIONAL_NAMES = {
    "Tabbo": ["塔波", "探險家塔波", "海盜塔波", "牛仔塔波", "公雞塔波", "佐羅塔波", "太空人塔波",
              "舞獅塔波"],
    "Wuffel": ["烏菲", "電玩烏菲", "上班族烏菲", "機器人烏菲", "小丑烏菲", "消防員烏菲", "飛行員烏菲"],
    "Kittri": ["琪特莉", "探險家琪特莉", "貴族琪特莉", "時裝琪特莉", "牛仔琪特莉", "海軍琪特莉",
               "聖誕琪特莉"],
}


def lang(c, outfit):
    """The look's name per language, as the character cards show it."""
    return [{"mlanguage": "English", "nickName": OUTFIT_NAMES[c][outfit]},
            {"mlanguage": "Chinese_Simplified", "nickName": CHINESE_NAMES[c][outfit]},
            {"mlanguage": "Chinese_Traditional", "nickName": TRADITIONAL_NAMES[c][outfit]}]


# How each look is unlocked: (price type, price, coins of the unlock). The lead cat is owned from
# the start; every other look is unlocked with its own symbols and some coins, except the New
# Year outfit of the cat (outfit 7), which is sold for money under billing id 14.
def look_price(c, outfit):
    if c == "Tabbo" and outfit == 0:
        return ("free", 0, 500)
    if c == "Wuffel" and outfit == 0:
        return ("symbols", 40, 5000)
    if c == "Kittri" and outfit == 0:
        return ("symbols", 60, 8000)
    if c == "Tabbo" and outfit == 7:
        return ("money", 14, 0)  # BuyNewYearChar
    return ("symbols", 30 + 10 * outfit, 2000 + 1000 * outfit)


def trait_rows(c, outfit):
    attr, trait = CHAR_TRAIT[c][outfit]
    sym = OUTFIT_SYMBOLS[c][outfit]
    price_type, price, unlock_coins = look_price(c, outfit)
    unlock_symbols = price if price_type != "free" else 10
    rows = []
    for lv in range(TRAIT_LEVELS):
        if trait == "FeedExpAdd":
            value = round(0.1 * (lv + 1), 2)   # +10% .. +50% dish experience
        elif trait == "FoodBasketGetAdd":
            value = float(lv + 1)              # extra ingredients per basket
        else:
            value = round(0.05 * (lv + 1), 2)  # +5% .. +25%
        rows.append({
            "upgradeNeedSymbol": {"symbolType": sym,
                                  "needCount": unlock_symbols if lv == 0 else
                                  TRAIT_UPGRADE_SYMBOLS[lv - 1]},
            "upgradeCoin": unlock_coins if lv == 0 else TRAIT_UPGRADE_COINS[lv - 1],
            # Timed power-ups: seconds on top of the attribute's base bonus, which a look whose
            # trait is another attribute gets instead.
            "characterTraitSkill": {"attributeType": attr,
                                    "attributeValue": attribute_base(attr) + float(lv + 1)
                                    if attr in TIMED else round(0.05 * (lv + 1), 2),
                                    "traitType": trait, "traitValue": value},
        })
    return rows


def needed_symbols(c, outfit):
    price_type, price, _ = look_price(c, outfit)
    if price_type != "symbols":
        return []
    return [{"symbolType": OUTFIT_SYMBOLS[c][outfit], "needCount": price}]


def character_rows():
    rows = []
    for c in CHARACTERS:
        price_type, price, _ = look_price(c, 0)
        low = c.lower()
        rows.append({"type": c, "unlockType": price_type, "priceNum": price,
                     "unlockDescription": key("char_%s_unlock" % low),
                     "nickName": lang(c, 0), "avatarSprite": "Avatar_%s" % c,
                     "useheadIcon": "Head_%s_Road" % c, "hightScoreHeadIcon": "Head_%s" % c,
                     "neededCharacterSymbolList": needed_symbols(c, 0),
                     "characterTraitSkillUpgradeInfos": trait_rows(c, 0)})
    return rows


def theme_rows():
    rows = []
    for c in CHARACTERS:
        themes = []
        for i in range(1, len(OUTFIT_SYMBOLS[c])):
            sym = OUTFIT_SYMBOLS[c][i]
            price_type, price, _ = look_price(c, i)
            skill = {5: "FreeRevive", 6: "GameStartFly", 4: "Nodizzy"}.get(i, "None")
            themes.append({
                "unlockType": price_type, "priceNum": price,
                "unlockDescription": key("outfit_%s_unlock" % sym.lower()),
                "nickName": lang(c, i),
                "neededCharacterSymbolList": needed_symbols(c, i),
                "characterTraitSkillUpgradeInfos": trait_rows(c, i),
                "m_themeSkill": skill,
                "ThemeSkillDiscripe": key("outfit_%s_skill" % sym.lower()),
            })
        rows.append({"characterType": c, "themeDataList": themes})
    return rows


def symbol_rows():
    rows = []
    for s in SYMBOLS[1:]:
        low = s.lower()
        rows.append({"name": s, "type": s, "cardTexture": "Card_%s" % s,
                     "headIcon": "SymbolHead_%s" % s, "Title": "", "Descripe": "",
                     "LanguageKey_Title": key("symbol_%s_title" % low),
                     "LanguageKey_Descripe": key("symbol_%s_desc" % low),
                     "Qualitytype": ["None", "blue", "purple", "orange"][SYMBOL_QUALITY[s]]})
    return rows


def prop_rows():
    return [{"name": n, "type": n, "sprite": "Prop_%s" % n, "cardTexture2D": "PropCard_%s" % n}
            for n, v in PROP.items() if 1 <= v <= 31]


INGREDIENT_UNLOCK = {"Cereal": 1, "Meat": 1, "Vegetable": 1, "Dairy": 3, "Seafood": 6, "Egg": 9}


def ingredient_rows():
    rows = []
    for n in ["Cereal", "Meat", "Vegetable", "Dairy", "Seafood", "Egg"]:
        low = n.lower()
        rows.append({"name": n, "type": n, "priceType": "gems", "priceNum": 1,
                     "sprite": "Ingredient_%s" % n, "cardtexture": "IngredientCard_%s" % n,
                     "unlockLevel": INGREDIENT_UNLOCK[n], "Title": "", "Descripe": "",
                     "LanguageKey_Title": key("ingredient_%s_title" % low),
                     "LanguageKey_Descripe": key("ingredient_%s_desc" % low)})
    return rows


# Recipes: the ingredients of each dish, in FoodType order.
RECIPES = [
    {"Cereal": 2, "Meat": 1},                      # MSpaghetti
    {"Meat": 2, "Cereal": 1},                      # SheepPie
    {"Vegetable": 2, "Dairy": 1},                  # Poutine
    {"Cereal": 2, "Meat": 1, "Dairy": 1},          # Ravioli
    {"Cereal": 2, "Seafood": 2},                   # Paella
    {"Seafood": 3, "Vegetable": 1},                # ChilliCrab
    {"Seafood": 2, "Vegetable": 2},                # FishChip
    {"Cereal": 2, "Meat": 2, "Dairy": 1},          # Lasagna
    {"Cereal": 1, "Meat": 1},                      # HotDog
    {"Meat": 2, "Cereal": 1},                      # FriedChick
    {"Cereal": 2, "Dairy": 2, "Vegetable": 1},     # NPizza
    {"Seafood": 2, "Cereal": 1, "Vegetable": 1},   # FishBurger
    {"Cereal": 1, "Vegetable": 1},                 # Sandwich
    {"Cereal": 1, "Meat": 2, "Vegetable": 1},      # Burrito
    {"Cereal": 1, "Meat": 2, "Vegetable": 1},      # Hamburger
    {"Cereal": 1, "Meat": 1, "Vegetable": 2},      # Taco
    {"Vegetable": 2},                              # Coleslaw
    {"Vegetable": 3},                              # TomatSalad
    {"Vegetable": 2, "Dairy": 1, "Egg": 1},        # CasarSalad
    {"Cereal": 2, "Egg": 1, "Dairy": 1},           # Pancake
    {"Cereal": 1, "Egg": 2, "Dairy": 1},           # Crepe
    {"Cereal": 2, "Egg": 2},                       # Waffle
    {"Cereal": 2, "Dairy": 1},                     # Doughnut
    {"Egg": 2, "Dairy": 2, "Cereal": 1},           # EggTart
    {"Meat": 3, "Cereal": 1, "Egg": 1},            # WellitBeef
    {"Meat": 3, "Dairy": 1},                       # DianeBeef
    {"Egg": 2, "Meat": 1},                         # BaconEgg
    {"Seafood": 2, "Vegetable": 2, "Egg": 1},      # Tempura
    {"Egg": 3},                                    # DeviledEgg
    {"Meat": 2, "Vegetable": 1},                   # AngelWing
    {"Meat": 4, "Cereal": 1, "Vegetable": 1},      # PekingDuck
    {"Seafood": 3, "Cereal": 2},                   # Sushi
    {"Cereal": 2},                                 # Bread
]
FOOD_TASTE = {"Tabbo": ("MSpaghetti", "Lasagna", "NPizza", "Ravioli"),
              "Wuffel": ("Hamburger", "HotDog", "FriedChick", "DianeBeef"),
              "Kittri": ("Sushi", "FishChip", "Tempura", "ChilliCrab")}


def food_rows():
    rows = []
    for i, name in enumerate(FOODS):
        recipe = RECIPES[i]
        units = sum(recipe.values())
        need_level = max(max(INGREDIENT_UNLOCK[k] for k in recipe), 1 + i)
        free = i < 3 and need_level <= 1
        likes = []
        for c in CHARACTERS:
            loves = name in FOOD_TASTE[c]
            likes.append({"characterType": c,
                          "eatStatusType": "TasteVeryGood" if loves else "TasteNormal",
                          "orderStatusType": "OrderGood"})
        reward_symbol = "None"
        for c in CHARACTERS:
            if name == FOOD_TASTE[c][0]:
                reward_symbol = OUTFIT_SYMBOLS[c][0]
        rows.append({
            "name": name, "type": name,
            "finishSecoinds": 60 * units + 30 * (i // 4),
            "skipPriceType": "gems", "skipPriceNum": 2 + units // 2,
            "addExp": 10 + 4 * units + i,
            "unlockType": "free" if free else "playerLevel",
            "unlockNum": 0 if free else need_level,
            "priceType": "coins", "priceNum": 50 * units,
            "rewardSymbol": reward_symbol,
            "rewardSymbolNum": 2 if reward_symbol != "None" else 0,
            "sprite": "Food_%s" % name,
            "description": "",
            "foodIngredientList": [{"ingredientType": k, "needCount": v}
                                   for k, v in recipe.items()],
            "foodLikeListInCharacter": {"FoodLikeChar": likes},
            "LanguageKey": key("food_%s_desc" % name.lower()),
            "LanguageKey_Name": key("food_%s_name" % name.lower()),
        })
    return rows


def dinner_rows():
    rows = [{"missionType": "Tutorial", "foodType": "MSpaghetti", "missionLevel": 1,
             "limitTime": 0}]
    for i, name in enumerate(FOODS[:24]):
        level = 1 + i
        rows.append({"missionType": "Hard" if i % 5 == 4 else "Normal", "foodType": name,
                     "missionLevel": level, "limitTime": 0})
    for name, level in (("PekingDuck", 12), ("Sushi", 15), ("WellitBeef", 20)):
        rows.append({"missionType": "LimitedTime", "foodType": name, "missionLevel": level,
                     "limitTime": 1800})
    return rows


def basket_rows():
    tiers = [(1, {"Cereal": 4, "Meat": 3, "Vegetable": 3}),
             (3, {"Cereal": 4, "Meat": 3, "Vegetable": 3, "Dairy": 2}),
             (6, {"Cereal": 3, "Meat": 3, "Vegetable": 3, "Dairy": 2, "Seafood": 2}),
             (9, {"Cereal": 3, "Meat": 3, "Vegetable": 3, "Dairy": 2, "Seafood": 2, "Egg": 2})]
    return [{"unlockLevel": lv, "ingredientsProbability": [
        {"ingredientType": k, "probability": float(v)} for k, v in odds.items()]}
        for lv, odds in tiers]


def card(kind, amount, weight, ten=False, ingredient="None", symbol="None", bag="None",
         index=0, level=0):
    return {"type": kind, "ingredientType": ingredient, "characterSymbolType": symbol,
            "cardbagtype": bag, "canTenHit": ten, "percentNum": weight, "rewardNum": amount,
            "openCardIndex": index, "getLevel": level, "minNum": 1, "maxNum": 3}


def ingredient_cards(amount, weight, bag):
    return [card("Ingredient", amount, weight, ingredient=i, bag=bag)
            for i in ["Cereal", "Meat", "Vegetable", "Dairy", "Seafood", "Egg"]]


def card_bag_rows():
    def bag(name, one, ten, cards, open_count=3):
        return {"name": key("bag_%s_name" % name.lower()), "type": name,
                "texture": "Bag_%s" % name, "CN_texture": "",
                "buyOnePriceType": one[0], "buyOnePriceNum": one[1],
                "buyTenPriceType": ten[0], "buyTenPriceNum": ten[1],
                "openByIndex": False, "openByLevel": False,
                "coinRange": "100-1000", "allSymbolRange": "1-10", "buleSymbolRange": "1-10",
                "purpleSymbolRange": "", "goldSymbolRange": "", "openCount": open_count,
                "cardList": cards}

    base_symbols = [card("CharSymbol", 2, 3, ten=True, symbol=OUTFIT_SYMBOLS[c][0])
                    for c in CHARACTERS]
    blue = [card("CharSymbol", 2, 4, symbol=s) for s in symbols_of_quality(1)]
    purple = [card("CharSymbol", 2, 3, ten=True, symbol=s) for s in symbols_of_quality(2)]
    orange = [card("CharSymbol", 1, 2, ten=True, symbol=s) for s in symbols_of_quality(3)]
    rows = [
        bag("VideoBag", ("free", 0), ("free", 0),
            [card("Coin", 150, 40), card("Gem", 2, 10)] + ingredient_cards(2, 8, "VideoBag")),
        bag("CardBag1", ("coins", 1500), ("coins", 13500),
            [card("Coin", 200, 30), card("Coin", 500, 12), card("Gem", 5, 5, ten=True)]
            + ingredient_cards(3, 9, "CardBag1") + base_symbols),
        bag("CardBag2", ("gems", 20), ("gems", 180),
            [card("Coin", 600, 25), card("Gem", 10, 6, ten=True)]
            + ingredient_cards(4, 8, "CardBag2") + blue),
        bag("CardBag3", ("gems", 50), ("gems", 450),
            [card("Coin", 1500, 20), card("Gem", 20, 6, ten=True)] + blue + purple),
        bag("CardBagAllIngredient", ("gems", 15), ("gems", 135),
            ingredient_cards(5, 10, "CardBagAllIngredient")),
        bag("CardBagAllChar", ("gems", 60), ("gems", 540), blue + purple + orange),
        bag("CardBagGift2", ("free", 0), ("free", 0),
            [card("Coin", 1000, 30), card("Gem", 15, 10)] + purple),
        bag("CardBagGift3", ("free", 0), ("free", 0),
            [card("Coin", 3000, 30), card("Gem", 30, 10)] + orange),
        bag("CardBagDailyFree", ("free", 0), ("free", 0),
            [card("Coin", 100, 40), card("Gem", 1, 8)] + ingredient_cards(1, 8,
                                                                          "CardBagDailyFree")),
        bag("CardBagBuleSymbol", ("gems", 30), ("gems", 270), blue),
        bag("CardBagPurpleSymbol", ("gems", 80), ("gems", 720), purple),
        bag("CardBagOrangeSymbol", ("gems", 200), ("gems", 1800), orange),
    ]
    return rows


def mission(mtype, count, reward, reward_id, reward_count, single=False, name=""):
    k = key("mission_%s_%d" % (name or mtype.lower(), count))
    return {"description": "", "type": mtype, "completeCount": count, "missionName": k,
            "rewardType": reward, "rewardId": reward_id, "rewardCount": reward_count,
            "singleRun": single, "hidden": False, "LanguageKey": k,
            "missionIcon": "Mission_%s" % mtype}


def daily_tasks():
    return [
        mission("EarnCoin", 500, "Money", "Coin", 300),
        mission("Jump", 50, "Money", "Coin", 200),
        mission("Roll", 30, "Money", "Coin", 200),
        mission("JumpTrain", 10, "Money", "Coin", 300),
        mission("CoinsWithMagnet", 200, "Money", "Coin", 300),
        mission("Powerups", 5, "Money", "Gem", 3),
        mission("RunMeter", 2000, "Money", "Coin", 400, single=True),
        mission("Score", 20000, "Money", "Coin", 400, single=True),
        mission("CookFood", 2, "Ingredient", "Cereal", 3),
        mission("OpenCardBag", 1, "Money", "Coin", 300),
        mission("JetpackSecond", 30, "Money", "Coin", 300),
        mission("DodgeBarriers", 40, "Money", "Gem", 2),
    ]


def achievements():
    rows = [
        mission("EarnCoin", 10000, "Money", "Gem", 10),
        mission("EarnCoin", 100000, "Money", "Gem", 30),
        mission("RunMeter", 10000, "Money", "Coin", 2000),
        mission("RunMeter", 100000, "Money", "Gem", 20),
        mission("Score", 100000, "Money", "Coin", 3000, single=True),
        mission("JumpTrain", 500, "Money", "Coin", 2000),
        mission("CookFood", 20, "Money", "Gem", 10),
        mission("CookFood", 100, "Money", "Gem", 30),
        mission("PlayerLevel", 10, "Money", "Gem", 20),
        mission("PlayerLevel", 20, "Money", "Gem", 50),
        mission("ThemeUnlocked", 3, "Money", "Gem", 20),
        mission("OpenCardBag", 20, "CardBag", "CardBag2", 1),
        mission("UpgradePropCoin", 10, "Money", "Coin", 3000),
        mission("TabboRunMeter", 20000, "Symbol", "T_tabbu", 10),
        mission("WuffelRunMeter", 20000, "Symbol", "W_wufe", 10),
        mission("KittriRunMeter", 20000, "Symbol", "K_kitu", 10),
        mission("TabboEat", 30, "Money", "Coin", 2000),
        mission("WuffelEat", 30, "Money", "Coin", 2000),
        mission("KittriEat", 30, "Money", "Coin", 2000),
        # The last achievement is the task set: the number of daily tasks completed today.
        mission("ReachTaskSet", 5, "Money", "Gem", 5),
    ]
    assert len(rows) == 20
    return rows


def level_rewards():
    rows = []
    for lv in range(2, 31):
        rewards = [{"rewardType": "Money", "rewardId": "Coin", "rewardNum": 200 * lv}]
        if lv % 2 == 0:
            rewards.append({"rewardType": "Money", "rewardId": "Gem", "rewardNum": 5 + lv // 2})
        if lv % 5 == 0:
            rewards.append({"rewardType": "CardBag", "rewardId": "CardBag2", "rewardNum": 1})
        if lv in INGREDIENT_UNLOCK.values():
            for n, unlock in INGREDIENT_UNLOCK.items():
                if unlock == lv:
                    rewards.append({"rewardType": "Ingredient", "rewardId": n, "rewardNum": 5})
        rows.append({"levelIdx": lv, "rewardList": rewards})
    return rows


def wheel(segments):
    return [card(kind, amount, weight, ingredient=ing, symbol=sym)
            for kind, amount, weight, ing, sym in segments]


def gift(coins, gems, bags, symbol=None):
    cards = [card("Coin", coins, 1), card("Gem", gems, 1), card("CardBag", bags, 1,
                                                                bag="CardBag2")]
    if symbol:
        cards.append(card("CharSymbol", symbol[1], 1, symbol=symbol[0]))
    return cards


def daily_sign():
    days = [
        [{"type": "Coins", "Amount": 300}],
        [{"type": "Ingredient", "ingredientType": "Meat", "Amount": 3}],
        [{"type": "Coins", "Amount": 600}],
        [{"type": "Keys", "Amount": 5}],
        [{"type": "CharacterSymbol", "symbolType": "W_wufe", "Amount": 5}],
        [{"type": "Chest", "chestType": "Normal", "Amount": 1}],
        [{"type": "Keys", "Amount": 10}, {"type": "EpicBoxKey", "Amount": 1}],
    ]
    out = []
    for awards in days:
        full = []
        for a in awards:
            row = {"type": "Coins", "ingredientType": "Cereal", "symbolType": "T_tabbu",
                   "Amount": 1, "chestType": "Normal"}
            row.update(a)
            full.append(row)
        out.append({"dailyLandingAwards": full})
    return out


def build_daily_landing():
    """Text/dailyLanding: the sign-in award of each day (the first award of the editor-set day),
    each element the JSON text of one record; ingredient and symbol have no text form."""
    days = []
    for day in daily_sign():
        a = day["dailyLandingAwards"][0]
        days.append(rec({"type": a["type"], "Amount": a["Amount"], "chestType": a["chestType"]}))
    write("Text/dailyLanding.json", days)


def attribute_upgrades():
    """One step per level index 0..9: the value at level index + 1, as the attribute rows show it
    (for timed power-ups the duration the upgrade table gives at that level), and its price."""
    rows = []
    for a in ATTRIBUTES:
        timed = a in TIMED
        base, per_level = UPGRADE_KINDS[PROP_OF_ATTRIBUTE[a]][:2]
        steps = []
        for step in range(MAX_ATTRIBUTE_LEVEL):
            if timed:
                value = round(base + per_level * (step + 1), 2)
            elif a == "AddExp":
                value = float(step + 1)  # extra experience per dish
            else:
                value = round(0.02 * (step + 1), 2)  # a fraction, shown as percent
            steps.append({"unlockLevel": 1 + 2 * step,
                          "tabboAddition": value, "wuffelAddition": value,
                          "kittriAddition": value,
                          "priceinfos": [{"priceType": "coins", "priceNum": LADDER[step]}]})
        rows.append({"attributeType": a, "additionBaseValue": attribute_base(a),
                     "attributePriceInfos": steps})
    return rows


def upgrade_char_prices():
    """The price of the n-th power-up upgrade of a look (index n - 1): one entry for every upgrade
    the attribute ranges allow, rising gently."""
    most = max(sum(r["max"] - r["min"] for r in attribute_rows(outfit)) for outfit in range(8))
    return [{"priceinfos": [{"priceType": "coins",
                             "priceNum": int(round(500 * 1.06 ** i / 50.0)) * 50}]}
            for i in range(most)]


def template():
    fields = {
        # The space scenery's stencil: the ground marks where it is drawn, the sky (stars and
        # planets) shows only where the ground is not, so the backdrop never covers the road.
        # ("StencilComp": 1 writes the reference, 2 shows where the stored value differs.)
        "Space_sky": {"name": "Space_sky", "texture": "Space_Sky", "floats": {"StencilComp": 2}},
        "Space_ground": {"name": "Space_ground", "texture": "Space_Ground",
                         "floats": {"StencilComp": 1}},
        "KabaoMat": {"name": "KabaoMat", "texture": "Bag_CardBag1"},
        "KabaoMatInGame": {"name": "KabaoMatInGame", "texture": "Bag_CardBag1"},
        "oneDayTaskNum": 5,
        "defAvatarSprite": "Avatar_Default",
        "def_Bubble_Sprite": "Avatar_Bubble",
        "def_EXP_Sprite": "Icon_Exp",
        "globalCountryTexture": "Flag_Global",
        "ingredientList": ingredient_rows(),
        "dinnerMissions": dinner_rows(),
        "foodsBasketProbability": basket_rows(),
        "foodList": food_rows(),
        "propList": prop_rows(),
        "cardBagList": card_bag_rows(),
        "symbolList": symbol_rows(),
        "characterDataList": character_rows(),
        "characterThemeDataList": theme_rows(),
        "GenerateBonusTrack": [60.0, 150.0, 240.0, 330.0, 420.0],
        "dailyTaskDataList": daily_tasks(),
        "achievementDataList": achievements(),
        "countryTextures": ["%s_flag" % c for c in
                            ["US", "CN", "GB", "DE", "FR", "ES", "IT", "BR", "RU", "TR", "JP",
                             "KR", "SA", "TH", "ID", "TW"]],
        "majorCountryTextures": ["US_flag", "CN_flag", "JP_flag"],
        "randomRoadIDX": [0, 1, 2, 0, 2, 1],
        "levelRewardDataList": level_rewards(),
        "UnlockVeniceInfo": {"unlockcharlevel": 10, "unlockshowSprite": "City_Venice"},
        "UnlockWestInfo": {"unlockcharlevel": 5, "unlockshowSprite": "City_West"},
        "UnlockRelicInfo": {"unlockcharlevel": 15, "unlockshowSprite": "City_Relic"},
        "lotteryData": wheel([("Coin", 200, 30, "None", "None"), ("Coin", 500, 20, "None", "None"),
                              ("Gem", 3, 10, "None", "None"), ("Coin", 1000, 8, "None", "None"),
                              ("Ingredient", 3, 12, "Meat", "None"),
                              ("Gem", 10, 3, "None", "None"),
                              ("CharSymbol", 2, 10, "None", "T_tabbu"),
                              ("Coin", 5000, 1, "None", "None")]),
        "scoreLotteryData": wheel([("Coin", 100, 35, "None", "None"),
                                   ("Coin", 300, 25, "None", "None"),
                                   ("Gem", 2, 10, "None", "None"),
                                   ("Coin", 800, 15, "None", "None"),
                                   ("Ingredient", 2, 10, "Cereal", "None"),
                                   ("Gem", 5, 5, "None", "None")]),
        "mainBubbleRewardData": wheel([("Coin", 300, 50, "None", "None"),
                                       ("Gem", 3, 20, "None", "None"),
                                       ("CharSymbol", 2, 15, "None", "W_wufe"),
                                       ("CharSymbol", 2, 15, "None", "K_kitu")]),
        "BuyGifts1_Level3_8Data": gift(20000, 100, 2),
        "BuyGifts1_Level9_Data": gift(50000, 250, 4),
        "BuyGifts2_Level5_9Data": gift(15000, 80, 1, ("T_tanxian", 20)),
        "BuyGifts2_Level10_15Data": gift(30000, 150, 2, ("W_dianwan", 30)),
        "BuyGifts2_Level16_Data": gift(60000, 300, 3, ("K_guizu", 40)),
        "BuyGiftsNovice_Data": gift(10000, 60, 1, ("T_tabbu", 10)),
        "BuyGiftsLeading_Data": gift(40000, 200, 3, ("K_kitu", 30)),
        "sendtofriendmsg": [
            {"languageCode": "en", "title": key("friend_gift_title"),
             "content": key("friend_gift_content")},
            {"languageCode": "zh", "title": key("friend_gift_title"),
             "content": key("friend_gift_content")},
        ],
        "dailySignRewards": daily_sign(),
        "attributeUpgradeInfos": attribute_upgrades(),
        "newUpgradeCharPrices": upgrade_char_prices(),
        "battlePassMeter": [100, 250, 450, 700, 1000],
        "IntervalHoursStartSpace": 24.0,
        "FoodBasketShowTime": 20.0,
        "VisitorAllPlayMinutes": 60,
        "YoungWorkingDaysPlayMinutes": 90,
        "YoungHolidayPlayMinutes": 180,
        "VipGetSymbolType": "W_xioafang",
        "VipGetSymbolNum": 30,
        "cardRewardCoinSprite": "Icon_Coin",
        "cardRewardGemSprite": "Icon_Gem",
        "EpicBoxKeySprite": "Icon_EpicBoxKey",
        "LegendBoxKeySprite": "Icon_LegendBoxKey",
    }
    write("Data/GlobalData.json",
          {"name": "GlobalData", "components": [{"type": "GlobalData", "fields": fields}]})


def main():
    build_upgrades()
    build_characters()
    build_box_bags()
    build_helms()
    build_chest()
    build_daily_landing()
    template()
    with open(os.path.join(ROOT, "Text", "localisation-keys.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(KEYS) + "\n")


if __name__ == "__main__":
    main()
