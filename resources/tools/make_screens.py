#!/usr/bin/env python3
"""Writes the screen and popup templates under resources/UIPrefab/ from the layouts below.

Layouts are on the UI root's reference canvas of 720 x 1280; every control that a screen's
code binds or reads has the object name the code uses. Images are plain coloured panels until
there is art. Run from anywhere:
    python3 resources/tools/make_screens.py
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "UIPrefab"))

WHITE = [1, 1, 1, 1]
DARK = [0.12, 0.1, 0.08, 1]
GREEN = [0.25, 0.72, 0.35, 1]
ORANGE = [0.96, 0.56, 0.14, 1]
BLUE = [0.2, 0.5, 0.85, 1]
GREY = [0.55, 0.55, 0.58, 1]
RED = [0.82, 0.26, 0.22, 1]
PAPER = [0.97, 0.95, 0.9, 1]
GOLD = [0.98, 0.78, 0.2, 1]
CYAN = [0.45, 0.85, 0.95, 1]


def rect(amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def at(x, y, w, h, ax=0.5, ay=0.5):
    """A box of w x h whose centre sits (x, y) from the anchor point (ax, ay) of the parent."""
    return rect((ax, ay), (ax, ay), (0.5, 0.5), (x, y), (w, h))


def node(name, r, comps=(), children=(), active=True):
    n = {"name": name, "rectTransform": r, "components": list(comps)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def hidden(n):
    n["active"] = False
    return n


def image(color, **fields):
    f = {"color": color}
    f.update(fields)
    return {"type": "engine.Image", "fields": f}


# ---- the currency icons (make_icons.py draws them): a coin, a gem and the record trophy ----

COIN_ICON = "CoinIcon"
GEM_ICON = "GemIcon"
TROPHY_ICON = "RecordTrophy"


def icon_image(sprite):
    """An icon's picture, drawn as it is (no tint) and never catching taps."""
    return image(WHITE, sprite=sprite, raycastTarget=False, preserveAspect=True)


def text(size, color=WHITE, align="MiddleCenter", value="", bold=False, raycast=False):
    f = {"fontSize": size, "alignment": align, "color": color, "raycastTarget": raycast}
    if value:
        f["text"] = value
    if bold:
        f["fontStyle"] = "Bold"
    return {"type": "engine.Text", "fields": f}


def outlined(t, color=(0, 0, 0, 0.85), distance=(2, -2)):
    """A text drawn with a dark outline, for texts over the 3-D view."""
    t["fields"].update({"effect": "Outline", "effectColor": list(color),
                        "effectDistance": list(distance)})
    return t


def outlined_label(n):
    """A label without a panel behind it, over the 3-D view: its text outlined."""
    outlined(n["components"][0])
    return n


def localized(key):
    return {"type": "LanguageLocal", "fields": {"languageKey": key}}


def label(name, r, key=None, size=36, color=WHITE, align="MiddleCenter", value="", bold=False):
    comps = [text(size, color, align, value, bold)]
    if key:
        comps.append(localized(key))
    return node(name, r, comps)


def button(name, r, color, key=None, size=36, label_color=WHITE, extra=(), children=(),
           value="", active=True):
    kids = [label("Label", rect(), key, size, label_color, value=value, bold=True)]
    kids.extend(children)
    return node(name, r, [image(color), {"type": "engine.Button"}] + list(extra), kids, active)


def top_bar(name="TopBar"):
    """Coins on the left, gems on the right: the labels FreshCoin writes."""
    def counter(cname, x, ax, pivot, icon):
        return node(cname, rect((ax, 0.5), (ax, 0.5), (pivot, 0.5), (x, 0), (250, 64)),
                    [image([0.08, 0.12, 0.22, 0.85])],
                    [node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (6, 0), (52, 52)),
                          [icon_image(icon)]),
                     label("Amount", rect(amin=(0, 0), amax=(1, 1), pos=(24, 0), size=(-76, 0)),
                           value="0", size=36, align="MiddleRight", bold=True)])
    return node(name, rect((0, 1), (1, 1), (0.5, 1), (0, -16), (0, 80)), [], [
        counter("Coins", 20, 0, 0, COIN_ICON),
        counter("Gems", -20, 1, 1, GEM_ICON),
    ])


def popup(name, component, window_size, window_children, fields=None, dim=0.6):
    comp = {"type": component}
    if fields:
        comp["fields"] = fields
    opened = {"type": "UIActiveSound", "fields": {"activeSoundNames": ["sfx_ui_popup_open"]}}
    return node(name, rect(), [image([0, 0, 0, dim]), comp, opened], [
        node("Window", at(0, 0, *window_size), [image(PAPER)], window_children)])


TAP_SOUND = "sfx_ui_button_click"


def with_tap_sounds(tree):
    """Every button of a template plays the tap sound when clicked (unless it names its own)."""
    comps = tree.get("components", [])
    types = [c.get("type") for c in comps]
    if "engine.Button" in types and "UITapSound" not in types:
        comps.append({"type": "UITapSound", "fields": {"tapSoundName": TAP_SOUND}})
    for child in tree.get("children", []):
        with_tap_sounds(child)
    return tree


def write(folder, tree):
    with_tap_sounds(tree)
    path = os.path.join(ROOT, folder, tree["name"] + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(tree, out, ensure_ascii=False, indent=1)
        out.write("\n")


# ---------------------------------------------------------------- the age gate

def age_screen():
    keys = []
    greys = []
    # 1 2 3 / 4 5 6 / 7 8 9 / del 0 -
    layout = [(1, 0, 0), (2, 1, 0), (3, 2, 0), (4, 0, 1), (5, 1, 1), (6, 2, 1), (7, 0, 2),
              (8, 1, 2), (9, 2, 2), (0, 1, 3)]
    for digit, col, row in sorted(layout):
        x = (col - 1) * 190
        y = 40 - row * 130
        keys.append(button("Key%d" % digit, at(x, y, 170, 110), BLUE, value=str(digit), size=52,
                           children=[node("Grey", rect(), [image([0.3, 0.3, 0.3, 0.6],
                                                                 raycastTarget=False)],
                                          active=False)]))
        greys.append("Pad/Key%d/Grey" % digit)
    pad = node("Pad", at(0, -20, 600, 560), [], keys + [
        button("ClearBtn", at(-190, 40 - 3 * 130, 170, 110), ORANGE, "age_clear", size=34),
    ])
    fields = {
        "OkBtn": "OkBtn", "NotOkBtn": "NotOkBtn", "ageText": "AgeBox/AgeText",
        "InputAgeBtn": ["Pad/Key%d" % d for d in range(10)],
        "InputAgeBtnNotImage": ["Pad/Key%d/Grey" % d for d in range(10)],
        "clearAgeNumBtn": "Pad/ClearBtn", "privacyobj": "PrivacyPanel",
    }
    return node("AgeScreen", rect(), [image([0.14, 0.32, 0.6, 1]),
                                      {"type": "AgeScreen", "fields": fields}], [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -100), (-80, 90)), "age_question",
              size=52, bold=True),
        label("Hint", rect((0, 1), (1, 1), (0.5, 1), (0, -190), (-80, 70)), "age_hint", size=32),
        node("AgeBox", at(0, 290, 300, 130), [image(PAPER)], [
            label("AgeText", rect(), size=80, color=DARK, bold=True)]),
        # The year wheel: a year back, the year, a year on.
        node("YearWheel", at(262, 290, 130, 170), [image([0.08, 0.12, 0.22, 0.6]), {
            "type": "AgeScrollView", "fields": {"ageScreen": "", "yearTxt": "YearWheel/Year"}}], [
            button("UpBtn", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 50)), BLUE, value="-",
                   size=40),
            label("Year", at(0, 0, 130, 60), size=32, bold=True),
            button("DownBtn", rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 50)), BLUE, value="+",
                   size=40)]),
        pad,
        button("OkBtn", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 80), (420, 110)), GREEN,
               "age_confirm", size=44),
        node("NotOkBtn", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 80), (420, 110)), [image(GREY)],
             [label("Label", rect(), "age_confirm", 44, [0.85, 0.85, 0.85, 1], bold=True)]),
        button("PrivacyBtn", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 14), (360, 56)),
               [0, 0, 0, 0], "age_privacy", size=28, label_color=[0.85, 0.92, 1, 1]),
        node("PrivacyPanel", at(0, 0, 600, 300), [image(PAPER)], [
            label("Text", rect(size=(-40, -40)), "age_privacy", 32, DARK)], active=False),
    ])


# ---------------------------------------------------------------- the main menu

def guide_button(name, y):
    """The protective board's guide: opens the board's explanation, first as the tutorial popup
    while its guideline is due."""
    return button(name, rect((0, 0.5), (0, 0.5), (0, 0.5), (20, y), (200, 84)), GREY,
                  "guide_board", size=30,
                  extra=[{"type": "GuidelineButton", "fields": {"guidelineButtonType": "helmet"}}])


def tutorial_popup():
    """The board's first explanation: a pulsing board icon whose beat quickens as the bar fills,
    the player's runner idling beside it, a gift of boards on Ok."""
    def answer(name, x, color, key, action):
        return button(name, at(x, -190, 220, 96), color, key, 34,
                      extra=[{"type": "TutorialButton",
                              "fields": {"buttonAction": action, "tutorialType": "Helmets"}}])

    window = [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -30), (-40, 80)), "guide_board_title",
              48, DARK, bold=True),
        node("Icon", at(0, 90, 120, 160),
             [image([0.95, 0.35, 0.15, 1], raycastTarget=False),
              {"type": "engine.TweenScale", "fields": {
                  "from": [1, 1, 1], "to": [1.15, 1.15, 1], "duration": 2, "style": "PingPong"}}]),
        # The runner's figure stands here (the preview camera draws it over the slot).
        node("Figure", at(-200, 95, 150, 140)),
        label("Body", at(0, -20, 520, 90), "guide_board_gift", 32, DARK),
        node("Progress", at(0, -95, 440, 24), [image(GREY), {"type": "engine.Slider", "fields": {
            "fillRect": "Window/Progress/Fill", "value": 0}}],
             [node("Fill", rect(), [image(GREEN, raycastTarget=False)])]),
        answer("OkBtn", 120, GREEN, "guide_board_ok", "Ok"),
        answer("CancelBtn", -120, GREY, "guide_board_later", "Cancel"),
    ]
    tree = popup("TutorialPopup", "CharacterPopup", (600, 560), window)
    tree["components"].append({"type": "Tutorial5"})
    return tree


def helmet_popup():
    """What the protective board does, the board kinds in a scrolling list, and one button to
    close it."""
    boards = node("Boards", at(0, 10, 520, 300),
                  [image([0.86, 0.83, 0.76, 1]), {"type": "engine.RectMask2D"},
                   {"type": "SpirraVerticalScrollRect",
                    "fields": {"itemPrefabName": "UIPrefab/Widgets/BoardRow", "poolSize": 5,
                               "content": "Window/Boards/Content", "horizontal": False}},
                   {"type": "BoardListFiller"}], [
        node("Content", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
             [{"type": "engine.VerticalLayoutGroup", "fields": {"spacing": 6}},
              {"type": "engine.ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}])])
    # Owned boards: the count flashes and a "+1" rises for each board added.
    counter = node("BoardCount", at(-150, -240, 200, 96),
                   [image([0.18, 0.3, 0.55, 1]), {"type": "UIHelmetUpdateLabel"}], [
        node("Blink", rect(), [image(WHITE, raycastTarget=False)]),
        label("Owned", rect(amin=(0, 0.55)), "board_owned", 26, WHITE),
        label("Amount", rect(amax=(1, 0.6)), value="0", size=40, color=GOLD, bold=True),
    ])
    # A rounded button, lighter at the top.
    buy = node("BuyBtn", at(110, -240, 300, 96),
               [{"type": "engine.SimpleRoundedImage",
                 "fields": {"color": ORANGE, "Radius": 30, "TriangleNum": 8}},
                {"type": "engine.GradientColor",
                 "fields": {"direction": "Vertical", "colorTop": WHITE,
                            "colorBottom": [0.8, 0.7, 0.6, 1]}},
                {"type": "engine.Button"},
                {"type": "BuyHelmetButton", "fields": {"number": 3}}], [
        label("Label", rect(amax=(1, 1), amin=(0, 0.5)), "board_buy", 32, WHITE, bold=True),
        node("Coin", rect((0.3, 0.25), (0.3, 0.25), (0.5, 0.5), (0, 0), (36, 36)),
             [icon_image(COIN_ICON)]),
        label("Price", rect(amin=(0.36, 0), amax=(1, 0.5)), value="0", size=30, color=GOLD,
              align="MiddleLeft", bold=True),
        hidden(label("Amount", at(0, 0, 10, 10), value="0", size=2)),
    ])
    return popup("HelmetPopup", "HelmetPopup", (600, 940), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -30), (-40, 80)), "guide_board_title",
              48, DARK, bold=True),
        node("Funds", at(0, 320, 500, 56)),  # the quick coin box goes here
        label("Body", at(0, 230, 520, 110), "guide_board_body", 28, DARK),
        boards,
        counter,
        buy,
        button("CloseBtn", at(-140, -380, 260, 96), GREEN, "guide_board_close", 34,
               extra=[{"type": "TutorialButton",
                       "fields": {"buttonAction": "Ok", "tutorialType": "ChangeLog"}}]),
        button("KindsBtn", at(140, -380, 260, 96), BLUE, "board_kinds", 34),
    ])


def helm_screen_popup():
    """The board kinds one at a time: the kind's name and description, arrows to the previous
    and next kind, its select, buy or video button, and a row of one button per kind (marked
    when owned, framed when shown) that jumps to it."""
    def kind_button(i):
        base = "Window/Kinds/Kind%d/" % i
        return node("Kind%d" % i, at(-225 + 90 * i, 0, 70, 44),
                    [image(GREY), {"type": "engine.Button"},
                     {"type": "EnhanceItem"},
                     {"type": "OverlayIndex", "fields": {"index": i}},
                     {"type": "HelmetThemeButton", "fields": {
                         "_background": base[:-1], "_icon": base + "Icon",
                         "selectedSprite": base + "Selected", "ownedSprite": base + "Owned"}}], [
            hidden(node("Selected", rect(pos=(0, 0), size=(8, 8)),
                        [image(ORANGE, raycastTarget=False)])),
            node("Icon", at(0, 0, 58, 32), [image(WHITE, raycastTarget=False)]),
            hidden(node("Owned", at(24, 12, 18, 18), [image(GREEN, raycastTarget=False)]))])

    sel = "Window/SelectBtn/"
    fields = {"nameLabel": "Window/Stage/Name", "descriptionLabel": "Window/Description",
              "selectBtn": "Window/SelectBtn", "selectSound": "sfx_ui_ding"}
    select_fields = {"buy": sel + "Buy", "select": sel + "Select", "free": sel + "Free",
                     "buycoinSprite": sel + "Buy/Coin", "buykeySprite": sel + "Buy/Gem",
                     "buypriceSprite": sel + "Buy/Price"}
    # The screen's middle band (from 0.44 to 0.74 of its height) stays free: the preview
    # camera draws the shown kind's 3-D board there. The panels lie above and below it.
    tree = popup("HelmScreen", "HelmScreen", (600, 1000), [
        node("TopPanel", at(0, 404, 600, 192), [image(PAPER)]),
        node("BottomPanel", at(0, -289, 600, 422), [image(PAPER)]),
        label("Title", at(0, 455, 560, 64), "board_kinds_title", 44, DARK, bold=True),
        node("Funds", at(0, 362, 500, 56)),  # the quick coin box goes here
        # The kind's name plate: a rounded panel that masks what stands on it to its rounded
        # shape.
        node("Stage", at(0, -128, 360, 84), [
            {"type": "engine.SimpleRoundedImage",
             "fields": {"color": [0.18, 0.3, 0.55, 1], "Radius": 40, "TriangleNum": 8}},
            {"type": "engine.Mask"}], [
            node("Name", at(0, 0, 340, 76), [text(40, WHITE, bold=True), localized("")])]),
        node("Description", at(0, -212, 560, 76), [text(28, DARK), localized("")]),
        button("PrevBtn", at(-250, 115, 80, 120), GREY, size=48, value="<"),
        button("NextBtn", at(250, 115, 80, 120), GREY, size=48, value=">"),
        node("SelectBtn", at(0, -296, 320, 80),
             [image(ORANGE), {"type": "engine.Button"},
              {"type": "HelmetSelectButton", "fields": select_fields}], [
            hidden(node("Buy", rect(), [], [
                hidden(node("Coin", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (-70, 0), (44, 44)),
                            [icon_image(COIN_ICON)])),
                hidden(node("Gem", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (-70, 0), (44, 44)),
                            [icon_image(GEM_ICON)])),
                label("Price", rect(pos=(50, 0), size=(-140, 0)), value="", size=36, color=WHITE,
                      align="MiddleLeft", bold=True)])),
            hidden(label("Select", rect(), "board_kind_owned", 34, WHITE, bold=True)),
            hidden(label("Free", rect(), "board_kind_video", 34, WHITE, bold=True))]),
        # The kind buttons go round a carousel: the shown kind in the middle, largest and on
        # top, the others smaller to both sides.
        # A click on the row between the buttons brings the closest kind to the middle.
        node("Kinds", at(0, -380, 540, 44), [
            image([0, 0, 0, 0]), {"type": "UIScrollClick", "fields": {"target": "."}},
            {"type": "EnhancelScrollView", "fields": {
            "positionCurve": [[0, -0.54, 1.08, 1.08], [1, 0.54, 1.08, 1.08]],
            "scaleCurve": [[0, 0.7, 0.9, 0.9], [0.5, 1.15, 0.9, -0.9], [1, 0.7, -0.9, -0.9]],
            "posCurveFactor": 500, "yPositionValue": 0, "loopCurves": True,
            "dFactor": 1 / 6, "duration": 0.2,
            "scrollViewItems": ["Window/Kinds/Kind%d" % i for i in range(6)]}}],
             [kind_button(i) for i in range(6)]),
        button("CloseBtn", at(0, -456, 260, 60), GREY, "shop_close", 32),
    ], fields, dim=0)
    # The window itself is see-through; the menu above and below the band is dimmed.
    tree["children"][0]["components"][0] = image([0, 0, 0, 0], raycastTarget=False)
    tree["children"][0:0] = [node("DimTop", rect((0, 0.74), (1, 1)), [image([0, 0, 0, 0.6])]),
                             node("DimBottom", rect((0, 0), (1, 0.44)),
                                  [image([0, 0, 0, 0.6])])]
    return tree


def coin_box_quick():
    """The quick coin box: the player's coins and gems side by side; a tap on either opens the
    shop on that currency's page."""
    def group(name, x, icon, tab):
        shop = {"type": "OpenShop", "fields": {"openShopType": tab, "numTxt": name + "/Amount"}}
        return node(name, at(x, 0, 230, 56), [image([0.08, 0.12, 0.22, 0.85]),
                                              {"type": "engine.Button"}, shop],
                    [node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (6, 0), (46, 46)),
                          [icon_image(icon)]),
                     label("Amount", rect(pos=(20, 0), size=(-70, 0)), value="0", size=32,
                           align="MiddleRight", bold=True)])

    return node("CoinboxQuick", rect(), [{"type": "CoinBoxSizer", "fields": {
        "coinAmountLabel": "Coins/Amount", "keyAmountLabel": "Gems/Amount",
        "_coinsParent": "Coins", "_keysParent": "Gems"}}],
        [group("Coins", -130, COIN_ICON, "Coin"), group("Gems", 130, GEM_ICON, "Gem")])


def write_prefab(folder, tree):
    """A template under resources/Prefabs/<folder>/, written atomically."""
    import content_files
    content_files.write(os.path.join("Prefabs", folder, tree["name"] + ".json"),
                        with_tap_sounds(tree))


def board_plus_one():
    """The "+1" that rises over the board counter for each board added."""
    return node("BoardPlusOne", at(0, 0, 120, 50),
                [text(36, GOLD, bold=True), {"type": "ScrollingTextLabel"}])


def board_row():
    """One row of the board list: the kind's name and its price in coins or gems (none for
    a free kind)."""
    return node("BoardRow", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (520, 90)),
                [image([0.18, 0.3, 0.55, 1]), {"type": "BoardRowCell"}], [
        node("Name", rect(amax=(0.65, 1), pos=(24, 0), size=(-24, 0)),
             [text(34, WHITE, "MiddleLeft", bold=True), localized("")]),
        node("Coin", rect((0.65, 0.5), (0.65, 0.5), (0.5, 0.5), (10, 0), (40, 40)),
             [icon_image(COIN_ICON)]),
        node("Gem", rect((0.65, 0.5), (0.65, 0.5), (0.5, 0.5), (10, 0), (40, 40)),
             [icon_image(GEM_ICON)]),
        label("Price", rect(amin=(0.65, 0), pos=(40, 0), size=(-60, 0)), size=34, color=GOLD,
              align="MiddleLeft", bold=True),
    ])


# The right column folds under its arrow: the column's origin (its pivot), where the buttons'
# right-hand pivots gather, is their right edge (20 units in) at the arrow's height (192 above
# the middle of the column's 576), so the folded stack sits centred under the arrow.
FOLD_POINT = (1 - 20 / 360, 0.5 + 192 / 576)
RIGHT_COLUMN = ["RankBtn", "BattlePassBtn", "ShopBtn", "AchieveBtn", "BubbleBtn"]


def menu_slider():
    """The right column folds into its centre and back when its arrow is tapped; the mask takes
    taps while it moves, the hint shows while it is folded."""
    p = "Mid/GroundR/"
    return {"type": "MenuSlider", "fields": {
        "tweens": [p + n for n in RIGHT_COLUMN], "menuArrow": p + "SliderArrow/Label",
        "_menuMask": p + "SliderMask", "menuTip": p + "SliderTip", "duration": 2}}


def menu_slider_parts():
    """The slider's arrow above the right column, its hint and its tap mask (drawn last)."""
    return [
        button("SliderArrow", rect((1, 0.5), (1, 0.5), (0.5, 0.5), (-120, 192), (84, 48)), GREY,
               value="◀", size=36),
        hidden(outlined_label(label("SliderTip", rect((1, 0.5), (1, 0.5), (1, 0.5),
                                                      (-230, 192), (160, 48)),
                                    "menu_slider_tip", 28, GOLD, "MiddleRight", bold=True))),
        node("SliderMask", rect(), [image([0, 0, 0, 0])]),
    ]


SIDE_LIST = ["SignInBtn", "TaskBtn", "MailBtn", "BoardGuideBtn", "KeyWheelBtn"]


def side_list_animation():
    """The side list's open and close clips, and the slide that moves its buttons into the
    toggle and out again."""
    p = "Mid/GroundL/"
    return [{"type": "engine.Animation", "fields": {"playAutomatically": False, "clips": [
        {"name": "FrontUI_MainList_On", "length": 0.3},
        {"name": "FrontUI_MainList_Off", "length": 0.3}]}},
        {"type": "MenuSideList", "fields": {
            "items": [p + n for n in SIDE_LIST], "toggle": p + "MainBtn",
            "arrow": p + "MainBtn/Label", "duration": 0.3}}]


def side_list_toggle():
    """The side list's toggle above the left column."""
    return button("MainBtn", rect((0, 0.5), (0, 0.5), (0.5, 0.5), (120, 192), (84, 48)), GREY,
                  value="▲", size=36, extra=[{"type": "engine.Animation", "fields": {
                      "playAutomatically": False, "clips": [
                          {"name": "FrontUI_MainBtn_Up2Down", "length": 0.3},
                          {"name": "FrontUI_MainBtn_Down2Up", "length": 0.3}]}}])


def menu_offers_row():
    """The offer buttons and the follow button in a row under the week's best."""
    def offer(name, x, key, color):
        return button(name, rect((0.5, 1), (0.5, 1), (0.5, 1), (x, -336), (165, 50)), color, key,
                      size=26)
    return node("Offers", rect(), [], [
        offer("SpecialOfferBtn", -270, "menu_special_offer", ORANGE),
        offer("SuperOfferBtn", -90, "menu_super_offer", ORANGE),
        offer("DiscountBtn", 90, "menu_discount", ORANGE),
        offer("FollowBtn", 270, "menu_follow", BLUE),
    ])


def menu_rest_fields():
    return {"MainBtn_Animator": "Mid/GroundL/MainBtn",
            "MainBtnaGroup_Animator": "Mid/GroundL"}


def medal_strip():
    """The battle-pass strip under the best score: the season, the reached tier in a badge, the
    bar towards the next tier, the claim look and the tip with the last run's distance."""
    return hidden(node("MedalBtn", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -232), (400, 96)),
                       [image([0.16, 0.1, 0.32, 0.9]), {"type": "engine.Button"}], [
        node("Badge", rect((0, 0.5), (0, 0.5), (0, 0.5), (8, 0), (80, 80)),
             [image(GOLD, raycastTarget=False)]),
        label("Level", rect((0, 0.5), (0, 0.5), (0, 0.5), (8, 0), (80, 80)), size=44,
              color=DARK, value="0", bold=True),
        label("Season", rect((0, 1), (1, 1), (0, 1), (100, -6), (-215, 44)), "Text_season", 28,
              align="MiddleLeft", bold=True),
        node("Slider", rect((0, 0), (1, 0), (0, 0), (100, 12), (-215, 26)),
             [image([0.05, 0.05, 0.1, 1], raycastTarget=False)], [
                 node("Fill", rect(), [image(GREEN, type="Filled", fillMethod="Horizontal",
                                             fillAmount=0, raycastTarget=False)])]),
        node("UnGet", rect((1, 0.5), (1, 0.5), (1, 0.5), (-8, 0), (100, 76)),
             [image([0.3, 0.3, 0.4, 1], raycastTarget=False)],
             [label("Label", rect(), "menu_battle_pass", 28, bold=True)]),
        hidden(node("CanGet", rect((1, 0.5), (1, 0.5), (1, 0.5), (-8, 0), (100, 76)),
                    [image(ORANGE, raycastTarget=False)],
                    [label("Label", rect(), "bp_claim", 30, bold=True)])),
        # Below the offers row, between the two columns' toggles.
        hidden(node("RunTip", rect((0.5, 0), (0.5, 0), (0.5, 1), (0, -66), (316, 52)),
                    [image([0.08, 0.12, 0.22, 0.9], raycastTarget=False)],
                    [label("Meter", rect(), "Text_kilo", 28, color=GOLD, bold=True)])),
    ]))


def city_lock():
    """The panel over a start city the player's level has not opened: a dark band with the
    city's lock art, the level that opens it and a button to the kitchen (where levels come
    from). The coming-soon place has no button."""
    def lock_art(name, color):
        # A padlock of three boxes: the shackle, its hollow and the body, in the city's colour.
        return hidden(node(name, rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -20), (150, 170)),
                           [], [
            node("Shackle", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (96, 90)),
                 [image(color, raycastTarget=False)]),
            node("Hollow", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -18), (56, 72)),
                 [image([0.05, 0.05, 0.1, 1], raycastTarget=False)]),
            node("Body", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 0), (150, 100)),
                 [image(color, raycastTarget=False)]),
        ]))
    return hidden(node("CityLock", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -80), (380, 420)),
                       [], [
        hidden(node("Bg", rect(), [image([0.05, 0.05, 0.1, 0.8])])),
        lock_art("LockWest", [0.7, 0.45, 0.2, 1]),
        lock_art("LockVenice", [0.2, 0.45, 0.7, 1]),
        lock_art("LockRelic", [0.3, 0.55, 0.25, 1]),
        lock_art("LockComingSoon", GREY),
        hidden(label("Caption", rect((0, 0.5), (1, 0.5), (0.5, 0.5), (0, -40), (-40, 70)),
                     "city_lock_west", 38, bold=True)),
        hidden(button("CookBtn", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 30), (330, 90)), GREEN,
                      "city_lock_cook", size=30)),
    ]))


def front_ui_open_animation():
    """The menu's opening clip: the button columns and the week's best grow into place."""
    def grow(path, start):
        return {"path": path, "scale": [{"time": 0, "value": [start, start, 1]},
                                         {"time": 0.3, "value": [1, 1, 1]}]}
    return {"type": "engine.Animation", "fields": {"playAutomatically": False, "clips": [
        {"name": "FrontUI_Open", "length": 0.3,
         "tracks": [grow("Mid", 0.9), grow("Best", 0.8)]}]}}


def front_ui_open_sound():
    """The whoosh of the menu's opening clip: frame 3 of its 0.3 s at 60 frames a second fires
    at 3 / (0.3 x 60) = 0.17 s (the keyframe timing rule of the sound triggers)."""
    return {"type": "AnimationSoundPlayer", "fields": {"targetAnimation": "", "AudioClips": [
        {"clip": "FrontUI_Open", "KeyFrame": 3, "audioKeyFrameType": "oneShot",
         "audio": "sfx_ui_menu_open"}]}}


def front_ui():
    def side(name, y, key, color):
        return button(name, rect((0, 0.5), (0, 0.5), (0, 0.5), (20, y), (200, 84)), color, key,
                      size=30)

    def right(name, y, key, color):
        return button(name, rect((1, 0.5), (1, 0.5), (1, 0.5), (-20, y), (200, 84)), color, key,
                      size=30)

    fields = {"coinAmount": "TopBar/Coins/Amount", "GemAmout": "TopBar/Gems/Amount",
              "subscribeBtn": "SubscribeBtn", "bestScoreLabel": "Best/Value",
              # The title's stars come out once the tutorial is over.
              "gameobjectsToTween": ["TitleStars"]}
    fields.update(menu_rest_fields())
    return node("FrontUI", rect(), [{"type": "MainScreen", "fields": fields},
                                    {"type": "MedalStrip"}, {"type": "StartCitySelector"},
                                    front_ui_open_animation(), front_ui_open_sound()], [
        top_bar(),
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -100), (-80, 64)), "loading_title",
              size=46, bold=True),
        node("TitleStars", rect((0, 1), (1, 1), (0.5, 1), (0, -100), (-80, 64)), [], [
            label("Left", rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (56, 56)), value="★",
                  size=40, color=GOLD),
            label("Right", rect((1, 0.5), (1, 0.5), (1, 0.5), (0, 0), (56, 56)), value="★",
                  size=40, color=GOLD)]),
        node("Best", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -168), (420, 56)),
             [image([0.08, 0.12, 0.22, 0.7])], [
                 label("Caption", rect(amax=(0.6, 1)), "menu_best", 28, align="MiddleCenter"),
                 label("Value", rect(amin=(0.6, 0)), size=32, bold=True, value="0")]),
        node("Mid", rect(amin=(0, 0.3), amax=(1, 0.75)), [], [
            node("GroundL", rect(amax=(0.5, 1)), side_list_animation(), [
                side("SignInBtn", 120, "menu_sign_in", BLUE),
                side("TaskBtn", 20, "menu_tasks", BLUE),
                side("MailBtn", -80, "menu_mail", BLUE),
                guide_button("BoardGuideBtn", -180),
                side("KeyWheelBtn", -280, "menu_key_wheel", GOLD),
                side_list_toggle(),
            ]),
            node("GroundR", rect(amin=(0.5, 0), pivot=FOLD_POINT), [menu_slider()], [
                right("RankBtn", 120, "menu_rank", BLUE),
                right("BattlePassBtn", 20, "menu_battle_pass", BLUE),
                right("ShopBtn", -80, "menu_shop", ORANGE),
                right("AchieveBtn", -180, "menu_achievements", BLUE),
                right("BubbleBtn", -280, "menu_bubble", GOLD),
                *menu_slider_parts(),
            ]),
        ]),
        button("SettingBtn", rect((1, 1), (1, 1), (1, 1), (-20, -236), (84, 84)), GREY,
               value="≡", size=56),
        button("SubscribeBtn", rect((0, 1), (0, 1), (0, 1), (20, -236), (84, 84)), GOLD,
               value="VIP", size=28, label_color=DARK, active=False),
        button("GoBtn", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 200), (440, 140)), GREEN,
               "menu_start", size=60),
        # The start-city arrows beside the start button: the stage slides to the last or
        # next city.
        node("Arrows", rect((0, 0), (1, 0), (0.5, 0), (0, 200), (0, 120)), [], [
            button("last", rect((0, 0.5), (0, 0.5), (0, 0.5), (20, 0), (90, 110)), BLUE,
                   value="<", size=52, active=False),
            button("next", rect((1, 0.5), (1, 0.5), (1, 0.5), (-20, 0), (90, 110)), BLUE,
                   value=">", size=52, active=False),
        ]),
        menu_offers_row(),
        medal_strip(),
        city_lock(),
        # The prop box of the free-video offers: drops in after a while on the quiet menu.
        node("FreeViewBox", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 776), (150, 110)),
             [{"type": "FreeViewBox", "fields": {"wait": 3.0, "box": "FreeViewBox/Box",
                                                 "particlesHelp": "FreeViewBox"}},
              {"type": "PaticlesHelper"}], [
                 hidden(button("Box", rect(), [0.7, 0.45, 0.2, 1], "free_video_box", 30)),
                 # Sparkles around the box while it is shown (stopped while it waits).
                 node("Sparkles", at(0, 0, 150, 110), [
                     {"type": "engine.ParticleSystem", "fields": {
                         "duration": 1.0, "loop": True, "playOnAwake": False,
                         "startLifetime": {"constant": 0.6}, "startSpeed": {"constant": 2.0},
                         "startSize": {"constant": 0.3}, "startColor": [1, 0.9, 0.4, 1],
                         "maxParticles": 40,
                         "emission": {"enabled": True, "rateOverTime": {"constant": 20}}}}])]),
    ])


# ---------------------------------------------------------------- the bottom tab bar

TAB_CLIPS = ["btn_leftIn", "btn_leftIn_2", "btn_RightIn", "btn_RightIn_2", "btn_leftOut",
             "btn_RightOut", "UIMenuBtn_Start"]
TABS = [("CardBtn", "tab_cards", "♠"), ("CharacterBtn", "tab_characters", "♟"),
        ("HomeBtn", "tab_home", "▲"), ("DinnerBtn", "tab_kitchen", "♨"),
        ("RankBtn", "tab_rank", "★")]


def bottom_bar():
    """Five tabs along the bottom edge, the highlight bar above them and the label under the
    selected tab; lock icons, red points and the two tutorial masks."""
    bar_h = 130
    w = 720 / 5
    tabs = []
    for i, (name, _key, glyph) in enumerate(TABS):
        x = (i + 0.5) * w - 360
        kids = [node("Pill", at(0, 14, 60, 60), [image([1, 1, 1, 0.18], raycastTarget=False)]),
                label("Glyph", at(0, 14, 80, 70), value=glyph, size=46, bold=True)]
        locks = []
        if name in ("CardBtn", "CharacterBtn", "DinnerBtn", "RankBtn"):
            kids.append(hidden(node("Lock", at(34, 40, 40, 40), [image(GREY)], [
                label("Glyph", rect(), value="✕", size=26, bold=True)])))
            kids.append(node("UnLock", at(0, 14, 60, 60), [image([0, 0, 0, 0],
                                                                  raycastTarget=False)],
                             [node("Shine", rect(), [image([1, 1, 1, 0], raycastTarget=False)])]))
        if name == "DinnerBtn":
            kids.append(hidden(node("RedPoint", at(40, 44, 22, 22), [image(RED)])))
            kids.append(hidden(node("CanEat", at(40, 44, 26, 26), [image(GREEN)])))
        if name == "CardBtn":
            kids.append(hidden(node("RedPoint", at(40, 44, 22, 22), [image(RED)])))
            kids.append(hidden(node("RedPoint2", at(40, 44, 22, 22), [image(ORANGE)])))
            kids.append(hidden(node("FullRedPoint", at(40, 44, 26, 26), [image(RED)])))
        if name == "CharacterBtn":
            kids.append(hidden(node("RedPoint", at(40, 44, 22, 22), [image(RED)])))
        clips = [{"name": c, "length": 0.25} for c in TAB_CLIPS]
        tabs.append(node(name, rect((0.5, 0), (0.5, 0), (0.5, 0), (x, 0), (w, bar_h)),
                         [image([0, 0, 0, 0]), {"type": "engine.Button"},
                          {"type": "engine.Animation",
                           "fields": {"playAutomatically": False, "clips": clips}}],
                         kids))
    lines = [node("Line%d" % i, rect((0.5, 0), (0.5, 0), (0.5, 0), ((i + 1) * w - 360, 20),
                                     (2, 90)),
                  [image([1, 1, 1, 0.2], raycastTarget=False),
                   {"type": "engine.Animation",
                    "fields": {"playAutomatically": False,
                               "clips": [{"name": c, "length": 0.25} for c in TAB_CLIPS]}}])
             for i in range(5)]
    p = "BottomBar/"
    fields = {
        "btnAnis": [p + "Tabs/" + t[0] for t in TABS],
        "lineAnis": [p + "Lines/Line%d" % i for i in range(5)],
        "scrollbar": p + "Highlight", "scrollBarVales": [0, 0.25, 0.5, 0.75, 1],
        "selectBtnText": p + "Label", "selectBtnTextKey": [t[1] for t in TABS],
        "toturailMask": p + "TutorialMask", "toturailDinnerMask": p + "DinnerMask",
        "cardOpenLock": p + "Tabs/CardBtn/Lock", "characterLock": p + "Tabs/CharacterBtn/Lock",
        "cardOpenUnLock": p + "Tabs/CardBtn/UnLock",
        "characterUnLock": p + "Tabs/CharacterBtn/UnLock",
        "dinnerLock": p + "Tabs/DinnerBtn/Lock", "dinnerUnLock": p + "Tabs/DinnerBtn/UnLock",
        "rankLock": p + "Tabs/RankBtn/Lock", "rankUnLock": p + "Tabs/RankBtn/UnLock",
        "DinnerRedPoint": p + "Tabs/DinnerBtn/RedPoint", "DinnerCanEat": p + "Tabs/DinnerBtn/CanEat",
        "CardOpenRedPoint": p + "Tabs/CardBtn/RedPoint",
        "CardOpenRedPoint_2": p + "Tabs/CardBtn/RedPoint2",
        "CardOpenFullRedPoint": p + "Tabs/CardBtn/FullRedPoint",
        "CharacterRedPoint": p + "Tabs/CharacterBtn/RedPoint",
        "lightMove": p + "Highlight/Light", "sliderFillImg": p + "Highlight/Area/Fill",
    }
    highlight = node("Highlight", rect((0, 0), (1, 0), (0.5, 0), (0, bar_h - 6), (0, 10)), [
        {"type": "engine.Slider", "fields": {"interactable": False, "value": 0.5,
                                             "handleRect": "BottomBar/Highlight/Area/Fill"}}], [
        node("Area", rect(pos=(0, 0), size=(-w, 0)), [], [
            node("Fill", at(0, 0, w - 20, 10), [image(BLUE, raycastTarget=False)])]),
        hidden(node("Light", rect(), [image([1, 1, 0.6, 0.3], raycastTarget=False)]))])
    return node("BottomBar", rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, bar_h)), [
        {"type": "MainButtomButtonCtrl", "fields": fields}], [
        hidden(node("TutorialMask", rect((0, 0), (1, 0), (0.5, 0), (0, bar_h), (0, 1280)),
                    [image([0, 0, 0, 0.55])])),
        node("Bg", rect(), [image([0.06, 0.09, 0.18, 0.96])]),
        node("Lines", rect(), [], lines),
        highlight,
        node("Tabs", rect(), [], tabs),
        hidden(node("DinnerMask", rect(), [image([0, 0, 0, 0.55])])),
        label("Label", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 8), (w + 20, 36)), "tab_home", 26,
              bold=True),
    ])


# ---------------------------------------------------------------- the in-run display

def ingame_ui():
    fields = {
        "panel": "Panel", "scoreLabel": "Panel/TopNormal/Topui/Score/Value",
        "scoreMultiplierLabel": "Panel/TopNormal/Topui/Multiplier", "coinLabel": "Panel/TopNormal/Topui/Coins/Value",
        "coinMultiplierLabel": "Panel/TopNormal/Topui/Coins/Multiplier",
        "foodLabel": "Panel/TopNormal/Topui/Food/Value", "pauseButton": "Panel/TopNormal/Topui/PauseBtn",
        "highScoreHandler": "Panel/TopNormal/Topui/HighScore", "bossWarning": "Panel/BossWarning",
        "bossHp": "Panel/BossBar/Fill", "bossBar": "Panel/BossBar",
        "Topui": "Panel/TopNormal/Topui", "TopuiparentBanner": "Panel/TopBanner",
        "TopuiparentNormal": "Panel/TopNormal",
        "WavePhonetip": "Panel/WaveTip", "TouchPhonetip": "Panel/TouchTip",
        "countdownStartingLabel": "Panel/CountdownStarting", "countdownLabel": "Panel/Countdown",
    }
    counter_bg = [0.05, 0.08, 0.15, 0.7]
    high = node("HighScore", rect((0, 1), (0, 1), (0, 1), (20, -170), (300, 90)),
                [image([0.1, 0.2, 0.4, 0.8]),
                 {"type": "TabboHighScoreHandler",
                  "fields": {"scoreTxt": "Panel/TopNormal/Topui/HighScore/Score",
                             "lastBestObj": "Panel/TopNormal/Topui/HighScore/LastBest",
                             "newBestObj": "Panel/TopNormal/Topui/HighScore/NewBest",
                             "nextRankObj": "Panel/TopNormal/Topui/HighScore/NextRank",
                             "avatarImg": "Panel/TopNormal/Topui/HighScore/Avatar"}}], [
        # The running character's portrait (set at the run's start).
        node("Avatar", rect((0, 0.5), (0, 0.5), (0, 0.5), (10, 0), (70, 70)),
             [image(WHITE, sprite="Portraits/Tabbo_0", preserveAspect=True)]),
        label("LastBest", rect(amin=(0, 0.5), pos=(45, 0), size=(-100, 0)), "ingame_last_best",
              24),
        label("NewBest", rect(amin=(0, 0.5), pos=(45, 0), size=(-100, 0)), "ingame_new_best",
              24),
        label("NextRank", rect(amin=(0, 0.5), pos=(45, 0), size=(-100, 0)), "ingame_next_rank",
              24),
        label("Score", rect(amax=(1, 0.5), pos=(45, 0), size=(-100, 0)), size=32, bold=True),
    ])
    # The best-score strip: out of sight past the right edge until the run's score passes the
    # best, then it slides in under the food counter (HighestScoreHelper moves it).
    strip_path = "Panel/TopNormal/Topui/BestStrip/Strip/"
    strip = node("BestStrip", at(-80, 0, 0, 0, 1, 1), [], [
        node("Strip", at(150, -240, 140, 100),
             [image([0.55, 0.12, 0.45, 0.9]),
              {"type": "HighestScoreHelper",
               "fields": {"background": strip_path[:-1], "points": strip_path + "Points",
                          "scoreType": strip_path + "Caption"}}], [
            label("Caption", rect(amin=(0, 0.55), size=(-8, 0)), "ingame_high_score", 22),
            label("Points", rect(amax=(1, 0.6), size=(-8, 0)), size=30, bold=True, value="0")])])
    pause = button("PauseBtn", rect((0, 1), (0, 1), (0, 1), (20, -280), (90, 90)),
                   [0.05, 0.08, 0.15, 0.75], value="II", size=44)
    # The best-score banner and the pause button move with the top bar (the ad banner pushes
    # all three down).
    topui = node("Topui", rect(), [], [
        node("Score", rect((0, 1), (0, 1), (0, 1), (20, -10), (300, 70)), [image(counter_bg)], [
            label("Caption", rect(amax=(0.38, 1)), "ingame_score", 26),
            label("Value", rect(amin=(0.38, 0), size=(-10, 0)), size=40, bold=True,
                  value="000000", align="MiddleRight")]),
        outlined_label(label("Multiplier", rect((0, 1), (0, 1), (0, 1), (330, -10), (110, 70)),
                             size=40, color=[1, 0.86, 0, 1], bold=True, value="x1")),
        node("Coins", rect((1, 1), (1, 1), (1, 1), (-20, -10), (220, 60)), [image(counter_bg)], [
            node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (6, 0), (46, 46)),
                 [icon_image(COIN_ICON)]),
            label("Value", rect(pos=(20, 0), size=(-60, 0)), size=34, bold=True, value="0",
                  align="MiddleRight"),
            label("Multiplier", rect((0, 0), (0, 0), (0, 1), (0, 0), (100, 36)), size=26,
                  value="x2")]),
        node("Food", rect((1, 1), (1, 1), (1, 1), (-20, -80), (220, 60)), [image(counter_bg)], [
            node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (6, 0), (46, 46)),
                 [icon_image("BasketIcon")]),
            label("Value", rect(pos=(20, 0), size=(-60, 0)), size=34, bold=True, value="0",
                  align="MiddleRight")]),
        high, pause, strip,
    ])
    boss = node("BossBar", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -280), (460, 40)),
                [image([0.15, 0.05, 0.05, 0.85])], [
        node("Fill", rect(size=(-8, -8)),
             [image(RED, type="Filled", fillMethod="Horizontal", fillAmount=1)])], active=False)
    panel = node("Panel", rect(), [], [
        node("TopNormal", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), size=(0, 160)), [], [topui]),
        node("TopBanner", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -110),
                               size=(0, 160))),
        boss,
        hidden(label("BossWarning", at(0, 200, 600, 90), "ingame_boss_warning", 48, RED, bold=True)),
        hidden(label("WaveTip", at(0, 0, 600, 80), "ingame_wave_tip", 40)),
        hidden(label("TouchTip", at(0, -100, 600, 80), "ingame_touch_tip", 40)),
        # The resume countdown: a caption over the seconds left.
        hidden(outlined_label(label("CountdownStarting", at(0, 260, 600, 90), "ingame_countdown",
                                    52, bold=True))),
        hidden(outlined_label(label("Countdown", at(0, 120, 300, 200), size=160, bold=True,
                                    color=[1, 0.86, 0, 1]))),
    ])
    panel["children"].append(board_button())
    panel["children"].append(headstart_offer())
    panel["children"].append(powerup_bars())
    return node("IngameUI", rect(), [{"type": "IngameScreen", "fields": fields}], [panel])


def headstart_offer():
    """The run-start offer at the left edge: the flight (free or 500 coins) and the fast-go dash
    (5 gems or a video) with half the best score; the ring counts its five seconds down."""
    base = "Panel/Slidein/Window/"
    fields = {"panel": "Panel/Slidein/Window", "flyGroup": base + "BtnGroup/Powerup1",
              "fastGoGroup": base + "BtnGroup/HalfBestScore",
              "freeBtn": base + "BtnGroup/Powerup1/FreeBtn", "coinBtn": base + "BtnGroup/Powerup1/CoinBtn",
              "gemBtn": base + "BtnGroup/HalfBestScore/GemBtn",
              "videoBtn": base + "BtnGroup/HalfBestScore/VideoBtn",
              "scoreNum": base + "BtnGroup/HalfBestScore/HalfBestScore/ScoreNum",
              "timecountBg": base + "PowerupBtn/TimeCount", "sprintTip": "Panel/Slidein/SprintTip",
              "fastGoBanner": "Panel/Slidein/FastGoBanner", "panelAnimator": "Panel/Slidein",
              "mainButton": base + "PowerupBtn", "btnGroup": base + "BtnGroup",
              "divider": base + "Image"}
    # The panel's open and exit clips; the panel is put away a second after the exit starts.
    clips = slide_clips("Window", 20)
    pay = [0.99, 0.88, 0.06, 0.9]
    fly = node("Powerup1", rect((0, 1), (1, 1), (0.5, 1), (0, -10), (-20, 150)),
               [image([0.1, 0.15, 0.3, 0.9])], [
        node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (10, 0), (76, 76)),
             [image(WHITE, raycastTarget=False, sprite="Prop_flypack")]),
        label("Caption", rect((0, 1), (1, 1), (0, 1), (95, -8), (-105, 50)), "headstart_fly", 30,
              align="MiddleLeft", bold=True),
        button("FreeBtn", rect((0, 0), (1, 0), (0, 0), (95, 10), (-110, 70)), pay,
               "headstart_free", 30, DARK),
        button("CoinBtn", rect((0, 0), (1, 0), (0, 0), (95, 10), (-110, 70)), pay, size=30,
               label_color=DARK, value="500"),
    ])
    fast = node("HalfBestScore", rect((0, 1), (1, 1), (0.5, 1), (0, -170), (-20, 150)),
                [image([0.1, 0.15, 0.3, 0.9])], [
        node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (10, 0), (76, 76)),
             [image(WHITE, raycastTarget=False, sprite="Prop_headstart")]),
        node("HalfBestScore", rect((0, 1), (1, 1), (0, 1), (0, 0), (0, 70)), [], [
            label("Caption", rect(amax=(0.6, 1), pos=(95, 0), size=(-95, 0)), "headstart_fastgo",
                  28, align="MiddleLeft", bold=True),
            label("ScoreNum", rect(amin=(0.6, 0), size=(-10, 0)), size=32, bold=True,
                  value="+0k", color=GOLD, align="MiddleRight")]),
        button("GemBtn", rect((0, 0), (1, 0), (0, 0), (95, 10), (-110, 64)), CYAN, size=30,
               label_color=DARK, value="5 ◆"),
        button("VideoBtn", rect((0, 0), (1, 0), (0, 0), (95, 10), (-110, 64)), pay,
               "headstart_video", 28, DARK),
    ])
    # The window itself draws nothing: each offer has its panel, so a hidden one leaves no
    # empty frame behind. It stands clear below the pause button.
    # The main button: its face (its image and first two children) stands alone when only the
    # free flight is offered; the countdown ring, its third child, stays with every layout.
    face = node("PowerupBtn", rect((0, 1), (1, 1), (0.5, 1), (0, -10), (-20, 150)),
                [image([0.1, 0.15, 0.3, 0.9]), {"type": "engine.Button"}], [
        node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (10, 0), (96, 96)),
             [image(WHITE, raycastTarget=False, sprite="Prop_flypack")]),
        label("Caption", rect(pos=(55, 0), size=(-130, 0)), "headstart_fly", 32,
              align="MiddleLeft", bold=True),
        node("TimeCount", rect((1, 1), (1, 1), (0.5, 0.5), (-4, -4), (52, 52)),
             [image(GOLD, type="Filled", fillMethod="Radial360", fillAmount=1,
                    raycastTarget=False, sprite="PowerupIconBG")]),
    ])
    window = node("Window", rect((0, 0.5), (0, 0.5), (0, 0.5), (20, 50), (420, 340)),
                  [image([0, 0, 0, 0], raycastTarget=False), {"type": "engine.CanvasGroup"}], [
        node("BtnGroup", rect(), [], [fly, fast]),
        # The divider between the two offers of the full layout.
        node("Image", rect((0, 1), (1, 1), (0.5, 1), (0, -165), (-80, 4)),
             [image(GOLD, raycastTarget=False)], active=False),
        face,
    ], active=False)
    return node("Slidein", rect(), [clips, {"type": "SlideinPowerupHelper", "fields": fields}],
                [window, fast_go_banner(), sprint_tip()])


def fast_go_banner():
    """The video-only dash banner at the left edge, where the panel would stand: half the best
    score and a video button; it stays five seconds."""
    path = "Panel/Slidein/FastGoBanner/"
    fields = {"banner": path + "Window", "scoreTxt": path + "Window/ScoreNum",
              "fastGoBtn": path + "Window/FastGoBtn"}
    window = node("Window", rect((0, 0.5), (0, 0.5), (0, 0.5), (20, 50), (420, 170)),
                  [image([0.1, 0.15, 0.3, 0.9])], [
        node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (10, 0), (76, 76)),
             [image(WHITE, raycastTarget=False, sprite="Prop_headstart")]),
        label("Caption", rect((0, 1), (0.6, 1), (0, 1), (95, -8), (-95, 60)), "headstart_fastgo",
              28, align="MiddleLeft", bold=True),
        label("ScoreNum", rect((0.6, 1), (1, 1), (0, 1), (0, -8), (-10, 60)), size=32, bold=True,
              value="+0k", color=GOLD, align="MiddleRight"),
        button("FastGoBtn", rect((0, 0), (1, 0), (0, 0), (95, 12), (-110, 70)),
               [0.99, 0.88, 0.06, 0.9], "headstart_video", 28, DARK),
    ], active=False)
    fields["powerShowHide"] = "Panel/Slidein/FastGoBanner"
    return node("FastGoBanner", rect(), [slide_clips("Window", 20, unscaled=True),
                                         {"type": "SliderPowerUpNew", "fields": fields}],
                [window])


def slide_clips(path, x, unscaled=False):
    """An animator whose open clip slides the rectangle at `path` in from beyond the left edge
    to `x` (overshooting a little) while it fades in, and whose exit clip slides it back out."""
    far = -460
    def keys(*pairs):
        return [{"time": t, "value": [v, 50, 0]} for t, v in pairs]
    def alpha(*pairs):
        return [{"time": t, "value": [a, 0, 0]} for t, a in pairs]
    open_track = {"path": path, "anchoredPosition": keys((0, far), (0.25, x + 14), (0.35, x)),
                  "alpha": alpha((0, 0), (0.2, 1))}
    exit_track = {"path": path, "anchoredPosition": keys((0, x), (0.35, far)),
                  "alpha": alpha((0.15, 1), (0.35, 0))}
    fields = {"states": {"defaultState": "Idle", "states": [
        {"name": "Idle", "length": 1, "loop": True},
        {"name": "UIpowerUpHelp", "length": 0.35, "tracks": [open_track]},
        {"name": "uipowerupHelp_exit", "length": 0.35, "tracks": [exit_track]}]}}
    if unscaled:
        fields["unscaledTime"] = True
    return {"type": "engine.Animator", "fields": fields}


def sprint_tip():
    """The confirmation before the dash's video, over the paused run: the video, a toggle
    and a close button."""
    tip = "Panel/Slidein/SprintTip/Window/"
    return node("SprintTip", rect(), [
        image([0, 0, 0, 0.55]),
        {"type": "CheckFastGoVideoPopUp", "fields": {
            "showVideoToggle": tip + "ShowToggle", "fastGoPowerupButton": "Panel/Slidein"}}], [
        node("Window", at(0, 0, 600, 440), [image(PAPER)], [
            label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-100, 70)),
                  "sprint_tip_title", 44, DARK, bold=True),
            label("Body", rect((0, 1), (1, 1), (0.5, 1), (0, -105), (-60, 110)),
                  "sprint_tip_body", 30, DARK),
            node("ShowToggle", at(0, -60, 460, 60), [
                image([0, 0, 0, 0]),
                {"type": "engine.Toggle", "fields": {"isOn": True,
                                                     "graphic": tip + "ShowToggle/Box/On"}}], [
                node("Box", rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (48, 48)), [image(GREY)], [
                    node("On", at(0, 0, 32, 32), [image(GREEN)])]),
                label("Label", rect(pos=(36, 0), size=(-72, 0)), "sprint_tip_toggle", 28, DARK,
                      align="MiddleLeft")]),
            button("VideoBtn", at(0, -155, 320, 90), BLUE, "headstart_video", 36),
            button("CloseBtn", rect((1, 1), (1, 1), (1, 1), (-12, -12), (64, 64)), GREY,
                   value="X", size=34)])], active=False)


def powerup_bars():
    """The power-up bars at the lower left, stacked upwards; the slots are made from
    "UIPrefab/Widgets/PowerupSlot" and placed by the handler."""
    return node("Powerups", rect((0, 0), (0, 0), (0, 0), (20, 150), (330, 380)),
                [{"type": "UIPowerupHandler",
                  "fields": {"PowerupPrefab": "UIPrefab/Widgets/PowerupSlot"}}])


def powerup_slot():
    """One power-up bar: the power-up's icon on a round plate and the slider that empties."""
    fields = {"slider": "SliderBG/Slider", "sliderBG": "SliderBG", "icon": "IconBG/Icon",
              "iconBG": "IconBG", "container": ""}
    return node("PowerupSlot", rect((0, 0), (0, 0), (0, 0), (0, 0), (330, 70)),
                [{"type": "UIPowerupHelper", "fields": fields}], [
        node("IconBG", rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (70, 70)),
             [image(WHITE, raycastTarget=False, sprite="PowerupIconBG")], [
            node("Icon", at(0, 0, 56, 56), [image(WHITE, raycastTarget=False,
                                                  preserveAspect=True)])]),
        node("SliderBG", rect((0, 0.5), (1, 0.5), (0, 0.5), (84, 0), (-92, 26)),
             [image([0.05, 0.08, 0.15, 0.8], raycastTarget=False)], [
            node("Slider", rect(size=(-6, -6)),
                 [{"type": "engine.Slider",
                   "fields": {"interactable": False, "value": 1,
                              "fillRect": "SliderBG/Slider/Fill"}}], [
                node("Fill", rect(), [image(GREEN, raycastTarget=False)])])]),
    ])


def board_button():
    """The protective board's button at the right edge: the boards owned and the cool-down fill;
    it slides in from beyond the edge."""
    fields = {"target": "Panel/Board/Slide", "onScreen": [0, 0, 0], "offScreen": [260, 0, 0],
              "_duration": 0.5, "amountLbl": "Panel/Board/Slide/Amount",
              "coldDownSprite": "Panel/Board/Slide/Cool"}
    slide = node("Slide", rect(), [image([0.05, 0.08, 0.15, 0.8]), {"type": "engine.Button"}], [
        node("Icon", at(0, 8, 84, 84), [image(WHITE, raycastTarget=False, sprite="Prop_helmet")]),
        node("Cool", rect(), [image([0, 0, 0, 0.55], type="Filled", fillMethod="Radial360",
                                    fillAmount=1, raycastTarget=False)]),
        label("Amount", rect((1, 0), (1, 0), (1, 0), (-6, 4), (60, 40)), size=30, bold=True,
              value="0", align="MiddleRight"),
    ])
    # Pivoted at its centre: the slide's local position 0 is then the button's own place.
    return node("Board", rect((1, 0), (1, 0), (0.5, 0.5), (-89, 425), (130, 130)),
                [{"type": "HelmetButtonHelp", "fields": fields}], [slide])


# ---------------------------------------------------------------- pause and revive

def switch(name, y, key):
    return node(name, at(0, y, 460, 96), [image(BLUE), {"type": "engine.Button"}], [
        label("Label", rect(amax=(0.65, 1), pos=(20, 0)), key, 36, bold=True, align="MiddleLeft"),
        label("On", rect(amin=(0.65, 0), size=(-20, 0)), "pause_on", 34, [0.6, 1, 0.6, 1],
              bold=True),
        node("Off", rect(amin=(0.65, 0), size=(-20, 0)),
             [text(34, [1, 0.7, 0.7, 1], bold=True), localized("pause_off")], active=False),
    ])


def pause_popup():
    fields = {"MusicBtn": "Window/MusicBtn", "SoundBtn": "Window/SoundBtn",
              "exitBtn": "Window/ExitBtn"}
    return popup("PausePopup", "PauseScreen", (560, 860), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -30), (-40, 90)), "pause_title", 56,
              DARK, bold=True),
        featured_task("Window/FeaturedTask", at(0, 230, 520, 150)),
        button("ContinueBtn", at(0, 70, 460, 110), GREEN, "pause_continue", 44),
        switch("MusicBtn", -60, "pause_music"),
        switch("SoundBtn", -176, "pause_sound"),
        button("ExitBtn", at(0, -320, 460, 96), ORANGE, "pause_exit", 36),
    ], fields)


def featured_task(path, r):
    """The mission to feature, a mission row without its claim: caption, icon, text, progress
    and reward."""
    fields = {"progressSlider": path + "/Progress", "progressTxt": path + "/Progress/ProgressTxt",
              "descriptionTxt": path + "/Description", "Iconimage": path + "/Icon",
              "coinRewardPanel": path + "/Reward"}
    return node(path.rsplit("/", 1)[-1], r,
                [image([0.18, 0.3, 0.55, 1]), {"type": "showTaskItem", "fields": fields}], [
        label("Caption", rect((0, 1), (1, 1), (0.5, 1), (0, -4), (-24, 34)), "featured_task", 24,
              GOLD, align="MiddleLeft", bold=True),
        node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (12, -14), (80, 80)), [icon_image("")]),
        node("Description", rect((0, 0.5), (0, 0.5), (0, 0.5), (104, 4), (270, 56)),
             [text(24, WHITE, "MiddleLeft", bold=True), localized("")]),
        node("Progress", rect((0, 0.5), (0, 0.5), (0, 0.5), (104, -46), (270, 28)),
             [image(GREY), {"type": "engine.Slider", "fields": {
                 "fillRect": path + "/Progress/Fill", "value": 0,
                 "interactable": False}}], [
            node("Fill", rect(), [image(GREEN, raycastTarget=False)]),
            label("ProgressTxt", rect(), size=22, bold=True)]),
        node("Reward", rect((1, 0.5), (1, 0.5), (1, 0.5), (-10, -14), (130, 90)), [], [
            node("Icon", at(-28, 0, 56, 56), [icon_image("")]),
            label("Num", at(34, 0, 76, 40), size=28, color=GOLD, bold=True, align="MiddleLeft")],
             active=False)])


def save_me_popup():
    def revive_button(name, y, color, key, price_color):
        return node(name, at(0, y, 480, 110), [image(color), {"type": "engine.Button"},
                                              {"type": "SaveMeButton",
                                               "fields": {"saveMePrice": "Window/%s/Price" % name}}], [
            label("Label", rect(amax=(0.66, 1), pos=(16, 0)), key, 36, bold=True,
                  align="MiddleLeft"),
            label("Price", rect(amin=(0.66, 0), size=(-16, 0)), size=40, color=price_color,
                  bold=True, align="MiddleRight")])

    fields = {"saveMeAnimateClock": "Window/Clock", "WatchVideoBtn": "Window/WatchVideoBtn",
              "UseKeysBtn": "Window/UseKeysBtn", "SkillFreeBtn": "Window/SkillFreeBtn",
              "Tabbi_Icon": "Window/Portrait/Tabbo", "Wuffel_Icon": "Window/Portrait/Wuffel",
              "Kittri_Icon": "Window/Portrait/Kittri", "SaveTaskTip": "Window/TaskTip",
              "saveMeNum": "Window/WatchVideoBtn/Left/Value", "cancelSaveMeBtn": "Window/CancelBtn",
              "videoLoadingMaskObj": "Window/Loading"}
    # Each character's portrait (its outfit's picture, chosen when the popup shows), the name
    # on a plate below it.
    portraits = [node(n, rect(), [image(WHITE, sprite="Portraits/%s_0" % n)], [
        node("Plate", rect((0, 0), (1, 0), (0.5, 1), (0, 0), (20, 36)), [image(c)], [
            label("Name", rect(), value=n, size=26, color=DARK, bold=True)])])
                 for n, c in (("Tabbo", ORANGE), ("Wuffel", [0.75, 0.6, 0.4, 1]),
                              ("Kittri", [0.95, 0.7, 0.8, 1]))]
    video = revive_button("WatchVideoBtn", -30, BLUE, "revive_video", WHITE)
    video["children"][1] = label("Price", rect(amin=(0.66, 0), size=(-16, 0)), "revive_free",
                                 30, WHITE, bold=True, align="MiddleRight")
    video["children"].append(node("Left", rect((1, 1), (1, 1), (0.5, 0.5), (-6, -6), (54, 54)),
                                  [image(RED)], [label("Value", rect(), size=30, bold=True)]))
    # The gem price: the gem before the amount.
    gems = revive_button("UseKeysBtn", -155, [0.3, 0.6, 0.75, 1], "revive_gems", [0.75, 1, 1, 1])
    gems["children"][1] = label("Price", rect(amin=(0.66, 0), pos=(22, 0), size=(-60, 0)),
                                size=40, color=[0.75, 1, 1, 1], bold=True, align="MiddleLeft")
    gems["children"].append(node("Icon", rect((0.66, 0.5), (0.66, 0.5), (0.5, 0.5), (0, 0),
                                              (50, 50)), [icon_image(GEM_ICON)]))
    return popup("SaveMePopup", "SaveMePopup", (560, 760), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -26), (-40, 80)), "revive_title", 50,
              DARK, bold=True),
        node("Portrait", at(-150, 170, 150, 150), [], portraits),
        node("Clock", at(110, 170, 170, 170),
             [image([0.2, 0.2, 0.25, 1]), {"type": "SaveMeAnimateClock",
                                           "fields": {"clockSprite": "Window/Clock/Fill",
                                                      "timeLabel": "Window/Clock/Time"}}], [
            node("Fill", rect(size=(-16, -16)),
                 [image(GREEN, type="Filled", fillMethod="Radial360", fillAmount=1)]),
            label("Time", rect(), size=76, bold=True, value="10")]),
        label("TaskTip", at(0, 60, 480, 50), "revive_task_tip", 26, DARK),
        video,
        gems,
        button("SkillFreeBtn", at(0, -30, 480, 110), GREEN, "revive_free", 38, active=False),
        node("CancelBtn", at(0, -285, 300, 80), [image(GREY), {"type": "engine.Button"},
                                                 {"type": "SaveMeCancelButton"}], [
            label("Label", rect(), "revive_cancel", 32, bold=True)]),
        node("Loading", rect(), [image([0, 0, 0, 0.6])], [
            label("Text", rect(), "revive_loading", 36)], active=False),
    ], fields)


# ---------------------------------------------------------------- the results screen

def results_lock(name, r, key, color=GREY):
    """A locked stand-in of a results control during the tutorial: grey, with a lock mark."""
    kids = [label("Mark", rect((1, 1), (1, 1), (0.5, 0.5), (-14, -14), (40, 40)), value="✕",
                  size=28, bold=True)]
    if key:
        kids.insert(0, label("Label", rect(), key, 34, [0.75, 0.75, 0.75, 1], bold=True))
    return hidden(node(name, r, [image(color)], kids))


def results_lock_fields():
    p = "Panel/"
    return {"turialBoxbtn": p + "BasketPanel/BoxCaption/Open",
            "turialBoxbtn_lock": p + "BasketPanel/BoxCaption/Locked",
            "turialCharacterbtn": p + "Score/Portrait/Open",
            "turialCharacterbtn_lock": p + "Score/Portrait/Locked",
            "turialRankbtn": p + "RankBtn", "turialRankbtn_lock": p + "RankBtnLock"}


def gameover_ui():
    def amount_button(name, r, color, key, extra=(), children=()):
        kids = [label("Label", rect(amin=(0, 0.42), size=(-16, 0)), key, 38, bold=True),
                label("Amount", rect(amax=(1, 0.45), size=(-16, 0)), size=30, color=GOLD,
                      bold=True, value="x0")]
        kids.extend(children)
        return node(name, r, [image(color), {"type": "engine.Button"}] + list(extra), kids)

    double_mask = node("Mask", rect(), [image([0.1, 0.13, 0.22, 1]), {"type": "RewardAdBtnMask",
                                         "fields": {"videoMask": "Panel/DoubleBtn/Mask/NoVideo",
                                                    "networkMask": "Panel/DoubleBtn/Mask/NoNetwork"}}], [
        label("NoVideo", rect(), "results_no_video", 26, bold=True),
        label("NoNetwork", rect(), "results_no_network", 26, bold=True)])
    basket = node("BasketPanel", at(0, 40, 620, 420), [image([0.1, 0.16, 0.3, 0.96])], [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -20), (-40, 64)), "results_baskets",
              40, GOLD, bold=True),
        label("Food", at(0, 90, 400, 70), size=52, bold=True, value="0"),
        node("Bar", at(0, -10, 520, 44), [image([0.2, 0.2, 0.25, 1])], [
            node("Fill", rect(size=(-8, -8)),
                 [image(GREEN, type="Filled", fillMethod="Horizontal", fillAmount=0)]),
            label("Num", rect(), size=30, bold=True, value="0/3")]),
        node("BoxCaption", at(-80, -100, 300, 60), [], [
            label("Open", rect(), "results_boxes", 34),
            results_lock("Locked", rect(), "results_boxes")]),
        label("Boxes", at(120, -100, 120, 60), size=40, color=GOLD, bold=True, value="+0"),
        label("BoxFull", at(0, -170, 560, 50), "results_box_full", 28, [1, 0.6, 0.5, 1]),
    ], active=False)
    fields = {"coinAmount": "TopBar/Coins/Amount", "GemAmout": "TopBar/Gems/Amount",
              "scoreLabel": "Panel/Score/Value", "scoreBoosterTxt": "Panel/Score/Booster",
              "collectedCoinLabel": "Panel/Coins/Value",
              "collectedCoinLabel_Double": "Panel/Coins/Double",
              "claimBtnCion": "Panel/ClaimBtn/Amount",
              "doubleClaimBtnCion": "Panel/DoubleBtn/Amount",
              "scoreAdditionTxt": "Panel/Score/Bonus", "coinAdditionTxt": "Panel/Coins/Bonus",
              "ClaimBtn": "Panel/ClaimBtn", "DoubleBtn": "Panel/DoubleBtn",
              "LotteryBtn": "Panel/LotteryBtn", "highScoreTip": "Panel/NewBest",
              "normalScoreTip": "Panel/Normal", "basketFoodInfoPanel": "Panel/BasketPanel",
              "runGetFoodNum": "Panel/BasketPanel/Food",
              "foodNumSlider": "Panel/BasketPanel/Bar/Fill",
              "sliderNum": "Panel/BasketPanel/Bar/Num", "boxesText": "Panel/BasketPanel/Boxes",
              "boxFull": "Panel/BasketPanel/BoxFull", "source": "Panel/Coins",
              "videoLoadingMaskObj": "Panel/Loading", "cardBagBtn": "Panel/CardBagBtn"}
    fields["levelHelper"] = "TopBar/Level"
    fields["characterPortrait"] = "Panel/Score/Portrait"
    fields.update(results_lock_fields())
    bar = top_bar()
    for counter in bar["children"]:  # the bar's shop buttons, which the badge keeps hidden
        counter["children"].append(hidden(node("Shop", rect((1, 0.5), (1, 0.5), (0.5, 0.5),
                                                            (0, 0), (40, 40)), [image(GREEN)])))
    bar["children"].append(node("Level", at(0, 0, 170, 64), [
        image([0.08, 0.12, 0.22, 0.85]),
        {"type": "CharacterLevelHelper", "fields": {
            "levelTxt": "TopBar/Level/Badge/Value", "levelBar": "TopBar/Level/Bar/Fill",
            "expSliderText": "TopBar/Level/Bar/Text", "HeadRedPoint": "TopBar/Level/Red",
            "shopCoinBtn": "TopBar/Coins/Shop", "shopGemBtn": "TopBar/Gems/Shop"}}], [
        node("Badge", rect((0, 0.5), (0, 0.5), (0, 0.5), (6, 0), (56, 56)), [image(GREEN)], [
            label("Value", rect(), size=30, color=DARK, bold=True, value="1")]),
        node("Bar", rect(amin=(0, 0.2), amax=(1, 0.8), pos=(34, 0), size=(-84, 0)),
             [image([0.2, 0.2, 0.25, 1])], [
            node("Fill", rect(), [image(GREEN, type="Filled", fillMethod="Horizontal",
                                        fillAmount=0)]),
            label("Text", rect(), size=20, bold=True, value="0/0")]),
        hidden(node("Red", rect((1, 1), (1, 1), (0.5, 0.5), (-6, -6), (18, 18)), [image(RED)]))]))
    # The results jingle sounds while the results show and stops when they close (the panel's
    # name, with its blank, is what asks for the stop).
    settlement = node("Settlement ", rect(), [{"type": "UIActiveSound", "fields": {
        "activeSoundNames": ["sfx_ui_settlement"]}}])
    # The backdrop leaves the figure's area to the preview camera, which draws the run's 3-D
    # figure there (the screen itself only catches the taps): the area's two backdrop pieces
    # reach past the screen's edges, and the panel comes before the top bar so the bar stays
    # over them.
    backdrop = [0.07, 0.1, 0.2, 0.94]
    figure_area = node("FigureArea", rect(pivot=(0.5, 0), pos=(0, 290), size=(0, -795)), [], [
        node("Above", rect((0, 1), (1, 1), (0.5, 0), (0, 0), (400, 3000)),
             [image(backdrop, raycastTarget=False)]),
        node("Below", rect((0, 0), (1, 0), (0.5, 1), (0, 0), (400, 3000)),
             [image(backdrop, raycastTarget=False)])])
    fields["figureArea"] = "Panel/FigureArea"
    return node("GameoverUI", rect(), [image([0.07, 0.1, 0.2, 0]),
                                       {"type": "GameOverScreen", "fields": fields}], [
        settlement,
        node("Panel", rect(amin=(0, 0.04), amax=(1, 0.88)), [], [
            figure_area,
            # The caption leaves the right of its line to its brag button.
            node("NewBest", rect((0, 1), (1, 1), (0.5, 1), (-85, -10), (-210, 90)),
                 [text(54, GOLD, bold=True), localized("results_new_best")], [
                button("BragBtn", rect((1, 0.5), (1, 0.5), (0, 0.5), (20, 0), (150, 70)), ORANGE,
                       "results_brag", 30)]),
            label("Normal", rect((0, 1), (1, 1), (0.5, 1), (0, -10), (-40, 90)),
                  "results_title", 56, bold=True),
            node("Score", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -105), (600, 160)),
                 [image([0.08, 0.12, 0.22, 0.85])], [
                label("Caption", rect(amin=(0, 0.66), size=(-20, 0)), "results_score", 32),
                label("Value", rect(amin=(0, 0.1), amax=(1, 0.7)), size=72, bold=True,
                      value="0"),
                label("Booster", rect((1, 0), (1, 0), (1, 0), (-14, 10), (150, 44)), size=32,
                      color=CYAN, bold=True, align="MiddleRight", value="x1"),
                hidden(label("Bonus", rect((0, 0), (0, 0), (0, 0), (14, 10), (150, 44)),
                             size=30, color=GREEN, bold=True, align="MiddleLeft")),
                # The run's character in its outfit, at the left of the score.
                # Its lock covers it until the character step of the tutorial.
                node("Portrait", rect((0, 0.5), (0, 0.5), (0, 0.5), (14, 0), (136, 136)),
                     [image(WHITE, sprite="Portraits/Tabbo_0")],
                     [node("Open", rect()),
                      results_lock("Locked", rect(), None, [0.3, 0.3, 0.3, 0.6])])]),
            node("Coins", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -275), (600, 100)),
                 [image([0.08, 0.12, 0.22, 0.85]), {"type": "engine.Button"}], [
                node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (20, 0), (80, 80)),
                     [icon_image(COIN_ICON)]),
                label("Caption", rect(amax=(0.5, 1), pos=(110, 0), size=(-110, 0)),
                      "results_coins", 32, align="MiddleLeft"),
                label("Value", rect(amin=(0.45, 0), size=(-24, 0)), size=64, bold=True,
                      align="MiddleRight", value="0"),
                hidden(label("Double", rect((1, 0), (1, 0), (1, 1), (-24, -6), (200, 40)),
                             size=30, color=GOLD, bold=True, align="MiddleRight")),
                hidden(label("Bonus", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (20, 0), (110, 40)),
                             size=28, color=GREEN, bold=True, align="MiddleLeft"))]),
            amount_button("ClaimBtn", rect((0.5, 1), (0.5, 1), (0.5, 1), (-160, -385), (290, 110)),
                          GREEN, "results_claim"),
            amount_button("DoubleBtn", rect((0.5, 1), (0.5, 1), (0.5, 1), (160, -385), (290, 110)),
                          BLUE, "results_double",
                          extra=[{"type": "RewardAdBtn",
                                  "fields": {"trackKey": "Video_GameOver_Show"}}],
                          children=[double_mask]),
            hidden(button("LotteryBtn", rect((1, 1), (1, 1), (1, 1), (-20, -20), (120, 120)),
                          ORANGE, "results_lottery", 26,
                          children=[hidden(node("VFX_UI_StarFlash", rect(), [image(GOLD)]))])),
            button("GoBtn", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 170), (460, 110)), GREEN,
                   "results_run_again", 50),
            button("MenuBtn", rect((0.5, 0), (0.5, 0), (0.5, 0), (-125, 40), (230, 100)), GREY,
                   "results_menu", 34),
            button("RankBtn", rect((0.5, 0), (0.5, 0), (0.5, 0), (125, 40), (230, 100)), BLUE,
                   "results_rank", 34),
            results_lock("RankBtnLock", rect((0.5, 0), (0.5, 0), (0.5, 0), (125, 40), (230, 100)),
                         "results_rank"),
            hidden(button("CardBagBtn", rect((0, 1), (0, 1), (0, 1), (20, -20), (150, 120)),
                          ORANGE, "results_card_bag", 26, children=[
                              label("Count", rect((1, 1), (1, 1), (0.5, 0.5), (-6, -6), (50, 44)),
                                    size=28, color=PAPER, bold=True, value="1")])),
            basket,
            node("Loading", rect(), [image([0, 0, 0, 0.6])], [
                label("Text", rect(), "results_loading_video", 36)], active=False),
        ]),
        bar,
    ])


# ---------------------------------------------------------------- best score and video reminder

def pre_brag_popup():
    """Offers to brag about a new best score; brag shows the brag card."""
    return popup("PreBragPopup", "UIPreBragPopupHelper", (560, 520), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -30), (-40, 80)), "brag_offer_title",
              50, DARK, bold=True),
        label("Description", at(0, 70, 500, 90), "brag_offer_text", 32, DARK),
        node("Best", at(0, -30, 420, 80), [image([0.08, 0.12, 0.22, 0.9]),
                                           {"type": "NewHighScoreHandler",
                                            "fields": {"_highScoreLbl": "Window/Best/Value"}}], [
            label("Value", rect(), size=52, color=GOLD, bold=True, value="0")]),
        button("BragBtn", at(120, -170, 220, 96), ORANGE, "brag_brag", 36),
        button("CloseBtn", at(-120, -170, 220, 96), GREY, "brag_not_now", 34),
    ], {"description": "Window/Description"})


def brag_popup():
    """The brag card: the player's best score, to share."""
    return popup("BragPopup", "BragPopup", (560, 600), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -30), (-40, 80)), "brag_card_title",
              50, DARK, bold=True),
        node("Card", at(0, 40, 460, 250), [image([0.1, 0.2, 0.4, 1]),
                                           {"type": "NewHighScoreHandler",
                                            "fields": {"_highScoreLbl": "Window/Card/Value"}}], [
            label("Caption", rect(amin=(0, 0.62), size=(-20, 0)), "brag_card_caption", 32),
            label("Value", rect(amax=(1, 0.66)), size=90, color=GOLD, bold=True, value="0")]),
        button("ShareBtn", at(120, -200, 220, 96), BLUE, "brag_share", 36),
        button("CloseBtn", at(-120, -200, 220, 96), GREY, "brag_close", 34),
    ])


def reminder_video_popup():
    """Before the results' doubling video: how much the coins grow, and a do-not-remind toggle."""
    fields = {"showTip": "Window/ShowToggle", "tips": "Window/Text"}
    return popup("ReminderVideoPopup", "ReminderVideoPopup", (560, 480), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -26), (-40, 80)), "reminder_title", 46,
              DARK, bold=True),
        node("Text", at(0, 70, 500, 110), [text(32, DARK),
                                           {"type": "LanguageLocal",
                                            "fields": {"languageKey": "ReminderVideo_Content"}}]),
        node("ShowToggle", at(0, -40, 440, 60), [
            image([0, 0, 0, 0]),
            {"type": "engine.Toggle", "fields": {"isOn": True,
                                                 "graphic": "Window/ShowToggle/Box/On"}}], [
            node("Box", rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (48, 48)), [image(GREY)], [
                node("On", at(0, 0, 32, 32), [image(GREEN)])]),
            label("Label", rect(pos=(36, 0), size=(-72, 0)), "reminder_toggle", 28, DARK,
                  align="MiddleLeft")]),
        button("WatchBtn", at(120, -160, 220, 96), BLUE, "reminder_watch", 34),
        button("CloseBtn", at(-120, -160, 220, 96), GREY, "reminder_close", 34),
    ], fields)


def free_video_popup():
    """The free offers a video pays for: each button shows its countdown while cooling down."""
    def offer(name, y, kind, key, color):
        path = "Window/" + name
        helper = {"type": "RewardVideoBtnHelper", "fields": {
            "type": kind, "countDownTxt": path + "/CountDown/Text", "iconPanel": path + "/Icons",
            "btn": path}}
        return node(name, at(0, y, 460, 120), [image(color), {"type": "engine.Button"}, helper], [
            node("Icons", rect(), [], [
                label("Label", rect(amax=(0.62, 1)), key, 34, bold=True),
                label("Watch", rect(amin=(0.62, 0)), "free_video_watch", 30, GOLD, bold=True)]),
            hidden(node("CountDown", rect(), [image([0.2, 0.2, 0.25, 0.9])], [
                label("Text", rect(), size=40, bold=True, value="00:00:30")]))])
    return popup("WatchVideoPopup", "WatchFreeViewPopup", (560, 700), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -26), (-40, 80)), "free_video_title",
              46, DARK, bold=True),
        offer("GemBtn", 150, 1, "free_video_gem", BLUE),
        offer("FoodBagBtn", 10, 2, "free_video_food_bag", GREEN),
        offer("IngredientBtn", -130, 5, "free_video_ingredients", ORANGE),
        button("CloseBtn", at(0, -270, 220, 90), GREY, "free_video_close", 34),
    ])


def get_free_reward_popup():
    """One free reward the free-reward manager prepared: coins or gems, or a power-up."""
    fields = {"coinIcon": "Window/Item/Coin", "keyIcon": "Window/Item/Gem",
              "amountOfItemLbl": "Window/Item/Amount", "itemParent": "Window/Item",
              "powerParent": "Window/Power", "powerTip": "Window/Power/Tip",
              "headstartIcon": "Window/Power/Headstart", "scoreboosterIcon": "Window/Power/Booster",
              "voskIcon": "Window/Power/Vosk", "snorvelIcon": "Window/Power/Snorvel",
              "amountOfPowerLbl": "Window/Power/Amount", "closeBtn": "Window/CloseBtn"}

    def glyph(name, color, value):
        return hidden(node(name, at(-90, 20, 120, 120), [image(color)],
                           [label("Glyph", rect(), value=value, size=60, color=DARK, bold=True)]))
    return popup("GetFreeRewardPopup", "GetFreeRewardPopup", (560, 520), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -26), (-40, 80)), "free_reward_title",
              46, DARK, bold=True),
        hidden(node("Item", at(0, 40, 460, 180), [], [
            node("Coin", at(-90, 0, 120, 120), [icon_image(COIN_ICON)]),
            node("Gem", at(-90, 0, 120, 120), [icon_image(GEM_ICON)]),
            label("Amount", at(80, 0, 200, 100), size=56, color=DARK, bold=True, value="X0")])),
        hidden(node("Power", at(0, 40, 460, 220), [], [
            glyph("Headstart", ORANGE, "»"), glyph("Booster", GOLD, "×"),
            glyph("Vosk", BLUE, "V"), glyph("Snorvel", GREEN, "S"),
            label("Amount", at(80, 20, 200, 100), size=56, color=DARK, bold=True, value="X0"),
            label("Tip", at(0, -80, 440, 50), "free_reward_power_tip", 28, DARK)])),
        button("GetBtn", at(120, -170, 220, 96), GREEN, "free_reward_get", 36),
        button("CloseBtn", at(-120, -170, 220, 96), GREY, "free_video_close", 34),
    ], fields)


# ---------------------------------------------------------------- card bags and baskets

def price_button(name, r, color, key, active=False):
    """A buy-again button: its label, the "Again" tag and the price with one icon per kind."""
    return node(name, r, [image(color), {"type": "engine.Button"}], [
        label("Label", rect(amin=(0, 0.45), size=(-16, 0)), key, 34, bold=True),
        hidden(label("Again", rect((0, 1), (0, 1), (0, 1), (6, -4), (110, 34)), "card_again", 22,
                     GOLD, bold=True, align="MiddleLeft")),
        node("Price", rect(amax=(1, 0.48), size=(-16, 0)), [], [
            hidden(node("Coin", rect((0.5, 0.5), (0.5, 0.5), (1, 0.5), (-38, 0), (40, 40)),
                        [icon_image(COIN_ICON)])),
            hidden(node("Gem", rect((0.5, 0.5), (0.5, 0.5), (1, 0.5), (-38, 0), (40, 40)),
                        [icon_image(GEM_ICON)])),
            hidden(node("Money", rect((0.5, 0.5), (0.5, 0.5), (1, 0.5), (-40, 0), (36, 36)),
                        [image(GREEN)], [label("Glyph", rect(), value="¥", size=24, color=DARK,
                                               bold=True)])),
            label("Text", rect((0.5, 0), (0.5, 1), (0, 0.5), (-34, 0), (150, 0)), size=30,
                  color=GOLD, bold=True, align="MiddleLeft")]),
    ], active)


def open_card_popup():
    """The card-bag opening: the bag, the stacks of drawn cards, the carousel and the buttons."""
    pictures = node("Pictures", rect(), [], [
        hidden(node("P%d" % i, rect(), [image([0.92, 0.9, 0.84, 1])])) for i in range(5)])
    stack = node("StackTemplate", at(0, 100, 230, 310), [{"type": "CardStackItem"}], [
        pictures,
        node("Card", rect(), [image(GOLD)], [
            node("Frame", rect(size=(-16, -16)), [image([1, 1, 1, 0.18])]),
            label("Glyph", at(0, 30, 200, 150), size=110, color=DARK, bold=True, value="?"),
            node("Name", rect((0, 0), (1, 0), (0.5, 0), (0, 18), (-20, 60)),
                 [text(30, DARK, bold=True), {"type": "LanguageLocal"}])]),
        label("Count", rect((0.5, 0), (0.5, 0), (0.5, 1), (0, -8), (260, 56)), size=44, color=GOLD,
              bold=True),
        hidden(label("UnlockTip", rect((0.5, 1), (0.5, 1), (0.5, 0), (0, 8), (300, 40)),
                     "card_unlock_tip", 24, GREEN, bold=True)),
    ], active=False)
    bag = node("Bag", at(0, 0, 320, 380), [image(ORANGE)], [
        node("Band", at(0, 90, 320, 40), [image(RED)]),
        label("Glyph", at(0, -10, 200, 160), size=120, color=PAPER, bold=True, value="?"),
        node("Name", rect((0, 0), (1, 0), (0.5, 0), (0, 30), (-20, 60)),
             [text(34, WHITE, bold=True), {"type": "LanguageLocal"}]),
        label("Times", rect((1, 1), (1, 1), (1, 1), (-10, -10), (100, 50)), size=36, color=PAPER,
              bold=True, align="MiddleRight", value="x1"),
        hidden(label("Hint", rect((0.5, 0), (0.5, 0), (0.5, 1), (0, -30), (640, 60)),
                     "card_open_hint", 34, GOLD, bold=True)),
    ])
    tip = node("VideoTip", rect(), [image([0, 0, 0, 0.6])], [
        node("Window", at(0, 0, 560, 440), [image(PAPER)], [
            label("Text", rect((0, 1), (1, 1), (0.5, 1), (0, -30), (-60, 150)), "card_video_tip",
                  34, DARK, bold=True),
            node("ShowToggle", at(0, 10, 420, 60), [image([0, 0, 0, 0]), {"type": "engine.Button"}], [
                node("Box", rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (48, 48)), [image(GREY)]),
                hidden(node("On", rect((0, 0.5), (0, 0.5), (0, 0.5), (8, 0), (32, 32)),
                            [image(GREEN)])),
                label("Label", rect(pos=(36, 0), size=(-72, 0)), "card_video_tip_toggle", 28,
                      DARK, align="MiddleLeft")]),
            button("WatchBtn", at(120, -140, 220, 96), BLUE, "card_watch", 34),
            button("CloseBtn", at(-120, -140, 220, 96), GREY, "card_not_now", 34),
        ])], active=False)
    fields = {"cardBag": "Bag", "BtnGroup": "Buttons", "btnTenbuy": "Buttons/TenBtn",
              "btnOnebuy": "Buttons/OneBtn", "btnVideoBuy": "Buttons/VideoBtn",
              "btnGameoverVideoBuy": "Buttons/GameoverVideoBtn",
              "btnGameoverClose": "Buttons/CloseBtn", "btnBack": "Buttons/BackBtn",
              "gemTxt": "TopBar/Gems/Amount", "coinTxt": "TopBar/Coins/Amount",
              "coinAmount": "TopBar/Coins/Amount", "GemAmout": "TopBar/Gems/Amount",
              "originCardStackItem": "Stacks/StackTemplate", "tapSkipObj": "SkipBtn",
              "openingMaskBtn": "OpeningMask", "cardStackPanel": "Stacks",
              "leftCardStackPos": "LeftPos", "dragOpenArea": "OpenArea",
              "startOpenBtn": "StartOpenBtn", "draggableCardStackPanel": "Carousel",
              "firstCheckShowVideoTip": "VideoTip", "showVideoToggle": "VideoTip/Window/ShowToggle",
              "videoCardRedPoint": "Buttons/VideoBtn/Red"}
    video = button("VideoBtn", at(170, -470, 300, 120), BLUE, "card_video_bag", 30, active=False,
                   children=[hidden(node("Red", rect((1, 1), (1, 1), (0.5, 0.5), (-8, -8),
                                                     (22, 22)), [image(RED)]))])
    bar = top_bar()
    bar["rectTransform"]["anchoredPosition"] = [0, -110]  # below the ad banner's place
    return node("OpenCardPopup", rect(), [image([0.04, 0.05, 0.12, 1]),
                                          {"type": "OpenCardPopup", "fields": fields}], [
        bar,
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -200), (-40, 80)), "card_open_title",
              56, GOLD, bold=True),
        bag,
        node("Stacks", rect(), [], [stack]),
        hidden(node("LeftPos", at(-210, 330, 10, 10), [])),
        hidden(node("Carousel", rect(amin=(0, 0.3), amax=(1, 0.85)),
                    [image([0, 0, 0, 0]), {"type": "DragCardStackHandler"}], [
            hidden(label("Hint", rect((0, 0), (1, 0), (0.5, 1), (0, -10), (-40, 50)),
                         "card_swipe_hint", 28, [1, 1, 1, 0.7]))])),
        hidden(node("OpenArea", at(0, 0, 640, 700), [image([0, 0, 0, 0]),
                                                    {"type": "DragOpenCardHandler"}])),
        hidden(button("StartOpenBtn", at(0, -330, 300, 100), GREEN, "card_open_title", 34)),
        hidden(node("OpeningMask", rect(), [image([0, 0, 0, 0])])),
        hidden(node("SkipBtn", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 60), (520, 80)),
                    [image([0, 0, 0, 0.35]), {"type": "engine.Button"}], [
            label("Label", rect(), "card_skip", 32, [1, 1, 1, 0.85])])),
        hidden(node("Buttons", rect(), [], [
            price_button("OneBtn", at(170, -470, 300, 120), GREEN, "card_open_one_more"),
            price_button("TenBtn", at(170, -470, 300, 120), GREEN, "card_open_ten_more"),
            video,
            button("GameoverVideoBtn", at(170, -470, 300, 120), BLUE, "card_video_bag", 30,
                   active=False),
            hidden(button("BackBtn", at(-170, -470, 300, 120), GREY, "card_back", 38)),
            hidden(button("CloseBtn", rect((1, 1), (1, 1), (1, 1), (-20, -200), (80, 80)), RED,
                          value="✕", size=40)),
        ])),
        tip,
    ])


def basket_count_up_popup():
    """The basket count-up: a basket opens and each ingredient flies to its row and counts up."""
    rows = []
    icons = []
    for i in range(6):
        y = 150 - i * 92
        rows.append(hidden(node("Row%d" % i, at(0, y, 440, 80), [image([0.08, 0.12, 0.22, 0.9])], [
            node("Item", rect(), [{"type": "RunCollectIngredientItem", "fields": {
                "foodIcon": "Window/Rows/Row%d/Item/Icon" % i,
                "foodNum": "Window/Rows/Row%d/Item/Num" % i,
                "foodName": "Window/Rows/Row%d/Item/Name" % i}}], [
                node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (14, 0), (60, 60)), [image(GREEN)],
                     [label("Glyph", rect(), value="+", size=36, color=DARK, bold=True)]),
                node("Name", rect(amax=(0.65, 1), pos=(90, 0), size=(-90, 0)),
                     [text(32, WHITE, "MiddleLeft", bold=True), {"type": "LanguageLocal"}]),
                label("Num", rect(amin=(0.6, 0), size=(-24, 0)), size=40, color=GOLD, bold=True,
                      align="MiddleRight", value="x0")])])))
        icons.append(hidden(node("Frame%d" % i, at(0, -250, 64, 64), [], [
            node("Icon", rect(), [image(GREEN)],
                 [label("Glyph", rect(), value="+", size=36, color=DARK, bold=True)])])))
    fields = {"basketFoodBag": "Window/Bag", "collectIconsPos": "Window/Basket/Mouth",
              "basketObj": "Window/Basket",
              "collectIngredientItems": ["Window/Rows/Row%d/Item" % i for i in range(6)],
              "collectIngredientIcons": ["Window/Icons/Frame%d/Icon" % i for i in range(6)]}
    return popup("BasketCountUpPopup", "BasketCoutUpPopUp", (560, 900), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-40, 80)), "basket_title", 52,
              DARK, bold=True),
        node("Rows", rect(), [], rows),
        hidden(node("Basket", at(0, -300, 220, 150), [image([0.7, 0.45, 0.2, 1])], [
            node("Rim", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (20, 30)), [image([0.55, 0.33, 0.12, 1])]),
            label("Label", rect(), "basket_basket", 30, PAPER, bold=True),
            node("Mouth", rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, 0), (10, 10)), [])])),
        node("Bag", rect((1, 1), (1, 1), (1, 1), (-20, -20), (80, 80)), [image(GREEN)], [
            label("Label", rect(), "basket_bag", 22, DARK, bold=True)]),
        node("Icons", rect(), [], icons),
    ], fields)


# ---------------------------------------------------------------- the kitchen

def dinner_screen():
    p = ""
    fields = {"coinAmount": "TopBar/Coins/Amount", "GemAmout": "TopBar/Gems/Amount",
              "topPanel": "TopBar", "plate": "Plate", "cookingPanel": "Plate/Cooking",
              "openPanel": "Plate/Open", "pickerPanel": "Picker", "eatTip": "EatTip",
              "PlateRedPoint": "Plate/Dish/RedPoint", "RecipeRedPoint": "Picker/RedPoint",
              "closeBtn": "CloseBtn", "plateStateText": "Plate/Dish/State",
              "foodNameText": "Plate/Dish/Name", "timeText": "Plate/Cooking/Time/Text",
              "gemPriceText": "Plate/Cooking/GemBtn/Price", "stockText": "Stock/Text",
              "pickName": "Picker/Name", "pickInfo": "Picker/Info", "pickNeeds": "Picker/Needs",
              "pickPrice": "Picker/CookBtn/Price", "foodImg": "Plate/Dish/Food",
              "timeFill": "Plate/Cooking/Time/Fill", "cookBtnImage": "Picker/CookBtn",
              "cookBtnLabel": "Picker/CookBtn/Label"}
    del p
    dish = node("Dish", at(0, 190, 400, 340), [image([0.93, 0.9, 0.84, 1])], [
        node("Food", at(0, 10, 200, 200), [image([0.96, 0.64, 0.3, 1])], [
            label("Glyph", rect(), value="♨", size=120, color=[1, 1, 1, 0.85], bold=True)]),
        label("Name", rect((0, 1), (1, 1), (0.5, 1), (0, -6), (-20, 56)), size=38, color=DARK,
              bold=True),
        label("State", rect((0, 0), (1, 0), (0.5, 0), (0, 8), (-20, 50)), size=32,
              color=[0.3, 0.3, 0.35, 1], bold=True),
        hidden(node("RedPoint", rect((1, 1), (1, 1), (0.5, 0.5), (-14, -14), (28, 28)),
                    [image(RED)]))])
    cooking = node("Cooking", at(0, -255, 640, 300), [image([0.08, 0.12, 0.22, 0.9])], [
        node("Time", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-60, 70)),
             [image([0.2, 0.2, 0.25, 1])], [
            node("Fill", rect(size=(-8, -8)),
                 [image(GREEN, type="Filled", fillMethod="Horizontal", fillAmount=0)]),
            label("Text", rect(), size=44, bold=True, value="00:00")]),
        label("Hint", rect((0, 1), (1, 1), (0.5, 1), (0, -110), (-40, 50)), "kitchen_finish_now",
              30),
        node("GemBtn", at(-150, -70, 270, 120), [image([0.3, 0.6, 0.75, 1]),
                                                  {"type": "engine.Button"}], [
            label("Label", rect(amin=(0, 0.45), size=(-16, 0)), "kitchen_finish_gems", 34,
                  bold=True),
            node("Icon", rect((0.5, 0), (0.5, 0), (1, 0), (-4, 8), (44, 44)),
                 [icon_image(GEM_ICON)]),
            label("Price", rect((0.5, 0), (0.5, 0), (0, 0), (4, 8), (100, 44)), size=34,
                  color=[0.75, 1, 1, 1], bold=True, align="MiddleLeft", value="0")]),
        node("VideoBtn", at(150, -70, 270, 120), [image(BLUE), {"type": "engine.Button"}], [
            label("Label", rect(amin=(0, 0.45), size=(-16, 0)), "kitchen_finish_video", 34,
                  bold=True),
            label("Free", rect(amax=(1, 0.5), size=(-16, 0)), "kitchen_free", 30, GOLD,
                  bold=True)]),
    ], active=False)
    opened = node("Open", at(0, -255, 640, 300), [image([0.08, 0.12, 0.22, 0.9])], [
        label("Hint", rect((0, 1), (1, 1), (0.5, 1), (0, -30), (-40, 100)), "kitchen_ready_hint",
              34),
        button("EatBtn", at(0, -50, 420, 130), GREEN, "kitchen_serve", 48),
    ], active=False)
    picker = node("Picker", at(0, -330, 640, 340), [image([0.08, 0.12, 0.22, 0.9])], [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -12), (-40, 44)), "kitchen_pick", 28,
              [0.8, 0.85, 1, 1]),
        button("PrevBtn", rect((0, 1), (0, 1), (0, 1), (16, -62), (80, 80)), GREY, value="<",
               size=48),
        label("Name", rect((0, 1), (1, 1), (0.5, 1), (0, -62), (-220, 80)), size=40, bold=True),
        button("NextBtn", rect((1, 1), (1, 1), (1, 1), (-16, -62), (80, 80)), GREY, value=">",
               size=48),
        label("Info", rect((0, 1), (1, 1), (0.5, 1), (0, -146), (-40, 44)), size=30, color=GOLD),
        label("Needs", rect((0, 1), (1, 1), (0.5, 1), (0, -184), (-30, 40)), size=26),
        node("CookBtn", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 14), (340, 88)),
             [image(GREEN), {"type": "engine.Button"}], [
            label("Label", rect(amax=(0.62, 1)), "kitchen_cook", 40, bold=True),
            node("Icon", rect((0.62, 0.5), (0.62, 0.5), (0, 0.5), (0, 0), (40, 40)),
                 [icon_image(COIN_ICON)]),
            label("Price", rect(amin=(0.62, 0), pos=(22, 0), size=(-44, 0)), size=32,
                  bold=True, align="MiddleLeft", value="0")]),
        hidden(node("RedPoint", rect((1, 1), (1, 1), (0.5, 0.5), (-20, -20), (24, 24)),
                    [image(RED)])),
    ])
    # The kitchen tutorial's own order (step 4): the tutorial's dish, its reward and what it
    # needs, made at once with its button; in the picker's place, which it hides.
    tutorial_order = hidden(node("TutorialOrder", at(0, -330, 640, 340),
                                 [image([0.12, 0.2, 0.14, 0.95])], [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -12), (-40, 44)),
              "kitchen_tutorial_order", 28, [0.8, 1, 0.85, 1]),
        label("Name", rect((0, 1), (1, 1), (0.5, 1), (0, -62), (-60, 70)), size=40, bold=True),
        label("Info", rect((0, 1), (1, 1), (0.5, 1), (0, -138), (-40, 44)), size=30, color=GOLD),
        label("Needs", rect((0, 1), (1, 1), (0.5, 1), (0, -182), (-30, 40)), size=26),
        button("MakeBtn", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 14), (340, 88)), GREEN,
               "kitchen_tutorial_make", 40)]))
    eat_tip = hidden(node("EatTip", at(0, 0, 600, 80), [image([0.5, 0.1, 0.1, 0.92])], [
        label("Text", rect(size=(-20, 0)), "kitchen_eat_first", 32, bold=True)]))
    fields["levelHelper"] = "TopBar/Level"
    fields.update({"notEnoughtIngredientTip": "LackBubble",
                   "notEnoughtIngredientTipNum": "LackBubble/Num",
                   "notEnoughtIngredientTipIcon": "LackBubble/Icon"})
    fields.update({"glodPlatectl": "GoldPlate", "DinnerMissionTabel": "Orders",
                   "foodDragger": "Plate/Dish/Food", "dinerMood": "Diner/Mood",
                   "ordersBtn": "OrdersBtn"})
    dish["children"][0]["components"].append(
        {"type": "FoodDragHandler", "fields": {"mouthRTrans": "Diner/Head/Mouth"}})
    fields["dinerArea"] = "Diner"
    fields["TutorialMission"] = "TutorialOrder"
    # Clear: the kitchen's wall is painted behind the screen by the diner's backdrop camera, so
    # the seated 3-D character shows through.
    return node("DinnerScreen", rect(), [image([0.36, 0.22, 0.14, 0]),
                                         {"type": "DinnerScreen", "fields": fields}], [
        with_level_badge(top_bar()),
        button("CloseBtn", rect((0, 1), (0, 1), (0, 1), (20, -110), (84, 84)), GREY,
               value="<", size=52),
        # Narrower than the row, so the tutorial's arrow fits beside the close button.
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -110), (-400, 84)), "kitchen_title",
              56, bold=True),
        node("Stock", rect((0, 1), (1, 1), (0.5, 1), (0, -206), (-40, 56)),
             [image([0, 0, 0, 0.3])], [label("Text", rect(size=(-20, 0)), size=26)]),
        node("Plate", rect(), [], [dish, cooking, opened]),
        picker,
        tutorial_order,
        diner_seat(),
        gold_plate(),
        button("OrdersBtn", rect((1, 1), (1, 1), (1, 1), (-20, -110), (150, 84)), BLUE,
               "kitchen_orders", 30, active=False),
        dinner_orders(),
        lack_bubble(),
        eat_tip,
    ])


def lack_bubble():
    """The missing-ingredient bubble: the ingredient an order lacks and how many (at most 5),
    tapped for the tip; its video button gives them."""
    return hidden(node("LackBubble", at(-210, 420, 170, 150),
                       [image([1, 0.97, 0.86, 0.97]), {"type": "engine.Button"}], [
        node("Icon", rect((0, 1), (0, 1), (0, 1), (8, -8), (64, 64)),
             [image([0.96, 0.64, 0.3, 1], raycastTarget=False, preserveAspect=True)]),
        label("Num", rect((0, 1), (1, 1), (0.5, 1), (0, -8), (-24, 64)), size=36, color=RED,
              bold=True, align="MiddleRight", value="x0"),
        label("Name", rect((0, 1), (1, 1), (0.5, 1), (0, -74), (-12, 30)), size=22, color=DARK,
              bold=True),
        button("VideoBtn", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 6), (150, 40)), BLUE,
               "kitchen_lack_video", 22)]))


def diner_seat():
    """The eating character's place at the table, left of the plate. The character itself is
    the 3-D figure that the kitchen's diner camera draws into this area (the screen's own
    background is clear: the camera behind it paints the wall); "Head/Mouth" is the invisible
    target the dish is dragged to, moved over the figure's mouth when a dish is ready, and
    "Mood" a line on how it took the dish."""
    return node("Diner", at(-277, 190, 150, 340), [], [
        node("Head", at(0, 70, 120, 120), [], [
            node("Mouth", at(0, -28, 64, 30), [])]),
        label("Mood", rect((0, 0), (1, 0), (0.5, 0), (0, 6), (-10, 70)), size=22, bold=True),
    ])


def gold_plate():
    """The second (gold) plate, right of the first: locked with its buy dialog, the time left
    and finish-now button while it cooks, the dish to drag to the character once ready."""
    gem_price = [
        node("Icon", rect((0.5, 0.5), (0.5, 0.5), (1, 0.5), (-2, 0), (34, 34)),
             [icon_image(GEM_ICON)]),
        label("Price", rect((0.5, 0), (0.5, 1), (0, 0.5), (2, 0), (70, 0)), size=28,
              color=[0.75, 1, 1, 1], bold=True, align="MiddleLeft", value="0")]
    fields = {"LockPlate": "GoldPlate/Lock", "finishDialog": "GoldPlate/Lock/Dialog",
              "cookingPanel": "GoldPlate/Cooking", "GemBuyPlateBtn": "GoldPlate/Lock/Dialog/BuyBtn",
              "stateText": "GoldPlate/State", "timeText": "GoldPlate/Cooking/Time",
              "priceText": "GoldPlate/Lock/Dialog/BuyBtn/Price",
              "gemPriceText": "GoldPlate/Cooking/GoldGemBtn/Price", "nameText": "GoldPlate/Name",
              "dragger": "GoldPlate/Food"}
    return node("GoldPlate", at(277, 190, 150, 340),
                [image([0.55, 0.42, 0.12, 1]), {"type": "DinnerGoldPlate", "fields": fields}], [
        label("State", rect((0, 1), (1, 1), (0.5, 1), (0, -6), (-10, 70)), size=20, bold=True),
        label("Name", rect((0, 1), (1, 1), (0.5, 1), (0, -80), (-10, 56)), size=20, color=GOLD,
              bold=True),
        hidden(node("Food", at(0, -52, 110, 110), [image([0.98, 0.78, 0.2, 1]),
                    {"type": "FoodDragHandler",
                     "fields": {"mouthRTrans": "Diner/Head/Mouth", "IsGoldPlate": True}}], [
            label("Glyph", rect(), value="♨", size=70, color=[1, 1, 1, 0.9], bold=True)])),
        hidden(node("Cooking", at(0, -60, 140, 180), [], [
            label("Time", at(0, 50, 140, 50), size=30, bold=True, value="00:00"),
            node("GoldGemBtn", at(0, -30, 130, 80), [image([0.3, 0.6, 0.75, 1]),
                                                    {"type": "engine.Button"}], gem_price)])),
        node("Lock", rect(size=(-10, -130), pos=(0, -60)), [image([0.1, 0.08, 0.05, 0.6])], [
            button("UnlockBtn", at(0, 50, 120, 90), GREY, "kitchen_gold_unlock", 24),
            hidden(node("Dialog", at(0, -50, 140, 90), [], [
                node("BuyBtn", at(0, 0, 130, 80), [image(GREEN), {"type": "engine.Button"}],
                     [dict(c) for c in gem_price])]))]),
    ])


def dinner_orders():
    """The two dinner order cards, opened by the orders button."""
    def card(n, x):
        return node("Card%d" % n, at(x, -20, 330, 370), [image([0.93, 0.9, 0.84, 1])], [
            label("Name", rect((0, 1), (1, 1), (0.5, 1), (0, -10), (-20, 50)), size=32,
                  color=DARK, bold=True),
            label("Needs", rect((0, 1), (1, 1), (0.5, 1), (0, -70), (-20, 80)), size=22,
                  color=DARK),
            label("Reward", rect((0, 1), (1, 1), (0.5, 1), (0, -150), (-20, 40)), size=24,
                  color=[0.55, 0.35, 0.05, 1], bold=True),
            button("RefreshBtn", rect((0.5, 0), (0.5, 0), (0.5, 0), (-20, 110), (200, 56)), GREY,
                   "kitchen_order_other", 24),
            # Short of ingredients: the shop's ingredient bags.
            button("ShopBtn", rect((1, 0), (1, 0), (1, 0), (-8, 110), (56, 56)), GREEN,
                   value="+", size=40, active=False),
            button("MakeBtn", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 16), (260, 80)), GREEN,
                   "kitchen_order_make", 32),
            button("BuyBtn", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 16), (260, 80)), BLUE,
                   "kitchen_order_buy_make", 26, active=False),
            hidden(node("Wait", rect((0, 1), (1, 1), (0.5, 1), (0, -70), (-20, 80)),
                        [image([0.2, 0.2, 0.25, 1])], [
                label("Title", rect(amin=(0, 0.5)), "kitchen_order_next", 22),
                label("Time", rect(amax=(1, 0.5)), size=28, bold=True, value="00:00:00")])),
            hidden(node("SkipBtn", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 16), (260, 80)),
                        [image([0.3, 0.6, 0.75, 1]), {"type": "engine.Button"}], [
                label("Label", rect(amax=(0.55, 1)), "kitchen_order_skip", 26, bold=True),
                node("Icon", rect((0.55, 0.5), (0.55, 0.5), (0, 0.5), (0, 0), (36, 36)),
                     [icon_image(GEM_ICON)]),
                label("Price", rect(amin=(0.55, 0), pos=(20, 0), size=(-40, 0)), size=28,
                      bold=True, align="MiddleLeft", value="0")])),
        ])
    return node("Orders", rect(), [{"type": "DinnerOrderCards"}], [
        # The mask clips a card sliding out and back in when its order is made.
        hidden(node("Cards", at(0, -268, 700, 470),
                    [image([0.08, 0.12, 0.22, 1]), {"type": "engine.RectMask2D"}], [
            label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -8), (-200, 50)), "kitchen_orders",
                  32, bold=True),
            button("CloseBtn", rect((1, 1), (1, 1), (1, 1), (-8, -6), (60, 56)), GREY,
                   value="x", size=34),
            card(1, -172), card(2, 172)])),
    ])


def with_level_badge(bar, compact=False):
    """The top bar with the player's level badge in its middle: the level, the experience bar
    and the red point of a level-up not yet seen. The compact badge, for a bar whose shop
    buttons stand beside its counters, is the level and the red point alone."""
    if compact:
        bar["children"].append(node("Level", at(0, 0, 60, 60), [
            image([0.08, 0.12, 0.22, 0.85]),
            {"type": "CharacterLevelHelper", "fields": {
                "levelTxt": "TopBar/Level/Badge/Value", "HeadRedPoint": "TopBar/Level/Red"}}], [
            node("Badge", rect(size=(-6, -6)), [image(GREEN)], [
                label("Value", rect(), size=30, color=DARK, bold=True, value="1")]),
            hidden(node("Red", rect((1, 1), (1, 1), (0.5, 0.5), (-4, -4), (16, 16)),
                        [image(RED)]))]))
        return bar
    bar["children"].append(node("Level", at(0, 0, 170, 64), [
        image([0.08, 0.12, 0.22, 0.85]),
        {"type": "CharacterLevelHelper", "fields": {
            "levelTxt": "TopBar/Level/Badge/Value", "levelBar": "TopBar/Level/Bar/Fill",
            "expSliderText": "TopBar/Level/Bar/Text", "HeadRedPoint": "TopBar/Level/Red"}}], [
        node("Badge", rect((0, 0.5), (0, 0.5), (0, 0.5), (6, 0), (56, 56)), [image(GREEN)], [
            label("Value", rect(), size=30, color=DARK, bold=True, value="1")]),
        node("Bar", rect(amin=(0, 0.2), amax=(1, 0.8), pos=(34, 0), size=(-84, 0)),
             [image([0.2, 0.2, 0.25, 1])], [
            node("Fill", rect(), [image(GREEN, type="Filled", fillMethod="Horizontal",
                                        fillAmount=0)]),
            label("Text", rect(), size=20, bold=True, value="0/0")]),
        hidden(node("Red", rect((1, 1), (1, 1), (0.5, 0.5), (-6, -6), (18, 18)), [image(RED)]))]))
    return bar


# ---------------------------------------------------------------- the UI root

def tip_layer():
    """The tip layer over every screen: the dimming mask, the text and network tips, and the
    claim display."""
    claim = node("ClaimReward", rect(), [{"type": "GoodsRewardTip", "fields": {
        "freeDoubleRewardBtn": "TipLayer/ClaimReward/Window/DoubleBtn",
        "levelRewardMask": "TipLayer/ClaimReward/Window/LevelMask",
        "itemsLabel": "TipLayer/ClaimReward/Window/Items"}}], [
        node("Window", at(0, 0, 580, 520), [image(PAPER)], [
            label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-40, 80)), "claim_title",
                  52, DARK, bold=True),
            node("Goods", at(0, 70, 500, 130), [image([0.08, 0.12, 0.22, 0.9])], []),
            label("Items", at(0, 70, 480, 120), size=48, color=GOLD, bold=True),
            button("ClaimBtn", at(0, -90, 400, 110), GREEN, "claim_claim", 44),
            hidden(button("DoubleBtn", at(0, -210, 400, 96), BLUE, "claim_double", 36)),
            hidden(node("LevelMask", rect((0, 1), (1, 1), (0.5, 1), (0, -104), (-40, 40)), [], [
                label("Text", rect(), "claim_level", 28, DARK)])),
        ])], active=False)
    # Above the claim display's window, which may show at the same time.
    normal = node("NormalTip", at(0, 330, 640, 90), [image([0, 0, 0, 0.75]),
                                                     motion("Tip", (0, -50), 0.2)], [
        label("Text", rect(size=(-20, 0)), size=34, bold=True)], active=False)
    net = node("NetError", at(0, 200, 640, 90), [image([0.5, 0.1, 0.1, 0.9])], [
        label("Text", rect(size=(-20, 0)), "tip_net_error", 34, bold=True)], active=False)
    # The banner of a card bag picked up in a run: "x" and the count beside its title.
    card_bag = node("BounsCardBag", at(0, 320, 420, 96), [image([0.55, 0.2, 0.6, 0.9]),
                                                          pop_in(), motion(BOUNS_CLIP, (-760, 0))], [
        node("Image", rect((0, 0.5), (0, 0.5), (0, 0.5), (10, 0), (76, 76)),
             [icon_image("CardBagIcon")]),
        label("Title", rect((0, 0), (0.7, 1), pos=(48, 0), size=(-106, 0)), "tip_card_bag", 32,
              bold=True),
        label("Text", rect((0.7, 0), (1, 1), size=(-10, 0)), size=40, color=GOLD, bold=True),
        banner_burst()], active=False)
    fields = {"normalTip": "TipLayer/NormalTip", "netErrorTip": "TipLayer/NetError",
              "claimRewardTip": "TipLayer/ClaimReward", "bounsCardBagTip": "TipLayer/BounsCardBag",
              "TutorialTip": "TipLayer/TutorialTip"}
    fields.update(tip_layer_fields())
    return node("TipLayer", rect(), [{"type": "TipManager", "fields": fields}], [
        node("MaskBg", rect(), [image([0, 0, 0, 0.6])], active=False),
        # The text tip over the windows: a "Verify Success" shows above the claim display.
        net, card_bag] + tip_banners() + [claim] + tip_windows() + [normal, tutorial_hand()])


def pop_in():
    """A banner's pop-in: restarted from the start each time the banner shows."""
    return {"type": "engine.TweenScale", "fields": {"from": [0.6, 0.6, 1], "to": [1, 1, 1],
                                                     "duration": 0.25, "ignoreTimeScale": True}}


# The motions the tip layer plays its tips by: the pick-up banners slide in from the left, the
# task family drops in from above.
BOUNS_CLIP = "Base Layer.GameTip_Bouns"
TASK_CLIP = "GameTip_Task"


def motion(clip, offset, duration=0.3):
    """A tip's named slide-in from `offset` to its place, restarted by the tip layer."""
    return {"type": "TipMotion", "fields": {"clip": clip, "offset": list(offset),
                                            "duration": duration, "ignoreTimeScale": True}}


def banner_burst():
    """The burst a banner plays as it pops in."""
    return node("VFX_UI_GetBouns", at(0, 0, 10, 10), [{"type": "engine.ParticleSystem", "fields": {
        "loop": False, "duration": 0.4, "playOnAwake": False}}])


def tip_banner(name, y, key, color, icon=None, count=False, icon_name="Image", clip=TASK_CLIP):
    """A timed banner: an optional icon on the left, its title, an optional "x" count."""
    kids = []
    left = 20
    if icon is not None:
        kids.append(node(icon_name, rect((0, 0.5), (0, 0.5), (0, 0.5), (12, 0), (76, 76)),
                         [icon_image(icon)]))
        left = 100
    right = 110 if count else 20
    kids.append(label("Title", rect(pos=((left - right) / 2, 0), size=(-(left + right), 0)), key,
                      32, bold=True))
    if count:
        kids.append(label("Text", rect((1, 0), (1, 1), (1, 0.5), (-10, 0), (100, 0)), size=40,
                          color=GOLD, bold=True))
    kids.append(banner_burst())
    offset = (-760, 0) if clip == BOUNS_CLIP else (0, 220)
    return node(name, at(0, y, 520, 96), [image(color), pop_in(), motion(clip, offset)], kids,
                active=False)


def tip_banners():
    """The timed banners beside the card bag's: basket, dish finished, task, achievement and
    character symbol. Opaque: for their three seconds they stand in front of what they cover,
    the menu's over the upper middle of the screen (the kitchen's dish picture, clear of its
    texts), the run's below the card bag's."""
    return [
        tip_banner("FoodBasketTip", 220, "tip_food_basket", [0.2, 0.5, 0.25, 1],
                   icon="BasketIcon", count=True, clip=BOUNS_CLIP),
        tip_banner("DinnerFinishTip", 200, "tip_dinner_finish", [0.6, 0.35, 0.12, 1]),
        tip_banner("TaskTip", 200, "tip_task_complete", [0.1, 0.3, 0.55, 1],
                   icon=TROPHY_ICON),
        tip_banner("AchieveTip", 200, "tip_achieve_complete", [0.45, 0.3, 0.1, 1],
                   icon=TROPHY_ICON, icon_name="Icon"),
        tip_banner("UnlockCharacterTip", 200, "tip_unlock_character", [0.5, 0.2, 0.45, 1],
                   icon="Portraits/Tabbo_0"),
    ]


def video_loading_mask():
    """Covers a video button while no video is ready (hidden until a tap finds none)."""
    return node("LoadingMask", rect(), [image([0.05, 0.07, 0.12, 0.85])], [
        label("Text", rect(), "revive_loading", 26, WHITE)], active=False)


def tip_window(name, title, body, w=600, h=460, comps=(), children=(), close=True, extra=()):
    """A blocking tip: a window centred over the layer's mask, its title, its text and a close
    button in the corner; `extra` are children of the tip itself, over the window (the code
    finds them there by name)."""
    kids = [label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-100, 70)), title, 44, DARK,
                  bold=True)]
    if body:
        kids.append(label("Body", rect((0, 1), (1, 1), (0.5, 1), (0, -110), (-60, 120)), body,
                          30, DARK))
    kids.extend(children)
    if close:
        kids.append(button("CloseBtn", rect((1, 1), (1, 1), (1, 1), (-12, -12), (64, 64)), GREY,
                           value="X", size=34))
    return node(name, rect(), list(comps),
                [node("Window", at(0, 0, w, h), [image(PAPER)], kids)] + list(extra),
                active=False)


def unlock_tip():
    """The level-up tip: the new level, the score multiplier before and after, and what the
    level opens; or, for a bought character, that it is unlocked."""
    fields = {k: "TipLayer/UnlockTip/" + v for k, v in {
        "LevelupPanel": "LevelupPanel", "level": "LevelupPanel/level",
        "level_next": "LevelupPanel/level_next", "level_ok": "LevelupPanel/level_ok",
        "levelTxt": "LevelupPanel/level/LevelTxt", "scoreTxt": "LevelupPanel/level/ScoreTxt",
        "scoreNextTxt": "LevelupPanel/level/ScoreNextTxt",
        "unlocksTxt": "LevelupPanel/level_next/Unlocks",
        "unlockCharPanel": "UnlockCharPanel"}.items()}
    level = node("level", rect(), [], [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -28), (-100, 70)), "tip_level_up", 48,
              DARK, bold=True),
        node("Badge", at(0, 110, 150, 150), [image(GOLD)], []),
        label("LevelTxt", at(0, 110, 150, 150), size=80, color=DARK, bold=True, value="1"),
        label("Multiplier", at(0, 0, 520, 44), "tip_score_multiplier", 30, DARK),
        label("ScoreTxt", at(-100, -56, 140, 60), size=44, color=GREY, bold=True, value="x0"),
        label("Arrow", at(0, -56, 60, 60), size=44, color=DARK, bold=True, value="→"),
        label("ScoreNextTxt", at(100, -56, 140, 60), size=52, color=GREEN, bold=True,
              value="x1"),
    ])
    level_next = node("level_next", rect(), [], [
        label("Heading", at(0, -118, 520, 40), "tip_level_unlocks", 28, DARK, bold=True),
        label("Unlocks", at(0, -172, 520, 70), size=30, color=[0.55, 0.25, 0.1, 1], bold=True),
        button("NextBtn", at(0, -262, 320, 90), GREEN, "tip_great", 40),
    ], active=False)
    level_ok = node("level_ok", rect(), [], [
        button("OkBtn", at(0, -200, 320, 90), GREEN, "tip_ok", 40),
    ], active=False)
    panel = node("LevelupPanel", at(0, 0, 600, 640), [image(PAPER)], [level, level_next,
                                                                        level_ok], active=False)
    char_panel = node("UnlockCharPanel", at(0, 0, 600, 400), [image(PAPER)], [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -30), (-60, 70)),
              "tip_new_character_title", 44, DARK, bold=True),
        label("Body", at(0, 20, 520, 120), "tip_new_character", 32, DARK),
        button("OkBtn", at(0, -130, 320, 90), GREEN, "tip_ok", 40),
    ], active=False)
    return node("UnlockTip", rect(), [{"type": "UnlockTip", "fields": fields}],
                [panel, char_panel], active=False)


def head_fly():
    """The score banner of the run's fast-forward start, under its two parents (without and
    with the in-run ad banner), and its video tag."""
    banner = node("HeadFlyScore", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -190), (420, 110)),
                  [image([0.08, 0.12, 0.22, 0.85]), {"type": "HeadFly_SocreBgTip", "fields": {
                      "scoreTxt": "TipLayer/HeadFly/Normal/HeadFlyScore/Score",
                      "MultipeTxt": "TipLayer/HeadFly/Normal/HeadFlyScore/Multiple",
                      "normalparent": "TipLayer/HeadFly/Normal",
                      "bannerparent": "TipLayer/HeadFly/Banner"}}], [
        label("Title", rect(amin=(0, 0.62), size=(-20, 0)), "tip_head_fly", 26,
              [0.8, 0.85, 1, 1]),
        label("Score", rect(amax=(0.72, 0.66), size=(-20, 0)), size=46, bold=True, value="0"),
        label("Multiple", rect((0.72, 0), (1, 0.66), size=(-10, 0)), size=40, color=GOLD,
              bold=True, value="x1"),
    ])
    return node("HeadFly", rect(), [], [
        node("Normal", rect(), [], [banner]),
        node("Banner", rect(pos=(0, -100)), []),
        node("VideoTag", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -310), (300, 50)),
             [image(BLUE)], [label("Text", rect(), "tip_head_fly_video", 26, bold=True)],
             active=False),
    ], active=False)


def pay_tip():
    """The visitors' and minors' spending tip: the visitor's notice, or the minor's age band with
    the day's and the month's spending; its close button decides the purchase that waits."""
    base = "TipLayer/VisitorPayTip/Window/"
    young = "Young/"

    def band(name, key, day=None, month=None):
        kids = [label("Text", at(0, 40, 520, 90), key, 28, DARK)]
        if day:
            kids += [label("DayLabel", at(-110, -30, 260, 44), "pay_young_day", 26, DARK,
                           align="MiddleRight"),
                     label(day, at(90, -30, 120, 44), size=28, color=DARK, bold=True,
                           align="MiddleLeft", value="0"),
                     label("MonthLabel", at(-110, -80, 260, 44), "pay_young_month", 26, DARK,
                           align="MiddleRight"),
                     label(month, at(90, -80, 120, 44), size=28, color=DARK, bold=True,
                           align="MiddleLeft", value="0")]
        return node(name, at(0, -30, 540, 220), [], kids, active=False)

    fields = {"VisitorPayTip": base + "Body", "YoungPayTip": base + "Young",
              "youngLess8": base + young + "Less8", "young8_16": base + young + "Band8_16",
              "young16_18": base + young + "Band16_18",
              "daypay_8_16": base + young + "Band8_16/Day",
              "monthpay_8_16": base + young + "Band8_16/Month",
              "daypay_16_18": base + young + "Band16_18/Day",
              "monthpay_16_18": base + young + "Band16_18/Month"}
    return tip_window("VisitorPayTip", "tip_visitor_pay_title", "tip_visitor_pay", h=440,
                      comps=[{"type": "VsitorAndYoungPayTip", "fields": fields}], children=[
        node("Young", at(0, -20, 560, 300), [], [
            band("Less8", "pay_young_less8"),
            band("Band8_16", "pay_young_8_16", "Day", "Month"),
            band("Band16_18", "pay_young_16_18", "Day", "Month")], active=False)])


def tip_windows():
    """The blocking tips and the score banner, each hidden until its mode shows it."""
    def claim_copy(name):
        base = "TipLayer/%s/Window/" % name
        return node(name, rect(), [{"type": "GoodsRewardTip", "fields": {
            "IsFacebookreward": True,
            "freeDoubleRewardBtn": base + "DoubleBtn", "levelRewardMask": base + "LevelMask",
            "itemsLabel": base + "Items"}}], [
            node("Window", at(0, 0, 580, 460), [image(PAPER)], [
                label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-40, 80)),
                      "tip_facebook_reward", 44, DARK, bold=True),
                node("Goods", at(0, 60, 500, 130), [image([0.08, 0.12, 0.22, 0.9])], []),
                label("Items", at(0, 60, 480, 120), size=48, color=GOLD, bold=True),
                button("ClaimBtn", at(0, -120, 400, 110), GREEN, "claim_claim", 44),
                hidden(button("DoubleBtn", at(0, -200, 400, 80), BLUE, "claim_double", 32)),
                hidden(node("LevelMask", rect((0, 1), (1, 1), (0.5, 1), (0, -100), (-40, 40)),
                            [], [label("Text", rect(), "claim_level", 28, DARK)])),
            ])], active=False)
    version = tip_window("OlderNewVersionTip", "tip_version_reward_title", "tip_version_reward",
                         comps=[{"type": "OlderUpgradeVersionReward", "fields": {
                             "rewrdIcon": ["TipLayer/OlderNewVersionTip/Window/Icon0",
                                           "TipLayer/OlderNewVersionTip/Window/Icon1"],
                             "rewardNum": ["TipLayer/OlderNewVersionTip/Window/Num0",
                                           "TipLayer/OlderNewVersionTip/Window/Num1"]}}],
                         children=[
        node("Icon0", at(-170, -20, 70, 70), [icon_image(COIN_ICON)]),
        label("Num0", at(-60, -20, 140, 70), size=40, color=DARK, bold=True, align="MiddleLeft"),
        node("Icon1", at(70, -20, 70, 70), [icon_image(GEM_ICON)]),
        label("Num1", at(180, -20, 140, 70), size=40, color=DARK, bold=True, align="MiddleLeft"),
        button("ClaimBtn", at(0, -150, 320, 90), GREEN, "claim_claim", 40)], close=False)
    ask = tip_window("AskRemoveAdTip", "tip_remove_ad_title", "tip_remove_ad",
                     comps=[{"type": "AskRemove_adTip"}], children=[
        button("RemoveBtn", at(0, -130, 320, 90), GREEN, "tip_remove_ad_go", 36)])
    bubble = tip_window("BubbleVideoTip", "tip_bubble_video_title", "tip_bubble_video",
                        extra=[
        node("VideoBtn", at(0, -130, 320, 100), [image(BLUE), {"type": "engine.Button"},
                                                  {"type": "RewardBubbleVideoBtnHelper",
                                                   "fields": {"videoLoadingMaskObj":
                                                              "TipLayer/BubbleVideoTip/VideoBtn/"
                                                              "LoadingMask"}}], [
            node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (30, 0), (56, 56)),
                 [icon_image(GEM_ICON)]),
            label("Text", rect(pos=(30, 0), size=(-80, 0)), size=44, bold=True, value="x0"),
            video_loading_mask()])])
    def shop_offer(panel, icon, key, amount):
        # The offer's amount, its line and the video button with its loading mask.
        return node(panel, at(0, -40, 520, 300), [], [
            node("Icon", at(-60, 90, 80, 80), [icon_image(icon)]),
            label("Num", at(60, 90, 160, 80), size=44, color=DARK, bold=True,
                  align="MiddleLeft", value=amount),
            label("Text", at(0, 10, 500, 70), key, 30, DARK),
            button("VideoBtn", at(0, -90, 320, 96), BLUE, "free_video_watch", 40,
                   children=[video_loading_mask()])], active=False)
    close_shop = tip_window("CloseShopVideoTip", "tip_shop_video_title", None,
                            comps=[{"type": "CloseShopVideoTip", "fields": {
                                "videoLoadingMaskObjcoin":
                                    "TipLayer/CloseShopVideoTip/PanelCoin/VideoBtn/LoadingMask",
                                "videoLoadingMaskObjgem":
                                    "TipLayer/CloseShopVideoTip/PanelGem/VideoBtn/LoadingMask"}}],
                            extra=[
        shop_offer("PanelCoin", COIN_ICON, "tip_shop_video_coin", "x1000"),
        shop_offer("PanelGem", GEM_ICON, "tip_shop_video_gem", "x10")])
    no_symbol = tip_window("NoSymbolTip", "tip_no_symbol_title", "tip_no_symbol", children=[
        button("GoBtn", at(0, -150, 320, 90), GREEN, "tip_go_shop", 36)], extra=[
        node("SymbolIcon", at(0, -40, 100, 100), [icon_image("Portraits/Tabbo_0")])])
    # The missing-ingredient video tip: the ingredient's picture and "x" with the units, and the
    # video button that gives them.
    lack = "TipLayer/LackIngredientTip/Window/"
    lack_ingredient = tip_window(
        "LackIngredientTip", "tip_lack_ingredient_title", "tip_lack_ingredient",
        comps=[{"type": "LackIngredientVideoTip", "fields": {
            "lackNumTxt": lack + "Num", "lackIcon": lack + "Icon"}}],
        children=[
            node("Icon", at(-60, -20, 100, 100), [icon_image(COIN_ICON)]),
            label("Num", at(70, -20, 160, 90), size=52, color=RED, bold=True,
                  align="MiddleLeft", value="x0"),
            button("VideoBtn", at(0, -150, 340, 96), BLUE, "kitchen_lack_video", 38)])
    upgrade = tip_window("UpgradeLevelTip", "tip_upgrade_level_title", "tip_upgrade_level",
                         children=[button("GoBtn", at(0, -130, 320, 90), GREEN, "tip_go_kitchen",
                                          36)])
    return [
        tip_window("LevelInfoTip", "tip_level_info_title", "tip_level_info"),
        upgrade,
        no_symbol,
        tip_window("CDKeyErrorTip", "tip_cdkey_error_title", "tip_cdkey_error", h=380),
        bubble,
        close_shop,
        unlock_tip(),
        claim_copy("ClaimRewardFacebook"),
        lack_ingredient,
        version,
        pay_tip(),
        data_conflict_tip(),
        ask,
        head_fly(),
    ]


def data_conflict_tip():
    """The device-versus-cloud window: both saved copies side by side with a keep button under
    each, a confirmation panel per choice and the result panel."""
    base = "TipLayer/DataConflictTip/"
    rows = [("level", "cloud_row_level"), ("score", "cloud_row_score"),
            ("coin", "cloud_row_coin"), ("gem", "cloud_row_gem"),
            ("charnum", "cloud_row_outfits"), ("lastplaytime", "cloud_row_saved")]
    fields = {}

    def column(side, x, heading, colour):
        kids = [label("Heading", at(0, 250, 300, 60), heading, 34, colour, bold=True)]
        for i, (row, key) in enumerate(rows):
            y = 170 - i * 78
            kids.append(label(row.capitalize() + "Name", at(0, y + 18, 300, 34), key, 24, GREY))
            kids.append(label(row.capitalize(), at(0, y - 16, 300, 42),
                              size=24 if row == "lastplaytime" else 32, color=DARK, bold=True,
                              value="-"))
            fields["%s_%s" % (side, row)] = (base + "Save_Files/Window/%s/%s"
                                             % (side.capitalize(), row.capitalize()))
        return node(side.capitalize(), at(x, -20, 320, 560), [image([0.9, 0.88, 0.82, 1])], kids)

    def confirm(name, body, colour):
        return node(name, rect(), [], [node("Window", at(0, 0, 640, 480), [image(PAPER)], [
            label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-60, 70)),
                  "cloud_confirm_title", 44, DARK, bold=True),
            label("Body", at(0, 50, 560, 160), body, 30, DARK),
            button("ConfirmBtn", at(-140, -150, 250, 100), colour, "cloud_confirm", 36),
            button("CancelBtn", at(140, -150, 250, 100), GREY, "cloud_cancel", 36)])],
            active=False)

    def result(name, key):
        return node(name, rect(), [], [node("Window", at(0, 0, 600, 380), [image(PAPER)], [
            label("Title", at(0, 70, 520, 120), key, 36, DARK, bold=True),
            button("OkBtn", at(0, -100, 300, 100), GREEN, "tip_ok", 40)])], active=False)

    save_files = node("Save_Files", rect(), [], [
        node("Window", at(0, 0, 700, 1060), [image(PAPER)], [
            label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-60, 70)),
                  "cloud_conflict_title", 44, DARK, bold=True),
            label("Body", rect((0, 1), (1, 1), (0.5, 1), (0, -100), (-80, 90)),
                  "cloud_conflict_body", 28, DARK),
            column("device", -170, "cloud_device", BLUE),
            column("cloud", 170, "cloud_cloud", GREEN),
            button("DeviceBtn", at(-170, -410, 310, 100), BLUE, "cloud_keep_device", 30),
            button("CloudBtn", at(170, -410, 310, 100), GREEN, "cloud_keep_cloud", 30)])])
    for k in ("Save_Files", "Device_save", "Cloud_save", "save_success", "save_failed",
              "Loading"):
        fields[k] = base + k
    return node("DataConflictTip", rect(), [{"type": "GameDataConflictTip", "fields": fields}], [
        save_files,
        confirm("Device_save", "cloud_confirm_device", BLUE),
        confirm("Cloud_save", "cloud_confirm_cloud", GREEN),
        result("save_success", "cloud_saved"),
        result("save_failed", "cloud_save_failed"),
        node("Loading", at(0, 0, 400, 80), [image([0.08, 0.12, 0.22, 0.85])],
             [label("Text", rect(), "cloud_loading", 32)], active=False),
    ], active=False)


def tip_layer_fields():
    """The tip layer's references to the tips above."""
    tips = {"levelInfoTip": "LevelInfoTip", "foodBasketTip": "FoodBasketTip",
            "dinnerFinishTip": "DinnerFinishTip", "taskTip": "TaskTip",
            "unlockCharacterTip": "UnlockCharacterTip", "achieveTip": "AchieveTip",
            "achieveTipIcon": "AchieveTip/Icon", "upgradeLevelTip": "UpgradeLevelTip",
            "noSymbolTIP": "NoSymbolTip", "headFly_SocreBg": "HeadFly/Normal/HeadFlyScore",
            "HeadFly_Video_Tip": "HeadFly/VideoTag", "cdkeyErrorTip": "CDKeyErrorTip",
            "BubbleVideo_Tip": "BubbleVideoTip", "closeShopVideoTip": "CloseShopVideoTip",
            "unlockTip": "UnlockTip", "claimRewardTip_facebookreward": "ClaimRewardFacebook",
            "lackIngredientVideoTip": "LackIngredientTip", "olderNewVersionTip":
            "OlderNewVersionTip", "VisitorAndYoungPayTip": "VisitorPayTip",
            "dataConflictTip": "DataConflictTip", "askRemove_adTip": "AskRemoveAdTip"}
    return {k: "TipLayer/" + v for k, v in tips.items()}


def tutorial_hand():
    """The tutorial's pointer: placed on the control to tap, it shows one arrow child, which
    points at the control from beside it with a "tap here" bubble. The tip layer lays the glyph
    and the bubble out against the control (the bubble only where it covers nothing). Nothing in
    it takes taps."""
    def pointer(name, glyph):
        return node(name, at(0, 0, 10, 10), [], [
            node("Bubble", at(0, 0, 200, 60),
                 [image([0.98, 0.78, 0.2, 0.96], raycastTarget=False)],
                 [label("Text", rect(size=(-16, 0)), "tutorial_tap_here", 30, DARK,
                        bold=True)]),
            label("Glyph", at(0, 0, 60, 52), value=glyph, size=76,
                  color=[0.98, 0.78, 0.2, 1], bold=True)], active=False)
    return node("TutorialTip", at(0, 0, 10, 10), [], [
        pointer("ArrowD", "▼"),
        pointer("ArrowU", "▲"),
        pointer("ArrowL", "◀"),
        pointer("ArrowR", "▶"),
    ], active=False)


def flights():
    """The flying reward icons: a pool of icons per kind, all hidden until a flight."""
    def pool(name, color, glyph, n=10, sprite=None):
        if sprite:
            return node(name, rect(), [], [
                node("%s%d" % (name, i), at(0, 0, 48, 48), [icon_image(sprite)], active=False)
                for i in range(n)])
        return node(name, rect(), [], [
            node("%s%d" % (name, i), at(0, 0, 48, 48), [image(color)],
                 [label("Glyph", rect(), value=glyph, size=30, color=DARK, bold=True)],
                 active=False) for i in range(n)])
    return node("Flights", rect(), [{"type": "CoinsAnimation"}], [
        pool("Coin", GOLD, "$", sprite=COIN_ICON), pool("Gem", CYAN, "◆", sprite=GEM_ICON), pool("Exp", GREEN, "★"),
        pool("Goods", ORANGE, "+")])


def ui_effects():
    """The menu's particle bursts: where reward icons land (by kind), where a price is paid,
    and the character unlock and upgrade bursts. The manager makes its working copies from
    these at start; the templates themselves never play."""
    def burst(name):
        return node(name, at(0, 0, 10, 10), [{"type": "engine.ParticleSystem", "fields": {
            "loop": False, "duration": 0.3, "playOnAwake": False}}])
    def puff(name, color, count_rate, speed, size, lifetime, gravity=0.0, angle=60):
        # A runner burst: a short puff, played in the run's world at the runner's feet.
        return node(name, rect(), [{"type": "engine.ParticleSystem", "fields": {
            "loop": False, "duration": 0.12, "playOnAwake": False,
            "startLifetime": {"constant": lifetime}, "startSpeed": {"constant": speed},
            "startSize": {"constant": size}, "startColor": color, "gravityModifier": gravity,
            "maxParticles": 60, "emission": {"enabled": True,
                                             "rateOverTime": {"constant": count_rate}},
            "shapeAngle": angle, "shapeRadius": 2.0}}])
    dust = [0.86, 0.82, 0.74, 0.8]
    return node("Effects", rect(), [{"type": "UIEffectsManage", "fields": {
        "dodgeOffset": [0, 0.5, 0], "jumpOffset": [0, 0.3, 0], "slideOffset": [0, 0.5, 2],
        "fallInWaterOffset": [0, 0, 0],
        # The run scene's far background (written by make_track.py).
        "SceneBg": "Prefabs/SceneBg/FarBg"}}], [
        node("Get", rect(), [], [burst("Coin"), burst("Gem"), burst("Exp")]),
        node("Pay", rect(), [], [burst("Coin"), burst("Gem")]),
        node("UI", rect(), [], [burst("PropLevelUp"), burst("CharUnlock"),
                                burst("CharUpgradePower")]),
        node("Char", rect(), [], [
            puff("Dodge", dust, 160, 5, 2.2, 0.45),
            puff("Jump", dust, 200, 6, 2.6, 0.5, angle=75),
            puff("Slide", dust, 220, 4, 2.0, 0.55, angle=80),
            puff("FallInWater", [0.55, 0.8, 1.0, 0.9], 300, 14, 2.4, 0.9, gravity=2.5, angle=35),
        ]),
    ])


def ui_root():
    def banner(name, component, fields, children):
        fields = {k: "SlideIns/%s/%s" % (name, v) for k, v in fields.items()}
        return node(name, rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -110), (560, 120)),
                    [image([0.1, 0.2, 0.4, 0.92]), {"type": component, "fields": fields}],
                    children, active=True)

    two_lines = [label("Line1", rect(amin=(0, 0.5), size=(-30, 0)), size=34, bold=True),
                 label("Line2", rect(amax=(1, 0.5), size=(-30, 0)), size=28,
                       color=[1, 0.9, 0.5, 1])]
    sliders = node("SlideIns", rect(), [{"type": "UISliderInController", "fields": {
        "messageHelper": "SlideIns/Message", "taskHelperSlide": "SlideIns/TaskBanner",
        "taskSetHelperSlide": "SlideIns/TaskSetBanner", "unlockSlide": "SlideIns/UnlockBanner",
        "errorMessageSlide": "SlideIns/ErrorBanner", "topRunTipSlide": "SlideIns/TopRunBanner"}}], [
        banner("TaskBanner", "UISlideInTaskHelper", {"line1": "Line1", "line2": "Line2"},
               two_lines),
        banner("TaskSetBanner", "UISlideInTaskSetHelper",
               {"line1": "Line1", "lineReward": "Line2"},
               [label("Line1", rect(amax=(0.7, 1), size=(-20, 0)), size=30, bold=True),
                label("Line2", rect(amin=(0.7, 0)), size=44, color=GOLD, bold=True)]),
        banner("UnlockBanner", "UISlideInUnlock", {"UnlockName": "Line1"},
               [label("Line1", rect(size=(-30, 0)), size=34, bold=True)]),
        banner("ErrorBanner", "UISlideInErrorMessage", {"messageLabel": "Line1"},
               [label("Line1", rect(size=(-30, 0)), size=34, bold=True, color=[1, 0.7, 0.7, 1])]),
        banner("TopRunBanner", "UISlideInTopRunTip", {"_tipLabel": "Line1"},
               [node("Trophy", rect((0, 0.5), (0, 0.5), (0, 0.5), (12, 0), (96, 96)),
                     [icon_image(TROPHY_ICON)]),
                label("Line1", rect(pos=(50, 0), size=(-130, 0)), size=32, bold=True)]),
        # The tutorial's hints show here over the running scene: outlined to stay legible over
        # light obstacles.
        node("Message", at(0, 120, 640, 90),
             [outlined(text(40, bold=True)), {"type": "UIMessageHelper"}]),
    ])
    return node("UIRoot", rect(), [
        {"type": "engine.Canvas", "fields": {"sortingOrder": 10}},
        {"type": "engine.CanvasScaler"},
        {"type": "MessageCenter"},
        {"type": "UIScreenController",
         "fields": {"screenAnchor": "Screens", "popupAnchor": "Popups", "root": "",
                    "messageHelper": "SlideIns/Message"}},
        {"type": "UIPosScalesAndAtlas",
         "fields": {"freeViewCoinReward": 400, "freeViewGemReward": 4,
                    "ingameHighScorePointsColor": [1, 0.86, 0.2, 1],
                    "ingameHighScoreScoreTxtColor": [1, 1, 1, 1]}}], [
        node("Screens", rect()),
        bottom_bar(),
        node("Popups", rect()),
        sliders,
        tip_layer(),
        flights(),
        ui_effects(),
    ])

# ---------------------------------------------------------------- the character card panel

# The upper part of the screen stays free: the preview camera draws the card's figure there,
# and a drag over it turns the figure.
def preview_drag_area():
    return node("DragArea", rect((0, 0.44), (1, 0.74)),
                [image([0, 0, 0, 0]), {"type": "ModelPreviewDrag"}])


def card_panel_popup():
    def price_button(name, x, color, key):
        return button(name, at(x, 0, 300, 100), color, key, 34, children=[
            node("Coin", rect((0, 0), (0, 0), (0, 0), (14, 8), (34, 34)), [icon_image(COIN_ICON)]),
            label("Price", rect((0, 0), (1, 0), (0.5, 0), (20, 6), (-60, 38)), size=28,
                  bold=True)])
    buttons = node("Buttons", at(0, -200, 680, 110), [], [
        price_button("UpgradeBtn", 150, GREEN, "card_upgrade"),
        price_button("UnlockBtn", 150, ORANGE, "card_unlock"),
        button("GetCardBtn", at(150, 0, 300, 100), BLUE, "card_get_cards", 34),
        button("SelectBtn", at(-170, 0, 260, 100), GREEN, "card_select", 34),
        node("LockedBtn", at(-170, 0, 260, 100), [image(GREY)], [
            label("Label", rect(), "card_in_use", 34, bold=True)]),
        hidden(button("VipGetBtn", at(0, 0, 200, 100), GOLD, "card_vip_get", 30)),
    ])
    tip2 = hidden(node("Tip2", rect(), [image(PAPER)], [
        label("Title", at(0, 170, 600, 70), "card_done_title", 48, DARK, bold=True),
        label("Name", at(0, 80, 600, 60), size=40, color=DARK, bold=True),
        button("OkBtn", at(0, -150, 300, 100), GREEN, "card_done_ok", 36),
    ]))
    window = [
        node("Quality", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 64)), [image(BLUE)], [
            label("Text", rect(pos=(20, 0), size=(-40, 0)), size=30, bold=True,
                  align="MiddleLeft")]),
        label("Name", at(0, 190, 600, 64), size=44, color=DARK, bold=True),
        node("Info", at(-200, 115, 260, 110), [], [
            node("LevelBg", rect(), [image([0.9, 0.85, 0.7, 1])]),
            label("Level", at(0, 25, 240, 50), size=36, color=DARK, bold=True),
            node("Locked", at(0, 25, 240, 50), [image(GREY)], [
                label("Label", rect(), "card_locked", 30, bold=True)]),
            label("Time", at(0, -28, 240, 46), size=32, color=DARK)]),
        label("Arrow", at(0, 115, 80, 60), value=">>", size=40, color=ORANGE, bold=True),
        node("Next", at(200, 115, 260, 110), [image([0.85, 0.95, 0.85, 1])], [
            label("Level", at(0, 25, 240, 50), size=36, color=DARK, bold=True),
            label("Add", at(0, -28, 240, 46), size=32, color=GREEN, bold=True)]),
        label("TraitCurrent", at(0, 35, 640, 44), size=30, color=DARK),
        label("TraitNext", at(0, -10, 640, 44), size=30, color=GREEN, bold=True),
        label("ToNextTip", at(0, -52, 640, 36), "card_to_next", 26, GREY),
        label("ToUnlockTip", at(0, -52, 640, 36), "card_to_unlock", 26, GREY),
        node("Progress", at(0, -98, 480, 34), [image(GREY), {"type": "engine.Slider", "fields": {
            "fillRect": "Window/Progress/Fill", "value": 0, "interactable": False}}], [
            node("Fill", rect(), [image(CYAN, raycastTarget=False)]),
            label("Text", rect(), size=26, color=DARK, bold=True)]),
        # The card symbol's head at the bar's left end (where collected symbols fly to).
        node("SliderHead", at(-262, -98, 60, 60), [image(WHITE, sprite="SymbolHead_T_tabbu",
                                                         preserveAspect=True,
                                                         raycastTarget=False)]),
        buttons,
        button("CloseBtn", at(300, 236, 64, 64, 0.5, 0.5), RED, value="X", size=36),
        # The card's power-up rows open over the panel.
        button("AttributesBtn", at(140, 248, 220, 52), CYAN, "charscreen_attributes", 28),
        tip2,
        hidden(node("TutorialMask", rect(), [image([0, 0, 0, 0.4], raycastTarget=False)])),
    ]
    fields = {
        "qualityBg_image": "Window/Quality", "qualityText": "Window/Quality/Text",
        "qualityLevelBg_image": "Window/Info/LevelBg", "curUpgradeLevel": "Window/Info/Level",
        "curLevelLocked": "Window/Info/Locked", "curLevelTimeText": "Window/Info/Time",
        "infoGroup": "Window/Info", "toNextArrowObj": "Window/Arrow",
        "nextGroup": "Window/Next", "nextUpgradeLevel": "Window/Next/Level",
        "nextUpgradeLevelAdd": "Window/Next/Add",
        "triteLanguageTextCurrent": "Window/TraitCurrent",
        "triteLanguageTextNext": "Window/TraitNext",
        "toNextTip": "Window/ToNextTip", "toUnLockTip": "Window/ToUnlockTip",
        "characterSymbolSlider": "Window/Progress", "symbolSliderText": "Window/Progress/Text",
        "sliderHeadIcon": "Window/SliderHead",
        "upgradeBtn": "Window/Buttons/UpgradeBtn", "UnlockBtn": "Window/Buttons/UnlockBtn",
        "getCardBtn": "Window/Buttons/GetCardBtn", "selectBtn": "Window/Buttons/SelectBtn",
        "LockedBtn": "Window/Buttons/LockedBtn", "VipGetBtn": "Window/Buttons/VipGetBtn",
        "priceCoinText": "Window/Buttons/UpgradeBtn/Price",
        "priceCoinTextUnlock": "Window/Buttons/UnlockBtn/Price",
        "Tip_2_Panel": "Window/Tip2", "tutorialMask": "Window/TutorialMask",
    }
    tree = popup("CharacterCardPanelPopup", "CharacterUpgradeCardInfo", (680, 560), window,
                 fields, dim=0)
    tree["children"][0]["rectTransform"] = at(0, -360, 680, 560)
    tree["children"].insert(0, preview_drag_area())
    # The menu above the preview's band is dimmed.
    tree["children"].insert(0, node("Top", rect((0, 0.74), (1, 1)),
                                    [image([0.05, 0.08, 0.15, 0.85])]))
    return tree


def celebration_popup():
    # Opaque strips above and below the preview's band hide the menu and the card panel; the
    # figure and its backdrop show through the band.
    band_color = [0.55, 0.2, 0.08, 1]
    window = node("Window", at(0, 0, 620, 330), [image(PAPER)], [
        label("Name", at(0, 100, 580, 64), size=44, color=DARK, bold=True),
        label("Level", at(0, 30, 580, 50), size=34, color=ORANGE, bold=True),
        button("OkBtn", at(0, -85, 300, 100), GREEN, "celebrate_ok", 40),
    ])
    top = node("Top", rect((0, 0.74), (1, 1)), [image(band_color)], [
        outlined_label(label("Title", at(0, -20, 680, 110), size=56, color=GOLD, bold=True))])
    bottom = node("Bottom", rect((0, 0), (1, 0.44)), [image(band_color)], [window])
    fields = {"titleText": "Top/Title", "nameText": "Bottom/Window/Name",
              "levelText": "Bottom/Window/Level"}
    comp = {"type": "CelebrationPopup", "fields": fields}
    return node("CelebrationPopup", rect(), [image([0, 0, 0, 0]), comp],
                [preview_drag_area(), top, bottom])


def celebration_backdrop():
    """The turning sunburst behind the celebrated figure: twelve gold stripes in a ring (the
    ring is built from one stripe when the backdrop is made). A 3-D object: the popup makes it
    under the celebration anchor, in the preview's view, while it shows."""
    stripe = {"name": "Stripe", "transform": {"scale": [2.2, 9, 0.2]},
              "components": [{"type": "engine.MeshRenderer", "fields": {
                  "shape": "box", "material": {"name": "CelebrationStripe",
                                               "color": [1, 0.86, 0.3, 1]}}}]}
    base = "Turning/Stripes/Burst/"
    burst = {"name": "Burst", "transform": {"rotation": [90, 0, 0]},
             "components": [{"type": "CelebrationClone", "fields": {
                 "_targetObject": base + "Stripe", "_copyCount": 12, "_radius": 11,
                 "_destroyOriginal": True, "_alignToCloner": True}}],
             "children": [stripe]}
    stripes = {"name": "Stripes", "transform": {}, "children": [burst]}
    turning = {"name": "Turning", "transform": {}, "children": [stripes]}
    return {"name": "CelebrationBackdrop", "transform": {}, "components": [
        {"type": "CelebrationBackground", "fields": {
            "backgroundRoot": "Turning", "celebrationCloner": "Turning/Stripes",
            "shouldRotate": True}},
        {"type": "UICelebrateController"}], "children": [turning]}


# ---------------------------------------------------------------- the character screen

CARD_W, CARD_H, CARD_GAP = 218, 290, 13


def character_screen():
    """Every character and outfit as a grid of cards on a recycling list (owned ones first), the
    owned count, the coin and gem counters with their shop buttons, and the way back."""
    fields = {"coinAmount": "TopBar/Coins/Amount", "GemAmout": "TopBar/Gems/Amount",
              "cardItemScrollRect": "Cards", "unlockNumText": "Owned/Count",
              "symbolUnlockBtn": "EffectsAt", "levelHelper": "TopBar/Level"}
    cards = node("Cards", rect((0, 0), (1, 1), (0.5, 0.5), (0, -30), (-40, -480)),
                 [image([0.1, 0.13, 0.2, 0.6]), {"type": "engine.RectMask2D"},
                  {"type": "SpirraVerticalScrollRect",
                   "fields": {"itemPrefabName": "UIPrefab/Widgets/CharacterCard",
                              "poolSize": 15, "content": "Cards/Content",
                              "horizontal": False}}], [
        node("Content", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
             [{"type": "engine.GridLayoutGroup",
               "fields": {"cellSize": [CARD_W, CARD_H], "spacing": [CARD_GAP, CARD_GAP],
                          "constraint": "FixedColumnCount", "constraintCount": 3}},
              {"type": "engine.ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}])])
    return node("CharacterScreen", rect(),
                [image([0.16, 0.22, 0.34, 1]), {"type": "CharacterScreen", "fields": fields}], [
        with_level_badge(top_bar(), compact=True),
        button("BuyCoinBtn", rect((0, 1), (0, 1), (0.5, 0.5), (300, -56), (52, 52)), GREEN,
               value="+", size=40),
        button("BuyGemBtn", rect((1, 1), (1, 1), (0.5, 0.5), (-300, -56), (52, 52)), GREEN,
               value="+", size=40),
        button("CharBackBtn", rect((0, 1), (0, 1), (0.5, 0.5), (100, -150), (160, 70)), GREY,
               "charscreen_back", 32),
        outlined_label(label("Title", rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -150),
                                           (360, 70)), "charscreen_title", 50, bold=True)),
        node("Owned", rect((1, 1), (1, 1), (0.5, 0.5), (-120, -150), (200, 60)),
             [image([0.08, 0.12, 0.22, 0.85])], [
            label("Label", rect(amax=(0.5, 1)), "charscreen_owned", 26),
            label("Count", rect(amin=(0.5, 0)), value="1/22", size=30, color=GOLD, bold=True)]),
        cards,
        outfit_strip(),
        node("EffectsAt", at(0, 0, 10, 10)),
    ])


def outfit_strip():
    """One character's looks under the title: its name, the base look's button and the first
    outfit's button (the screen adds the others beside it), a marker under the chosen one, and
    the choose button with one look per state. A swipe over the strip changes the character."""
    def outfit_button(name, x, key=None, value=""):
        return button(name, at(x, 4, 100, 50), BLUE, key, 24, value=value,
                      extra=[{"type": "CharacterThemeButton"}])
    choose_fields = {"selectedLabel": "Outfits/ChooseBtn/Select/Label",
                     "buyPriceLabel": "Outfits/ChooseBtn/Buy/Price",
                     "lockedSymbolProgress": "Outfits/ChooseBtn/LockedSymbol/Progress",
                     "buy": "Outfits/ChooseBtn/Buy", "select": "Outfits/ChooseBtn/Select",
                     "lockedTheme": "Outfits/ChooseBtn/LockedTheme",
                     "lockedSymbol": "Outfits/ChooseBtn/LockedSymbol"}
    choose = node("ChooseBtn", at(280, 0, 110, 56),
                  [image(GREEN), {"type": "engine.Button"},
                   {"type": "CharacterScreenSelectButton", "fields": choose_fields}], [
        node("Select", rect(), [], [label("Label", rect(), size=24, bold=True)]),
        hidden(node("Buy", rect(), [], [label("Price", rect(), size=24, bold=True)])),
        hidden(node("LockedTheme", rect(), [image(GREY, raycastTarget=False)], [
            label("Label", rect(), "card_locked", 22, bold=True)])),
        hidden(node("LockedSymbol", rect(), [image(GREY, raycastTarget=False)], [
            label("Progress", rect(), size=24, bold=True)])),
    ])
    shifter = {"type": "UICharacterThemeShifter", "fields": {
        "_defaultCharacterThemeButton": "Outfits/BaseBtn",
        "_customCharacterThemeButton": "Outfits/OutfitBtn", "_selectedMarker": "Outfits/Marker"}}
    return node("Outfits", rect((0, 1), (1, 1), (0.5, 0.5), (0, -232), (-40, 64)),
                [image([0.08, 0.12, 0.22, 0.85]), {"type": "SliderSelectCharacter"}, shifter], [
        label("Who", at(-270, 0, 130, 56), size=26, color=GOLD, bold=True),
        node("Marker", at(-150, 4, 110, 60), [image(GOLD, raycastTarget=False)]),
        outfit_button("BaseBtn", -150, "charscreen_outfit_base"),
        outfit_button("OutfitBtn", -40, value="1"),
        choose,
    ])


def character_card():
    """One card: portrait (grey while locked), nickname, level badge, the in-use mark, and the
    symbol bar with its count and the arrow of an affordable step."""
    fields = {"selectedTip": "InUse", "characterLV": "Level/Text", "characterName": "Name",
              "characterSymbolSliderNum": "Symbols/Num", "characterSymbolSlider": "Symbols/Fill",
              "upgradeArrow": "Symbols/Arrow", "portrait": "Portrait", "lockMark": "Lock",
              "maxLevelObj": "Level/Max", "upLevelObj": "Level/Up"}
    return node("CharacterCard", rect((0, 1), (0, 1), (0.5, 0.5), (0, 0), (CARD_W, CARD_H)),
                [image(PAPER), {"type": "engine.Button"},
                 {"type": "CharacterCardItem", "fields": fields}], [
        node("Portrait", at(0, 32, 180, 180), [image(WHITE, raycastTarget=False,
                                                     preserveAspect=True)]),
        hidden(node("Lock", at(60, 90, 44, 44), [image(GREY, raycastTarget=False)], [
            label("Glyph", rect(), value="✕", size=28, bold=True)])),
        node("Level", at(-72, 112, 64, 40), [image(GOLD, raycastTarget=False)], [
            label("Text", rect(), value="1", size=28, color=DARK, bold=True),
            hidden(label("Max", at(0, -30, 64, 24), "charscreen_max", 18, RED, bold=True)),
            node("Up", at(0, 0, 1, 1))]),
        hidden(node("InUse", at(50, 112, 110, 36), [image(GREEN, raycastTarget=False)], [
            label("Text", rect(), "charscreen_selected", 22, bold=True)])),
        label("Name", at(0, -78, 206, 40), size=26, color=DARK, bold=True),
        node("Symbols", at(-10, -120, 170, 30), [image([0.3, 0.3, 0.34, 1], raycastTarget=False)], [
            node("Fill", rect(), [image(ORANGE, type="Filled", fillMethod="Horizontal",
                                        fillAmount=0, raycastTarget=False)]),
            label("Num", rect(), value="0/0", size=22, bold=True),
            hidden(node("Arrow", rect((1, 0.5), (1, 0.5), (0.5, 0.5), (22, 0), (30, 30)),
                        [image(GREEN, raycastTarget=False)], [
                label("Glyph", rect(), value="▲", size=20, bold=True)]))]),
    ])


ATTRIBUTE_ROWS = [("FlyPack", "flypack"), ("CoinMagnet", "coinmagnet"),
                  ("SuperShoe", "supershoes"), ("DoubleMulti", "doublemultiplier"),
                  ("DoubleCoins", "doublecoins"), ("AddExp", "addexp"),
                  ("AddCoins", "addcoins"), ("AddScore", "addscore")]


def attribute_row(i, kind, key):
    base = "Window/Attributes/Row%d/" % i
    fields = {"type": kind, "maxIcon": base + "Max", "coinIcon": base + "UpgradeBtn/Coin",
              "gemIcon": base + "UpgradeBtn/Gem", "symbolIcon": base + "UpgradeBtn/Symbol",
              "priceCoinTxt": base + "UpgradeBtn/CoinPrice",
              "priceGemTxt": base + "UpgradeBtn/GemPrice",
              "priceSymbolTxt": base + "UpgradeBtn/SymbolPrice",
              "upgradeBtn": base + "UpgradeBtn", "upgradeSlider": base + "Bar/Fill",
              "curLevelUpgradeNum": base + "Cur", "nextLevelUpgradeNum": base + "Next",
              "toNextArrow": base + "Arrow", "levelText": base + "Level"}
    price = [node("Coin", at(-48, 0, 34, 34), [icon_image(COIN_ICON)]),
             label("CoinPrice", at(18, 0, 96, 50), size=28, bold=True, align="MiddleLeft"),
             hidden(node("Gem", at(-48, 0, 34, 34), [icon_image(GEM_ICON)])),
             hidden(label("GemPrice", at(18, 0, 96, 50), size=28, bold=True,
                          align="MiddleLeft")),
             hidden(node("Symbol", at(-48, 0, 34, 34), [image(WHITE, raycastTarget=False)])),
             hidden(label("SymbolPrice", at(18, 0, 96, 50), size=28, bold=True,
                          align="MiddleLeft"))]
    return node("Row%d" % i, rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -i * 78), (620, 72)),
                [image([0.9, 0.87, 0.8, 1]), {"type": "CharacterAttributeCell",
                                               "fields": fields}], [
        label("Name", at(-180, 16, 250, 40), "charscreen_attr_" + key, 26, DARK,
              align="MiddleLeft", bold=True),
        node("Bar", at(-215, -20, 180, 16), [image([0.6, 0.6, 0.62, 1], raycastTarget=False)], [
            node("Fill", rect(), [image(GREEN, type="Filled", fillMethod="Horizontal",
                                        fillAmount=0, raycastTarget=False)])]),
        label("Level", at(-90, -20, 64, 30), value="1/6", size=22, color=DARK),
        label("Cur", at(30, 16, 130, 40), size=28, color=DARK, bold=True),
        hidden(node("Arrow", at(-10, -20, 26, 26), [image(GREEN, raycastTarget=False)], [
            label("Glyph", rect(), value="▲", size=18, bold=True)])),
        hidden(label("Next", at(50, -20, 100, 32), size=24, color=[0.15, 0.55, 0.25, 1],
                     bold=True, align="MiddleLeft")),
        hidden(label("Max", at(215, 0, 160, 60), "charscreen_max", 32, ORANGE, bold=True)),
        node("UpgradeBtn", at(215, 0, 170, 60), [image(BLUE), {"type": "engine.Button"}], price),
    ])


def character_buffer_popup():
    """One card: portrait, nickname, level and symbols, the unlock or choose button, and the
    card's attribute rows with their upgrades (covered while the card is not owned)."""
    fields = {"nameText": "Window/Name", "levelText": "Window/Level",
              "symbolText": "Window/Symbols/Num", "symbolFill": "Window/Symbols/Fill",
              "portrait": "Window/Portrait", "buyBtn": "Window/BuyBtn",
              "buyPriceText": "Window/BuyBtn/Price", "buyCoinIcon": "Window/BuyBtn/Coin",
              "buyGemIcon": "Window/BuyBtn/Gem", "selectBtn": "Window/SelectBtn",
              "selectedTip": "Window/InUse", "attributes": "Window/Attributes"}
    rows = [attribute_row(i, kind, key) for i, (kind, key) in enumerate(ATTRIBUTE_ROWS)]
    help_fields = {"upgradeMaskBtn": "Window/Attributes/Mask",
                   "attributeCells": ["Window/Attributes/Row%d" % i
                                      for i in range(len(ATTRIBUTE_ROWS))]}
    attributes = node("Attributes", at(0, -137, 620, 624),
                      [{"type": "CharacterAttributesHelp", "fields": help_fields}],
                      rows + [hidden(node("Mask", rect(), [image([0.97, 0.95, 0.9, 0.7])], [
                          node("Note", at(0, 0, 520, 90), [image([0.08, 0.12, 0.22, 0.92])], [
                              label("Text", rect(), "charscreen_locked", 30, bold=True)])]))])
    # The window stands clear of the bottom tab bar, which stays over the popups.
    tree = popup("CharacterBufferPopup", "CharacterBufferPopup", (660, 1060), [
        node("Portrait", at(-200, 395, 180, 180), [image(WHITE, raycastTarget=False,
                                                         preserveAspect=True)]),
        label("Name", at(90, 455, 380, 60), size=40, color=DARK, align="MiddleLeft", bold=True),
        label("Level", at(90, 405, 380, 44), size=30, color=DARK, align="MiddleLeft"),
        node("Symbols", at(90, 355, 380, 36), [image([0.3, 0.3, 0.34, 1], raycastTarget=False)], [
            node("Fill", rect(), [image(ORANGE, type="Filled", fillMethod="Horizontal",
                                        fillAmount=0, raycastTarget=False)]),
            label("Num", rect(), value="0/0", size=24, bold=True)]),
        node("BuyBtn", at(90, 285, 320, 76), [image(ORANGE), {"type": "engine.Button"}], [
            label("Label", rect(amax=(0.5, 1)), "charscreen_unlock", 32, bold=True),
            hidden(node("Coin", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (24, 0), (36, 36)),
                        [icon_image(COIN_ICON)])),
            hidden(node("Gem", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (24, 0), (36, 36)),
                        [icon_image(GEM_ICON)])),
            label("Price", rect(amin=(0.5, 0), pos=(30, 0), size=(-50, 0)), size=30,
                  align="MiddleLeft", bold=True)]),
        hidden(button("SelectBtn", at(90, 285, 320, 76), GREEN, "charscreen_select", 34)),
        hidden(node("InUse", at(90, 285, 320, 76), [image([0.2, 0.55, 0.3, 0.35])], [
            label("Text", rect(), "charscreen_selected", 34, [0.15, 0.45, 0.2, 1], bold=True)])),
        label("AttributesTitle", at(0, 205, 600, 50), "charscreen_attributes", 34, DARK,
              bold=True),
        attributes,
        button("CardCloseBtn", at(0, -492, 260, 64), GREY, "charscreen_close", 34),
    ], fields)
    tree["children"][0]["rectTransform"] = at(0, 60, 660, 1060)
    return tree


# ---------------------------------------------------------------- the weekly leaderboard

def leaderboard_popup():
    """The week's board above the tab bar: title, the player's own row, the recycling list of
    the board with its reward-band headers, the week's number and the time left of it, the loading
    and empty notes, and a close button."""
    board = node("List", at(0, -75, 640, 680),
                 [image([0.86, 0.83, 0.76, 1]), {"type": "engine.RectMask2D"},
                  {"type": "SpirraVerticalScrollRect",
                   "fields": {"itemPrefabName": "UIPrefab/Widgets/LeaderboardRow", "poolSize": 10,
                              "content": "Window/List/Content", "horizontal": False}}], [
        node("Content", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
             [{"type": "engine.VerticalLayoutGroup", "fields": {"spacing": 4}},
              {"type": "engine.ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}])])
    my_row = leaderboard_row()
    my_row["name"] = "MyRow"
    my_row["rectTransform"] = at(0, 378, 640, 90)
    my_row["components"] = [image([0.98, 0.88, 0.55, 1]), {"type": "LeaderboardItem"}]
    # The name field lies over the shown name; its own text shows only while editing.
    name_field = input_field("NameInput", rect(amin=(0, 0.45), amax=(0.7, 1), pos=(85, 0),
                                               size=(-191, 0)), "settings_name_hint",
                             extra=[{"type": "SentiWords"}])
    name_field["components"][0] = image([1, 1, 1, 0])
    name_field["components"][1]["fields"].update({
        "textComponent": "Window/MyRow/NameInput/Text", "placeholder": None})
    name_field["children"] = [hidden(name_field["children"][0])]
    my_row["children"] += [
        name_field,
        button("RenameBtn", rect((0, 0), (0, 0), (0.5, 0.5), (400, 22), (110, 36)), ORANGE,
               "Leaderboard_Rename", 22),
    ]
    # The rank-change overlay over the list: seven rows (the last one slides in), shown on the
    # first filled board of the popup's life.
    def overlay_row(i):
        row = leaderboard_row()
        row["name"] = "Row%d" % i
        row["rectTransform"] = rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (630, 96))
        row["components"] = [{"type": "LeaderboardItem"}, {"type": "LeaderboardItem_Animation"}]
        entry, band = row["children"]
        entry["components"] = [image([0.97, 0.95, 0.9, 1])] + entry["components"]
        band["rectTransform"] = rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 46))
        return row
    overlay = hidden(node("RankAnim", at(0, -75, 640, 680),
                          [image([0.86, 0.83, 0.76, 1]), {"type": "engine.RectMask2D"},
                           {"type": "LeaderboardAniamtionItemctl",
                            "fields": {"getRackidx": 3, "offsetNum": 3}}],
                          [overlay_row(i) for i in range(7)]))
    return node("LeaderboardPopup", rect(), [image([0, 0, 0, 0.6]),
                                             {"type": "LeaderboardPopup"}], [
        node("Window", at(0, 70, 680, 1040), [image(PAPER)], [
            label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -20), (-40, 70)), "Leaderboard_Title",
                  46, DARK, bold=True),
            my_row,
            # The boards: every player's, and the subscribers'; the shown one is underlined.
            node("Tabs", at(0, 298, 640, 54), [], [
                button(name, at(x, 0, 205, 54), color, key, 28, children=[
                    hidden(node("On", rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 6)),
                                [image(GOLD, raycastTarget=False)]))])
                for name, x, color, key in (("GlobalTab", -215, BLUE, "Leaderboard_TabAll"),
                                            ("VipTab", 0, ORANGE, "Leaderboard_TabVip"))] + [
                # The friends' board: shown while the player is logged in socially.
                hidden(button("FriendTab", at(215, 0, 205, 54), GREEN, "Leaderboard_TabFriends",
                              28, children=[
                    hidden(node("On", rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 6)),
                                [image(GOLD, raycastTarget=False)]))]))]),
            board,
            overlay,
            # Either side of the title: the week's number and the time left of it.
            hidden(label("WeekOfYear", at(-252, 465, 160, 44), "Leaderboard_Week", 24, DARK,
                         align="MiddleLeft")),
            hidden(label("WeekRewardLeftTime", at(252, 465, 160, 44), "Leaderboard_LeftTime", 22,
                         DARK, align="MiddleRight")),
            hidden(label("Loading", at(0, -60, 600, 80), "Leaderboard_Loading", 34, DARK)),
            hidden(label("Empty", at(0, -60, 600, 80), "Leaderboard_Empty", 34, DARK)),
            button("CloseBtn", at(-246, -480, 152, 70), GREEN, "Leaderboard_Close", 30),
            button("TopRunBtn", at(246, -480, 152, 70), BLUE, "TopRun_Open", 30),
            # Shown only to a player who is not subscribed: opens the subscription offer.
            button("SubscribeBtn", at(82, -480, 152, 70), ORANGE, "Leaderboard_Subscribe", 28),
            # The social login: logs in (or, logged in, out); the badged one, shown until the
            # first login's gems are taken, tells of them.
            button("LoginFbBtn", at(-82, -480, 152, 70), [0.23, 0.35, 0.6, 1], "Leaderboard_Login",
                   28, children=[hidden(label("OutLabel", rect(), "Leaderboard_Logout", 28,
                                              bold=True))]),
            hidden(button("LoginFbBtn_reward", at(-82, -480, 152, 70), [0.23, 0.35, 0.6, 1],
                          "Leaderboard_Login", 28, children=[
                node("Badge", at(62, 38, 78, 34), [image(GOLD, raycastTarget=False)], [
                    node("Icon", at(-22, 0, 28, 28), [icon_image(GEM_ICON)]),
                    label("Amount", at(12, 0, 40, 30), value="+10", size=22, color=DARK,
                          bold=True)])])),
        ])])


def leaderboard_row():
    """One row of the board: an entry (badge or rank, picture, name, level, score; the player's
    own marked) or a reward band's header (its caption and its gems and coins)."""
    badge = lambda n, color: hidden(node("Badge%d" % n, at(50, 0, 60, 60, 0), [image(color)], [
        label("Glyph", rect(), value=str(n), size=32, color=DARK, bold=True)]))
    entry = node("Entry", rect(), [], [
        hidden(node("MyselfBg", rect(), [image([1, 1, 1, 0.35], raycastTarget=False)])),
        label("Rank", at(50, 0, 80, 80, 0), size=34, color=DARK, bold=True),
        badge(1, GOLD), badge(2, [0.8, 0.82, 0.86, 1]), badge(3, [0.85, 0.55, 0.3, 1]),
        node("Avatar", at(130, 0, 70, 70, 0), [image(WHITE, preserveAspect=True)]),
        label("Name", rect(amin=(0, 0.45), amax=(0.7, 1), pos=(85, 0), size=(-191, 0)), size=30,
              color=DARK, align="MiddleLeft", bold=True),
        label("Level", rect(amin=(0, 0), amax=(0.7, 0.45), pos=(85, 0), size=(-191, 0)),
              "Leaderboard_Level", size=24, color=GREY, align="MiddleLeft"),
        label("Score", rect(amin=(0.65, 0), amax=(1, 1), pos=(-20, 0), size=(-20, 0)), size=32,
              color=BLUE, align="MiddleRight", bold=True),
        hidden(node("Me", at(-8, 0, 8, 70, 1), [image(ORANGE, raycastTarget=False)])),
        # On a friend's row of the friends' board: a gift of coins to that friend.
        hidden(button("SendGiftBtn", at(-215, 0, 120, 48, 1), GREEN, "Leaderboard_SendGift", 24)),
    ])
    band = hidden(node("Band", rect(), [image([0.2, 0.5, 0.85, 0.9])], [
        node("Caption", rect(amax=(0.5, 1), pos=(20, 0), size=(-20, 0)),
             [text(30, WHITE, "MiddleLeft", bold=True), localized("Leaderboard_Top3Reward")]),
        node("Gem", at(-250, 0, 40, 40, 1), [icon_image(GEM_ICON)]),
        label("Gems", at(-180, 0, 90, 50, 1), size=28, align="MiddleLeft", bold=True),
        node("Coin", at(-120, 0, 40, 40, 1), [icon_image(COIN_ICON)]),
        label("Coins", at(-50, 0, 100, 50, 1), size=28, align="MiddleLeft", bold=True),
    ]))
    return node("LeaderboardRow", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (630, 86)),
                [image([0.97, 0.95, 0.9, 1]), {"type": "LeaderboardItem"}], [entry, band])


# ---------------------------------------------------------------- the top-run ranking

TOP_RUN_TIERS = (("icon_gold", GOLD), ("icon_silver", [0.8, 0.82, 0.86, 1]),
                 ("icon_bronze", [0.85, 0.55, 0.3, 1]))


def rank_screen():
    """The week's top runs: title, the page tabs, the own row, the time left in the week and the
    recycling list of places with its medal headers; the medal page; a back button."""
    ranked = node("List", at(0, -125, 640, 700),
                  [image([0.86, 0.83, 0.76, 1]), {"type": "engine.RectMask2D"},
                   {"type": "SpirraVerticalScrollRect",
                    "fields": {"itemPrefabName": "UIPrefab/Widgets/TopRunRow", "poolSize": 8,
                               "content": "Window/HighScore/List/Content",
                               "horizontal": False}}], [
        node("Content", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
             [{"type": "engine.VerticalLayoutGroup", "fields": {"spacing": 4}},
              {"type": "engine.ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}])])
    my_rank = node("MyRank", at(0, 330, 640, 90), [image([0.98, 0.88, 0.55, 1])], [
        label("Rank", at(60, 0, 110, 80, 0), value="--", size=34, color=DARK, bold=True),
        label("Me", at(155, 0, 70, 60, 0), "TopRun_Me", 28, GREY, align="MiddleLeft"),
        label("Name", at(320, 0, 220, 80, 0), size=28, color=DARK, align="MiddleLeft",
              bold=True),
        label("Score", at(-95, 0, 170, 80, 1), value="-----", size=32, color=BLUE,
              align="MiddleRight", bold=True),
    ])
    # The countdown's text carries its own "LEFT".
    time_left = hidden(node("TimeLeft", at(0, 262, 640, 50), [], [
        label("Time", rect(), size=30, color=DARK, bold=True),
    ]))

    def medal_row(name, key, color, y):
        return node(name, at(0, y, 560, 110), [image([0.97, 0.95, 0.9, 1])], [
            node("Trophy", at(70, 0, 90, 90, 0),
                 [image(color, sprite=TROPHY_ICON, raycastTarget=False, preserveAspect=True)]),
            label("Label", rect(amax=(0.7, 1), pos=(130, 0), size=(-150, 0)), key, 32, DARK,
                  align="MiddleLeft", bold=True),
            label("Amount", rect(amin=(0.7, 0), pos=(-20, 0), size=(-20, 0)), value="--",
                  size=40, color=BLUE, align="MiddleRight", bold=True),
        ])
    medals = hidden(node("Medal", rect(), [], [
        medal_row("Gold", "TopRun_GoldMedals", TOP_RUN_TIERS[0][1], 200),
        medal_row("Silver", "TopRun_SilverMedals", TOP_RUN_TIERS[1][1], 60),
        medal_row("Bronze", "TopRun_BronzeMedals", TOP_RUN_TIERS[2][1], -80),
    ]))
    return node("RankScreen", rect(), [image([0, 0, 0, 0.6]), {"type": "RankScreen"}], [
        node("Window", at(0, 40, 680, 1120), [image(PAPER)], [
            label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-40, 70)), "TopRun_Title",
                  44, DARK, bold=True),
            node("Tabs", at(0, 420, 640, 70), [], [
                button("ScoreTab", at(-160, 0, 300, 64), GOLD, "TopRun_ScoreTab", 30, DARK),
                button("MedalTab", at(160, 0, 300, 64), [0.8, 0.8, 0.8, 1], "TopRun_MedalTab",
                       30, DARK),
            ]),
            node("HighScore", rect(), [], [my_rank, time_left, ranked]),
            medals,
            button("CloseBtn", at(0, -520, 260, 72), GREEN, "TopRun_Close", 32),
        ])])


def top_run_row():
    """One place of the week: its medal disc with the place, the name and country, the score."""
    tiers = [hidden(node(name, at(50, 0, 64, 64, 0), [image(color)])) for name, color in
             TOP_RUN_TIERS]
    return node("TopRunRow", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (630, 80)),
                [image([0.97, 0.95, 0.9, 1]), {"type": "TopRunCell"}], tiers + [
        label("Rank", at(50, 0, 80, 70, 0), size=30, color=DARK, bold=True),
        label("Name", rect(amin=(0, 0.4), amax=(0.65, 1), pos=(60, 0), size=(-130, 0)), size=30,
              color=DARK, align="MiddleLeft", bold=True),
        label("Country", rect(amin=(0, 0), amax=(0.65, 0.4), pos=(60, 0), size=(-130, 0)),
              size=22, color=GREY, align="MiddleLeft"),
        label("Score", rect(amin=(0.6, 0), amax=(1, 1), pos=(-20, 0), size=(-20, 0)), size=32,
              color=BLUE, align="MiddleRight", bold=True),
    ])


def top_run_tip():
    """A header before the gold, silver or bronze places."""
    return node("TopRunTip", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (630, 52)),
                [image([0.3, 0.36, 0.5, 1]), {"type": "TopRunTipCell"}], [
        hidden(label("Gold", rect(), "TopRun_Gold", 28, GOLD, bold=True)),
        hidden(label("Silver", rect(), "TopRun_Silver", 28, [0.88, 0.9, 0.94, 1], bold=True)),
        hidden(label("Bronze", rect(), "TopRun_Bronze", 28, [0.95, 0.65, 0.4, 1], bold=True)),
    ])


def rank_loading_popup():
    """The wait notice of a pull: tapping it hides it."""
    return popup("RankLoadingPopup", "RankLoadingPopup", (520, 260), [
        button("BgBtn", rect(), PAPER, "TopRun_Loading", 34, DARK),
    ])


# ---------------------------------------------------------------- the inbox

def mail_popup():
    """The inbox: a title, the recycling list of mails, the loading, load-failed and no-network
    notes and a close button."""
    mails = node("List", at(0, 10, 600, 760),
                 [image([0.86, 0.83, 0.76, 1]), {"type": "engine.RectMask2D"},
                  {"type": "SpirraVerticalScrollRect",
                   "fields": {"itemPrefabName": "UIPrefab/Widgets/MailRow", "poolSize": 6,
                              "content": "Window/List/Content", "horizontal": False}}], [
        node("Content", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
             [{"type": "engine.VerticalLayoutGroup", "fields": {"spacing": 6}},
              {"type": "engine.ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}])])
    return popup("MailPopup", "MailPopup", (660, 1000), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -20), (-40, 70)), "Mail_Title", 46, DARK,
              bold=True),
        mails,
        hidden(label("Loading", at(0, 10, 560, 80), "Mail_Loading", 34, DARK)),
        hidden(label("Empty", at(0, 10, 560, 80), "Mail_Empty", 34, DARK)),
        hidden(label("NoNet", at(0, 10, 560, 80), "Mail_NoNet", 34, DARK)),
        button("CloseBtn", at(0, -430, 260, 80), GREEN, "Mail_Close", 32),
    ])


def mail_row():
    """One mail: its title and text, its goods (gems and coins) and the claim, read or claimed
    button."""
    return node("MailRow", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (580, 200)),
                [image([0.97, 0.95, 0.9, 1]), {"type": "MailItem"},
                 # The entry: each row fades in and grows to its size, after the rows above it.
                 {"type": "engine.CanvasGroup", "fields": {"alpha": 0}},
                 {"type": "engine.TweenAlpha", "fields": {"from": 0, "to": 1, "duration": 0.25}},
                 {"type": "engine.TweenScale", "fields": {"from": [0.9, 0.9, 1], "to": [1, 1, 1],
                                                          "duration": 0.25}}], [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -10), (-40, 44)), size=32, color=DARK,
              align="MiddleLeft", bold=True),
        label("Text", rect((0, 0.35), (0.68, 0.75), pos=(10, 0), size=(-30, 0)), size=24,
              color=GREY, align="UpperLeft"),
        node("Goods", rect((0, 0), (0.68, 0.35), pos=(10, 0), size=(-30, 0)), [], [
            node("Gem", at(20, 0, 40, 40, 0), [icon_image(GEM_ICON)]),
            label("Gems", at(90, 0, 90, 44, 0), size=28, color=DARK, align="MiddleLeft",
                  bold=True),
            node("Coin", at(170, 0, 40, 40, 0), [icon_image(COIN_ICON)]),
            label("Coins", at(245, 0, 110, 44, 0), size=28, color=DARK, align="MiddleLeft",
                  bold=True),
        ]),
        button("ClaimBtn", at(-100, -30, 160, 70, 1), GREEN, "Mail_Claim", 30),
        button("ReadBtn", at(-100, -30, 160, 70, 1), BLUE, "Mail_Read", 30, active=False),
        button("ClaimedBtn", at(-100, -30, 160, 70, 1), GREY, "Mail_Claimed", 30, active=False),
    ])
# ---------------------------------------------------------------- settings and network popups

def input_field(name, r, placeholder_key, limit=16, extra=()):
    """A text field: its typed text and a placeholder shown while it is empty."""
    return node(name, r, [image(WHITE), {"type": "engine.InputField", "fields": {
        "characterLimit": limit, "textComponent": None, "placeholder": None}}] + list(extra), [
        node("Text", rect(size=(-24, 0)), [text(32, DARK, align="MiddleLeft")]),
        node("Placeholder", rect(size=(-24, 0)),
             [text(30, GREY, align="MiddleLeft"), localized(placeholder_key)]),
    ])


def settings_popup():
    """The options page: audio switches, the name, the language list, the redeem code, the
    social buttons and the privacy pages. The language list opens over it."""
    def row_label(name, y, key):
        return label(name, rect((0, 0.5), (0, 0.5), (0, 0.5), (40, y), (200, 80)), key, 32,
                     DARK, align="MiddleLeft", bold=True)

    def settings_switch(name, y, key):
        sw = switch(name, y, key)
        sw["rectTransform"] = at(0, y, 560, 84)
        return sw

    name_field = input_field("NameInput", at(-70, 170, 420, 76), "settings_name_hint",
                             extra=[{"type": "SentiWords"}])
    name_field["components"][1]["fields"].update({
        "textComponent": "Window/NameInput/Text", "placeholder": "Window/NameInput/Placeholder"})
    redeem_field = input_field("RedeemInput", at(0, 0, 360, 76), "settings_redeem_hint", 24)
    redeem_field["rectTransform"] = at(95, 0, 370, 76)
    redeem_field["components"][1]["fields"].update({
        "textComponent": "Window/CdkeyPanel/RedeemInput/Text",
        "placeholder": "Window/CdkeyPanel/RedeemInput/Placeholder"})

    languages = [("English", "English"), ("Chinese(Simplified)", "简体中文")]
    rows = []
    for i, (key, shown) in enumerate(languages):
        path = "LanguagePop/Window/Rows/%s" % key
        rows.append(node(key, at(0, 60 - i * 110, 440, 96), [
            image([0.92, 0.9, 0.85, 1]),
            {"type": "engine.Toggle", "fields": {"isOn": False, "graphic": path + "/Box/On",
                                                 "group": "LanguagePop/Window/Rows"}},
            {"type": "SettingLanguageToggleItem",
             "fields": {"languageKey": key, "languageToggle": path}}], [
            node("Box", rect((0, 0.5), (0, 0.5), (0, 0.5), (24, 0), (52, 52)), [image(GREY)], [
                node("On", at(0, 0, 34, 34), [image(GREEN)])]),
            label("Label", rect(pos=(50, 0), size=(-140, 0)), value=shown, size=36, color=DARK,
                  align="MiddleLeft", bold=True)]))
    language_pop = node("LanguagePop", rect(), [image([0, 0, 0, 0.5])], [
        node("Window", at(0, 0, 560, 520), [image(PAPER)], [
            label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-40, 80)),
                  "settings_language", 46, DARK, bold=True),
            node("Rows", at(0, 20, 480, 260), [{"type": "engine.ToggleGroup"}], rows),
            button("DoneBtn", at(0, -190, 320, 96), GREEN, "settings_done", 36)])],
        active=False)

    fields = {
        "fbBtn": "Window/LoginBtn", "fbBtn_follow": "Window/FollowBtn",
        "myNameTxt": "Window/NameLabel",
        "nameInputField": "Window/NameInput", "redeemInputField": "Window/CdkeyPanel/RedeemInput",
        "cdkeyPanel": "Window/CdkeyPanel", "renameBtnObj": "Window/RenameBtn",
        "LanguagePop": "LanguagePop",
        "LanguageItem": ["LanguagePop/Window/Rows/%s" % k for k, _ in languages],
        "MusicBtn": "Window/MusicBtn", "SoundBtn": "Window/SoundBtn",
    }
    tree = popup("SettingsPopup_CN", "SettingsPopup", (640, 1232), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-40, 80)), "settings_title", 52,
              DARK, bold=True),
        settings_switch("MusicBtn", 380, "settings_music"),
        settings_switch("SoundBtn", 284, "settings_sound"),
        hidden(label("NameLabel", at(0, 226, 560, 30), "settings_name", 24, DARK)),
        name_field,
        button("RenameBtn", at(215, 170, 130, 76), ORANGE, "settings_rename", 28),
        button("LanguageBtn", at(0, 72, 560, 84), BLUE, "settings_language", 36),
        node("CdkeyPanel", at(0, -30, 560, 84), [], [
            label("Label", rect((0, 0), (0, 1), (0, 0.5), (0, 0), (180, 0)), "settings_redeem",
                  30, DARK, align="MiddleLeft", bold=True),
            redeem_field]),
        button("LoginBtn", at(0, -136, 560, 84), [0.23, 0.35, 0.6, 1], "settings_login", 34),
        button("FollowBtn", at(0, -232, 560, 84), [0.3, 0.45, 0.75, 1], "settings_follow", 34),
        button("PrivacyBtn", at(-140, -330, 270, 72), GREY, "settings_privacy", 28),
        button("CoppaBtn", at(140, -330, 270, 72), GREY, "settings_children_privacy", 28),
        button("RateBtn", at(-140, -426, 270, 72), ORANGE, "settings_rate", 28),
        button("RealNameBtn", at(140, -426, 270, 72), BLUE, "settings_realname", 28),
        button("CloseBtn", at(0, -526, 320, 90), GREEN, "settings_close", 38),
    ], fields)
    tree["children"].append(language_pop)
    return tree


def no_network_popup():
    """A short notice that closes itself."""
    fields = {"tween": "Window", "background": "Window"}
    return popup("NoNetworkPopup", "NoNetworkPopup", (600, 260), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-40, 80)), "no_network_title",
              46, DARK, bold=True),
        label("Text", at(0, -40, 540, 120), "tip_net_error", 32, DARK),
    ], fields, dim=0.3)


def connect_social_popup():
    """One social-login button and its first-login reward."""
    fields = {"fb_login": "Window/LoginBtn"}
    return popup("ConnectWithFacebookPopup", "ConnectWithFacebookPopup", (600, 520), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-40, 80)), "connect_title", 46,
              DARK, bold=True),
        label("Text", at(0, 60, 540, 140), "connect_text", 32, DARK),
        button("LoginBtn", at(0, -90, 420, 100), [0.23, 0.35, 0.6, 1], "settings_login", 36),
        button("CloseBtn", at(0, -200, 300, 84), GREY, "settings_close", 32),
    ], fields)


def rate_us_popup():
    """The rate-us popup: five stars on the rating page (four or five open the store's rating
    page, fewer the suggestion page), and the suggestion page with its text and send button."""
    stars = [button("Star%d" % i, at(-220 + (i - 1) * 110, 0, 96, 96), GOLD, value="★",
                    size=56) for i in range(1, 6)]
    mail_field = input_field("SuggestionInput", at(0, 10, 500, 150), "rate_mail_hint", 200)
    mail_field["components"][1]["fields"].update({
        "textComponent": "Window/PanelMail/SuggestionInput/Text",
        "placeholder": "Window/PanelMail/SuggestionInput/Placeholder"})
    fields = {"panelRate": "Window/PanelRate", "panelMail": "Window/PanelMail",
              "Suggestion_Field": "Window/PanelMail/SuggestionInput"}
    return popup("LikeUsPopup", "RateUsPopup", (620, 560), [
        node("PanelRate", rect(), [], [
            label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -30), (-80, 80)), "rate_title", 44,
                  DARK, bold=True),
            label("Text", at(0, 110, 540, 80), "rate_text", 32, DARK),
            node("Stars", at(0, -10, 560, 110), [], stars)]),
        node("PanelMail", rect(), [], [
            label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -30), (-80, 80)),
                  "rate_mail_title", 44, DARK, bold=True),
            mail_field,
            button("SubmitBtn", at(0, -150, 300, 90), GREEN, "rate_submit", 38)],
             active=False),
        button("CloseBtn", rect((1, 1), (1, 1), (1, 1), (-12, -12), (64, 64)), GREY, value="X",
               size=34),
    ], fields)


def rating_popup():
    """The one-button rating popup."""
    return popup("RatingPopup", "RatingPopup", (600, 440), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -30), (-80, 80)), "rating_title", 44,
              DARK, bold=True),
        label("Text", at(0, 40, 520, 120), "rating_text", 32, DARK),
        button("OkBtn", at(0, -120, 320, 96), GREEN, "rating_ok", 38),
        button("CloseBtn", rect((1, 1), (1, 1), (1, 1), (-12, -12), (64, 64)), GREY, value="X",
               size=34),
    ])


def real_name_popup():
    """Real-name registration: the registration page (name, identity number), the visitor page
    and the minor's allowance page; one shows at a time."""
    def field(name, y, hint, limit):
        f = input_field(name, at(0, y, 500, 84), hint, limit)
        f["components"][1]["fields"].update({
            "textComponent": "Window/RealNamePanel/%s/Text" % name,
            "placeholder": "Window/RealNamePanel/%s/Placeholder" % name})
        return f
    fields = {"nameInput": "Window/RealNamePanel/NameInput",
              "idInput": "Window/RealNamePanel/IdInput",
              "RealNamePanel": "Window/RealNamePanel", "VisitorPanel": "Window/VisitorPanel",
              "YoungTipPanel": "Window/YoungTipPanel",
              "YounTipText": "Window/YoungTipPanel/Text",
              "VisitorTipText": "Window/VisitorPanel/Text"}
    return popup("RealNamePopUp", "RealNamePopup", (640, 700), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -30), (-80, 80)), "realname_title", 44,
              DARK, bold=True),
        node("RealNamePanel", rect(), [], [
            field("NameInput", 120, "realname_name_hint", 12),
            field("IdInput", 10, "realname_id_hint", 18),
            button("SubmitBtn", at(0, -120, 320, 90), GREEN, "realname_submit", 38),
            button("VisitorBtn", at(0, -230, 320, 80), GREY, "realname_visitor", 32)],
             active=False),
        node("VisitorPanel", rect(), [], [
            label("Text", at(0, 80, 540, 200), size=32, color=DARK),
            button("PlayBtn", at(0, -110, 320, 90), GREEN, "realname_visitor_play", 36),
            button("GoRealNameBtn", at(0, -220, 320, 80), BLUE, "realname_go_register", 32)],
             active=False),
        node("YoungTipPanel", rect(), [], [
            label("Text", at(0, 40, 540, 240), size=32, color=DARK)], active=False),
        button("CloseBtn", rect((1, 1), (1, 1), (1, 1), (-12, -12), (64, 64)), GREY, value="X",
               size=34),
    ], fields)


def unlock_new_screen_popup():
    """The city the player's level has just opened: its name and its own panel (one per city),
    a button to run there and one to close."""
    fields = {"screenNameLanguage": "Window/CityName", "westScreen": "Window/West",
              "veniceScreen": "Window/Venice", "relicScreen": "Window/Relic"}

    def city(name, color, key):
        return node(name, at(0, 20, 480, 200), [image(color)], [
            label("Text", rect(size=(-40, 0)), key, 34, bold=True)], active=False)
    return popup("UnlockNewScreenPopup", "UnlockNewScreenPopup", (580, 620), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -26), (-40, 70)),
              "tip_new_city_title", 44, DARK, bold=True),
        label("CityName", rect((0, 1), (1, 1), (0.5, 1), (0, -100), (-40, 60)), "NAME_WEST",
              40, [0.55, 0.25, 0.1, 1], bold=True),
        city("West", [0.78, 0.52, 0.25, 1], "tip_city_west"),
        city("Venice", [0.2, 0.5, 0.75, 1], "tip_city_water"),
        city("Relic", [0.3, 0.55, 0.3, 1], "tip_city_relic"),
        button("GoBtn", at(120, -220, 220, 96), GREEN, "tip_new_city_go", 34),
        button("CloseBtn", at(-120, -220, 220, 96), GREY, "tip_new_city_later", 34),
    ], fields)
# ---------------------------------------------------------------- the boxes

PURPLE = [0.58, 0.32, 0.82, 1]
BOX_NORMAL = [0.25, 0.55, 0.9, 1]
BOX_RARE = [0.95, 0.7, 0.15, 1]


def box_picture(name, r, color, glyph="?", active=True):
    """A box drawn as a body, a lid band and a glyph."""
    return node(name, r, [image(color, raycastTarget=False)], [
        node("Lid", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 30)),
             [image([0, 0, 0, 0.25], raycastTarget=False)]),
        label("Glyph", rect(pos=(0, -8)), value=glyph, size=64, color=PAPER, bold=True),
    ], active)


def box_slot(i):
    x = -170 if i % 2 == 0 else 170
    y = 290 if i < 2 else 50
    p = "Slots/Slot%d/" % i
    fields = {"curCardIndex": i, "has_box": p + "HasBox", "no_box": p + "NoBox",
              "box_no_open": p + "HasBox/NoOpen", "box_no_open_lock": p + "HasBox/Lock",
              "box_queue": p + "HasBox/Queue", "box_cd": p + "HasBox/Cd",
              "box_open": p + "HasBox/Open", "box_Mesh": p + "HasBox/Mesh",
              "video_obj": p + "HasBox/Cd/Video", "gem_obj": p + "HasBox/Cd/Gem",
              "waitTime": p + "HasBox/Cd/Time/Text", "boxcdprice": p + "HasBox/Cd/Gem/Price"}
    small = dict(size=26, bold=True)
    return node("Slot%d" % i, at(x, y, 310, 230), [
        image([0.1, 0.14, 0.26, 0.95]), {"type": "engine.Button"},
        {"type": "CardOpenItem", "fields": fields}], [
        node("NoBox", rect(), [], [
            node("Ring", at(0, 16, 120, 120), [image([1, 1, 1, 0.08], raycastTarget=False)]),
            label("Label", rect((0, 0), (1, 0), (0.5, 0), (0, 20), (0, 40)), "box_slot_empty",
                  28, [1, 1, 1, 0.55])]),
        hidden(node("HasBox", rect(), [], [
            node("Mesh", at(0, 0, 1, 1), [], [
                box_picture("box_free", at(0, 38, 120, 88), BOX_NORMAL),
                box_picture("box_normal", at(0, 38, 120, 88), BOX_RARE, "★", active=False)]),
            hidden(node("NoOpen", rect(), [], [
                node("time_need", rect((0, 0), (1, 0), (0.5, 0), (0, 62), (0, 36)),
                     [text(28, GOLD, bold=True), {"type": "LanguageLocal",
                                                  "fields": {"languageKey": "Box_screen_time"}}]),
                node("unlock_button", rect((0, 0), (1, 0), (0.5, 0), (0, 20), (-60, 40)),
                     [image(GREEN, raycastTarget=False)],
                     [label("Label", rect(), "box_slot_start", **small)])])),
            hidden(node("Lock", rect((0, 0), (1, 0), (0.5, 0), (0, 20), (-60, 40)),
                        [image(GREY, raycastTarget=False)],
                        [label("Label", rect(), "box_slot_wait", **small)])),
            hidden(node("Queue", rect((0, 1), (1, 1), (0.5, 1), (0, -8), (-60, 36)),
                        [image(PURPLE, raycastTarget=False)],
                        [label("Label", rect(), "box_slot_queue", **small)])),
            hidden(node("Cd", rect(), [], [
                node("Time", rect((0, 0), (1, 0), (0.5, 0), (0, 72), (0, 36)),
                     [{"type": "engine.Animation", "fields": {
                         "playAutomatically": False,
                         "clips": [{"name": "time_scale", "length": 0.3}]}}],
                     [label("Text", rect(), size=30, color=WHITE, bold=True, value="03:00:00")]),
                node("Gem", rect((0, 0), (1, 0), (0.5, 0), (0, 22), (-100, 40)),
                     [image(BLUE, raycastTarget=False)], [
                    node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (8, 0), (32, 32)),
                         [icon_image(GEM_ICON)]),
                    label("Price", rect(pos=(20, 0), size=(-40, 0)), size=28, bold=True,
                          value="1")]),
                hidden(node("Video", rect((0, 0), (1, 0), (0.5, 0), (0, 22), (-100, 40)),
                            [image(ORANGE, raycastTarget=False)],
                            [label("Label", rect(), "box_shop_video", **small)]))])),
            hidden(node("Open", rect((0, 0), (1, 0), (0.5, 0), (0, 20), (-60, 44)),
                        [image(GREEN, raycastTarget=False)],
                        [label("Label", rect(), "box_slot_open", 30, bold=True)])),
        ], active=False)),
    ])


SHOP_BOX_NAMES = {"Blue": "bag_cardbagbulesymbol_name", "Purple": "bag_cardbagpurplesymbol_name",
                  "Gold": "bag_cardbagorangesymbol_name"}


def shop_box(name, x, color, glyph, ranges, buttons):
    lines = []
    for j, (rname, rcolor) in enumerate(ranges):
        lines.append(node("Line%d" % j, rect((0, 1), (1, 1), (0.5, 1), (0, -128 - j * 26),
                                              (-20, 26)), [], [
            node("Dot", rect((0, 0.5), (0, 0.5), (0, 0.5), (14, 0), (18, 18)),
                 [image(rcolor, raycastTarget=False)]),
            label(rname, rect(pos=(20, 0), size=(-50, 0)), size=24, align="MiddleLeft",
                  bold=True)]))
    return node(name, at(x, -360, 220, 290), [image([0.1, 0.14, 0.26, 0.95])], [
        box_picture("Box", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -10), (100, 76)), color, glyph),
        label("Name", rect((0, 1), (1, 1), (0.5, 1), (0, -92), (-10, 32)),
              SHOP_BOX_NAMES[name], 22, GOLD, bold=True),
    ] + lines + buttons)


def box_button(name, color, key, icon=None, price=None, active=True):
    kids = []
    if icon:
        kids.append(node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (10, 0), (34, 34)),
                         [icon_image(icon)]))
    if price is not None:
        kids.append(label("Price", rect(pos=(20, 0), size=(-50, 0)), size=28, bold=True,
                          value=price))
    else:
        kids.append(label("Label", rect(), key, 28, bold=True))
    return node(name, rect((0, 0), (1, 0), (0.5, 0), (0, 30), (-30, 50)),
                [image(color), {"type": "engine.Button"}], kids, active)


def card_bag_button(name, r, key, price_icon, active=True):
    """A card-bag buy button: its label, the price with its icon, or "OpenText" from stock."""
    return node(name, r, [image(GREEN), {"type": "engine.Button"}], [
        label("Label", rect(amin=(0, 0.5), size=(-10, 0)), key, 24, bold=True),
        node("Price", rect(amax=(1, 0.5), size=(-10, 0)), [], [
            hidden(node("Coin", rect((0.5, 0.5), (0.5, 0.5), (1, 0.5), (-22, 0), (30, 30)),
                        [icon_image(COIN_ICON)])),
            hidden(node("Gem", rect((0.5, 0.5), (0.5, 0.5), (1, 0.5), (-22, 0), (30, 30)),
                        [icon_image(GEM_ICON)])),
            hidden(node("Money", rect((0.5, 0.5), (0.5, 0.5), (1, 0.5), (-22, 0), (28, 28)),
                        [image(GOLD)])),
            label("Text", rect((0.5, 0), (0.5, 1), (0, 0.5), (-18, 0), (100, 0)), size=24,
                  color=GOLD, bold=True, align="MiddleLeft")]),
        hidden(label("OpenText", rect(amax=(1, 0.5), size=(-10, 0)), "box_tips_open", 24,
                     GOLD, bold=True)),
    ], active)


def card_bag_row():
    """The card-bag offers: the free daily bag and a bag bought with coins, one or ten."""
    p = "CardBags/"
    daily = {"cardBagType": "CardBagDailyFree", "BuyOneBtn": p + "Daily/FreeBtn",
             "freeDailyBuy": p + "Daily/FreeBtn", "freeNextDayTip": p + "Daily/NextTip",
             "freeNextTime": p + "Daily/NextTip/Time", "nameText": p + "Daily/Name"}
    bronze = {"cardBagType": "CardBag1", "BuyOneBtn": p + "Bronze/OneBtn",
              "BuyTenBtn": p + "Bronze/TenBtn", "nameText": p + "Bronze/Name"}

    def name_label():
        return node("Name", rect((0, 1), (1, 1), (0.5, 1), (40, -4), (-96, 34)),
                    [text(24, GOLD, "MiddleLeft", bold=True), {"type": "LanguageLocal"}])

    def bag(color):
        return node("Bag", rect((0, 0.5), (0, 0.5), (0, 0.5), (10, 0), (56, 80)), [image(color)],
                    [label("Glyph", rect(), value="?", size=36, color=PAPER, bold=True)])
    low = ((1, 0), (1, 0), (1, 0))
    return node("CardBags", at(0, -140, 700, 110), [], [
        node("Daily", rect(amax=(0.5, 1), size=(-10, 0)),
             [image([0.1, 0.14, 0.26, 0.95]), {"type": "UICardItem", "fields": daily}], [
            bag(ORANGE),
            name_label(),
            node("FreeBtn", rect(*low, (-10, 8), (200, 60)),
                 [image(GREEN), {"type": "engine.Button"}],
                 [label("Label", rect(), "box_shop_free", 30, bold=True)]),
            hidden(node("NextTip", rect(*low, (-10, 8), (200, 60)),
                        [image(GREY, raycastTarget=False)], [
                label("Label", rect(amax=(0.55, 1)), "card_free_next", 20, bold=True),
                label("Time", rect(amin=(0.55, 0)), size=24, color=GOLD, bold=True)]))]),
        node("Bronze", rect(amin=(0.5, 0), size=(-10, 0)),
             [image([0.1, 0.14, 0.26, 0.95]), {"type": "UICardItem", "fields": bronze}], [
            bag(RED),
            name_label(),
            card_bag_button("OneBtn", rect(*low, (-142, 8), (128, 64)), "card_open_one_more",
                            COIN_ICON),
            card_bag_button("TenBtn", rect(*low, (-8, 8), (128, 64)), "card_open_ten_more",
                            COIN_ICON)])])


def card_open_screen():
    """The box screen: four box slots and the shop row of three symbol boxes."""
    fields = {"coinAmount": "TopBar/Coins/Amount", "GemAmout": "TopBar/Gems/Amount",
              "cardOpenItems": ["Slots/Slot%d" % i for i in range(4)],
              "TutorialMask": "TutorialMask",
              "freeBlue": "Shop/Blue/Line0/Blue", "freePurple": "Shop/Blue/Line1/Purple",
              "sliveBlue": "Shop/Purple/Line0/Blue", "slivePurple": "Shop/Purple/Line1/Purple",
              "sliveGold": "Shop/Purple/Line2/Gold", "goldBlue": "Shop/Gold/Line0/Blue",
              "goldPurple": "Shop/Gold/Line1/Purple", "goldGold": "Shop/Gold/Line2/Gold",
              "FirstVideoBtn": "Shop/Blue/VideoBtn", "FirstTimeCD": "Shop/Blue/Time",
              "Free_btn": "Shop/Blue/FreeBtn",
              "box_1_Coin": "Shop/Purple/CoinBtn", "box_1_Key": "Shop/Purple/KeyBtn",
              "box_1_KeyNum": "Shop/Purple/KeyBtn/Price",
              "box_2_Coin": "Shop/Gold/GemBtn", "box_2_Key": "Shop/Gold/KeyBtn",
              "box_2_KeyNum": "Shop/Gold/KeyBtn/Price",
              "cardItems": ["CardBags/Daily", "CardBags/Bronze"]}
    three = [("Blue", BOX_NORMAL), ("Purple", PURPLE), ("Gold", GOLD)]
    shop = node("Shop", rect(), [], [
        shop_box("Blue", -235, BOX_NORMAL, "?", three[:2], [
            box_button("FreeBtn", GREEN, "box_shop_free"),
            hidden(box_button("VideoBtn", ORANGE, "box_shop_video")),
            hidden(label("Time", rect((0, 0), (1, 0), (0.5, 0), (0, 88), (0, 30)), size=24,
                         color=WHITE, bold=True)),
            # The free-view cool-down, in the box's corner beside its picture.
            node("FreeViewTime", rect((1, 1), (1, 1), (1, 1), (-6, -8), (96, 26)), [
                text(20, GOLD, "MiddleRight", "", True),
                {"type": "RestorePurchaseHelper",
                 "fields": {"FreeDelayTime": "Shop/Blue/FreeViewTime"}}])]),
        shop_box("Purple", 0, PURPLE, "?", three, [
            box_button("CoinBtn", BLUE, None, COIN_ICON, "5000"),
            box_button("KeyBtn", PURPLE, None, None, "X0", active=False)]),
        shop_box("Gold", 235, GOLD, "★", three, [
            box_button("GemBtn", BLUE, None, GEM_ICON, "50"),
            box_button("KeyBtn", PURPLE, None, None, "X0", active=False)]),
    ])
    return node("CardOpenScreen", rect(), [image([0.05, 0.07, 0.15, 1]),
                                           {"type": "CardOpenScreen", "fields": fields}], [
        top_bar(),
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -110), (-40, 70)), "box_screen_title",
              50, GOLD, bold=True),
        node("Slots", rect(), [], [box_slot(i) for i in range(4)]),
        card_bag_row(),
        node("Card_void", rect(), [], [
            hidden(label("no_box_tips", at(0, 170, 640, 40), "box_no_box_tips", 28,
                         [1, 1, 1, 0.75]))]),
        shop,
        hidden(node("TutorialMask", rect(), [image([0, 0, 0, 0.0], raycastTarget=False)])),
    ])


def card_tips_popup():
    """The box tips: what the box holds and the action its slot's state allows."""
    ranges = node("Ranges", rect((0, 1), (1, 1), (0.5, 1), (0, -330), (-60, 170)), [], [
        node(n, rect((0, 1), (1, 1), (0.5, 1), (0, -j * 42), (0, 40)), [], [
            node("Dot", rect((0, 0.5), (0, 0.5), (0, 0.5), (10, 0), (24, 24)),
                 [image(c, raycastTarget=False)]),
            label("Name", rect(amax=(0.6, 1), pos=(44, 0), size=(-44, 0)), k, 28, DARK,
                  align="MiddleLeft"),
            label("Value", rect(amin=(0.6, 0)), size=30, color=DARK, bold=True,
                  align="MiddleRight")])
        for j, (n, c, k) in enumerate([("Coins", GOLD, "box_tips_coins"),
                                       ("Symbols", BOX_NORMAL, "box_tips_symbols"),
                                       ("Purple", PURPLE, "box_tips_purple"),
                                       ("Gold", ORANGE, "box_tips_gold")])])
    w = "Window/"
    fields = {"unlockObj": w + "Unlock", "Opening": w + "Opening", "Other": w + "Other",
              "openobj": w + "OpenObj", "videoObj": w + "Opening/VideoBtn",
              "gemObj": w + "Opening/GemBtn", "BoxImage": w + "Box",
              "waitTime": w + "Opening/Time", "coinRangeText": w + "Ranges/Coins/Value",
              "allSymbolRangeText": w + "Ranges/Symbols/Value",
              "purpleSymbolRangeText": w + "Ranges/Purple/Value",
              "goldSymbolRangeText": w + "Ranges/Gold/Value", "openingcdprice":
              w + "Opening/GemBtn/Price", "title": w + "Title",
              "vipObj": w + "Vip/VipBtn", "label_vip": w + "Vip/LabelVip",
              "label_novip": w + "Vip/LabelNoVip", "queueObj": w + "QueueBtn",
              "ShopBuy": w + "ShopBuy", "videoBuy": w + "VideoBuy",
              "ShopBuySprite": w + "ShopBuy/Icon", "bagPrice": w + "ShopBuy/Price"}
    action = rect((0, 0), (1, 0), (0.5, 0), (0, 40), (-60, 200))
    shop_button = rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 60), (320, 96))

    def gem_button(name, y=0):
        return node(name, rect((0.5, 0), (0.5, 0), (0.5, 0), (0, y), (300, 90)),
                    [image(BLUE), {"type": "engine.Button"}], [
            node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (16, 0), (50, 50)),
                 [icon_image(GEM_ICON)]),
            label("numb" if name == "gem_open" else "Price", rect(pos=(30, 0), size=(-70, 0)),
                  size=38, bold=True, value="1")])
    return popup("CardTipsPopup", "CardTipsPopUp", (600, 820), [
        node("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -30), (-40, 60)),
             [text(44, DARK, bold=True), {"type": "LanguageLocal"}]),
        node("Box", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -110), (170, 140)), [], [
            box_picture("Normal", rect(), BOX_NORMAL),
            box_picture("Rare", rect(), BOX_RARE, "★", active=False),
            box_picture("Video", rect(), BOX_NORMAL, active=False),
            box_picture("Purple", rect(), PURPLE, active=False),
            box_picture("Gold", rect(), GOLD, "★", active=False)]),
        ranges,
        # The shop's box: bought with its price, or, priced 0, by a video.
        hidden(node("ShopBuy", shop_button, [image(GREEN), {"type": "engine.Button"}], [
            node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (24, 0), (56, 56)),
                 [icon_image(COIN_ICON)]),
            label("Price", rect(pos=(30, 0), size=(-90, 0)), size=40, bold=True, value="0")])),
        hidden(button("VideoBuy", shop_button, ORANGE, "box_shop_video", 38)),
        hidden(node("Unlock", action, [], [
            node("Icon", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 44)), [], [
                label("Label", rect(amax=(0.6, 1)), "box_tips_time", 28, DARK,
                      align="MiddleRight"),
                label("time", rect(amin=(0.62, 0)), size=32, color=DARK, bold=True,
                      align="MiddleLeft")]),
            button("StartBtn", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 0), (300, 90)), GREEN,
                   "box_tips_start", 38)])),
        hidden(node("Opening", action, [], [
            label("Time", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 50)), size=40, color=DARK,
                  bold=True),
            gem_button("GemBtn"),
            hidden(button("VideoBtn", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 0), (300, 90)),
                          ORANGE, "box_shop_video", 36))])),
        hidden(node("Other", action, [], [
            label("Label", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 50)), "box_tips_wait_other",
                  28, DARK),
            gem_button("gem_open")])),
        hidden(node("OpenObj", action, [], [
            button("OpenBtn", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 0), (300, 90)), GREEN,
                   "box_tips_open", 38)])),
        # The subscribers' line: queue a waiting box, or the offer to subscribe.
        node("Vip", rect((0, 1), (1, 1), (0.5, 1), (0, -508), (-60, 60)), [], [
            hidden(label("LabelVip", rect(), "box_tips_vip_on", 24, DARK)),
            hidden(label("LabelNoVip", rect(amax=(0.56, 1)), "box_tips_vip_off", 24, DARK,
                         align="MiddleLeft")),
            hidden(button("VipBtn", rect((1, 0.5), (1, 0.5), (1, 0.5), (0, 0), (210, 56)),
                          GOLD, "box_tips_vip_btn", 28, label_color=DARK))]),
        hidden(button("QueueBtn", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 140), (300, 48)),
                      GREEN, "box_tips_queue", 30)),
        button("CloseBtn", rect((1, 1), (1, 1), (0.5, 0.5), (-10, -10), (70, 70)), RED,
               value="✕", size=36),
    ], fields)


def open_symbol_card_popup():
    """The symbol-box opening: the box, the flying card, the count left, the summary."""
    def item_view(name, r, active=True, size=44):
        return node(name, r, [image(PAPER, raycastTarget=False)], [
            hidden(node("Coin", at(0, 30, 110, 110), [icon_image(COIN_ICON)])),
            hidden(node("Gem", at(0, 30, 110, 110), [icon_image(GEM_ICON)])),
            hidden(node("Symbol", at(0, 30, 150, 130), [image(PURPLE, raycastTarget=False)], [
                label("Glyph", rect(pos=(0, 20)), value="★", size=50, bold=True),
                node("Name", rect((0, 0), (1, 0), (0.5, 0), (0, 2), (-8, 44)),
                     [text(17, WHITE, bold=True), {"type": "LanguageLocal"}])])),
            label("Num", rect((0, 0), (1, 0), (0.5, 0), (0, 12), (0, 50)), size=size, color=DARK,
                  bold=True, value="x0"),
            # A symbol's progress towards its card's next step, or the way to the card.
            hidden(node("Bar", at(0, -150, 180, 44), [], [
                node("Line", rect(), [image([0.2, 0.2, 0.28, 1], raycastTarget=False)], [
                    node("Fill", rect(amax=(0, 1)), [image(GREEN, raycastTarget=False)]),
                    label("Text", rect(), size=26, bold=True, value="0/0")]),
                hidden(node("CompleteBtn", rect(), [image(GOLD), {"type": "engine.Button"}], [
                    hidden(label("Unlock", rect(), "box_open_unlock", 26, DARK, bold=True)),
                    hidden(label("Upgrade", rect(), "box_open_upgrade", 26, DARK,
                                 bold=True))]))])),
        ], active)
    items = [item_view("Item%d" % i, at(-200 + 200 * i, 40, 180, 230), active=False, size=36)
             for i in range(3)]
    fields = {"coinAmount": "TopBar/Coins/Amount", "GemAmout": "TopBar/Gems/Amount",
              "boxModel": "Box", "cardTransform": "Card", "rewardSumPanel": "Summary",
              "openCardBtn": "OpenBtn", "GetNextBtn": "NextBtn", "CloseBtn": "CloseBtn",
              "FastBtn": "FastBtn", "DoubleBtn": "Summary/DoubleBtn", "openCountText": "Count",
              "openSymbolCardItems": ["Summary/Items/Item%d" % i for i in range(3)],
              "animEvent": "Box"}
    bar = top_bar()
    bar["rectTransform"]["anchoredPosition"] = [0, -110]
    effects = {"boxstar": "Box/Star", "boxopen": "Box/OpenBurst", "boxLoop": "Box/Loop",
               "boxend": "Box/End"}
    box = node("Box", at(0, -60, 300, 250), [image([0, 0, 0, 0]), {"type": "engine.Button"},
                                            {"type": "CardBagAnimEvent", "fields": effects}], [
        hidden(node("Star", rect(size=(60, 60)), [image([1, 0.95, 0.6, 0.25],
                                                         raycastTarget=False)])),
        hidden(node("Loop", rect(size=(30, 30)), [image([1, 1, 1, 0.12], raycastTarget=False)])),
        box_picture("Normal", rect(), BOX_NORMAL),
        box_picture("Rare", rect(), BOX_RARE, "★", active=False),
        node("Name", rect((0, 0), (1, 0), (0.5, 1), (0, -10), (100, 50)),
             [text(36, WHITE, bold=True), {"type": "LanguageLocal"}]),
        hidden(node("OpenBurst", rect(size=(80, 80)), [image([1, 0.9, 0.4, 0.3],
                                                              raycastTarget=False)])),
        hidden(node("End", rect(size=(40, 40)), [image([1, 1, 1, 0.2], raycastTarget=False)]))])
    return node("OpenCard", rect(), [image([0.04, 0.05, 0.12, 1]),
                                     {"type": "OpenSymbolCardPopUp", "fields": fields}], [
        bar,
        box,
        label("Count", at(185, 80, 80, 80), size=48, color=GOLD, bold=True, value="3"),
        hidden(item_view("Card", at(0, 110, 240, 300))),
        hidden(button("OpenBtn", at(0, -330, 360, 100), GREEN, "box_open_tap", 32)),
        hidden(button("NextBtn", at(150, -470, 280, 110), GREEN, "box_open_next", 38)),
        hidden(button("FastBtn", at(-150, -470, 280, 110), BLUE, "box_open_fast", 36)),
        hidden(node("Summary", rect(), [], [
            label("Title", at(0, 300, 600, 70), "box_open_summary", 48, GOLD, bold=True),
            node("Items", rect(), [], items),
            button("DoubleBtn", at(0, -220, 360, 100), ORANGE, "box_open_double", 32)])),
        hidden(button("CloseBtn", at(0, -470, 320, 110), GREEN, "box_open_close", 40)),
    ])



# ---------------------------------------------------------------- the prize wheels

def wheel_disc(count, scores=None):
    """A wheel's turning disc with `count` segments "Item0".. around it (item i at i/count of a
    turn clockwise from the top); each segment's angle is the clockwise turn of the disc that
    brings it under the pointer at the top. The segments stay upright while the disc turns."""
    items = []
    colors = [ORANGE, BLUE, GREEN, RED, GOLD, CYAN, GREY, ORANGE]
    for i in range(count):
        import math
        a = 360.0 * i / count
        x = 150 * math.sin(math.radians(a))
        y = 150 * math.cos(math.radians(a))
        fields = {"angle": (360.0 - a) % 360.0}
        if scores:
            fields["score"] = scores[i]
        value = ("+" + str(scores[i])) if scores else ""
        items.append(node("Item" + str(i), at(x, y, 104, 104),
                          [image(colors[i % len(colors)]), {"type": "Lotteryitem", "fields": fields}],
                          [node("Icon", at(0, 12, 56, 56), [icon_image(COIN_ICON)]),
                           label("Text", at(0, -34, 104, 34), size=28, value=value, bold=True)]))
    return node("Disc", at(0, 0, 440, 440), [], items)


def lottery_popup():
    """After a run: a video spins the wheel, the prize goes to the claim display."""
    wheel = node("Wheel", at(0, 40, 460, 460), [
        image([0.2, 0.16, 0.3, 1]),
        {"type": "LuckyTurntable", "fields": {"node": "Window/Wheel/Disc",
                                              "btnRandom": "Window/AgainBtn",
                                              "btnRandom_play": "Window/SpinBtn"}}], [
        wheel_disc(8),
        node("Pointer", at(0, 236, 36, 44), [image(RED)])])
    return popup("LotteryPopup", "LotteryPopup", (600, 860), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -22), (-40, 70)), "lottery_title", 44,
              DARK, bold=True),
        wheel,
        button("SpinBtn", at(0, -260, 300, 96), BLUE, "lottery_spin", 34),
        hidden(button("AgainBtn", at(0, -260, 300, 96), BLUE, "lottery_again", 34, children=[
            hidden(node("VideoLoadingMask", rect(), [image([0, 0, 0, 0.5])]))])),
        button("CloseBtn", at(0, -370, 220, 80), GREY, "lottery_close", 30),
    ], {"CloseBtn": "Window/CloseBtn"})


def score_lottery_popup():
    """Before a run: a video spins the wheel of score bonuses; play starts the run with it."""
    wheel = node("Wheel", at(0, 20, 460, 460), [image([0.2, 0.16, 0.3, 1])], [
        wheel_disc(6, [1, 2, 3, 1, 5, 2]),
        node("Pointer", at(0, 236, 36, 44), [image(RED)])])
    fields = {"node": "Window/Wheel/Disc", "btnRandom": "Window/PlayBtn",
              "btnRandom_play": "Window/SpinBtn", "CloseBtn": "Window/CloseBtn",
              "scoreMultiple": "Window/Multiple"}
    return popup("SoreLottry", "ScoreLotteryPopUp", (600, 900), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -22), (-40, 70)), "score_lottery_title",
              40, DARK, bold=True),
        label("Multiple", at(0, 318, 300, 50), size=44, color=ORANGE, value="x1", bold=True),
        wheel,
        button("SpinBtn", at(0, -280, 300, 96), BLUE, "score_lottery_spin", 34, children=[
            hidden(node("VideoLoadingMask", rect(), [image([0, 0, 0, 0.5])]))]),
        hidden(button("PlayBtn", at(0, -280, 300, 96), GREEN, "score_lottery_play", 34)),
        button("CloseBtn", at(0, -390, 220, 80), GREY, "lottery_close", 30),
    ], fields)

# ---------------------------------------------------------------- the shop and not-enough notice

GEM_PACKS = [40, 105, 220, 480, 1300, 3000]
COIN_PACKS = [8000, 21000, 44000, 96000, 260000, 600000]


def pack_button(name, x, y, icon, amount, color):
    """One real-money pack: its currency icon, the amount it grants and the store's price
    (filled by the screen, empty while the store knows none)."""
    return node(name, at(x, y, 196, 120), [image(color), {"type": "engine.Button"}], [
        node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (10, 12), (56, 56)), [icon_image(icon)]),
        label("Amount", rect(pos=(30, 14), size=(-76, -28)), value=str(amount), size=34,
              bold=True, align="MiddleRight"),
        label("Price", rect((0, 0), (1, 0), (0.5, 0), (0, 6), (-16, 32)), value="", size=26,
              color=WHITE, bold=True)])


def not_enough_money_popup():
    """What a shop or not-enough request shows: the shortage notice and the gem and coin packs."""
    fields = {"lackCoin": "Window/LackCoin", "lackGem": "Window/LackGem",
              "coinAmount": "Window/Balance/Coins/Amount", "GemAmout": "Window/Balance/Gems/Amount"}

    def counter(cname, x, icon):
        return node(cname, at(x, 0, 260, 64), [image([0.08, 0.12, 0.22, 0.85])], [
            node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (6, 0), (52, 52)), [icon_image(icon)]),
            label("Amount", rect(pos=(24, 0), size=(-76, 0)), value="0", size=34,
                  align="MiddleRight", bold=True)])

    packs = []
    for i, amount in enumerate(GEM_PACKS):
        packs.append(pack_button("Gem%d" % (i + 1), -210 + 210 * (i % 3), 200 - 140 * (i // 3),
                                 GEM_ICON, amount, [0.35, 0.3, 0.7, 1]))
    for i, amount in enumerate(COIN_PACKS):
        packs.append(pack_button("Coin%d" % (i + 1), -210 + 210 * (i % 3), -100 - 140 * (i // 3),
                                 COIN_ICON, amount, [0.8, 0.55, 0.15, 1]))
    return popup("NotEnoughMoneyCNPopUp", "NotEnoughMoneyCNPopUp", (680, 1060), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-40, 80)), "shop_title", 50,
              DARK, bold=True),
        node("Balance", at(0, 390, 600, 64), [], [counter("Coins", -150, COIN_ICON),
                                                  counter("Gems", 150, GEM_ICON)]),
        hidden(label("LackCoin", at(0, 310, 600, 70), "shop_lack_coin", 34, RED, bold=True)),
        hidden(label("LackGem", at(0, 310, 600, 70), "shop_lack_gem", 34, RED, bold=True)),
        node("Packs", at(0, -40, 640, 600), [], [
            label("GemsTitle", at(0, 285, 600, 50), "shop_gems", 32, DARK, bold=True),
            label("CoinsTitle", at(0, -15, 600, 50), "shop_coins", 32, DARK, bold=True)] + packs),
        button("CloseBtn", at(-160, -450, 300, 90), GREY, "shop_close", 34),
        button("MoreOffersBtn", at(160, -450, 300, 90), BLUE, "shop_more_offers", 34),
    ], fields)


def video_or_shop_popup():
    """The video-or-shop notice: a coin and a gem panel, each with its video offer, the shop
    button and the close button; the reward icons fly to the balance counters."""
    fields = {"lackCoinPanel": "Window/LackCoin", "lackGemPanel": "Window/LackGem",
              "lackCoinTxt": "Window/LackCoin/Offer", "lackGemTxt": "Window/LackGem/Offer",
              "flyTarget": "Window/Balance", "coinAmount": "Window/Balance/Coins/Amount",
              "GemAmout": "Window/Balance/Gems/Amount"}

    def counter(cname, x, icon):
        return node(cname, at(x, 0, 260, 64), [image([0.08, 0.12, 0.22, 0.85])], [
            node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (6, 0), (52, 52)), [icon_image(icon)]),
            label("Amount", rect(pos=(24, 0), size=(-76, 0)), value="0", size=34,
                  align="MiddleRight", bold=True)])

    def panel(pname, y, icon, lack_key, offer_key):
        return hidden(node(pname, at(0, y, 600, 220), [image([1, 1, 1, 0.35])], [
            label("Lack", at(0, 70, 560, 56), lack_key, 34, RED, bold=True),
            node("Icon", at(-220, -40, 84, 84), [icon_image(icon)]),
            label("Offer", at(10, -4, 360, 56), offer_key, 28, DARK),
            button("VideoBtn", at(10, -66, 260, 72), GREEN, "notenough_watch", 32)]))

    return popup("NotEnoughMoneyPopUp", "NotEnoughMoneyPopUp", (660, 900), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-40, 80)), "notenough_title", 48,
              DARK, bold=True),
        node("Balance", at(0, 320, 600, 64), [], [counter("Coins", -150, COIN_ICON),
                                                  counter("Gems", 150, GEM_ICON)]),
        panel("LackCoin", 150, COIN_ICON, "shop_lack_coin", "notenough_video_coins"),
        panel("LackGem", -90, GEM_ICON, "shop_lack_gem", "notenough_video_gems"),
        button("CloseBtn", at(-160, -370, 280, 90), GREY, "shop_close", 34),
        button("BuyBtn", at(160, -370, 280, 90), BLUE, "notenough_to_shop", 34),
    ], fields)


def currency_popup():
    """The purchase-era shortfall notice: title and description from the popup data, the free
    button (its label written by the code), the buy (OK) and the cancel buttons."""
    fields = {"popupTitle": "Window/Title", "popupDescription": "Window/Description",
              "freeLbl": "Window/FreeBtn/Label", "buy": "Window/BuyBtn"}
    return popup("NotEnoughCurencyPopup", "NotEnoughCurencyPopup", (640, 640), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -30), (-40, 80)), None, 46, RED,
              value="", bold=True),
        label("Description", at(0, 100, 560, 120), None, 34, DARK, value=""),
        button("FreeBtn", at(0, -40, 420, 90), GREEN, None, 34, value=""),
        button("CancelBtn", at(-150, -210, 260, 90), GREY, "currency_cancel", 34),
        button("BuyBtn", at(150, -210, 260, 90), BLUE, "currency_ok", 34),
    ], fields)


def shop_symbol_box(name, x, bag, color, glyph):
    """One symbol box of the shop: a tap unfolds the cards it may hold above the row, its tip
    button opens the box tips popup (where it is bought)."""
    p = "Window/Scroll/Content/Cards/Boxes/%s/" % name
    fields = {"cardBagType": bag, "nameText": p + "Name", "leftBtn": p + "List/LeftBtn",
              "rightBtn": p + "List/RightBtn", "hScrollRect": p + "List/Strip",
              "originCellItem": p + "List/Strip/Cell", "cardList": p + "List"}
    cell = hidden(node("Cell", rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (80, 80)),
                       [image([0.15, 0.18, 0.3, 1]), {"type": "UICardCellItem"}], [
        node("Bg", rect(pos=(0, 0), size=(-6, -6)), [image(WHITE, raycastTarget=False)]),
        node("Icon", at(0, 8, 50, 50), [icon_image("")]),
        label("Num", rect((0, 0), (1, 0), (0.5, 0), (0, 2), (0, 26)), size=22, bold=True)]))
    strip = node("Strip", at(0, 0, 500, 96),
                 [image([0, 0, 0, 0.25]), {"type": "engine.RectMask2D"},
                  {"type": "SpirraHorizontalScrollRect",
                   "fields": {"itemPrefabName": "ShopBoxCells" + name,
                              "itemPrefab": p + "List/Strip/Cell", "poolSize": 8,
                              "content": p + "List/Strip/Content", "vertical": False}}], [
        node("Content", rect((0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0)),
             [{"type": "engine.HorizontalLayoutGroup",
               "fields": {"spacing": 8, "childAlignment": "MiddleLeft"}},
              {"type": "engine.ContentSizeFitter", "fields": {"horizontalFit": "PreferredSize"}}]),
        cell])
    # The list lies over the row above, centred on the panel whichever box it belongs to.
    card_list = hidden(node("List", at(-x, 100, 610, 116), [image([0.08, 0.1, 0.2, 1])], [
        strip,
        hidden(button("LeftBtn", at(-280, 0, 40, 96), GREY, size=30, value="<")),
        hidden(button("RightBtn", at(280, 0, 40, 96), GREY, size=30, value=">"))]))
    return node(name, at(x, 0, 196, 72),
                [image([0.2, 0.25, 0.4, 1]), {"type": "engine.Button"},
                 {"type": "UICardItem", "fields": fields}], [
        box_picture("Box", rect((0, 0.5), (0, 0.5), (0, 0.5), (8, 0), (50, 50)), color, glyph),
        node("Name", rect((0, 0), (1, 1), (0, 0.5), (62, 0), (-112, 0)),
             [text(20, WHITE, "MiddleLeft", bold=True), {"type": "LanguageLocal"}]),
        button("TipBtn", rect((1, 0.5), (1, 0.5), (1, 0.5), (-6, 0), (44, 44)), ORANGE, size=30,
               value="?"),
        card_list])


def shop_symbol_boxes():
    return node("Boxes", at(0, -203, 610, 72), [], [
        shop_symbol_box("Blue", -205, "CardBagBuleSymbol", BOX_NORMAL, "?"),
        shop_symbol_box("Purple", 0, "CardBagPurpleSymbol", PURPLE, "?"),
        shop_symbol_box("Gold", 205, "CardBagOrangeSymbol", GOLD, "★")])


def shop_screen_popup():
    """The full shop: a paged carousel of gift offers, tab buttons and one scrolled content with
    the gem packs, the coin packs and the card bags (cards on top, then gems, then coins)."""
    panel_h = 600
    content_h = 3 * panel_h
    fields = {"coinAmount": "Window/Balance/Coins/Amount", "GemAmout": "Window/Balance/Gems/Amount",
              "coinFlyPos": "Window/Balance/Coins/Icon", "gemFlyPos": "Window/Balance/Gems/Icon",
              "Offerlistplane": "Window/Offers", "offerlistcontent": "Window/Offers/Viewport/Content",
              "offerlistPoints": "Window/Offers/Points", "shopallcontent": "Window/Scroll/Content",
              "gemPanel": "Window/Scroll/Content/Gems", "coinPanel": "Window/Scroll/Content/Coins",
              "cardPanel": "Window/Scroll/Content/Cards",
              "cardTipPanel": "Window/CardTip", "cardimage": "Window/CardTip/Picture",
              "BuyOneBtn": "Window/CardTip/BuyOne", "BuyTenBtn": "Window/CardTip/BuyTen",
              "shopcardTipvideobtnhelp": "Window/CardTip/Video",
              "hScrollRect": "Window/CardTip/Strip", "originCellItem": "Window/CardTip/Strip/Cell",
              "freeCountDownShow_Card": "Window/Scroll/Content/Cards/FreeCard"}

    def counter(cname, x, icon):
        return node(cname, at(x, 0, 300, 60), [image([0.08, 0.12, 0.22, 0.85])], [
            node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (6, 0), (50, 50)), [icon_image(icon)]),
            label("Amount", rect(pos=(-6, 0), size=(-140, 0)), value="0", size=32,
                  align="MiddleRight", bold=True),
            button("AddBtn", rect((1, 0.5), (1, 0.5), (1, 0.5), (-4, 0), (52, 52)), GREEN,
                   size=38, value="+")])

    def gift(gname, key, active):
        n = node(gname, rect(), [], [
            label("Title", at(0, 40, 460, 60), key, 36, WHITE, bold=True),
            button("BuyBtn", at(0, -45, 220, 70), GREEN, "shop_gift_buy", 30)])
        return n if active else hidden(n)

    slots = [node("Slot0", at(330, 0, 480, 180), [image([0.55, 0.25, 0.6, 1])],
                  [gift("Low", "shop_gift_low", True), gift("High", "shop_gift_high", False)])]
    for i in range(1, 7):
        slots.append(node("Slot%d" % i, at(330 + 668 * i, 0, 480, 180),
                          [image([0.3, 0.35, 0.6, 1])]))
    dots = [node("Dot%d" % i, at(-90 + 30 * i, 0, 22, 22), [image(GREY)], [
        node("Bg", rect(), [image(GREY)]), node("On", rect(), [image(ORANGE)])])
        for i in range(7)]

    def panel(pname, y, title_key, children):
        return node(pname, rect((0.5, 1), (0.5, 1), (0.5, 1), (0, y), (640, panel_h)),
                    [image([1, 1, 1, 0.25])],
                    [label("Title", at(0, 200, 560, 56), title_key, 34, DARK, bold=True)]
                    + children)

    gems = [pack_button("PackGem%d" % (i + 1), -205 + 205 * (i % 3), 80 - 135 * (i // 3),
                        GEM_ICON, amount, [0.35, 0.3, 0.7, 1])
            for i, amount in enumerate(GEM_PACKS)]
    coins = [pack_button("PackCoin%d" % (i + 1), -205 + 205 * (i % 3), 80 - 135 * (i // 3),
                         COIN_ICON, amount, [0.8, 0.55, 0.15, 1])
             for i, amount in enumerate(COIN_PACKS)]

    def bag_buy(bname, x, key):
        """A card-bag pay button: its pack size and the price the screen fills in."""
        return node(bname, at(x, 0, 150, 96), [image(BLUE), {"type": "engine.Button"}], [
            label("Label", at(0, 22, 140, 40), key, 26, WHITE, bold=True),
            node("Price", at(0, -22, 140, 40), [], [
                hidden(node("Coin", rect((0, 0.5), (0, 0.5), (0, 0.5), (2, 0), (34, 34)),
                            [icon_image(COIN_ICON)])),
                hidden(node("Gem", rect((0, 0.5), (0, 0.5), (0, 0.5), (2, 0), (34, 34)),
                            [icon_image(GEM_ICON)])),
                label("Text", rect(pos=(18, 0), size=(-40, 0)), value="", size=28,
                      bold=True)])])

    def bag_row(rname, y, name_key):
        return node(rname, at(0, y, 610, 110), [image([0.2, 0.25, 0.4, 1])], [
            label("Name", rect((0, 0), (0.37, 1), (0, 0.5), (14, 0), (-14, 0)), name_key, 28,
                  WHITE, align="MiddleLeft", bold=True),
            # What the bag may hold: opens the card-tip panel for this bag.
            button("TipBtn", at(-52, 0, 52, 52), ORANGE, size=34, value="?"),
            bag_buy("BuyOne", 60, "shop_buy_one"), bag_buy("BuyTen", 222, "shop_buy_ten")])

    # Rows 115 apart: the symbol boxes' row fits below them inside the part of the panel the
    # card tab shows.
    cards = [bag_row("Bag1", 117, "bag_cardbag1_name"), bag_row("Bag2", 2, "bag_cardbag2_name"),
             bag_row("BagFood", -113, "bag_cardbagallingredient_name")]
    cards.append(shop_symbol_boxes())
    # The free video card's state: ready, or the countdown of its cool-down (display only; the
    # video card bag is watched for at the end of a run).
    free = "Window/Scroll/Content/Cards/FreeCard/"
    cards.append(node("FreeCard", at(0, 270, 610, 52), [image([0.16, 0.4, 0.3, 1]), {
        "type": "FreeCountDownShow", "fields": {
            "type": "Card", "countDownTxt": free + "TimeCount/Time", "opentext": free + "Ready",
            "videobtn": free + "Ready", "TimeCountshow": free + "TimeCount"}}], [
        label("Ready", rect(), "shop_free_card_ready", 24, WHITE, bold=True),
        hidden(node("TimeCount", rect(), [], [
            label("Caption", rect((0, 0), (0.62, 1), (0, 0.5), (14, 0), (-14, 0)),
                  "shop_free_card_next", 26, WHITE, align="MiddleLeft", bold=True),
            label("Time", rect((0.62, 0), (1, 1), (1, 0.5), (-14, 0), (-14, 0)), size=30,
                  color=GOLD, align="MiddleRight", bold=True)]))]))
    # The card-tip panel over the card bags: the bag's picture, its pack buttons and, for the
    # video bag, the video with its cool-down.
    tip_video = {"type": "RewardVideoBtnHelper", "fields": {
        "type": "Card", "countDownTxt": "Window/CardTip/Video/CountDown/Text",
        "iconPanel": "Window/CardTip/Video/Icons", "btn": "Window/CardTip/Video"}}
    # The contents strip: one cell per card the bag may hold (picture and amount), recycled
    # from the hidden template cell, glided by the arrows beside it.
    cell = hidden(node("Cell", rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (88, 88)),
                       [image([0.15, 0.18, 0.3, 1]), {"type": "UICardCellItem"}], [
        node("Bg", rect(pos=(0, 0), size=(-6, -6)), [image(WHITE, raycastTarget=False)]),
        node("Icon", at(0, 10, 56, 56), [icon_image("")]),
        label("Num", rect((0, 0), (1, 0), (0.5, 0), (0, 2), (0, 28)), size=24, bold=True)]))
    strip = node("Strip", at(0, -100, 520, 100),
                 [image([0, 0, 0, 0.25]), {"type": "engine.RectMask2D"},
                  {"type": "SpirraHorizontalScrollRect",
                   "fields": {"itemPrefabName": "ShopCardTipCells",
                              "itemPrefab": "Window/CardTip/Strip/Cell", "poolSize": 9,
                              "content": "Window/CardTip/Strip/Content", "vertical": False}}], [
        node("Content", rect((0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0)),
             [{"type": "engine.HorizontalLayoutGroup",
               "fields": {"spacing": 8, "childAlignment": "MiddleLeft"}},
              {"type": "engine.ContentSizeFitter", "fields": {"horizontalFit": "PreferredSize"}}]),
        cell])
    card_tip = hidden(node("CardTip", at(0, -215, 640, 600), [image([0.08, 0.1, 0.2, 1])], [
        label("Title", at(0, 250, 520, 60), "shop_card_tip_title", 34, GOLD, bold=True),
        node("Picture", at(0, 145, 140, 140), [icon_image("")]),
        bag_buy("BuyOne", -100, "shop_buy_one"), bag_buy("BuyTen", 100, "shop_buy_ten"),
        strip,
        button("LeftBtn", at(-290, -100, 44, 100), GREY, size=36, value="<"),
        button("RightBtn", at(290, -100, 44, 100), GREY, size=36, value=">"),
        node("Video", at(0, -225, 420, 80), [image(GREEN), {"type": "engine.Button"}, tip_video], [
            node("Icons", rect(), [], [
                label("Label", rect(), "shop_card_tip_video", 30, bold=True)]),
            hidden(node("CountDown", rect(), [image([0.2, 0.2, 0.25, 0.9])], [
                label("Text", rect(), size=36, bold=True, value="00:00:30")]))]),
        button("CloseBtn", rect((1, 1), (1, 1), (1, 1), (-10, -10), (56, 56)), GREY, size=32,
               value="X")]))
    return popup("ShopPopup", "ShopScreen", (680, 1180), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -14), (-40, 70)), "shop_title", 44,
              DARK, bold=True),
        node("Balance", at(0, 470, 640, 60), [], [counter("Coins", -160, COIN_ICON),
                                                  counter("Gems", 160, GEM_ICON)]),
        node("Offers", at(0, 300, 660, 230), [], [
            node("Viewport", at(0, 12, 500, 190), [image([0, 0, 0, 0.15]),
                                                   {"type": "engine.RectMask2D"},
                                                   {"type": "SliderSelectOfferlistinShop"}], [
                node("Content", at(-330, 0, 668, 190), [], slots)]),
            button("PrevBtn", at(-295, 12, 56, 110), GREY, size=44, value="<"),
            button("NextBtn", at(295, 12, 56, 110), GREY, size=44, value=">"),
            node("Points", at(0, -100, 300, 24), [], dots)]),
        node("Tabs", at(0, 135, 660, 80), [], [
            button("CardTab", at(-215, 0, 200, 70), ORANGE, "shop_tab_cards", 30),
            button("GemTab", at(0, 0, 200, 70), ORANGE, "shop_tab_gems", 30),
            button("CoinTab", at(215, 0, 200, 70), ORANGE, "shop_tab_coins", 30)]),
        node("Scroll", at(0, -215, 640, 600), [image([0.86, 0.83, 0.76, 1]),
                                               {"type": "engine.RectMask2D"}], [
            node("Content", rect((0.5, 0.5), (0.5, 0.5), (0.5, 1), (0, content_h - 2 * panel_h
                                                                  + 0.6 * panel_h),
                                 (640, content_h)), [], [
                panel("Cards", 0, "shop_cards", cards),
                panel("Gems", -panel_h, "shop_gems", gems),
                panel("Coins", -2 * panel_h, "shop_coins", coins + [
                    button("CatalogueBtn", at(-140, -190, 260, 60), BLUE, "shop_catalogue", 28),
                    button("UpgradesBtn", at(140, -190, 260, 60), GREEN, "shop_upgrades", 28)])])]),
        card_tip,
        # Top right: the bottom tab bar lies over the window's lowest part.
        button("CloseBtn", rect((1, 1), (1, 1), (1, 1), (-12, -12), (64, 64)), GREY, size=36,
               value="X"),
    ], fields)


def coin_screen_popup():
    """The coin and gem catalogue: each product's amount and price, read from the catalogue, in
    a scroll view; the balance in the quick coin box; the list's title and subtitle are written
    by the screen."""
    scroll = "Window/Body/Scroll/"
    fields = {"listTitleComponent": "Window/ListTitle", "_parentDragPanel": scroll[:-1]}

    rows = []
    for key in range(9):
        icon = COIN_ICON if key < 5 else GEM_ICON
        base = scroll + "List/Row%d/" % key
        row_fields = {"amount": base + "Amount", "price": base + "Price",
                      "description": base + "Amount"}
        rows.append(node("Row%d" % key, at(0, 300 - 75 * key, 560, 66),
                         [image([0.2, 0.25, 0.4, 1]),
                          {"type": "CoinButtonHelper", "fields": row_fields}], [
            # The currency icon drawn as its outline polygon: only the coin's or gem's shape.
            node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (10, 0), (50, 50)),
                 [icon_image(icon), {"type": "engine.PolygonImage"}]),
            label("Amount", rect((0, 0), (0.6, 1), (0, 0.5), (70, 0), (-70, 0)), value="",
                  size=32, align="MiddleLeft", bold=True),
            label("Price", rect((0.6, 0), (1, 1), (1, 0.5), (-14, 0), (-14, 0)), value="",
                  size=32, color=[1, 0.85, 0.3, 1], align="MiddleRight", bold=True)]))
    return popup("CoinScreen", "CoinScreen", (620, 1000), [
        node("ListTitle", at(0, 440, 580, 100), [{"type": "ListTitleComponentHelper",
                                                  "fields": {"bigLabel": "Window/ListTitle/Big",
                                                             "smallLabel": "Window/ListTitle/Small"}}], [
            label("Big", at(0, 20, 580, 56), None, 42, DARK, bold=True),
            label("Small", at(0, -28, 580, 36), None, 26, DARK)]),
        node("Funds", at(0, 360, 560, 60)),  # the quick coin box goes here
        node("Body", at(0, -40, 580, 700), [], [
            node("Scroll", rect(), [{"type": "engine.RectMask2D"},
                                    {"type": "engine.ScrollRect",
                                     "fields": {"content": scroll + "List", "horizontal": False}}], [
                node("List", rect(), [], rows)])]),
        button("CloseBtn", at(0, -440, 260, 70), GREY, "shop_close", 32),
    ], fields)


def shop_background_screen():
    """The shop's background screen: only a picture, which stands behind the shop's popups in
    place of the menu while the catalogue shows."""
    return node("ShopBackgroundScreen", rect(), [
        {"type": "ShopBackgroundScreen", "fields": {"background": "Background"}}], [
        hidden(node("Background", rect(), [
            image([0.16, 0.3, 0.62, 1], raycastTarget=False),
            {"type": "engine.GradientColor",
             "fields": {"direction": "Vertical", "colorTop": [0.75, 0.9, 1, 1],
                        "colorBottom": [0.45, 0.35, 0.8, 1]}}]))])


def upgrade_screen_popup():
    """The power-up upgrade list: per kind its name, what the player has and the price of the
    next purchase, with a buy button that pays in coins."""
    kinds = ["helmet", "headstart500", "headstart2000", "scorebooster",
             "flypack", "supershoes", "coinmagnet", "doubleMultiplier"]
    rows = []
    for i, kind in enumerate(kinds):
        base = "Window/List/%s/" % kind
        updater = {"price": base + "BuyBtn/Price", "coin": base + "BuyBtn/Coin",
                   "haveAmount": base + "Have", "buyButtonTitle": base + "BuyBtn/Label",
                   "buyButton": base + "BuyBtn", "buyButtonBackground": base + "BuyBtn"}
        helper = {"titleLabel": base + "Title", "priceLabel": base + "BuyBtn/Price",
                  "amountLabel": base + "Have", "button": base + "BuyBtn",
                  "updater": base + "BuyBtn", "_type": kind}
        rows.append(node(kind, at(0, 315 - 90 * i, 580, 80),
                         [image([0.2, 0.25, 0.4, 1]), {"type": "UpgradeHelper", "fields": helper}], [
            node("Title", rect((0, 0.5), (0.6, 1), (0, 0.5), (16, 0), (-16, 0)),
                 [text(30, WHITE, "MiddleLeft", bold=True), localized("")]),
            node("Have", rect((0, 0), (0.6, 0.5), (0, 0.5), (16, 0), (-16, 0)),
                 [text(24, [0.85, 0.9, 1, 1], "MiddleLeft"), localized("")]),
            node("BuyBtn", rect((1, 0.5), (1, 0.5), (1, 0.5), (-10, 0), (210, 64)),
                 [image(ORANGE), {"type": "engine.Button"},
                  {"type": "BuyButtonIngame", "fields": {"_type": kind, "inbuy": True}},
                  {"type": "PurchaseUpdater", "fields": updater}], [
                label("Label", rect((0, 0.5), (1, 1)), "upgrade_buy", 22, WHITE, bold=True),
                node("Coin", rect((0, 0), (0, 0.5), (0, 0.5), (40, 0), (28, 28)),
                     [icon_image(COIN_ICON)]),
                label("Price", rect((0, 0), (1, 0.5), pos=(16, 0), size=(-32, 0)), value="",
                      size=24, color=WHITE, bold=True)])]))
    return popup("UpgradeScreen", "UpgradeScreen", (620, 1000), [
        label("Title", at(0, 450, 580, 60), "upgrade_title", 42, DARK, bold=True),
        node("Funds", at(0, 385, 500, 56)),  # the quick coin box goes here
        node("List", at(0, -20, 600, 740), [], rows),
        button("CloseBtn", at(0, -445, 260, 70), GREY, "shop_close", 32),
    ])


# ---------------------------------------------------------------- battle pass

def battle_pass_side(name, x, title_key, color):
    """One side of a ladder row: the reward's slot icon, its amount, the claim button and the
    claimed, locked and claimable marks."""
    def slot(sname, sprite=None, key=None, scolor=GREY):
        if sprite:
            return hidden(node(sname, at(0, 30, 50, 50), [icon_image(sprite)]))
        return hidden(label(sname, at(0, 30, 200, 48), key, 28, scolor, bold=True))
    return node(name, at(x, 0, 260, 190), [image(color)], [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -4), (0, 34)), title_key, 24, WHITE,
              bold=True),
        slot("Coin", COIN_ICON), slot("Gem", GEM_ICON),
        slot("Food", key="bp_reward_food", scolor=WHITE),
        slot("Key", key="bp_reward_key", scolor=WHITE),
        slot("Symbol", key="bp_reward_symbol", scolor=WHITE),
        label("Amount", at(0, -12, 240, 36), value="X0", size=30, color=WHITE, bold=True),
        hidden(node("Ani", at(0, 0, 250, 180), [image([1, 1, 0.6, 0.25], raycastTarget=False),
                                                {"type": "engine.TweenScale", "fields": {
                                                    "from": [1, 1, 1], "to": [1.03, 1.03, 1],
                                                    "duration": 1, "style": "PingPong"}}])),
        button("ClaimBtn", at(0, -60, 200, 56), GREEN, "bp_claim", 26),
        hidden(label("Claimed", at(0, -60, 220, 56), "bp_claimed", 26, WHITE, bold=True)),
        hidden(label("Locked", at(0, -60, 220, 56), "bp_locked", 26, DARK, bold=True)),
    ])


def battle_pass_row():
    """One recycled row of the season ladder: row 0 is the header (the two sides' titles),
    every other row shows one level with its free and medal rewards."""
    return node("BattlePassRow", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (600, 200)),
                [{"type": "BattlePassRewardItem"}], [
        node("Top", rect(), [image([0.86, 0.83, 0.76, 1])], [
            label("Level", at(-240, 0, 110, 80), "bp_level_title", 28, DARK, bold=True),
            label("Free", at(-40, 0, 260, 80), "bp_free", 32, BLUE, bold=True),
            label("Medal", at(200, 0, 260, 80), "bp_medal", 32, ORANGE, bold=True)]),
        hidden(node("Info", rect(), [image([0.93, 0.9, 0.84, 1])], [
            label("Level", at(-240, 0, 110, 110), value="1", size=52, color=DARK, bold=True),
            battle_pass_side("Free", -40, "bp_free", BLUE),
            battle_pass_side("Medal", 200, "bp_medal", ORANGE)])),
    ])


def battle_pass_popup():
    """The season: its number, the time left, the level, the progress to the next level, the
    ladder and the medal pass's buy button."""
    ladder = node("Ladder", at(0, -110, 620, 640),
                  [image([0.86, 0.83, 0.76, 1]), {"type": "engine.RectMask2D"},
                   {"type": "SpirraVerticalScrollRect",
                    "fields": {"itemPrefabName": "UIPrefab/Widgets/BattlePassRow", "poolSize": 5,
                               "content": "Window/Ladder/Content", "horizontal": False}}], [
        node("Content", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
             [{"type": "engine.VerticalLayoutGroup", "fields": {"spacing": 16}},
              {"type": "engine.ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}])])
    fields = {"scrollRect": "Window/Ladder", "seasonIndexText": "Window/Season",
              "seasonImg": "Window/SeasonImg", "seasonRemainsText": "Window/Remains",
              "medalLevel": "Window/LevelBox/Level", "medalSlider": "Window/Progress/Fill",
              "toNextMedalMeter": "Window/ToNext", "buySuccess": "Window/BuySuccess",
              "buyBtn": "Window/BuyBtn"}
    return popup("BattlePassPopUp", "BattlePassPopUp", (660, 1120), [
        node("SeasonImg", at(-250, 470, 120, 120), [icon_image(TROPHY_ICON)]),
        label("Season", at(60, 495, 460, 64), "Text_GoMaedal", 38, DARK, bold=True),
        label("Remains", at(60, 440, 460, 44), "Text_End", 26, GREY),
        node("LevelBox", at(-250, 330, 120, 120), [image(GOLD)], [
            label("LevelTitle", rect((0, 1), (1, 1), (0.5, 1), (0, -4), (0, 30)),
                  "bp_level_title", 22, DARK, bold=True),
            label("Level", at(0, -12, 110, 80), value="0", size=56, color=DARK, bold=True)]),
        node("Progress", at(60, 350, 440, 30), [image(GREY)], [
            node("Fill", rect(), [image(GREEN, type="Filled", fillMethod="Horizontal",
                                        fillAmount=0, raycastTarget=False)])]),
        label("ToNext", at(60, 300, 460, 44), "Text_Cond", 28, DARK),
        ladder,
        button("BuyBtn", at(-150, -490, 280, 96), ORANGE, "bp_buy_medal", 32),
        button("CloseBtn", at(150, -490, 240, 96), GREEN, "bp_close", 34),
        hidden(node("BuySuccess", at(0, 330, 300, 140),
                    [image([1, 0.85, 0.3, 0.4], raycastTarget=False)])),
    ], fields)


def buy_medal_popup():
    """The medal pass for gems; the other purchase panel stays hidden."""
    fields = {"buyMedal": "Window/BuyMedal", "buyMedal_CN": "Window/BuyMedalCN", "CNBuyGem": 60}
    return popup("BuyMedalPopUp", "BuyMedalPopUp", (600, 620), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-40, 80)), "bp_medal_title", 46,
              DARK, bold=True),
        hidden(node("BuyMedal", at(0, 40, 540, 200), [image(GREY)])),
        node("BuyMedalCN", at(0, 40, 540, 220), [], [
            label("Text", at(0, 40, 520, 120), "bp_medal_text", 30, DARK),
            node("Price", at(0, -60, 200, 64), [], [
                node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (56, 56)),
                     [icon_image(GEM_ICON)]),
                label("Amount", rect(pos=(30, 0), size=(-60, 0)), value="60", size=40,
                      color=DARK, bold=True)])]),
        button("BuyBtn", at(0, -130, 320, 96), ORANGE, "bp_buy", 36),
        button("CloseBtn", at(0, -245, 260, 80), GREY, "bp_close", 32),
    ], fields)


def daily_rewards_popup():
    """The sign-in ladder: one row per sign-in day, and a button to close it."""
    days = node("Days", at(0, -20, 560, 800),
                [image([0.86, 0.83, 0.76, 1]), {"type": "engine.RectMask2D"},
                 {"type": "SpirraVerticalScrollRect",
                  "fields": {"itemPrefabName": "UIPrefab/Widgets/DailyLandingRow", "poolSize": 8,
                             "content": "Window/Days/Content", "horizontal": False}}], [
        node("Content", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
             [{"type": "engine.VerticalLayoutGroup", "fields": {"spacing": 6}},
              {"type": "engine.ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}])])
    return popup("DailyRewardsPopup", "DailyLandingPopup", (620, 1040), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -30), (-40, 80)), "daily_title", 48,
              DARK, bold=True),
        days,
        button("CloseBtn", at(0, -465, 260, 84), GREY, "daily_close", 32),
    ], {"dailyScroollRect": "Window/Days"})


def daily_landing_row():
    """One sign-in day: its label, up to three award slots, the claim button and the claimed
    mark."""
    def slot(j):
        return node("Reward%d" % j, rect((0, 0.5), (0, 0.5), (0.5, 0.5), (200 + 95 * j, 0), (86, 86)),
                    [image([0.08, 0.12, 0.22, 0.85])], [
            node("Icon", at(0, 8, 56, 56), [icon_image("BasketIcon")]),
            label("Num", rect((0, 0), (1, 0), (0.5, 0), (0, 2), (0, 30)), size=24, bold=True),
        ], active=False)
    return node("DailyLandingRow", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (540, 110)),
                [image([0.18, 0.3, 0.55, 1]), {"type": "DailyLandingHelp"}], [
        node("Day", rect((0, 0), (0, 1), (0, 0.5), (20, 0), (140, 0)),
             [text(32, WHITE, "MiddleLeft", bold=True), localized("Text_Day")]),
        slot(0), slot(1), slot(2),
        button("ClaimBtn", rect((1, 0.5), (1, 0.5), (1, 0.5), (-14, 0), (140, 70)), GREEN,
               "daily_claim", 30, active=False),
        node("GetSign", rect((1, 0.5), (1, 0.5), (1, 0.5), (-14, 0), (140, 70)),
             [image([0.3, 0.3, 0.3, 0.6])],
             [label("Label", rect(), "daily_claimed", 28, GOLD, bold=True)], active=False),
    ])


def mission_list(name, y, height):
    return node(name, at(0, y, 600, height),
                [image([0.86, 0.83, 0.76, 1]), {"type": "engine.RectMask2D"},
                 {"type": "SpirraVerticalScrollRect",
                  "fields": {"itemPrefabName": "UIPrefab/Widgets/MissionItem", "poolSize": 8,
                             "content": "Window/%s/Content" % name, "horizontal": False}}], [
        node("Content", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
             [{"type": "engine.VerticalLayoutGroup", "fields": {"spacing": 6}},
              {"type": "engine.ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}])],
                active=False)


def task_popup():
    """The missions: a tab of today's tasks with the all-tasks reward above it, a tab of the
    achievements, each tab a scrolling list of mission rows."""
    def tab(name, x, key):
        return node(name, at(x, 440, 300, 80), [
            image([0.2, 0.3, 0.5, 1]),
            {"type": "engine.Toggle", "fields": {"isOn": name == "TaskTab",
                                                 "graphic": "Window/Tabs/%s/On" % name,
                                                 "group": "Window/Tabs"}}], [
            node("On", rect(), [image([0.25, 0.45, 0.85, 1], raycastTarget=False)]),
            label("Label", rect(), key, 34, WHITE, bold=True),
            hidden(node("RedPoint", rect((1, 1), (1, 1), (0.5, 0.5), (-14, -14), (24, 24)),
                        [image(RED, raycastTarget=False)]))])
    fields = {"taskSpirraScrollRect": "Window/TaskList",
              "achieveSpirraScrollRect": "Window/AchieveList",
              "taskToggleBtn": "Window/Tabs/TaskTab", "achieveToggleBtn": "Window/Tabs/AchieveTab",
              "taskRewardPanel": "Window/TaskRewardPanel",
              "totalTaskProcessSlider": "Window/TaskRewardPanel/Progress",
              "totalTaskProcessTxt": "Window/TaskRewardPanel/Progress/ProgressTxt",
              "taskRedPointObj": "Window/Tabs/TaskTab/RedPoint",
              "achieveRedPointObj": "Window/Tabs/AchieveTab/RedPoint",
              "rewardIngredientImg": "Window/TaskRewardPanel/Icon"}
    panel = node("TaskRewardPanel", at(0, 300, 600, 160), [image([0.95, 0.88, 0.7, 1])], [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -8), (-40, 44)), "task_all_reward", 30,
              DARK, bold=True),
        node("Icon", at(-240, -10, 80, 80), [icon_image("")]),
        label("Count", at(-240, -62, 100, 30), size=26, color=DARK, value="x15", bold=True),
        node("Progress", at(-10, -20, 300, 30), [image(GREY), {"type": "engine.Slider", "fields": {
            "fillRect": "Window/TaskRewardPanel/Progress/Fill", "value": 0,
            "interactable": False}}], [
            node("Fill", rect(), [image(GREEN, raycastTarget=False)]),
            label("ProgressTxt", rect(), size=24, bold=True)]),
        button("ClaimBtn", at(220, -20, 130, 64), GREEN, "daily_claim", 28, active=False),
    ])
    return popup("TaskPopup", "MissionPopup", (660, 1080), [
        node("Tabs", at(0, 0, 0, 0), [{"type": "engine.ToggleGroup"}], [
            tab("TaskTab", -155, "task_tab_tasks"), tab("AchieveTab", 155, "task_tab_achievements")]),
        panel,
        mission_list("TaskList", -118, 650),
        mission_list("AchieveList", -38, 820),
        button("CloseBtn", at(0, -500, 260, 70), GREY, "daily_close", 30),
    ], fields)


def task_set_popup():
    """The task set: three task lines, each a label, a number field, a bar with its count and a
    check box that shows once the task is done, and the set's progress below them."""
    fields = {"progressSlider": "Window/SetProgress", "progressLabel": "Window/SetProgress/Label"}
    lines = []
    for i in (1, 2, 3):
        y = 300 - (i - 1) * 190
        base = "Window/Task%d" % i
        fields.update({"CheckBox%d" % i: base + "/Box/Check", "s%d" % i: base + "/Bar",
                       "Label%d" % i: base + "/Label", "Number%d" % i: base + "/Number"})
        lines.append(node("Task%d" % i, at(0, y, 600, 170), [image([0.18, 0.3, 0.55, 1])], [
            label("Number", at(-250, 20, 70, 70), size=44, color=GOLD, bold=True),
            node("Box", at(250, 20, 64, 64), [image(WHITE)], [
                hidden(node("Check", at(0, 0, 48, 48), [image(GREEN, raycastTarget=False)]))]),
            label("Label", at(0, 30, 400, 90), size=28, bold=True),
            node("Bar", at(0, -50, 500, 32), [image(GREY), {"type": "engine.Slider", "fields": {
                "fillRect": base + "/Bar/Fill", "value": 0, "interactable": False}}], [
                node("Fill", rect(), [image(GREEN, raycastTarget=False)]),
                label("NumTxt", rect(), size=24, bold=True)])]))
    return popup("TaskSetPopup", "TaskPopup", (660, 1000), [
        label("Title", at(0, 440, 600, 70), "taskset_title", 40, DARK, bold=True),
    ] + lines + [
        label("SetCaption", at(0, -215, 600, 50), "taskset_progress", 30, DARK, bold=True),
        node("SetProgress", at(0, -280, 500, 44), [image(GREY), {"type": "engine.Slider",
             "fields": {"fillRect": "Window/SetProgress/Fill", "value": 0,
                        "interactable": False}}], [
            node("Fill", rect(), [image(GOLD, raycastTarget=False)]),
            label("Label", rect(), size=30, bold=True)]),
        button("CloseBtn", at(0, -420, 260, 70), GREY, "daily_close", 30),
    ], fields)


def mission_item():
    """One mission: its icon, text, progress, reward and claim button or claimed mark."""
    return node("MissionItem", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (580, 120)),
                [image([0.18, 0.3, 0.55, 1]), {"type": "MissionItem"},
                 # The entry: each row fades in and grows to its size, after the rows above it.
                 {"type": "engine.CanvasGroup", "fields": {"alpha": 0}},
                 {"type": "engine.TweenAlpha", "fields": {"from": 0, "to": 1, "duration": 0.25}},
                 {"type": "engine.TweenScale", "fields": {"from": [0.9, 0.9, 1], "to": [1, 1, 1],
                                                          "duration": 0.25}}], [
        node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (12, 0), (80, 80)), [icon_image("")]),
        node("Description", rect((0, 0.5), (0, 0.5), (0, 0.5), (104, 22), (300, 60)),
             [text(26, WHITE, "MiddleLeft", bold=True), localized("")]),
        node("Progress", rect((0, 0.5), (0, 0.5), (0, 0.5), (104, -28), (300, 28)),
             [image(GREY), {"type": "engine.Slider", "fields": {
                 "fillRect": "Progress/Fill", "value": 0, "interactable": False}}], [
            node("Fill", rect(), [image(GREEN, raycastTarget=False)]),
            label("ProgressTxt", rect(), size=22, bold=True)]),
        node("Reward", rect((1, 0.5), (1, 0.5), (1, 0.5), (-14, 0), (140, 90)), [], [
            node("Icon", at(-30, 0, 56, 56), [icon_image("")]),
            label("Num", at(36, 0, 80, 40), size=28, color=GOLD, bold=True, align="MiddleLeft")],
             active=False),
        button("ClaimBtn", rect((0, 0.5), (0, 0.5), (0, 0.5), (260, -28), (150, 56)), GREEN,
               "daily_claim", 26, active=False),
        node("Claimed", rect((1, 0.5), (1, 0.5), (1, 0.5), (-14, 0), (140, 60)),
             [image([0.3, 0.3, 0.3, 0.6])],
             [label("Label", rect(), "daily_claimed", 26, GOLD, bold=True)], active=False),
    ])


# ---------------------------------------------------------------- the kitchen's book popups

def scaled(n, f):
    """The subtree laid out for a 1080-wide design, scaled by f onto the 720-wide canvas."""
    r = n["rectTransform"]
    r["anchoredPosition"] = [round(v * f) for v in r["anchoredPosition"]]
    r["sizeDelta"] = [round(v * f) for v in r["sizeDelta"]]
    for c in n["components"]:
        if c.get("type") == "engine.Text":
            c["fields"]["fontSize"] = round(c["fields"]["fontSize"] * f)
    for k in n.get("children", []):
        scaled(k, f)
    return n


def book_root(name, component, fields, children):
    """A full-screen kitchen popup: a dim layer and a paper sheet, the controls at the root."""
    kids = [scaled(k, 2 / 3) for k in [node("Sheet", at(0, 0, 960, 1500), [image(PAPER)])] +
            children]
    return node(name, rect(), [image([0, 0, 0, 0.6]), {"type": component, "fields": fields}],
                kids)


def recipe_popup():
    fields = {"foodNameTxt": "Page/Name", "infoTxt": "Page/Info", "descriptionTxt": "Page/Text",
              "needsTxt": "Page/Needs", "pageTxt": "Page/PageNum", "coinTxt": "Coins/Amount",
              "gemTxt": "Gems/Amount", "buyListTxt": "BuyPanel/List",
              "buyPriceTxt": "BuyPanel/Price", "leftBtn": "Page/LeftBtn",
              "rightBtn": "Page/RightBtn", "lockObj": "Page/Lock",
              "buyBtn": "Page/BuyMissingBtn", "buyPanel": "BuyPanel",
              "cookBtnImage": "Page/RecipeCookBtn"}
    page = node("Page", at(0, -40, 900, 1260), [image([0.99, 0.97, 0.92, 1])], [
        label("Name", rect((0, 1), (1, 1), (0.5, 1), (0, -30), (-200, 80)), size=54, color=DARK,
              bold=True),
        node("Food", at(0, 330, 260, 260), [image([0.96, 0.64, 0.3, 1])], [
            label("Glyph", rect(), value="♨", size=150, color=[1, 1, 1, 0.85], bold=True)]),
        label("Info", at(0, 160, 860, 50), size=32, color=[0.45, 0.3, 0.2, 1], bold=True),
        label("Text", at(0, 80, 820, 90), size=28, color=[0.3, 0.3, 0.32, 1]),
        label("NeedsTitle", at(0, 0, 820, 50), "recipe_needs", 34, DARK, bold=True),
        label("Needs", at(0, -150, 820, 240), size=34, color=DARK),
        button("LeftBtn", rect((0, 0.5), (0, 0.5), (0, 0.5), (16, 200), (90, 110)), GREY,
               value="<", size=56),
        button("RightBtn", rect((1, 0.5), (1, 0.5), (1, 0.5), (-16, 200), (90, 110)), GREY,
               value=">", size=56),
        label("PageNum", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 16), (200, 44)), size=28,
              color=[0.4, 0.4, 0.42, 1]),
        button("RecipeCookBtn", at(-200, -480, 340, 120), GREEN, "kitchen_cook", 46),
        button("BuyMissingBtn", at(200, -480, 340, 120), BLUE, "recipe_buy_missing", 34),
        # Puts the dish on a dinner order; between the needs and the cook button, hidden for a
        # locked dish (whose lock line sits there) and during the kitchen's tutorial.
        button("OrderBtn", at(0, -335, 440, 76), [0.85, 0.55, 0.2, 1], "recipe_put_on_order", 32),
        hidden(node("Lock", at(0, -330, 700, 80), [image([0.3, 0.3, 0.34, 0.9])], [
            label("Text", rect(size=(-20, 0)), size=34, bold=True)])),
    ])
    buy = hidden(node("BuyPanel", at(0, -100, 760, 640), [image([0.08, 0.12, 0.22, 0.97])], [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-40, 70)), "recipe_buy_title",
              42, GOLD, bold=True),
        label("List", at(0, 90, 660, 240), size=36),
        label("PriceTitle", at(0, -70, 660, 50), "recipe_buy_price", 30, [0.8, 0.85, 1, 1]),
        label("Price", at(0, -125, 660, 60), size=40, color=GOLD, bold=True),
        button("BuyMissingPayBtn", at(-150, -240, 280, 110), GREEN, "recipe_buy_and_cook", 34),
        button("CloseBtn", at(150, -240, 280, 110), GREY, "recipe_cancel", 36),
    ]))
    coins = node("Coins", at(-200, 820, 300, 70), [image([0.08, 0.12, 0.22, 0.85])], [
        node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (8, 0), (56, 56)), [icon_image(COIN_ICON)]),
        label("Amount", rect(pos=(30, 0), size=(-80, 0)), size=36, bold=True, value="0")])
    gems = node("Gems", at(200, 820, 300, 70), [image([0.08, 0.12, 0.22, 0.85])], [
        node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (8, 0), (56, 56)), [icon_image(GEM_ICON)]),
        label("Amount", rect(pos=(30, 0), size=(-80, 0)), size=36, bold=True, value="0")])
    return book_root("RecipePopup", "RecipePopup", fields, [
        label("Title", at(0, 700, 700, 80), "recipe_title", 56, DARK, bold=True),
        coins, gems, page, recipe_home_page(),
        button("RecipeHomeBtn", at(-330, 626, 240, 62), [0.6, 0.4, 0.2, 1], "recipe_home", 30),
        button("RecipeCloseBtn", at(400, 700, 90, 90), RED, value="X", size=48),
        buy])


RECIPE_HOME_CELLS = 33  # one per dish of the definitions' dish list


def recipe_home_page():
    """The book's home page: every dish as a cell of a three-column scrolling grid, a locked
    dish covered with the level that unlocks it, a red point on the dishes of the two dinner
    orders. The grid's cell size is in the canvas's own units (the layout is not scaled)."""
    cells = []
    for i in range(RECIPE_HOME_CELLS):
        cells.append(node("Cell%d" % i, rect((0, 1), (0, 1), (0, 1), (0, 0), (270, 200)),
                          [image([0.85, 0.8, 0.7, 1]), {"type": "engine.Button"}], [
            # A tile in the dish's colour with its name (the dishes have no pictures).
            node("Icon", rect(pos=(0, 0), size=(-20, -20)), [image([0.96, 0.64, 0.3, 1],
                                                                  raycastTarget=False)], [
                label("Name", rect(size=(-12, -8)), size=30, bold=True)]),
            hidden(node("Lock", rect(), [image([0.1, 0.1, 0.14, 0.72], raycastTarget=False)], [
                label("Text", rect(amin=(0, 0), amax=(1, 0.45), size=(-12, 0)), size=30,
                      color=GOLD, bold=True)])),
            hidden(node("RedPoint", rect((1, 1), (1, 1), (0.5, 0.5), (-16, -16), (34, 34)),
                        [image(RED, raycastTarget=False)])),
        ]))
    grid = node("GridGroup", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
                [{"type": "engine.GridLayoutGroup",
                  "fields": {"cellSize": [180, 133], "spacing": [8, 8],
                             "constraint": "FixedColumnCount", "constraintCount": 3}},
                 {"type": "engine.ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}],
                cells)
    return node("Home", at(0, -40, 900, 1260), [image([0.99, 0.97, 0.92, 1])], [
        node("Mask", at(0, 0, 840, 1200),
             [image([0.93, 0.9, 0.84, 1]), {"type": "engine.RectMask2D"},
              {"type": "engine.ScrollRect",
               "fields": {"content": "Home/Mask/GridGroup", "horizontal": False}}], [grid])])


def bag_popup():
    fields = {"BagitemInfo": "Info", "emptyTxtObj": "Empty", "infoTitle": "Info/bg/Title",
              "infoText": "Info/bg/Text", "tabIngredientLabel": "IngredientTab/Label",
              "tabSymbolLabel": "SymbolTab/Label"}
    cells = []
    for i in range(24):
        x = -330 + (i % 4) * 220
        y = 380 - (i // 4) * 200
        cells.append(node("Cell%d" % i, at(x, y, 190, 180),
                          [image([0.85, 0.8, 0.7, 1]), {"type": "engine.Button"}], [
            # A tile in the kind's colour with its name (the kinds have no pictures of their own).
            node("Icon", at(0, 14, 150, 120), [image([0.96, 0.64, 0.3, 1])], [
                label("Name", rect(size=(-8, 0)), size=28, bold=True)], active=False),
            label("Count", rect((0, 0), (1, 0), (0.5, 0), (0, 4), (-10, 44)), size=32,
                  color=DARK, bold=True)]))
    info = hidden(node("Info", at(0, -620, 860, 200), [], [
        node("bg", rect(), [image([0.08, 0.12, 0.22, 0.95])], [
            label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -14), (-40, 56)), size=38,
                  color=GOLD, bold=True),
            label("Text", rect((0, 0), (1, 1), (0.5, 0.5), (0, -20), (-40, -80)), size=30)])]))
    return book_root("BagPopup", "BagDinnerPopup", fields, [
        label("Title", at(0, 700, 700, 80), "bag_title", 56, DARK, bold=True),
        button("IngredientTab", at(-200, 590, 360, 90), BLUE, "bag_ingredients", 36),
        button("SymbolTab", at(200, 590, 360, 90), BLUE, "bag_symbols", 36),
        node("Grid", at(0, 0, 900, 1200), [], cells),
        hidden(label("Empty", at(0, 0, 700, 80), "bag_empty", 38, DARK)),
        info,
        button("BagCloseBtn", at(400, 700, 90, 90), RED, value="X", size=48)])


def level_road_popup():
    rows = []
    for i in range(6):
        rows.append(node("Row%d" % i, at(0, 450 - i * 190, 880, 170),
                         [image([0.16, 0.3, 0.5, 0.95])], [
            hidden(node("Highlight", rect(size=(12, 12)), [image([1, 0.85, 0.3, 0.5])])),
            label("Level", rect((0, 1), (0, 1), (0, 1), (16, -10), (220, 56)), size=36,
                  color=GOLD, bold=True, align="MiddleLeft"),
            label("Multiplier", rect((0, 0), (0, 0), (0, 0), (16, 10), (220, 50)), size=30,
                  bold=True, align="MiddleLeft"),
            label("Unlocks", rect((0, 1), (1, 1), (0, 1), (250, -10), (-520, 70)), size=28,
                  align="MiddleLeft"),
            label("Reward", rect((0, 0), (1, 0), (0, 0), (440, 14), (-710, 60)), size=30,
                  color=[0.8, 1, 0.8, 1], align="MiddleLeft"),
            # The reward's pictures, one per good, before its names.
            node("RewardIcons", rect((0, 0), (0, 0), (0, 0), (250, 14), (180, 60)), [], [
                hidden(node("Icon%d" % k, rect((0, 0.5), (0, 0.5), (0, 0.5), (k * 62, 0),
                                                (56, 56)), [icon_image("")]))
                for k in range(3)]),
            # Its label is set by the row: "Claim", or "Claimed" once taken.
            button("RoadClaimBtn", rect((1, 0.5), (1, 0.5), (1, 0.5), (-16, 0), (230, 100)),
                   GREEN, None, 36),
            hidden(label("Locked", rect((1, 0.5), (1, 0.5), (1, 0.5), (-16, 30), (230, 50)),
                         "road_locked", 26, [0.8, 0.8, 0.8, 1])),
        ]))
    # The experience bar along the rows' left edge, filled from the bottom (the lowest level)
    # up; the tutorial's dim layer over the road lets taps through to the claim button.
    exp_bar = node("ExpBar", at(-462, -20, 22, 1140), [image([0.2, 0.2, 0.25, 1])], [
        node("Fill", rect(), [image(GREEN, type="Filled", fillMethod="Vertical", fillAmount=0,
                                    raycastTarget=False)])])
    mask = hidden(node("TutorialMask", rect(size=(600, 600)),
                       [image([0, 0, 0, 0.45], raycastTarget=False)]))
    fields = {"levelTxt": "YourLevel", "levelExpSlider": "ExpBar/Fill",
              "tutrialMask": "TutorialMask"}
    return book_root("LevelRoadPopup", "LevelRoadPopup", fields, [
        label("Title", at(0, 700, 700, 80), "road_title", 56, DARK, bold=True),
        label("YourLevel", at(0, 620, 700, 56), size=36, color=[0.45, 0.3, 0.2, 1], bold=True),
        exp_bar,
        node("Rows", at(0, -20, 900, 1200), [], rows),
        mask,
        button("UpBtn", at(-200, -660, 300, 100), GREY, "road_up", 34),
        button("DownBtn", at(200, -660, 300, 100), GREY, "road_down", 34),
        button("RoadCloseBtn", at(400, 700, 90, 90), RED, value="X", size=48)])


def kitchen_book_buttons(screen):
    """The kitchen's buttons to the recipe book, the bag, the level road and the level
    rewards (its red point while a reward is due)."""
    brown = [0.6, 0.4, 0.2, 1]
    buttons = node("BookButtons", rect((0, 1), (1, 1), (0.5, 1), (0, -660), (-40, 80)), [], [
        button("RecipeBtn", at(-252, 0, 156, 80), brown, "recipe_open", 30),
        button("BagBtn", at(-84, 0, 156, 80), brown, "bag_open", 30),
        button("LevelRoadBtn", at(84, 0, 156, 80), brown, "road_open", 30),
        button("LevelRewardBtn", at(252, 0, 156, 80), brown, "level_reward_open", 30,
               children=[hidden(node("RedPoint", rect((1, 1), (1, 1), (0.5, 0.5), (-10, -10),
                                                      (26, 26)), [image(RED)]))])])
    # Below the plates, and under the order cards, which cover them while they are open.
    names = [c["name"] for c in screen["children"]]
    at_index = names.index("Orders") if "Orders" in names else len(names)
    screen["children"].insert(at_index, buttons)
    return screen


def level_reward_popup():
    """The goods the player is entitled to at the next claimable level (or those of the next
    rewarded level ahead) in a scrolling list, the level's number, and the way to the level
    road where they are claimed."""
    rows = node("List", at(0, -4, 540, 340),
                [image([0.86, 0.83, 0.76, 1]), {"type": "engine.RectMask2D"},
                 {"type": "SpirraVerticalScrollRect",
                  "fields": {"itemPrefabName": "UIPrefab/Widgets/LevelRewardItem", "poolSize": 5,
                             "content": "Window/List/Content", "horizontal": False}}], [
        node("Content", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
             [{"type": "engine.VerticalLayoutGroup", "fields": {"spacing": 6}},
              {"type": "engine.ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}])])
    fields = {"spirraScrollRect": "Window/List", "levelTxt": "Window/LevelBox/Level",
              "rewardTipObj": "Window/Tip", "tipTxt": "Window/Tip/Text"}
    return popup("LevelRewardPopup", "LevelRewardPopup", (620, 760), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-40, 70)), "level_reward_title",
              46, DARK, bold=True),
        node("LevelBox", rect((0, 1), (1, 1), (0.5, 1), (0, -104), (-200, 64)),
             [image([0.18, 0.3, 0.55, 1])], [
            label("Caption", rect(amax=(0.6, 1)), "road_level", 34, bold=True,
                  align="MiddleRight"),
            label("Level", rect(amin=(0.6, 0), pos=(12, 0), size=(-12, 0)), size=40, color=GOLD,
                  bold=True, align="MiddleLeft", value="0")]),
        rows,
        node("Tip", rect((0, 0), (1, 0), (0.5, 0), (0, 130), (-60, 56)), [], [
            label("Text", rect(), "level_reward_tip", 28, DARK)]),
        button("ClaimBtn", at(-135, -320, 250, 90), GREEN, "level_reward_claim", 34),
        button("CloseBtn", at(135, -320, 250, 90), GREY, "daily_close", 34),
    ], fields)


def level_reward_item():
    """One good of the level-reward list: its picture, its name and how many."""
    return node("LevelRewardItem", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (520, 96)),
                [image([0.18, 0.3, 0.55, 1]),
                 {"type": "LevelRewardItem",
                  "fields": {"iconImg": "Icon", "numTxt": "Num", "nameTxt": "Name"}}], [
        node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (14, 0), (76, 76)),
             [image([0.96, 0.64, 0.3, 1], raycastTarget=False, preserveAspect=True)]),
        label("Name", rect(amax=(0.7, 1), pos=(104, 0), size=(-104, 0)), size=32, bold=True,
              align="MiddleLeft"),
        label("Num", rect(amin=(0.7, 0), size=(-20, 0)), size=38, color=GOLD, bold=True,
              align="MiddleRight", value="0"),
    ])


ACHIEVEMENT_CELLS = 20


def achievement_screen():
    """The achievements: one fixed cell per table entry in a scrolling list, and a button to
    close it."""
    cells = ["Window/List/Content/Cell%d" % i for i in range(ACHIEVEMENT_CELLS)]
    rows = node("List", at(0, -10, 640, 960),
                [image([0.86, 0.83, 0.76, 1]), {"type": "engine.RectMask2D"},
                 {"type": "engine.ScrollRect",
                  "fields": {"content": "Window/List/Content", "horizontal": False}}], [
        node("Content", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
             [{"type": "engine.VerticalLayoutGroup", "fields": {"spacing": 6}},
              {"type": "engine.ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}],
             [achievement_cell(i) for i in range(ACHIEVEMENT_CELLS)])])
    return popup("AchievementScreen", "AchievementScreen", (680, 1160), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-40, 70)), "ach_title", 46,
              DARK, bold=True),
        rows,
        button("CloseBtn", at(0, -532, 260, 72), GREY, "daily_close", 30),
    ], {"cells": cells})


def achievement_cell(i):
    """One achievement: its kind and goal, the progress bar and count, the reward beside its
    icon, and the claim button or the claimed mark."""
    base = "Window/List/Content/Cell%d/" % i

    def reward_icon(name, sprite, active):
        return node(name, rect((1, 0.5), (1, 0.5), (0.5, 0.5), (-236, 0), (52, 52)),
                    [icon_image(sprite)], [
            label("Text", rect((1, 0), (1, 1), (0, 0.5), (6, 0), (80, 0)), size=28, color=GOLD,
                  bold=True, align="MiddleLeft")], active=active)
    fields = {"CoinIcon": base + "CoinIcon", "GemIcon": base + "GemIcon",
              "PackIcon": base + "PackIcon", "context": base + "Context",
              "slider": base + "Progress", "slider_progress": base + "Progress/ProgressTxt",
              "ClaimBtn": base + "ClaimBtn", "ClaimedTip": base + "ClaimedTip", "index": i}
    return node("Cell%d" % i, rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (620, 100)),
                [image([0.18, 0.3, 0.55, 1]), {"type": "AchievementCell", "fields": fields}], [
        label("Context", rect((0, 0.5), (0, 0.5), (0, 0.5), (16, 20), (330, 44)), size=28,
              bold=True, align="MiddleLeft"),
        node("Progress", rect((0, 0.5), (0, 0.5), (0, 0.5), (16, -24), (300, 28)),
             [image(GREY), {"type": "engine.Slider", "fields": {
                 "fillRect": base + "Progress/Fill", "value": 0, "interactable": False}}], [
            node("Fill", rect(), [image(GREEN, raycastTarget=False)]),
            label("ProgressTxt", rect(), size=22, bold=True)]),
        reward_icon("CoinIcon", COIN_ICON, False),
        reward_icon("GemIcon", GEM_ICON, True),
        hidden(node("PackIcon", rect((1, 0.5), (1, 0.5), (0.5, 0.5), (-236, 0), (52, 52)),
                    [icon_image("BasketIcon")])),
        button("ClaimBtn", rect((1, 0.5), (1, 0.5), (1, 0.5), (-14, 0), (130, 64)), GREEN,
               "daily_claim", 28),
        hidden(node("ClaimedTip", rect((1, 0.5), (1, 0.5), (1, 0.5), (-14, 0), (130, 64)),
                    [image([0.3, 0.3, 0.3, 0.6])],
                    [label("Label", rect(), "daily_claimed", 26, GOLD, bold=True)])),
    ])
# ---------------------------------------------------------------- the key wheel

KEY_WHEEL_PRIZES = [  # type, sprite, count, share
    (0, COIN_ICON, 200, 0.3), (1, GEM_ICON, 2, 0.1), (0, COIN_ICON, 500, 0.15),
    (3, "Prop_headstart", 1, 0.1), (0, COIN_ICON, 1000, 0.05),
    (2, "Prop_doubleMultiplier", 1, 0.15), (1, GEM_ICON, 5, 0.05), (0, COIN_ICON, 100, 0.1)]
KEY_WHEEL_ARC = 45  # display units per prize (8 x 45 = 360)


def key_wheel_popup():
    """The key wheel: eight prizes clockwise from the top, the pointer at the top; a video (or
    20 gems) spins it, the prize is credited at once and shown when the wheel stops."""
    import math
    colors = [ORANGE, BLUE, GREEN, RED, GOLD, CYAN, GREY, ORANGE]
    items = []
    for i, (_t, sprite, _c, _p) in enumerate(KEY_WHEEL_PRIZES):
        a = KEY_WHEEL_ARC * (i + 0.5)  # the middle of prize i's arc, clockwise from the top
        x = 168 * math.sin(math.radians(a))
        y = 168 * math.cos(math.radians(a))
        # Upright while the disc turns (the popup turns each item back by the disc's angle).
        items.append(node("Item" + str(i), at(x, y, 96, 96), [image(colors[i])], [
            node("Icon", at(0, 12, 52, 52), [icon_image(sprite)]),
            label("Count", at(0, -32, 96, 30), size=24, bold=True, value="")]))
    disc = node("Disc", at(0, 0, 460, 460), [], items)
    fields = {"coinLabel": "Window/Coins/Amount", "GemAmout": "Window/Gems/Amount",
              "mask": "Mask", "pointer": "Window/Wheel/Pointer", "wheel": "Window/Wheel/Disc",
              "willInitUI": True, "rewardDisplayWeights": [KEY_WHEEL_ARC] * len(KEY_WHEEL_PRIZES),
              "rewardItems": [{"type": t, "icon": s, "count": c, "probability": p}
                              for t, s, c, p in KEY_WHEEL_PRIZES],
              "targetAngel": 1800, "targetVelocity": 540, "pointerTargetAngel": 30,
              "pointerFrequency": 4, "acc": 360, "dec": 180}

    def counter(cname, x, icon):
        return node(cname, at(x, 320, 220, 56), [image([0.08, 0.12, 0.22, 0.85])], [
            node("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (6, 0), (44, 44)), [icon_image(icon)]),
            label("Amount", rect(pos=(24, 0), size=(-76, 0)), value="0", size=32,
                  align="MiddleRight", bold=True)])
    spin = button("SpinBtn", at(0, -310, 320, 90), BLUE, None, 34,
                  extra=[{"type": "LotteryButtonHelp", "fields": {
                      "usecoinAmound": "Window/SpinBtn/Pay/Amount", "free": "Window/SpinBtn/Free",
                      "usePay": "Window/SpinBtn/Pay", "amount": 20}}], children=[
        label("Free", rect(), "key_wheel_free", 34, bold=True),
        hidden(node("Pay", rect(), [], [
            node("Icon", at(-50, 0, 56, 56), [icon_image(GEM_ICON)]),
            label("Amount", at(30, 0, 100, 60), size=40, bold=True, value="20")]))])
    tree = popup("WheelSurfPopup", "WheelSurfPopup", (620, 920), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -20), (-40, 60)), "key_wheel_title", 42,
              DARK, bold=True),
        counter("Coins", -150, COIN_ICON),
        counter("Gems", 150, GEM_ICON),
        node("Wheel", at(0, 10, 480, 480), [image([0.2, 0.16, 0.3, 1])], [
            disc, node("Pointer", at(0, 236, 30, 40), [image(RED)])]),
        spin,
        button("CloseBtn", at(0, -410, 220, 64), GREY, "key_wheel_close", 30),
    ], fields)
    # Blocks every tap while the wheel turns.
    tree["children"].append(hidden(node("Mask", rect(), [image([0, 0, 0, 0])])))
    return tree


# ---------------------------------------------------------------- the reward bubble

def bubble_reward_popup():
    """The main menu's reward bubble: package 1 (coins) or package 2 (coins, gems and a
    character symbol), paid by a video through the claim display."""
    def amount(name, x, y, icon):
        return node(name, at(x, y, 180, 150), [], [
            node("Icon", at(0, 25, 80, 80), [icon_image(icon)]),
            label("Num", at(0, -50, 180, 50), size=36, color=DARK, bold=True, value="0")])
    fields = {"Panel_1": "Window/Panel1", "Panel_2": "Window/Panel2",
              "text_Reward1CoinNum": "Window/Panel1/Coin/Num",
              "text_Reward2CoinNum": "Window/Panel2/Coin/Num",
              "text_Reward2GemNum": "Window/Panel2/Gem/Num",
              "text_Reward2SymbolNum": "Window/Panel2/Symbol/Num",
              "image_Reward2Symbol": "Window/Panel2/Symbol/Icon",
              "good_1": [{"goodsType": 1, "goodsId": 1, "goodsNum": 300}],
              "good_2": [{"goodsType": 1, "goodsId": 1, "goodsNum": 100},
                         {"goodsType": 1, "goodsId": 2, "goodsNum": 2}],
              # Symbol rows (card type 3): open from level 0 so every player has one.
              "bags": [{"cardType": 3, "characterSymbolType": 1, "percentNum": 50, "getLevel": 0,
                        "getMin": 3, "getMax": 6},
                       {"cardType": 3, "characterSymbolType": 9, "percentNum": 30, "getLevel": 0,
                        "getMin": 2, "getMax": 4},
                       {"cardType": 3, "characterSymbolType": 16, "percentNum": 20,
                        "getLevel": 3, "getMin": 1, "getMax": 3}]}
    return popup("BubbleRed", "MainBubbleRewardPopUp", (600, 620), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -20), (-40, 64)), "bubble_title", 42,
              DARK, bold=True),
        node("Panel1", at(0, 40, 560, 220), [], [amount("Coin", 0, 0, COIN_ICON)]),
        hidden(node("Panel2", at(0, 40, 560, 220), [], [
            amount("Coin", -190, 0, COIN_ICON), amount("Gem", 0, 0, GEM_ICON),
            amount("Symbol", 190, 0, TROPHY_ICON)])),
        button("VideoBtn", at(0, -150, 320, 96), BLUE, "bubble_watch", 34),
        button("CloseBtn", at(0, -250, 220, 70), GREY, "bubble_close", 30),
    ], fields)


def menu_nudges(tree):
    """The main menu's red points, its speech bubble over the character and its floating gift
    bubble, added to the FrontUI tree with the components that drive them."""
    def find(n, path):
        for part in path.split("/"):
            n = next(c for c in n.get("children", []) if c["name"] == part)
        return n

    def point(name="RedPoint", text=False):
        kids = [label("Text", rect(), value="0", size=20, bold=True)] if text else []
        return hidden(node(name, rect((1, 1), (1, 1), (0.5, 0.5), (-10, -10), (34 if text else 26,
                                                                              34 if text else 26)),
                           [{"type": "engine.SimpleRoundedImage",
                             "fields": {"color": RED, "Radius": 17 if text else 13,
                                        "TriangleNum": 8, "raycastTarget": False}}], kids))

    for path in ("Mid/GroundL/SignInBtn", "Mid/GroundL/TaskBtn", "Mid/GroundR/ShopBtn"):
        find(tree, path).setdefault("children", []).append(point())
    find(tree, "Mid/GroundL/MailBtn").setdefault("children", []).append(point(text=True))
    find(tree, "Arrows/next").setdefault("children", []).append(point())

    def air_text(name, key, active=False):
        n = label(name, rect(pos=(0, 0), size=(-24, -16)), key, 26, DARK, bold=True)
        return n if active else hidden(n)

    # Over the menu character's head, between the two button columns and under the free-video
    # box.
    air = hidden(node("Air", at(0, 48, 270, 104), [image([1, 0.97, 0.9, 0.95],
                                                         raycastTarget=False)], [
        node("Tail", at(0, -58, 26, 26), [image([1, 0.97, 0.9, 0.95], raycastTarget=False)]),
        air_text("Default", "menu_air_default", True),
        air_text("CanCook", "menu_air_can_cook"),
        air_text("Feed", "menu_air_feed"),
        air_text("Waiting", "menu_air_waiting"),
    ]))
    gift = hidden(node("RewardsBubble", at(0, 0, 130, 130),
                       [image([1, 1, 1, 0.01]), {"type": "engine.Button"}], [
        node("RewardsIcon", at(0, 0, 120, 120), [icon_image("Avatar_Bubble")])]))
    area = node("BubbleArea", at(0, 0, 600, 1000), [], [gift])
    anchor = hidden(node("CharacterRedPoint", at(0, 0, 10, 10), [image(RED, raycastTarget=False)]))
    # The gift bubble drifts below the menu's buttons, so it never takes a button's tap; the
    # speech bubble and the anchor catch no taps.
    kids = tree["children"]
    kids.insert(next(i for i, c in enumerate(kids) if c["name"] == "Mid"), area)
    kids.extend([air, anchor])
    tree["components"].extend([
        {"type": "MenuRedPoints", "fields": {
            "DaliyRedPoint": "Mid/GroundL/SignInBtn/RedPoint",
            "TaskRedPoint": "Mid/GroundL/TaskBtn/RedPoint",
            "ShopRedPoint": "Mid/GroundR/ShopBtn/RedPoint",
            "MailRedPoint": "Mid/GroundL/MailBtn/RedPoint",
            "ScreenArrowRedPoint": "Arrows/next/RedPoint",
            "CharacterRedPoint": "CharacterRedPoint"}},
        {"type": "MenuAutoPopups"},
        {"type": "MenuBubbles", "fields": {
            "airObj": "Air", "airText": "Air/Default", "airText_canCook": "Air/CanCook",
            "airText_feed": "Air/Feed", "airText_Waiting": "Air/Waiting",
            "RewardsBubble": "BubbleArea/RewardsBubble"}},
    ])
    return tree


# ---------------------------------------------------------------- paid offers and the VIP popup

def sale_rows(name, y, count=5):
    """A bundle's content lines: an icon and "x" + the count, one Saleitem per line."""
    rows = []
    for i in range(count):
        path = "Item%d" % i
        rows.append(node(path, at(-220 + 110 * i, 0, 100, 120), [image([1, 1, 1, 0.7]), {
            "type": "Saleitem", "fields": {}}], [
            node("Icon", at(0, 14, 70, 70), [icon_image(GEM_ICON)]),
            label("Count", at(0, -40, 100, 36), value="x0", size=24, color=DARK, bold=True)]))
    return node(name, at(0, y, 580, 130), [], rows)


def fill_sale_fields(tree, prefix=""):
    """Points each Saleitem at its own icon and count (paths from the popup's root)."""
    here = prefix + tree["name"]
    for comp in tree["components"]:
        if comp.get("type") == "Saleitem":
            root = here.split("/", 1)[1]
            comp["fields"] = {"iconImg": root + "/Icon", "text": root + "/Count"}
    for child in tree.get("children", []):
        fill_sale_fields(child, here + "/")
    return tree


def offer_buy(name, r, billing_id, discount=0, key="offer_buy", path="Window/BuyBtn"):
    """A buy button: the store price is written over its label when the store has one."""
    return button(name, r, GREEN, key, 36, extra=[{"type": "BillingBtnitem", "fields": {
        "BillingID": billing_id, "discount": discount, "discount_price": path + "/Label",
        "original_price": path + "/OldPrice"}}], children=[
        hidden(struck(label("OldPrice", at(0, 75, 240, 40), "offer_old_price", 26, GREY)))])


def struck(price):
    """The price before the discount is crossed out: a thin bar over the middle of its text."""
    price.setdefault("children", []).append(
        node("Strike", at(0, 0, 90, 3), [image([0.3, 0.3, 0.33, 1])]))
    return price


def offer_close():
    return button("CloseBtn", at(0, -380, 260, 80), GREY, "shop_close", 32)


def offer_popup(name, component, title_key, body, size=(660, 900)):
    tree = popup(name, component, size, [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-40, 80)), title_key, 46,
              DARK, bold=True)] + body + [offer_close()])
    return fill_sale_fields(tree)


def offer_panel(name, caption_key, billing_id, path, active=True):
    p = node(name, at(0, 40, 620, 560), [image([0.9, 0.86, 0.76, 1])], [
        label("Caption", at(0, 220, 580, 60), caption_key, 32, DARK, bold=True),
        sale_rows("Items", 80),
        offer_buy("BuyBtn", at(0, -170, 320, 100), billing_id, path=path + "/BuyBtn")])
    return p if active else hidden(p)


def limit_offer_popup():
    return offer_popup("LimitOfferPopup", "LimitOfferPopup", "offer_limit_title", [
        hidden(offer_panel("PanelA", "offer_limit_novice", 28, "Window/PanelA")),
        hidden(offer_panel("PanelB", "offer_limit_leading", 29, "Window/PanelB"))])


def special_offer_popup():
    return offer_popup("SpecialOfferPopup", "SpecialOfferPopup", "offer_special_title", [
        label("Body", at(0, 120, 580, 200), "offer_special_body", 32, DARK),
        offer_buy("BuyBtn", at(0, -150, 320, 100), 14),
        hidden(button("RestoreBtn", at(0, -270, 260, 70), BLUE, "offer_restore", 28))])


def friday_offer_popup():
    return offer_popup("SpecialFridayOfferPopup", "SpecialOfferFridayPopup",
                       "offer_friday_title", [
        label("Body", at(0, 150, 580, 180), "offer_friday_body", 32, DARK),
        label("TimeCaption", at(0, 20, 580, 50), "offer_time_left", 28, DARK),
        label("Time", at(0, -30, 580, 60), value="0d 0h", size=40, color=RED, bold=True),
        offer_buy("BuyBtn", at(0, -170, 320, 100), 21, discount=0.5),
        hidden(button("RestoreBtn", at(0, -280, 260, 70), BLUE, "offer_restore", 28))])


def discount_offer_popup():
    return offer_popup("DiscountOfferPopup", "DiscountOfferPopup", "offer_discount_title", [
        hidden(offer_panel("Level_5_9", "offer_band_5_9", 25, "Window/Level_5_9")),
        hidden(offer_panel("Level_10_15", "offer_band_10_15", 26, "Window/Level_10_15")),
        hidden(offer_panel("Level_16_", "offer_band_16", 27, "Window/Level_16_"))])


def super_offer_popup():
    return offer_popup("SuperOfferPopup", "SuperOfferPopup", "offer_super_title", [
        hidden(offer_panel("Level_3_8", "offer_band_3_8", 31, "Window/Level_3_8")),
        hidden(offer_panel("Level_9_", "offer_band_9", 32, "Window/Level_9_"))])


def super_sale_popup():
    gifts = []
    for i, key in enumerate(["offer_sale_gift1", "offer_sale_gift2", "offer_sale_gift3"]):
        path = "Window/Gift%d" % (i + 1)
        gifts.append(node("Gift%d" % (i + 1), at(0, 160 - 150 * i, 600, 130),
                          [image([0.9, 0.86, 0.76, 1])], [
            label("Caption", at(-120, 0, 340, 110), key, 28, DARK, align="MiddleLeft"),
            offer_buy("BuyBtn%d" % (i + 1), at(170, 0, 230, 90), 15 + i,
                      path=path + "/BuyBtn%d" % (i + 1))]))
    return offer_popup("SuperSalePopup", "SuperSalePopup", "offer_sale_title", [
        label("TimeCaption", at(0, 320, 580, 44), "offer_time_left", 26, DARK),
        label("Time", at(0, 275, 580, 50), value="0d 0h", size=34, color=RED, bold=True),
        hidden(label("AdsRemoved", at(0, -290, 580, 50), "offer_ads_removed", 28, GREEN,
                     bold=True)),
        hidden(button("RestoreBtn", at(0, -300, 260, 60), BLUE, "offer_restore", 26))] + gifts)


def bg_mask():
    """The full-screen colour mask the screen controller fades in and out over the popups; it
    never catches taps."""
    return node("BgMask", rect(), [image([1, 1, 1, 0], raycastTarget=False)])


def subscribe_popup():
    tree = popup("SubscribePopup", "SubscribePopup", (660, 960), [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-40, 80)), "vip_title", 48,
              GOLD, bold=True),
        label("Perks", at(0, 250, 580, 200), "vip_perks", 32, DARK),
        label("Terms", at(0, 70, 580, 120), "Btn_Trial_Info", 26, DARK),
        label("TermsAndroid", at(0, -50, 580, 110), "Vipsub_Terms_Android", 22, GREY),
        button("BuyBtn", at(0, -190, 360, 110), GOLD, None, 36, children=[
            hidden(label("Price", rect(), value="", size=36, bold=True)),
            label("Free", rect(), "vip_start_trial", 36, WHITE, bold=True)]),
        hidden(label("Subscribed", at(0, -190, 580, 80), "vip_subscribed", 38, GREEN,
                     bold=True)),
        hidden(button("VipGetGemBtn", at(0, -300, 360, 90), GREEN, "vip_daily_gems", 30,
                      children=[label("Count", at(130, 0, 100, 60), value="x4", size=28,
                                      bold=True)])),
        hidden(button("RestoreBtn", at(0, -380, 260, 60), BLUE, "offer_restore", 26)),
        button("CloseBtn", at(0, -410, 260, 80), GREY, "shop_close", 32),
        # The two pages a subscription names: the privacy policy and the terms of use.
        button("PrivacyBtn", at(-235, -410, 170, 60), [0, 0, 0, 0], "settings_privacy", 22,
               label_color=BLUE),
        button("TermsBtn", at(235, -410, 170, 60), [0, 0, 0, 0], "vip_terms", 22,
               label_color=BLUE)], dim=0)
    # The buy button's own label is not used: its price and trial words are its children.
    buy = tree["children"][0]["children"][4]
    buy["children"] = buy["children"][1:]
    # The window stands low; the band above it stays free for the runner's preview, and the
    # menu around the window is dimmed.
    tree["children"][0]["rectTransform"] = at(0, -150, 660, 960)
    tree["children"].insert(0, node("Shade", rect((0, 0), (1, 0.758)),
                                    [image([0, 0, 0, 0.6])]))
    return tree


def main():
    write("", ui_root())
    write("Screens", age_screen())
    write("Screens", menu_nudges(front_ui()))
    write("Screens", ingame_ui())
    write("Widgets", powerup_slot())
    write("Screens", gameover_ui())
    write("Screens", kitchen_book_buttons(dinner_screen()))
    write("Popups", pause_popup())
    write("Popups", save_me_popup())
    write("Popups", open_card_popup())
    write("Popups", basket_count_up_popup())
    write("Popups", pre_brag_popup())
    write("Popups", brag_popup())
    write("Popups", reminder_video_popup())
    write("Popups", lottery_popup())
    write("Popups", score_lottery_popup())
    write("Popups", free_video_popup())
    write("Popups", get_free_reward_popup())
    write("Popups", tutorial_popup())
    write("Popups", helmet_popup())
    write("Popups", helm_screen_popup())
    write("Widgets", board_row())
    write("Screens", character_screen())
    write("Widgets", character_card())
    write("Popups", character_buffer_popup())
    write("Screens", leaderboard_popup())
    write("Widgets", leaderboard_row())
    write("Popups", mail_popup())
    write("Widgets", mail_row())
    write("Screens", rank_screen())
    write("Widgets", top_run_row())
    write("Widgets", top_run_tip())
    write("Popups", rank_loading_popup())
    write("Widgets", board_plus_one())
    write_prefab("DynamicLoad", coin_box_quick())
    write("Popups", settings_popup())
    write("Popups", no_network_popup())
    write("Popups", connect_social_popup())
    write("Popups", rate_us_popup())
    write("Popups", rating_popup())
    write("Popups", real_name_popup())
    write("Popups", unlock_new_screen_popup())
    write("Screens", card_open_screen())
    write("Popups", card_tips_popup())
    write("Popups", open_symbol_card_popup())
    write("Popups", card_panel_popup())
    write("Popups", celebration_popup())
    write("Widgets", celebration_backdrop())
    write("Popups", not_enough_money_popup())
    write("Popups", shop_screen_popup())
    write("Popups", coin_screen_popup())
    write("Screens", shop_background_screen())
    write("Popups", upgrade_screen_popup())
    write("Popups", battle_pass_popup())
    write("Popups", buy_medal_popup())
    write("Widgets", battle_pass_row())
    write("Popups", daily_rewards_popup())
    write("Widgets", daily_landing_row())
    write("Popups", task_popup())
    write("Popups", task_set_popup())
    write("Widgets", mission_item())
    write("Popups", recipe_popup())
    write("Popups", bag_popup())
    write("Popups", level_road_popup())
    write("Popups", level_reward_popup())
    write("Widgets", level_reward_item())
    write("Popups", achievement_screen())
    write("Popups", key_wheel_popup())
    write("Popups", bubble_reward_popup())
    write("Popups", limit_offer_popup())
    write("Popups", special_offer_popup())
    write("Popups", friday_offer_popup())
    write("Popups", discount_offer_popup())
    write("Popups", super_offer_popup())
    write("Popups", super_sale_popup())
    write("Popups", subscribe_popup())
    write("Popups", video_or_shop_popup())
    write("Popups", currency_popup())
    write("Popups", bg_mask())
    write("Screens", demo_screen())
    write("Popups", demo_popup())


# ---------------------------------------------------------------- the framework's sample screen

# The developer opens it from the debug overlay (F5 or its "Screens" button). Besides the
# framework's own sample buttons it carries the toolkit's widgets that no game screen needs, so
# each can be seen and tried: the four-tab footer, mesh-drawn shapes, colour effects, a hole
# mask, state-coloured buttons and toggles, the sound switch and a regional picture.
DEMO_BLUE = [0.16, 0.3, 0.52, 1]


def demo_shape(name, x, comps, children=()):
    return node(name, at(x, 0, 90, 90), comps, children)


def demo_widgets():
    shapes = node("Shapes", rect((0, 1), (1, 1), (0.5, 1), (0, -15), (0, 100)), [], [
        demo_shape("Rounded", -275, [{"type": "engine.SimpleRoundedImage",
                                      "fields": {"color": GOLD, "Radius": 30,
                                                 "TriangleNum": 6}}]),
        demo_shape("Circle", -165, [{"type": "engine.UICircle",
                                     "fields": {"color": CYAN, "segments": 36}}]),
        demo_shape("Gradient", -55, [image(WHITE), {"type": "engine.GradientColor",
                                                    "fields": {"direction": "Vertical"}}]),
        demo_shape("Blend", 55, [image(WHITE), {"type": "engine.BlendColor",
                                                "fields": {"blendMode": "Multiply",
                                                           "color": [0.4, 0.9, 0.4, 1]}}]),
        demo_shape("Hole", 165, [image(RED), {"type": "engine.HoleMask"}], [
            node("Cover", at(0, 0, 36, 36),
                 [{"type": "engine.HoleImage", "fields": {"color": [0, 0, 0, 0.6]}}])]),
        demo_shape("Polygon", 275, [image(WHITE, sprite=COIN_ICON),
                                    {"type": "engine.PolygonImage"}]),
    ])
    press = button("Press", at(-230, -60, 200, 90), [0.3, 0.45, 0.7, 1], key="ui_demo_press",
                   extra=[{"type": "engine.ButtonEx",
                           "fields": {"btn": "Widgets/Press", "useStateTxt": True,
                                      "stateTxts": [{"txt": "Widgets/Press/Label",
                                                     "normalColor": WHITE,
                                                     "btnPressColor": GOLD}]}},
                          {"type": "UIButtonSender", "fields": {"trigger": "OnClick"}}])
    toggle = node("Toggle", at(0, -60, 200, 90),
                  [image([0.3, 0.45, 0.7, 1]),
                   {"type": "engine.Toggle", "fields": {"isOn": False,
                                                        "graphic": "Widgets/Toggle/Check"}},
                   {"type": "engine.ToggleEx",
                    "fields": {"toggle": "Widgets/Toggle", "useStateObj": True,
                               "stateObjs": [{"obj": "Widgets/Toggle/Check"}]}}],
                  [node("Check", at(-70, 0, 40, 40), [image(GOLD, raycastTarget=False)]),
                   label("Label", rect(pos=(25, 0), size=(-50, 0)), key="ui_demo_toggle", size=32,
                         bold=True)])
    sound = node("Sound", at(230, -60, 200, 90),
                 [{"type": "SoundButton", "fields": {"on": "Widgets/Sound/SoundOn",
                                                     "off": "Widgets/Sound/SoundOff"}}], [
        button("SoundOn", rect(), [0.3, 0.75, 0.4, 1], key="ui_demo_sound_on", size=30),
        button("SoundOff", rect(), GREY, key="ui_demo_sound_off", size=30)])
    # Nothing is drawn over the catcher: it only keeps touches from the view behind it.
    catcher = node("Catcher", rect(), [{"type": "engine.Empty4Raycast"},
                                       {"type": "Empty4SaveRaycast"}])
    return node("Widgets", at(0, -372, 680, 250),
                [image([0.08, 0.14, 0.26, 0.9]), {"type": "UIScale"},
                 {"type": "engine.ScrollViewHeightResizer",
                  "fields": {"_scrollBar": "Widgets/Toggle", "_scrollCollider": "Widgets/Catcher",
                             "_scrollPanel": "Widgets/Shapes", "_grid": "Widgets/Shapes"}},
                 {"type": "engine.CenterOnChild"}],
                [catcher, shapes, press, toggle, sound])


def demo_helpers():
    """A strip of developer helpers: a strip that scrolls by itself with a pointer that follows
    its mark, a font replacer, regional pictures with their inert records, the notch labels and
    the animation test buttons' model."""
    scroller = node("Scroller", at(-235, 0, 200, 70),
                    [image([0.12, 0.2, 0.36, 1]), {"type": "engine.RectMask2D"},
                     {"type": "engine.ScrollRect",
                      "fields": {"content": "Helpers/Scroller/Strip", "vertical": False}},
                     {"type": "TestScroll"},
                     {"type": "SyncPositionHelper",
                      "fields": {"fromObject": "Helpers/Scroller/Strip/Mark",
                                 "toObject": "Helpers/Scroller/Pointer"}}], [
        node("Strip", rect((0, 0), (0, 1), (0, 0.5), (0, 0), (600, 0)), [], [
            label("Words", rect(), "ui_demo_scrolling", size=26),
            node("Mark", at(-150, 22, 14, 14), [image(GOLD, raycastTarget=False)])]),
        node("Pointer", at(0, -28, 14, 10), [image(CYAN, raycastTarget=False)])])
    fonts = node("Fonts", at(-40, 0, 170, 70),
                 [image([0.12, 0.2, 0.36, 1]),
                  {"type": "ChangeFont", "fields": {"changeFontRoot": "Helpers/Fonts",
                                                    "newFont": "Plain"}}], [
        label("Upper", at(0, 14, 170, 34), key="ui_demo_font", size=26, bold=True),
        label("Lower", at(0, -16, 170, 30), key="ui_demo_font_plain", size=22, bold=True)])
    raw = node("Raw", at(80, 0, 64, 64),
               [image(WHITE, preserveAspect=True, raycastTarget=False),
                {"type": "I2_rawImage", "fields": {"CN_img": GEM_ICON, "Other_img": COIN_ICON}},
                {"type": "UISpriteShadowHelper",
                 "fields": {"frontColor": WHITE, "shadowColor": [0, 0, 0, 0.5]}}])
    rawimg = node("Rawimg", at(150, 0, 64, 64),
                  [image(WHITE, preserveAspect=True, raycastTarget=False),
                   {"type": "I2_Rawimg", "fields": {"CN_img": COIN_ICON, "Other_img": GEM_ICON}},
                   {"type": "UITierHelper",
                    "fields": {"_type": "helmet", "usedAtlas": "Helpers"}}])
    def notch_label(name, key, shown_on_notch):
        n = label(name, rect(), key, size=26)
        n["components"].append({"type": "iPhoneXShowObj",
                                "fields": {"iPhoneXShow": shown_on_notch}})
        return n
    notch = node("Notch", at(262, 0, 150, 70), [image([0.12, 0.2, 0.36, 1])], [
        notch_label("NotchOnly", "ui_demo_notch", True),
        notch_label("NoNotch", "ui_demo_no_notch", False)])
    return node("Helpers", at(0, -198, 680, 84),
                [image([0.08, 0.14, 0.26, 0.9]),
                 {"type": "UIWidgetResizer", "fields": {"_anchorBackground": "Helpers"}}],
                [scroller, fonts, raw, rawimg, notch])


def demo_footer():
    def tab(name, x):
        return node(name, at(x, 0, 160, 100), [image([0.2, 0.24, 0.34, 1]),
                                                {"type": "engine.Button"}], [
            node("Fill", rect(), [image([0.3, 0.55, 0.95, 1], raycastTarget=False)]),
            node("FillIcon", at(0, 25, 36, 36), [icon_image(COIN_ICON)]),
            label("Label", rect(pos=(0, -18), size=(0, -40)), "ui_demo_tab_" + name.lower(),
                  size=24, bold=True)])
    def item(name):
        return {"fill": "Footer/" + name + "/Fill", "fillIcon": "Footer/" + name + "/FillIcon"}
    store = tab("Store", 255)
    store["components"].append({"type": "UIButtonOverlayOff",
                                "fields": {"buttonType": "Footer_shop"}})
    return node("Footer", rect((0, 0), (1, 0), (0.5, 0), (0, 10), (0, 110)),
                [{"type": "UIFooterHandler",
                  "fields": {"helm": item("Helm"), "character": item("Character"),
                             "upgrade": item("Upgrade"), "store": item("Store")}},
                 {"type": "UIPanelStaticDelayer", "fields": {"framesToWait": 2}}],
                [tab("Character", -255), tab("Helm", -85), tab("Upgrade", 85), store])


def demo_screen():
    def big(name, r, color, key, extra=()):
        n = button(name, r, color, key, size=44, extra=extra)
        return n
    title = label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -130), (-60, 100)),
                  "ui_demo_title", size=56)
    title["components"].append({"type": "UITextShadowHelper",
                                "fields": {"frontColor": WHITE, "shadowColor": [0, 0, 0, 0.6]}})
    # The title's dark copy a little lower right, drawn behind it; the helper keeps the pair.
    title_shadow = label("TitleShadow", rect((0, 1), (1, 1), (0.5, 1), (3, -133), (-60, 100)),
                         "ui_demo_title", size=56, color=[0, 0, 0, 0.6])
    title["components"].append({"type": "UIShadowHelper",
                                "fields": {"shadow": "TitleShadow", "shadowOffset": [3, -3, 0]}})
    # A camera that draws nothing: its viewport is narrowed to the layout's centre column, the
    # popup's width while the sample popup is open.
    clip_camera = {"name": "ClipCamera",
                   "components": [{"type": "engine.Camera",
                                   "fields": {"cullingMask": 0, "clearFlags": "Nothing",
                                              "depth": 50}},
                                  {"type": "UICameraScreenClipping"}]}
    picture = node("Picture", at(0, 330, 120, 120),
                   [image(WHITE, preserveAspect=True, raycastTarget=False),
                    {"type": "I2_img", "fields": {"CN_img": COIN_ICON, "Other_img": GEM_ICON}},
                    {"type": "engine.Animation", "fields": {"playAutomatically": False, "clips": [
                        {"name": "enter", "length": 0.5, "wrapMode": "Once",
                         "events": [{"time": 0.1, "functionName": "PlayParticleSystem"}]},
                        {"name": "idle", "length": 1.0, "wrapMode": "Loop"},
                        {"name": "selected", "length": 0.4, "wrapMode": "Once"},
                        {"name": "quit", "length": 0.3, "wrapMode": "Once"},
                        {"name": "run2", "length": 1.0}]}},
                    {"type": "AnimationCtrl", "fields": {"enterName": "enter", "idleName": "idle",
                                                         "selectName": "selected",
                                                         "quitName": "quit"}},
                    {"type": "AnimationEventDriver", "fields": {"ps": "Picture/Sparkles"}},
                    {"type": "TestAnimation", "fields": {"Animations": ["enter", "idle"]}}], [
                       node("Sparkles", rect(), [{"type": "engine.ParticleSystem", "fields": {
                           "duration": 0.5, "loop": False, "playOnAwake": False,
                           "startLifetime": {"constant": 0.5}, "startSpeed": {"constant": 2.0},
                           "startSize": {"constant": 0.3}, "startColor": [1, 0.9, 0.4, 1],
                           "maxParticles": 30,
                           "emission": {"enabled": True,
                                        "rateOverTime": {"constant": 30}}}}])])
    # A first-visit hint that removes itself after a few seconds, in the band between the top
    # bar and the title, where the developer overlay's columns (below the title) never reach.
    hint = label("Hint", rect((0, 1), (1, 1), (0.5, 1), (0, -97), (-60, 34)), "ui_demo_hint",
                 size=24, color=GOLD)
    hint["components"].append({"type": "DestorySelf", "fields": {"destorySelfTime": 4.0}})
    return node("DemoScreen", rect(),
                [image(DEMO_BLUE),
                 {"type": "UIDemoScreen", "fields": {"coinAmount": "TopBar/Coins/Amount",
                                                     "GemAmout": "TopBar/Gems/Amount"}},
                 {"type": "BgMaskTool"}],
                [clip_camera, top_bar(), title_shadow, title, picture, hint,
                 node("Panel", at(0, 50, 520, 400), [], [
                     big("OpenPopup", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 120)),
                         [0.3, 0.75, 0.4, 1], "ui_demo_open_popup"),
                     big("QueuePopup", rect((0, 0.5), (1, 0.5), (0.5, 0.5), (0, 0), (0, 120)),
                         [0.25, 0.55, 0.85, 1], "ui_demo_queue_popup"),
                     big("Start", rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 120)),
                         [0.95, 0.55, 0.15, 1], "ui_demo_start",
                         extra=[{"type": "UIButtonGame",
                                 "fields": {"messageType": "StartNewRun"}}])]),
                 demo_helpers(), demo_widgets(), demo_footer()])


def demo_popup():
    window = [
        label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-40, 80)),
              "ui_demo_popup_title", size=48, color=[0.2, 0.16, 0.1, 1]),
        label("Body", at(0, 150, 540, 120), "ui_demo_popup_body", size=32,
              color=[0.25, 0.22, 0.18, 1]),
        # A recycling list filled from its first item on its first frame; each later opening
        # scrolls it ten steps by itself.
        node("List", at(0, -40, 540, 230),
             [image([0.86, 0.83, 0.76, 1]), {"type": "engine.RectMask2D"},
              {"type": "SpirraVerticalScrollRect",
               "fields": {"itemPrefabName": "UIPrefab/Widgets/BoardRow", "poolSize": 5,
                          "content": "Window/List/Content", "horizontal": False,
                          "totalCount": 6, "inertia": False}},
              {"type": "InitOnStart"},
              {"type": "testScrollmove", "fields": {"loop": "Window/List", "delta": [0, -12]}}], [
            node("Content", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
                 [{"type": "engine.VerticalLayoutGroup", "fields": {"spacing": 6}},
                  {"type": "engine.ContentSizeFitter",
                   "fields": {"verticalFit": "PreferredSize"}}])]),
        button("Close", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 30), (300, 100)),
               [0.85, 0.3, 0.25, 1], "ui_demo_close", size=40,
               extra=[{"type": "UIButtonChangeScreen",
                       "fields": {"screenChangeType": "ClosePopup"}}]),
    ]
    return node("DemoPopup", rect(), [image([0, 0, 0, 0.55]), {"type": "UIDemoPopup"}], [
        node("Window", at(0, 0, 600, 700), [image(PAPER)], window)])


if __name__ == "__main__":
    main()
