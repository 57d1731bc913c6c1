#!/usr/bin/env python3
"""Writes the localisation table resources/Text/language.json.

Every key the game uses (Text/localisation-keys.txt, written by make_definitions.py, plus the
keys of the screens listed in UI_TEXTS below) gets all fifteen language members: English and
Simplified Chinese written out; the other languages carry the English text until translated.
Stops with an error when a key has no text. Run from anywhere:
    python3 resources/tools/make_language.py
"""
import importlib.util
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
spec = importlib.util.spec_from_file_location(
    "make_definitions", os.path.join(os.path.dirname(__file__), "make_definitions.py"))
defs = importlib.util.module_from_spec(spec)
spec.loader.exec_module(defs)

FIELDS = ["English", "Chinese_Simplified", "Chinese_Traditional", "Indonesian", "German",
          "Spanish", "French", "Italian", "Portuguese", "Russian", "Turkish", "Japanese",
          "Korean", "Arabic", "Thai"]

CHAR = {"tabbo": ("Tabbo", "塔波"), "wuffel": ("Wuffel", "乌菲"), "kittri": ("Kittri", "琪翠")}
CHAR_ABILITY = {
    "tabbo": ("Tabbo's coin magnet pulls coins from further away.", "塔波的磁铁能吸引更远处的金币。"),
    "wuffel": ("Wuffel gains extra experience from every dish.", "乌菲每吃一道菜都能获得额外经验。"),
    "kittri": ("Kittri can be revived once for free in every run.", "琪翠每局可以免费复活一次。"),
}
CHAR_UNLOCK = {
    "tabbo": ("Tabbo is ready to run from the start.", "塔波一开始就可以奔跑。"),
    "wuffel": ("Collect Wuffel's symbols to unlock him.", "收集乌菲的徽章即可解锁他。"),
    "kittri": ("Collect Kittri's symbols to unlock her.", "收集琪翠的徽章即可解锁她。"),
}

# outfit symbol (lower case) -> (character key, English title, Chinese title)
OUTFIT = {
    "t_tanxian": ("tabbo", "Explorer", "探险家"), "t_haidao": ("tabbo", "Pirate", "海盗"),
    "t_niuzai": ("tabbo", "Cowboy", "牛仔"), "t_gongji": ("tabbo", "Rooster", "公鸡"),
    "t_zuoluo": ("tabbo", "Masked Hero", "蒙面侠"), "t_yuhang": ("tabbo", "Astronaut", "宇航员"),
    "t_shizi": ("tabbo", "Lion Dance", "舞狮"),
    "w_dianwan": ("wuffel", "Gamer", "电竞玩家"), "w_shangban": ("wuffel", "Office Worker", "上班族"),
    "w_jiqi": ("wuffel", "Robot", "机器人"), "w_xiaochou": ("wuffel", "Clown", "小丑"),
    "w_xioafang": ("wuffel", "Firefighter", "消防员"), "w_feixing": ("wuffel", "Pilot", "飞行员"),
    "k_tanxian": ("kittri", "Explorer", "探险家"), "k_guizu": ("kittri", "Noble", "贵族"),
    "k_nvzhuang": ("kittri", "Fashion Star", "时尚达人"), "k_niuzai": ("kittri", "Cowgirl", "女牛仔"),
    "k_haijun": ("kittri", "Navy", "海军"), "k_shengdan": ("kittri", "Christmas", "圣诞"),
}
BASE_SYMBOL = {"t_tabbu": "tabbo", "w_wufe": "wuffel", "k_kitu": "kittri"}
OUTFIT_SKILL = {5: ("Revives once for free in every run.", "每局可免费复活一次。"),
                6: ("Starts every run with a jet-pack flight.", "每局开始时先用喷气背包飞行。"),
                4: ("Never gets dizzy after a stumble.", "绊倒后不会眩晕。")}

# prop -> (English name, Chinese name, English description, Chinese description)
UPGRADE = {
    "helmet": ("Board", "滑板", "Protects you from one crash.", "可以抵挡一次撞击。"),
    "headstart500": ("Head Start 500", "500米冲刺", "Rockets you 500 m ahead at the start.",
                     "开局直接冲刺500米。"),
    "headstart2000": ("Head Start 2000", "2000米冲刺", "Rockets you 2000 m ahead at the start.",
                      "开局直接冲刺2000米。"),
    "chest": ("Mystery Box", "神秘宝箱", "Open it for a surprise reward.", "打开可获得惊喜奖励。"),
    "superchest": ("Super Mystery Box", "超级神秘宝箱", "Holds a bigger surprise reward.",
                   "内含更丰厚的惊喜奖励。"),
    "flypack": ("Jet Pack", "喷气背包", "Fly above the tracks and collect coins in the air.",
                "飞越轨道，在空中收集金币。"),
    "supershoes": ("Super Sneakers", "超级跑鞋", "Jump higher for a while.", "一段时间内跳得更高。"),
    "coinmagnet": ("Coin Magnet", "金币磁铁", "Pulls every coin nearby to you.", "吸引附近所有金币。"),
    "letters": ("Letters", "字母", "Collect letters to spell the word.", "收集字母拼出单词。"),
    "doublemultiplier": ("Double Multiplier", "双倍倍数", "Doubles your score multiplier for a while.",
                         "一段时间内分数倍数翻倍。"),
    "skiptask1": ("Skip Task 1", "跳过任务1", "Skips the first task of the set.", "跳过本组第一个任务。"),
    "skiptask2": ("Skip Task 2", "跳过任务2", "Skips the second task of the set.", "跳过本组第二个任务。"),
    "skiptask3": ("Skip Task 3", "跳过任务3", "Skips the third task of the set.", "跳过本组第三个任务。"),
    "doublecoins": ("Double Coins", "双倍金币", "Every coin counts twice for a while.",
                    "一段时间内每枚金币算两枚。"),
    "scorebooster": ("Score Booster", "分数加成", "Adds to your score multiplier for one run.",
                     "本局分数倍数提高。"),
    "easteregg": ("Easter Egg", "彩蛋", "A rare find on the tracks.", "轨道上的稀有发现。"),
    "gem": ("Gem", "宝石", "A precious gem.", "一颗珍贵的宝石。"),
    "springjump": ("Spring Jump", "弹簧跳", "Bounces you high into the air.", "把你高高弹到空中。"),
    "boundjump": ("Bound Jump", "蹦跳", "A long bouncing jump.", "一次长距离的弹跳。"),
    "headstartlong": ("Long Head Start", "长距离冲刺", "A longer rocket start.", "更长距离的开局冲刺。"),
    "headstart": ("Head Start", "开局冲刺", "Rockets you ahead at the start.", "开局向前冲刺。"),
    "mysterypowerup": ("Mystery Power-up", "神秘道具", "Turns into a random power-up.",
                       "随机变成一种道具。"),
    "doublecoinsmysterypowerup": ("Double Coins Mystery", "双倍金币神秘道具",
                                  "A mystery power-up that favours double coins.",
                                  "更容易变成双倍金币的神秘道具。"),
    "plusmultiplier": ("Multiplier +1", "倍数+1", "Raises your score multiplier by one.",
                       "分数倍数加一。"),
    "characterletter": ("Character Letter", "角色字母", "A letter of a character's name.",
                        "角色名字中的一个字母。"),
    "coin": ("Coins", "金币", "Spend coins on upgrades and outfits.", "金币可用于升级和购买服装。"),
    "charsymbol": ("Character Symbol", "角色徽章", "Collect symbols to unlock and upgrade characters.",
                   "收集徽章来解锁和升级角色。"),
    "cardbag": ("Card Bag", "卡包", "Open it for cards of coins, gems and symbols.",
                "打开可获得金币、宝石和徽章卡片。"),
    "addexp": ("Experience Bonus", "经验加成", "Gain more experience from dishes.", "吃菜获得更多经验。"),
    "addcoins": ("Coin Bonus", "金币加成", "Collect more coins in runs.", "奔跑中获得更多金币。"),
    "addscore": ("Score Bonus", "分数加成", "Score more points in runs.", "奔跑中获得更多分数。"),
}
ATTR = {
    "flypack": ("Jet pack time +{0}", "喷气背包时间+{0}"),
    "coinmagnet": ("Coin magnet time +{0}", "金币磁铁时间+{0}"),
    "supershoe": ("Super sneakers time +{0}", "超级跑鞋时间+{0}"),
    "doublemulti": ("Double multiplier time +{0}", "双倍倍数时间+{0}"),
    "doublecoins": ("Double coins time +{0}", "双倍金币时间+{0}"),
    "addexp": ("Experience from dishes +{0}", "吃菜经验+{0}"),
    "addcoins": ("Coins in runs +{0}", "奔跑金币+{0}"),
    "addscore": ("Score in runs +{0}", "奔跑分数+{0}"),
}
BAG = {
    "cardbagbulesymbol": ("Blue Symbol Bag", "蓝色徽章包"),
    "cardbagpurplesymbol": ("Purple Symbol Bag", "紫色徽章包"),
    "cardbagorangesymbol": ("Orange Symbol Bag", "橙色徽章包"),
    "boxbagnormal": ("Normal Box", "普通宝箱"), "boxbagrare": ("Rare Box", "稀有宝箱"),
    "videobag": ("Video Bag", "视频卡包"), "cardbag1": ("Bronze Card Bag", "青铜卡包"),
    "cardbag2": ("Silver Card Bag", "白银卡包"), "cardbag3": ("Gold Card Bag", "黄金卡包"),
    "cardbagallingredient": ("Ingredient Bag", "食材卡包"),
    "cardbagallchar": ("Character Bag", "角色卡包"), "cardbaggift2": ("Gift Bag", "礼物卡包"),
    "cardbaggift3": ("Grand Gift Bag", "豪华礼物卡包"),
    "cardbagdailyfree": ("Daily Free Bag", "每日免费卡包"),
}
HELM = {
    "normal": ("Board", "滑板", "The board every runner starts with.", "每位跑者的初始滑板。"),
    "bouncer": ("Bouncer", "弹跳板", "A springy board for big jumps.", "弹力十足，跳得更高。"),
    "miami": ("Miami", "迈阿密", "A sunny board from the beach.", "来自海滩的阳光滑板。"),
    "snowhelm": ("Snowboard", "雪板", "A cool board for snowy tracks.", "适合雪地轨道的酷炫滑板。"),
    "rome": ("Rome", "罗马", "A board fit for an emperor.", "配得上皇帝的滑板。"),
    "monster": ("Monster", "怪兽", "A hidden board with a monstrous look.", "外观凶猛的隐藏滑板。"),
}
INGREDIENT = {"cereal": ("Cereal", "谷物"), "meat": ("Meat", "肉类"),
              "vegetable": ("Vegetable", "蔬菜"), "dairy": ("Dairy", "乳制品"),
              "seafood": ("Seafood", "海鲜"), "egg": ("Egg", "鸡蛋")}
FOOD = {
    "MSpaghetti": ("Meat Spaghetti", "肉酱意面"), "SheepPie": ("Shepherd's Pie", "牧羊人派"),
    "Poutine": ("Poutine", "肉汁奶酪薯条"), "Ravioli": ("Ravioli", "意式饺子"),
    "Paella": ("Paella", "西班牙海鲜饭"), "ChilliCrab": ("Chilli Crab", "辣椒螃蟹"),
    "FishChip": ("Fish and Chips", "炸鱼薯条"), "Lasagna": ("Lasagna", "千层面"),
    "HotDog": ("Hot Dog", "热狗"), "FriedChick": ("Fried Chicken", "炸鸡"),
    "NPizza": ("Neapolitan Pizza", "那不勒斯披萨"), "FishBurger": ("Fish Burger", "鱼肉汉堡"),
    "Sandwich": ("Sandwich", "三明治"), "Burrito": ("Burrito", "墨西哥卷饼"),
    "Hamburger": ("Hamburger", "汉堡包"), "Taco": ("Taco", "墨西哥塔可"),
    "Coleslaw": ("Coleslaw", "凉拌卷心菜"), "TomatSalad": ("Tomato Salad", "番茄沙拉"),
    "CasarSalad": ("Caesar Salad", "凯撒沙拉"), "Pancake": ("Pancake", "薄煎饼"),
    "Crepe": ("Crepe", "可丽饼"), "Waffle": ("Waffle", "华夫饼"),
    "Doughnut": ("Doughnut", "甜甜圈"), "EggTart": ("Egg Tart", "蛋挞"),
    "WellitBeef": ("Beef Wellington", "惠灵顿牛排"), "DianeBeef": ("Steak Diane", "黛安牛排"),
    "BaconEgg": ("Bacon and Eggs", "培根煎蛋"), "Tempura": ("Tempura", "天妇罗"),
    "DeviledEgg": ("Deviled Eggs", "魔鬼蛋"), "AngelWing": ("Angel Wings", "天使烤翅"),
    "PekingDuck": ("Peking Duck", "北京烤鸭"), "Sushi": ("Sushi", "寿司"),
    "Bread": ("Bread", "面包"),
}
# mission name -> (English, Chinese) with {n}
MISSION = {
    "earncoin": ("Collect {n} coins", "收集{n}枚金币"),
    "jump": ("Jump {n} times", "跳跃{n}次"),
    "roll": ("Roll {n} times", "翻滚{n}次"),
    "jumptrain": ("Jump over {n} trains", "跳过{n}列火车"),
    "coinswithmagnet": ("Collect {n} coins with the coin magnet", "用金币磁铁收集{n}枚金币"),
    "powerups": ("Pick up {n} power-ups", "拾取{n}个道具"),
    "runmeter": ("Run {n} m in total", "累计奔跑{n}米"),
    "score": ("Score {n} points in one run", "单局得分达到{n}"),
    "cookfood": ("Cook {n} dishes", "烹饪{n}道菜"),
    "opencardbag": ("Open {n} card bags", "打开{n}个卡包"),
    "jetpacksecond": ("Fly the jet pack for {n} seconds", "使用喷气背包飞行{n}秒"),
    "dodgebarriers": ("Dodge {n} barriers", "躲避{n}个障碍"),
    "playerlevel": ("Reach player level {n}", "达到玩家等级{n}"),
    "themeunlocked": ("Unlock {n} outfits", "解锁{n}套服装"),
    "upgradepropcoin": ("Upgrade power-ups with coins {n} times", "用金币升级道具{n}次"),
    "tabborunmeter": ("Run {n} m with Tabbo", "使用塔波奔跑{n}米"),
    "wuffelrunmeter": ("Run {n} m with Wuffel", "使用乌菲奔跑{n}米"),
    "kittrirunmeter": ("Run {n} m with Kittri", "使用琪翠奔跑{n}米"),
    "tabboeat": ("Feed Tabbo {n} dishes", "给塔波喂{n}道菜"),
    "wuffeleat": ("Feed Wuffel {n} dishes", "给乌菲喂{n}道菜"),
    "kittrieat": ("Feed Kittri {n} dishes", "给琪翠喂{n}道菜"),
    "reachtaskset": ("Complete {n} task sets", "完成{n}组任务"),
}
SINGLE_RUN = {"mission_runmeter_2000": ("Run {n} m in one run", "单局奔跑{n}米")}

# The texts of the loading screen and the shared tips.
UI_TEXTS = {
    "loading_title": ("City Runner", "城市跑酷"),
    "loading_tip": ("Loading the city...", "正在加载城市……"),
    "loading_progress": ("Loading {0}%", "加载中{0}%"),
    "tip_net_error": ("No network connection. Please try again later.", "网络未连接，请稍后再试。"),
    "age_title": ("Please enter your year of birth", "请输入您的出生年份"),
    "age_confirm": ("Confirm", "确认"),
    "login_play": ("Play", "开始游戏"),
    "login_facebook": ("Log in", "登录"),
    # The age gate.
    "age_question": ("How old are you?", "你今年几岁？"),
    "age_hint": ("Enter your age with the keys below.", "请用下方按键输入你的年龄。"),
    "age_clear": ("Delete", "删除"),
    "age_privacy": ("Privacy policy", "隐私政策"),
    # The main menu.
    "menu_start": ("Start", "开始"),
    "menu_best": ("Week best", "本周最高分"),
    "menu_sign_in": ("Daily gift", "每日礼物"),
    "menu_tasks": ("Tasks", "任务"),
    "menu_mail": ("Mail", "邮件"),
    "menu_rank": ("Ranking", "排行榜"),
    "menu_battle_pass": ("Pass", "通行证"),
    "menu_shop": ("Shop", "商店"),
    "menu_slider_tip": ("More", "更多"),
    "menu_special_offer": ("Special", "特惠"),
    "menu_super_offer": ("Super deal", "超值礼包"),
    "menu_discount": ("Discount", "折扣"),
    "menu_follow": ("Follow us", "关注我们"),
    # The in-run display.
    "ingame_score": ("Score", "分数"),
    # The in-run banner races the week's best (the weekly board's), not the all-time best.
    "ingame_last_best": ("Week's best", "本周最佳"),
    "ingame_new_best": ("Week record!", "本周新纪录！"),
    "ingame_next_rank": ("Next player", "下一名玩家"),
    "ingame_boss_warning": ("The boss is coming!", "首领来袭！"),
    "ingame_wave_tip": ("Shake the phone!", "摇动手机！"),
    "ingame_countdown": ("Get ready", "准备"),
    "ingame_touch_tip": ("Tap the screen!", "点击屏幕！"),
    # The in-run strip that comes in when the run passes the all-time best.
    "ingame_high_score": ("high score", "最高分"),
    # The run-start headstart offer.
    "headstart_fly": ("Jet-pack start", "喷气背包开局"),
    "headstart_free": ("Free", "免费"),
    "headstart_fastgo": ("Dash", "冲刺"),
    "headstart_video": ("Watch video", "看视频"),
    "sprint_tip_title": ("Free dash", "免费冲刺"),
    "sprint_tip_body": ("Watch a short video to dash ahead for free.", "观看短视频即可免费冲刺。"),
    "sprint_tip_toggle": ("Ask me before each video", "每次看视频前询问"),
    # The pause popup.
    "pause_title": ("Paused", "已暂停"),
    "featured_task": ("Current mission", "当前任务"),
    # The achievements' cells: the task kind with its goal.
    "achieve_task_Chestes": ("Open {0} chests", "打开{0}个宝箱"),
    "achieve_task_CoinsWithMagnet": ("Magnet {0} coins", "用磁铁收集{0}枚金币"),
    "achieve_task_CrashTrains": ("Crash into {0} trains", "撞上{0}列火车"),
    "achieve_task_DodgeBarriers": ("Dodge {0} barriers", "躲开{0}个路障"),
    "achieve_task_EarnCoin": ("Earn {0} coins", "赚取{0}枚金币"),
    "achieve_task_Headstart": ("Use {0} headstarts", "使用{0}次开局加速"),
    "achieve_task_Jetpack": ("Pick up {0} jet packs", "拾取{0}个喷气背包"),
    "achieve_task_Jump": ("Jump {0} times", "跳跃{0}次"),
    "achieve_task_JumpTrain": ("Jump over {0} trains", "跳过{0}列火车"),
    "achieve_task_Magnets": ("Pick up {0} magnets", "拾取{0}个磁铁"),
    "achieve_task_PickupKeys": ("Pick up {0} gems", "拾取{0}颗宝石"),
    "achieve_task_Powerups": ("Pick up {0} power-ups", "拾取{0}个道具"),
    "achieve_task_Roll": ("Roll {0} times", "翻滚{0}次"),
    "achieve_task_Score": ("Score {0} points", "获得{0}分"),
    "achieve_task_SpendCoin": ("Spend {0} coins", "花费{0}枚金币"),
    "achieve_task_SuperSneakers": ("Pick up {0} super shoes", "拾取{0}双超级跑鞋"),
    "pause_continue": ("Continue", "继续"),
    "pause_music": ("Music", "音乐"),
    "pause_sound": ("Sound", "音效"),
    "pause_on": ("On", "开"),
    "pause_off": ("Off", "关"),
    "pause_exit": ("Main menu", "返回主菜单"),
    # The revive popup.
    "revive_title": ("Keep running?", "继续奔跑？"),
    "revive_video": ("Watch a video", "观看视频"),
    "revive_gems": ("Use gems", "使用宝石"),
    "revive_free": ("Free", "免费"),
    "revive_cancel": ("No thanks", "不用了"),
    "revive_task_tip": ("Keep going to finish your task!", "继续奔跑，完成任务！"),
    "revive_loading": ("Loading the video...", "正在加载视频……"),
    # The slide-in banners.
    "banner_mission_complete": ("Mission Complete", "任务完成"),
    "banner_achievement_complete": ("Achievement Complete", "成就达成"),
    "banner_task_set_complete": ("Task Set\ncomplete", "任务组\n完成"),
    # The results screen.
    "results_title": ("Run over", "本局结束"),
    "results_new_best": ("New best score!", "新的最高分！"),
    "results_score": ("Score", "分数"),
    "results_coins": ("Coins", "金币"),
    "results_claim": ("Claim", "领取"),
    "results_double": ("Double", "双倍"),
    "results_no_video": ("No video yet", "暂无视频"),
    "results_no_network": ("No network", "无网络"),
    "results_loading_video": ("Loading the video...", "正在加载视频……"),
    "results_run_again": ("Run again", "再跑一次"),
    "results_menu": ("Menu", "主菜单"),
    "results_rank": ("Ranking", "排行榜"),
    "results_lottery": ("Lucky", "抽奖"),
    "results_baskets": ("Food baskets", "食物篮"),
    "results_boxes": ("Boxes", "宝箱"),
    "results_box_full": ("All box slots are full", "宝箱栏位已满"),
    "results_card_bag": ("Card bags", "卡包"),
    "results_brag": ("Brag", "炫耀"),
    # The brag offer and card, and the reminder before the doubling video.
    "brag_offer_title": ("New best!", "新纪录！"),
    "brag_offer_text": ("Tell your friends about your best score?", "要把你的最高分告诉朋友吗？"),
    "brag_brag": ("Brag", "炫耀"),
    "brag_not_now": ("Not now", "以后再说"),
    "brag_card_title": ("My best run", "我的最佳成绩"),
    "brag_card_caption": ("Best score", "最高分"),
    "brag_share": ("Share", "分享"),
    "brag_close": ("Close", "关闭"),
    "reminder_title": ("Double your coins", "金币翻倍"),
    "ReminderVideo_Content": ("Watch a short video and get {0} times the coins!",
                              "看视频即可获得{0}倍金币！"),
    "reminder_toggle": ("Don't remind me again", "不再提醒"),
    "reminder_watch": ("Watch", "观看"),
    "lottery_title": ("Lucky wheel", "幸运转盘"),
    "lottery_spin": ("Watch & spin", "看视频转动"),
    "lottery_again": ("Spin again", "再转一次"),
    "lottery_close": ("Close", "关闭"),
    "score_lottery_title": ("Score wheel", "分数转盘"),
    "score_lottery_spin": ("Watch & spin", "看视频转动"),
    "score_lottery_play": ("Play", "开始"),
    "reminder_close": ("Not now", "以后再说"),
    # The shop and the not-enough notice.
    "shop_title": ("Shop", "商店"),
    "shop_lack_coin": ("Not enough coins!", "金币不足！"),
    "shop_lack_gem": ("Not enough gems!", "钻石不足！"),
    "shop_gems": ("Gem packs", "钻石礼包"),
    "shop_coins": ("Coin packs", "金币礼包"),
    "shop_close": ("Close", "关闭"),
    # The full shop: offers, tabs, packs and card bags.
    "shop_more_offers": ("More offers", "更多优惠"),
    "shop_tab_gems": ("Gems", "钻石"),
    "shop_tab_coins": ("Coins", "金币"),
    "shop_tab_cards": ("Card bags", "卡包"),
    "shop_cards": ("Card bags", "卡包"),
    "shop_buy_one": ("Buy 1", "买1个"),
    "shop_buy_ten": ("Buy 10", "买10个"),
    "shop_gift_low": ("Starter gift pack", "新手礼包"),
    "shop_gift_high": ("Champion gift pack", "冠军礼包"),
    "shop_gift_buy": ("Get it", "购买"),
    "shop_catalogue": ("All prices", "全部价格"),
    "coin_screen_title": ("Coins and gems", "金币和钻石"),
    "coin_screen_hint": ("Products on sale", "在售商品"),
    "shop_upgrades": ("Upgrades", "道具升级"),
    "upgrade_title": ("Power-up upgrades", "道具升级"),
    "upgrade_buy": ("Buy", "购买"),
    "upgrade_max": ("Max", "已满级"),
    "upgrade_you_have": ("You have: {0}", "拥有：{0}"),
    "upgrade_level": ("Level {0}", "等级{0}"),
    "board_kinds": ("Kinds", "滑板款式"),
    "board_kinds_title": ("Board kinds", "滑板款式"),
    "board_kind_owned": ("Owned", "已拥有"),
    "board_kind_video": ("Watch a video", "观看视频"),
    # The card-bag opening and the basket count-up.
    "card_open_title": ("Card Bag", "卡包"),
    "card_open_hint": ("Tap or swipe the bag to open it", "点击或滑动卡包即可打开"),
    "card_skip": ("Tap to speed up", "点击加速"),
    "card_open_one_more": ("Open 1", "开1次"),
    "card_open_ten_more": ("Open 10", "开10次"),
    "card_again": ("Again", "再来"),
    "card_video_bag": ("Free bag: video", "看视频免费开包"),
    "card_back": ("Back", "返回"),
    "card_video_tip": ("Watch a short video for a free card bag?", "观看一段短视频，免费获得一个卡包？"),
    "card_video_tip_toggle": ("Don't ask again", "不再提示"),
    "card_watch": ("Watch", "观看"),
    "card_not_now": ("Not now", "暂不"),
    "card_swipe_hint": ("Swipe to see every card", "左右滑动查看所有卡片"),
    "card_unlock_tip": ("Something new to unlock!", "有新内容可以解锁！"),
    "card_gem": ("Gems", "钻石"),
    "card_coin": ("Coins", "金币"),
    "card_symbol": ("Symbol", "徽章"),
    "card_bag": ("Card bag", "卡包"),
    "basket_title": ("Ingredients", "食材"),
    "basket_basket": ("Basket", "食物篮"),
    "basket_bag": ("Bag", "背包"),
    # The tip layer and the claim display.
    "claim_title": ("You got", "恭喜获得"),
    "claim_claim": ("Claim", "领取"),
    "claim_double": ("Double with a video", "看视频翻倍"),
    "claim_level": ("Level reward", "等级奖励"),
    "tip_net_error": ("No network, please try again", "网络异常，请稍后再试"),
    "tip_card_bag": ("Card bag!", "获得卡包！"),
    # The bottom tab bar.
    "tab_cards": ("Cards", "卡包"),
    "tab_characters": ("Characters", "角色"),
    "tab_home": ("Home", "主页"),
    "tab_kitchen": ("Kitchen", "厨房"),
    "tab_rank": ("Ranking", "排行榜"),
    # The kitchen screen.
    "kitchen_title": ("Kitchen", "厨房"),
    "kitchen_pick": ("Choose a dish to cook", "选择要烹饪的菜肴"),
    "kitchen_cook": ("Cook", "烹饪"),
    "kitchen_plate_empty": ("The plate is empty", "盘子是空的"),
    "kitchen_plate_cooking": ("Cooking...", "烹饪中……"),
    "kitchen_plate_ready": ("Ready to eat!", "可以享用了！"),
    "kitchen_plate_eaten": ("Yum, all eaten!", "真好吃，吃光了！"),
    "kitchen_finish_now": ("Finish now", "立即完成"),
    "kitchen_finish_gems": ("Finish", "完成"),
    "kitchen_finish_video": ("Video", "看视频"),
    "kitchen_free": ("Free", "免费"),
    "kitchen_ready_hint": ("The dish is ready. Serve it to your runner!",
                           "菜肴做好了，端给你的跑者吧！"),
    "kitchen_serve": ("Serve", "享用"),
    "recipe_put_on_order": ("Put on an order", "放入订单"),
    "kitchen_tutorial_order": ("Your first order", "你的第一份订单"),
    "kitchen_tutorial_make": ("Make it", "制作"),
    "kitchen_served": ("Delicious!", "美味！"),
    "kitchen_eat_first": ("Eat the dish on the plate first", "请先吃掉盘子里的菜"),
    "kitchen_missing_ingredients": ("Not enough ingredients", "食材不足"),
    "kitchen_dish_locked": ("This dish is still locked", "这道菜尚未解锁"),
    "kitchen_not_enough_coins": ("Not enough coins", "金币不足"),
    "kitchen_not_enough_gems": ("Not enough gems", "宝石不足"),
    # The gold plate, the eating character and the dinner orders.
    "kitchen_gold_locked": ("Gold plate", "金盘子"),
    "kitchen_gold_unlock": ("Unlock", "解锁"),
    "kitchen_gold_drag": ("Drag the dish to the mouth", "把菜拖到嘴边"),
    "kitchen_greet_good": ("Looks tasty!", "看起来真香！"),
    "kitchen_greet_bad": ("Hmm, what is that?", "嗯，这是什么？"),
    "kitchen_diner_waits": ("Open wide...", "张大嘴……"),
    "kitchen_taste_good": ("Yummy!", "好吃！"),
    "kitchen_taste_bad": ("Yuck!", "好难吃！"),
    "kitchen_orders": ("Orders", "订单"),
    "kitchen_order_none": ("No order yet", "暂无订单"),
    "kitchen_order_make": ("Make", "制作"),
    "kitchen_order_buy_make": ("Buy & make", "购买并制作"),
    "kitchen_order_other": ("Another dish", "换一道菜"),
    "kitchen_order_next": ("Next order in", "下一个订单"),
    "kitchen_order_skip": ("Skip", "跳过"),
    "kitchen_order_short": ("Not enough coins or gems", "金币或宝石不足"),
    "tutorial_tap_here": ("Tap here", "点这里"),
    # The first run's hints on the tutorial piece.
    "tutorial_swipe_up": ("Swipe up to jump!", "向上滑动跳跃！"),
    "tutorial_swipe_down": ("Swipe down to roll!", "向下滑动翻滚！"),
    "tutorial_swipe_left": ("Swipe left to dodge!", "向左滑动躲避！"),
    "tutorial_swipe_right": ("Swipe right to grab the basket!", "向右滑动拿篮子！"),
    "tutorial_done": ("Well done! Now run as far as you can!", "太棒了！尽情奔跑吧！"),
    # The protective board's guide on the main menu and its popups.
    "guide_board": ("Board", "滑板"),
    "guide_board_title": ("Hoverboard", "滑板"),
    "guide_board_body": ("Double-tap during a run to ride a board: it saves you from one crash.",
                         "跑酷中双击使用滑板：它能帮你挡住一次撞击。"),
    "guide_board_gift": ("Take 3 free boards to try it!", "送你3个滑板试试！"),
    "guide_board_ok": ("Take them", "领取"),
    "guide_board_later": ("Later", "以后再说"),
    "guide_board_close": ("Got it", "知道了"),
    "kitchen_unlock_level": ("Unlocks at level", "解锁等级"),
    # The recipe book, the ingredient bag and the level road.
    "recipe_open": ("Recipes", "食谱"),
    "recipe_title": ("Recipe book", "食谱"),
    "recipe_needs": ("Ingredients", "所需食材"),
    "recipe_price": ("Price", "价格"),
    "recipe_coins": ("coins", "金币"),
    "recipe_gems": ("gems", "钻石"),
    "recipe_buy_missing": ("Buy missing", "购买缺少的食材"),
    "recipe_buy_title": ("Missing ingredients", "缺少的食材"),
    "recipe_buy_price": ("Price, in each currency", "价格（分别扣除）"),
    "recipe_buy_and_cook": ("Buy and cook", "购买并烹饪"),
    "recipe_cancel": ("Cancel", "取消"),
    "recipe_not_enough": ("Not enough coins or gems", "金币或钻石不足"),
    "bag_open": ("Bag", "背包"),
    "bag_title": ("Bag", "背包"),
    "bag_ingredients": ("Ingredients", "食材"),
    "bag_symbols": ("Symbols", "徽章"),
    "bag_empty": ("Nothing here yet", "这里还是空的"),
    "road_open": ("Levels", "等级"),
    "road_title": ("Level road", "等级之路"),
    "road_your_level": ("Your level:", "你的等级："),
    "road_level": ("Level", "等级"),
    "road_new_city": ("a new city", "新城市"),
    "road_claim": ("Claim", "领取"),
    "road_claimed": ("Claimed", "已领取"),
    "road_locked": ("Not reached", "未达到"),
    "road_already_claimed": ("This reward was already claimed", "该奖励已领取"),
    "road_up": ("Higher", "更高等级"),
    "road_down": ("Lower", "更低等级"),
    "level_reward_open": ("Rewards", "奖励"),
    "level_reward_title": ("Level rewards", "等级奖励"),
    "level_reward_tip": ("Claim them on the level road", "请在等级之路领取"),
    "level_reward_claim": ("To the road", "前往领取"),
    "kitchen_lack_video": ("Free: video", "看视频免费领"),
    # The recipe book's home page: every dish, locked ones with their level.
    "recipe_home": ("All dishes", "全部菜品"),
    "CodeText_FoodUnlockTip": ("Level {0}", "{0}级解锁"),
    # The sample screen and popup of the screen framework.
    "ui_demo_title": ("Screen sample", "界面示例"),
    "ui_demo_open_popup": ("Open popup", "打开弹窗"),
    "ui_demo_queue_popup": ("Queue popup", "排队弹窗"),
    "ui_demo_start": ("Start run", "开始跑酷"),
    "ui_demo_popup_title": ("Notice", "提示"),
    "ui_demo_popup_body": ("This popup sits over the screen. Close it to go back.",
                           "这个弹窗盖在界面上方。关闭它即可返回。"),
    "ui_demo_close": ("Close", "关闭"),
    "ui_demo_press": ("Press", "按下"),
    "ui_demo_toggle": ("Toggle", "开关"),
    "ui_demo_sound_on": ("Sound ON", "声音 开"),
    "ui_demo_sound_off": ("Sound OFF", "声音 关"),
    "ui_demo_scrolling": ("scrolling by itself", "自己滚动的文字"),
    "ui_demo_font": ("Font", "字体"),
    "ui_demo_font_plain": ("plain now", "已换普通字体"),
    "ui_demo_notch": ("notch", "刘海屏"),
    "ui_demo_no_notch": ("no notch", "无刘海"),
    "ui_demo_hint": ("try the widgets below", "试试下面的控件"),
    "ui_demo_tab_character": ("Character", "角色"),
    "ui_demo_tab_helm": ("Helm", "滑板"),
    "ui_demo_tab_upgrade": ("Upgrade", "升级"),
    "ui_demo_tab_store": ("Store", "商店"),
    # The box screen, the box tips and the symbol-box opening.
    "Text_Time_Min": ("{0}min", "{0}分钟"),
    "Box_screen_time": ("{0}h", "{0}小时"),
    "box_screen_title": ("Boxes", "宝箱"),
    "box_slot_empty": ("Empty", "空"),
    "box_slot_start": ("Tap to start", "点击开始"),
    "box_slot_wait": ("Waiting", "等待中"),
    "box_slot_queue": ("Queued", "排队中"),
    "box_slot_open": ("Open!", "打开！"),
    "box_no_box_tips": ("Win boxes in runs: they wait here.", "在跑酷中赢取宝箱，它们会放在这里。"),
    "box_shop_title": ("Symbol boxes", "徽章宝箱"),
    "box_shop_free": ("Free", "免费"),
    "box_shop_video": ("Video", "视频"),
    "box_shop_key": ("Key", "钥匙"),
    "box_tips_start": ("Start", "开始"),
    "box_tips_open": ("Open", "打开"),
    "box_tips_open_now": ("Open now", "立即打开"),
    "box_tips_wait_other": ("Another box is counting down.", "另一个宝箱正在倒计时。"),
    "box_tips_coins": ("Coins", "金币"),
    "box_tips_symbols": ("Symbols", "徽章"),
    "box_tips_purple": ("Purple symbols", "紫色徽章"),
    "box_tips_gold": ("Gold symbols", "金色徽章"),
    "box_tips_time": ("Time to open", "开启时间"),
    "box_tips_queue": ("Queue", "排队"),
    "box_tips_vip_on": ("VIP: queued boxes start by themselves", "会员：排队的宝箱自动开始"),
    "box_tips_vip_off": ("VIP members queue boxes", "会员可让宝箱排队"),
    "box_tips_vip_btn": ("Get VIP", "开通会员"),
    "box_open_tap": ("Tap the box to open it", "点击宝箱打开"),
    "box_open_next": ("Next", "下一个"),
    "box_open_unlock": ("Unlock", "解锁"),
    "box_open_upgrade": ("Upgrade", "升级"),
    "box_open_fast": ("Open all", "全部打开"),
    "box_open_double": ("Double: video", "看视频翻倍"),
    "box_open_close": ("Collect", "收下"),
    "box_open_summary": ("From the box", "宝箱奖励"),
    "card_free_next": ("Next free in", "下次免费"),
    # The paid offers and the VIP subscription.
    "offer_buy": ("Buy", "购买"),
    "offer_old_price": ("Was", "原价"),
    "offer_restore": ("Restore", "恢复购买"),
    "offer_time_left": ("Time left", "剩余时间"),
    "offer_limit_title": ("Limited Offer", "限时特惠"),
    "offer_limit_novice": ("Starter bundle", "新手礼包"),
    "offer_limit_leading": ("Champion bundle", "冠军礼包"),
    "offer_special_title": ("New Year Outfit", "新年装扮"),
    "offer_special_body": ("Tabbo's festive outfit, yours to keep", "塔波的节日装扮，永久拥有"),
    "offer_friday_title": ("Friday Special", "周五特惠"),
    "offer_friday_body": ("Wuffel and Kittri together at half price",
                          "伍菲和基特丽组合半价"),
    "offer_discount_title": ("Discount Offer", "折扣礼包"),
    "offer_super_title": ("Super Offer", "超值礼包"),
    "offer_band_5_9": ("For levels 5 to 9", "适用于5至9级"),
    "offer_band_10_15": ("For levels 10 to 15", "适用于10至15级"),
    "offer_band_16": ("For level 16 and up", "适用于16级及以上"),
    "offer_band_3_8": ("For levels 3 to 8", "适用于3至8级"),
    "offer_band_9": ("For level 9 and up", "适用于9级及以上"),
    "offer_sale_title": ("Super Sale", "超级大促"),
    "offer_sale_gift1": ("No more ads", "移除广告"),
    "offer_sale_gift2": ("No ads + coins", "移除广告+金币"),
    "offer_sale_gift3": ("No ads + gems", "移除广告+钻石"),
    "offer_ads_removed": ("Ads are removed", "广告已移除"),
    "vip_title": ("VIP Club", "VIP俱乐部"),
    "vip_perks": ("4 gems every day, the VIP board and no banner ads",
                  "每天4颗钻石、VIP排行榜、无横幅广告"),
    "Btn_Trial_Info": ("3-day free trial, then {0} per week", "免费试用3天，之后每周{0}"),
    "Vipsub_Terms_Android": ("Renews automatically at {0}; cancel any time in the store.",
                             "以{0}自动续订，可随时在商店取消。"),
    "Vipsub_Price_None": ("the store price", "商店价格"),
    "vip_start_trial": ("Start free trial", "开始免费试用"),
    "vip_terms": ("Terms of use", "使用条款"),
    "vip_subscribed": ("You are a VIP", "您已是VIP"),
    "vip_daily_gems": ("Daily gems", "每日钻石"),
}

# The character screen: its title and counters, the card popup and the attribute rows (their
# names are the power-ups' own).
UI_TEXTS.update({
    "charscreen_title": ("Characters", "角色"),
    "charscreen_owned": ("Owned", "已拥有"),
    "charscreen_back": ("Back", "返回"),
    "charscreen_select": ("Choose", "选择"),
    "charscreen_selected": ("In use", "使用中"),
    "charscreen_unlock": ("Unlock", "解锁"),
    "charscreen_upgrade": ("Upgrade", "升级"),
    "charscreen_max": ("MAX", "满级"),
    "charscreen_locked": ("Unlock this card to upgrade it", "解锁后即可升级"),
    "charscreen_attributes": ("Power-ups", "道具加成"),
    "charscreen_close": ("Close", "关闭"),
})
UI_TEXTS.update({"charscreen_attr_" + k: v[:2] for k, v in UPGRADE.items()
                 if k in ("flypack", "coinmagnet", "supershoes", "doublemultiplier",
                          "doublecoins", "addexp", "addcoins", "addscore")})
LEADERBOARD = {
    "Leaderboard_Title": ("Weekly ranking", "每周排行榜"),
    "Leaderboard_Loading": ("Loading the ranking...", "正在加载排行榜……"),
    "Leaderboard_Empty": ("No one on the board yet.", "排行榜上还没有人。"),
    "Leaderboard_Close": ("Close", "关闭"),
    "Leaderboard_Subscribe": ("Join VIP", "加入VIP"),
    "Leaderboard_Top3Reward": ("Top {0}", "前{0}名"),
    "Leaderboard_After": ("After {0}", "{0}名以后"),
    "Leaderboard_Level": ("Level {0}", "等级{0}"),
    "Leaderboard_Week": ("Week {0}", "第{0}周"),
    "Leaderboard_LeftTime": ("{0}d {1}h left", "剩余{0}天{1}小时"),
    "Leaderboard_Rename": ("Rename", "改名"),
    "Leaderboard_TabAll": ("All players", "全部玩家"),
    "Leaderboard_TabVip": ("Subscribers", "订阅会员"),
    "Leaderboard_TabFriends": ("Friends", "好友"),
    "Leaderboard_SendGift": ("Send gift", "赠送"),
    "Leaderboard_Login": ("Log in", "登录"),
    "Leaderboard_Logout": ("Log out", "退出登录"),
    # The inbox.
    "Mail_Title": ("Mail", "邮件"),
    "Mail_Empty": ("No mail yet.", "暂无邮件。"),
    "Mail_Loading": ("Loading mail...", "正在加载邮件……"),
    "Mail_NoNet": ("No network connection.", "网络未连接。"),
    "Mail_Close": ("Close", "关闭"),
    "Mail_Claim": ("Claim", "领取"),
    "Mail_Read": ("Read", "已阅"),
    "Mail_Claimed": ("Claimed", "已领取"),
    # The free-video offers and the menu's prop box.
    "free_video_title": ("Free rewards", "免费奖励"),
    "free_video_gem": ("4 gems", "4颗宝石"),
    "free_video_food_bag": ("Food bag", "食材袋"),
    "free_video_ingredients": ("Ingredients", "食材"),
    "free_video_watch": ("Watch", "观看"),
    "free_video_close": ("Close", "关闭"),
    "free_video_box": ("Free!", "免费！"),
    "free_reward_title": ("Free reward", "免费奖励"),
    "free_reward_get": ("Get", "领取"),
    "free_reward_power_tip": ("Used at the start of your next run", "下一局开始时使用"),
}

# The settings popup and the network popups.
SETTINGS_TEXTS = {
    "settings_title": ("Settings", "设置"),
    "settings_music": ("Music", "音乐"),
    "settings_sound": ("Sound", "音效"),
    "settings_name": ("Name", "名字"),
    "settings_name_hint": ("Your name", "输入名字"),
    "settings_rename": ("Rename", "改名"),
    "settings_language": ("Language", "语言"),
    "settings_done": ("Done", "完成"),
    "settings_redeem": ("Gift code", "兑换码"),
    "settings_redeem_hint": ("Enter a code", "输入兑换码"),
    "settings_login": ("Connect account", "连接账号"),
    "settings_follow": ("Follow us", "关注我们"),
    "settings_privacy": ("Privacy policy", "隐私政策"),
    "settings_children_privacy": ("Children's privacy", "儿童隐私"),
    "settings_close": ("Close", "关闭"),
    "no_network_title": ("No network", "没有网络"),
    "connect_title": ("Connect your account", "连接你的账号"),
    "connect_text": ("Connect once and get 10 gems and 10 card bags!",
                     "首次连接即可获得10颗宝石和10个卡包！"),
}
UI_TEXTS.update(SETTINGS_TEXTS)

# The rating popups, real-name registration and the spending tip.
REALNAME_TEXTS = {
    "settings_rate": ("Rate us", "给我们评分"),
    "settings_realname": ("Real-name ID", "实名认证"),
    "rate_title": ("Enjoying the game?", "喜欢这个游戏吗？"),
    "rate_text": ("Tap the stars to rate us.", "点击星星为我们评分。"),
    "rate_mail_title": ("Tell us more", "告诉我们你的想法"),
    "rate_mail_hint": ("Your suggestion", "你的建议"),
    "rate_submit": ("Send", "发送"),
    "rating_title": ("Rate the game", "为游戏评分"),
    "rating_text": ("Your rating helps us a lot. Thank you!", "你的评分对我们帮助很大，谢谢！"),
    "rating_ok": ("Rate now", "马上评分"),
    "realname_title": ("Real-name registration", "实名认证"),
    "realname_name_hint": ("Legal name", "真实姓名"),
    "realname_id_hint": ("ID number", "身份证号码"),
    "realname_submit": ("Submit", "提交"),
    "realname_visitor": ("Play as guest", "游客体验"),
    "realname_visitor_play": ("Start playing", "开始游戏"),
    "realname_go_register": ("Register now", "立即实名"),
    "realname_young_tip": ("You play with a minor's account: {0} minutes of play a day. Left "
                           "today: {1} minutes.",
                           "您当前为未成年账号，享有{0}分钟游戏体验时间，剩余游戏时间：{1}分钟"),
    "realname_young_curfew": ("Minors cannot play from 22:00 to 8:00.",
                              "每日22:00至次日8:00，未成年人不能进行游戏。"),
    "realname_visitor_tip": ("You play as a guest: {0} minutes of play in all. Register your "
                             "real name to play on.",
                             "您当前为游客账号，享有{0}分钟游戏体验时间。登记实名信息后，可深度体验"
                             "游戏内容"),
    "pay_young_title": ("Spending limit", "消费限制"),
    "pay_young_less8": ("Players under 8 cannot make purchases.", "未满8周岁的用户不能付费。"),
    "pay_young_8_16": ("Ages 8 to 15: at most 50 a day and 200 a month.",
                       "8至15周岁：每日最多50元，每月最多200元。"),
    "pay_young_16_18": ("Ages 16 and 17: at most 100 a day and 400 a month.",
                        "16至17周岁：每日最多100元，每月最多400元。"),
    "pay_young_day": ("Spent today:", "今日已消费："),
    "pay_young_month": ("This month:", "本月已消费："),
}
UI_TEXTS.update(REALNAME_TEXTS)
# The tip layer's banners and blocking tips, the level-up tip and the cities it opens.
UI_TEXTS.update({
    "tip_food_basket": ("Ingredient basket!", "获得食材篮！"),
    "tip_dinner_finish": ("Your dish is ready!", "菜肴做好了！"),
    "tip_task_complete": ("Task complete!", "任务完成！"),
    "tip_achieve_complete": ("Achievement complete!", "成就达成！"),
    "tip_unlock_character": ("New character symbol!", "获得新角色徽章！"),
    "tip_level_info_title": ("Player level", "玩家等级"),
    "tip_level_info": ("Cook and serve dishes to gain experience and level up.",
                       "烹饪并享用菜肴来获得经验、提升等级。"),
    "tip_upgrade_level_title": ("Level too low", "等级不足"),
    "tip_upgrade_level": ("Raise your level in the kitchen to unlock this.",
                          "去厨房提升等级即可解锁。"),
    "tip_go_kitchen": ("To the kitchen", "去厨房"),
    "tip_no_symbol_title": ("Not enough symbols", "徽章不足"),
    "tip_no_symbol": ("Open card bags in the shop to collect more symbols.",
                      "去商店开卡包收集更多徽章。"),
    "tip_go_shop": ("To the shop", "去商店"),
    "tip_cdkey_error_title": ("Invalid code", "兑换码无效"),
    "tip_cdkey_error": ("This code is wrong or was already used.", "该兑换码错误或已被使用。"),
    "tip_bubble_video_title": ("Free gems", "免费宝石"),
    "tip_bubble_video": ("Watch a short video to get gems.", "观看短视频即可获得宝石。"),
    "tip_shop_video_title": ("Before you go", "先别走"),
    "tip_shop_video_coin": ("Watch a video for free coins!", "看视频领免费金币！"),
    "tip_shop_video_gem": ("Watch a video for free gems!", "看视频领免费宝石！"),
    "tip_level_up": ("Level up!", "升级啦！"),
    "tip_score_multiplier": ("Score multiplier", "分数倍率"),
    "tip_level_unlocks": ("Now unlocked:", "新解锁："),
    "tip_great": ("Great!", "太棒了！"),
    "tip_ok": ("OK", "确定"),
    "tip_new_character_title": ("Unlocked!", "解锁成功！"),
    "tip_new_character": ("Your new character is ready to run.", "你的新角色已经可以出发了。"),
    "tip_facebook_reward": ("Login reward", "登录奖励"),
    "tip_lack_ingredient_title": ("Missing an ingredient", "缺少食材"),
    "tip_lack_ingredient": ("An order needs one more ingredient.", "订单还差一种食材。"),
    "tip_version_reward_title": ("Thanks for playing", "感谢支持"),
    "tip_version_reward": ("A gift for players of the earlier version:", "送给老版本玩家的补偿："),
    "tip_visitor_pay_title": ("Purchase limit", "充值限制"),
    "tip_visitor_pay": ("Guests and young players cannot buy this now.",
                        "游客及未成年玩家暂时无法购买。"),
    "tip_remove_ad_title": ("Remove ads?", "去除广告？"),
    "tip_remove_ad": ("Play without ads with the super sale.", "超值礼包可永久去除广告。"),
    "tip_remove_ad_go": ("Remove ads", "去除广告"),
    "tip_head_fly": ("Flying ahead", "飞速前进"),
    "tip_head_fly_video": ("Free, no video", "免费，无需视频"),
    "tip_new_city_title": ("New city unlocked!", "新城市已解锁！"),
    "tip_new_city_go": ("Run there", "去跑酷"),
    "tip_new_city_later": ("Later", "以后再说"),
    "tip_city_west": ("Dusty streets, saloons and trains", "尘土飞扬的街道、酒馆和火车"),
    "tip_city_water": ("Canals, bridges and boats", "运河、小桥和船只"),
    "tip_city_relic": ("Temples deep in the jungle", "丛林深处的神庙"),
    "NAME_WEST": ("Wild West", "西部小镇"),
    "NAME_WATER": ("Water City", "水城"),
    "NAME_RELIC": ("Ancient Ruins", "远古遗迹"),
})

# The battle-pass season and the medal pass.
BATTLE_PASS_TEXTS = {
    "Text_GoMaedal": ("Running Medal: Season {0}", "跑酷勋章第{0}赛季"),
    "Text_End": ("Season ends in {0} d {1} h", "离本赛季结束还有{0}天{1}时"),
    "Text_Cond": ("Run {0} m more", "再奔跑{0}米"),
    "Text_Cond_Max": ("Max Level", "已满级"),
    "bp_level_title": ("Level", "等级"),
    "bp_free": ("Free", "免费"),
    "bp_medal": ("Medal", "勋章"),
    "bp_claim": ("Claim", "领取"),
    "bp_claimed": ("Claimed", "已领取"),
    "bp_locked": ("Locked", "未解锁"),
    "bp_reward_food": ("Ingredient", "食材"),
    "bp_reward_key": ("Box key", "宝箱钥匙"),
    "bp_reward_symbol": ("Symbol", "徽章"),
    "bp_buy_medal": ("Get medal pass", "购买勋章"),
    "bp_close": ("Close", "关闭"),
    "bp_medal_title": ("Medal pass", "勋章通行证"),
    "bp_medal_text": ("Unlock the medal rewards of this season.", "解锁本赛季的勋章奖励。"),
    "bp_buy": ("Buy", "购买"),
}
UI_TEXTS.update(BATTLE_PASS_TEXTS)
# The redeem code's success tip.
REDEEM_TEXTS = {
    "tip_cdkey_success": ("Verify Success", "兑换成功"),
}
UI_TEXTS.update(REDEEM_TEXTS)

# The board popup's purchase of consumable boards.
BOARD_TEXTS = {
    "board_buy": ("Buy 3", "购买3个"),
    "board_owned": ("Owned", "已拥有"),
}
UI_TEXTS.update(BOARD_TEXTS)

# The key wheel on the main menu.
KEY_WHEEL_TEXTS = {
    "menu_key_wheel": ("Key wheel", "钥匙转盘"),
    "key_wheel_title": ("Key wheel", "钥匙转盘"),
    "key_wheel_free": ("Watch & spin", "看视频转动"),
    "key_wheel_close": ("Close", "关闭"),
}
UI_TEXTS.update(KEY_WHEEL_TEXTS)

# The reward bubble on the main menu.
BUBBLE_TEXTS = {
    "menu_bubble": ("Gift", "礼物"),
    "bubble_title": ("Free gift", "免费礼物"),
    "bubble_watch": ("Watch & get", "看视频领取"),
    "bubble_close": ("Close", "关闭"),
}
UI_TEXTS.update(BUBBLE_TEXTS)

# The daily sign-in popup.
UI_TEXTS.update({
    "Text_Day": ("Day {0}", "第{0}天"),
    "daily_title": ("Daily Sign-in", "每日签到"),
    "daily_claim": ("Claim", "领取"),
    "daily_claimed": ("Claimed", "已领取"),
    "daily_close": ("Close", "关闭"),
})

# The missions popup.
UI_TEXTS.update({
    "task_tab_tasks": ("Daily Tasks", "每日任务"),
    "task_tab_achievements": ("Achievements", "成就"),
    "task_all_reward": ("Finish today's tasks", "完成今日全部任务"),
})

# The achievement screen and the menu's button to it.
UI_TEXTS.update({
    "menu_achievements": ("Achievements", "成就"),
    "ach_title": ("Achievements", "成就"),
})

FRIEND = {
    "friend_gift_title": ("A gift from a friend", "来自好友的礼物"),
    "friend_gift_content": ("{0} sent you a gift. Come and run!", "{0}送了你一份礼物，快来一起跑吧！"),
}


def ingredients_text(food):
    recipe = defs.RECIPES[defs.FOODS.index(food)]
    en = " and ".join("%d %s" % (n, INGREDIENT[k.lower()][0].lower()) for k, n in recipe.items())
    zh = "和".join("%d份%s" % (n, INGREDIENT[k.lower()][1]) for k, n in recipe.items())
    return en, zh


def outfit_full(sym):
    char, en, zh = OUTFIT[sym]
    return "%s %s" % (en, CHAR[char][0]), "%s%s" % (zh, CHAR[char][1])

# The character card panel and the celebrations; "{0}" is filled in by the panel.
UI_TEXTS.update({
    "unit_seconds": ("s", "秒"),
    "card_level": ("Lv. {0}", "{0}级"),
    "card_locked": ("Locked", "未解锁"),
    "card_quality_blue": ("Rare", "稀有"),
    "card_quality_purple": ("Epic", "史诗"),
    "card_quality_orange": ("Legendary", "传说"),
    "card_to_next": ("Next level", "下一级"),
    "card_to_unlock": ("Unlock to get", "解锁后获得"),
    "card_upgrade": ("Upgrade", "升级"),
    "card_unlock": ("Unlock", "解锁"),
    "card_get_cards": ("Get cards", "获取卡片"),
    "card_select": ("Select", "选择"),
    "card_in_use": ("In use", "使用中"),
    "card_vip_get": ("VIP", "会员领取"),
    "card_done_title": ("Well done!", "太棒了！"),
    "card_done_ok": ("OK", "好的"),
    "celebrate_unlock_title": ("New runner unlocked!", "解锁新角色！"),
    "celebrate_upgrade_title": ("Card upgraded!", "卡片升级！"),
    "celebrate_level": ("Now at level {0}", "现在是{0}级"),
    "celebrate_ok": ("Great!", "太好了！"),
    "celebrate_board_title": ("New board unlocked!", "解锁新滑板！"),
    "charscreen_outfit_base": ("Base", "基础"),
    "trait_MagnetCoinAdd": ("Magnet coins +{0}", "磁铁金币+{0}"),
    "trait_RunCoinAdd": ("Run coins +{0}", "跑酷金币+{0}"),
    "trait_RunScoreAdd": ("Run score +{0}", "跑酷分数+{0}"),
    "trait_FlyProbilityAdd": ("Jet pack chance +{0}", "喷气背包几率+{0}"),
    "trait_FlyCoinAdd": ("Flight coins +{0}", "飞行金币+{0}"),
    "trait_FlyScoreAdd": ("Flight score +{0}", "飞行分数+{0}"),
    "trait_FeedExpAdd": ("Dish experience +{0}", "菜肴经验+{0}"),
    "trait_SuperShoeCoinAdd": ("Super shoe coins +{0}", "超级跑鞋金币+{0}"),
    "trait_SuperShoeScoreAdd": ("Super shoe score +{0}", "超级跑鞋分数+{0}"),
    "trait_FoodBasketGetAdd": ("Basket ingredients +{0}", "食材篮收获+{0}"),
    "trait_DoubleCoinProbilityAdd": ("Double coins chance +{0}", "双倍金币几率+{0}"),
    "trait_MagnetProbilityAdd": ("Magnet chance +{0}", "磁铁几率+{0}"),
    "trait_SuperShoeProbilityAdd": ("Super shoe chance +{0}", "超级跑鞋几率+{0}"),
    "trait_DoubleScoreProbilityAdd": ("Double score chance +{0}", "双倍分数几率+{0}"),
})

# The device-versus-cloud window of the cloud save.
UI_TEXTS.update({
    "cloud_conflict_title": ("Two saved games", "发现两份存档"),
    "cloud_conflict_body": ("This device and the cloud hold different progress. Which one do "
                            "you want to keep?", "本机与云端的进度不同，请选择要保留的一份。"),
    "cloud_device": ("This device", "本机存档"),
    "cloud_cloud": ("Cloud", "云端存档"),
    "cloud_row_level": ("Level", "等级"),
    "cloud_row_score": ("Best score", "最高分"),
    "cloud_row_coin": ("Coins", "金币"),
    "cloud_row_gem": ("Gems", "宝石"),
    "cloud_row_outfits": ("Outfits", "服装"),
    "cloud_row_saved": ("Saved at", "保存时间"),
    "cloud_keep_device": ("Keep this device", "保留本机存档"),
    "cloud_keep_cloud": ("Keep the cloud", "保留云端存档"),
    "cloud_confirm_title": ("Are you sure?", "确定吗？"),
    "cloud_confirm_device": ("The cloud copy will be replaced by this device's progress.",
                             "云端存档将被本机进度覆盖。"),
    "cloud_confirm_cloud": ("This device's progress will be replaced by the cloud copy.",
                            "本机进度将被云端存档覆盖。"),
    "cloud_confirm": ("Confirm", "确认"),
    "cloud_cancel": ("Back", "返回"),
    "cloud_saved": ("Your progress is saved.", "存档已保存。"),
    "cloud_save_failed": ("Saving failed. Try again later.", "保存失败，请稍后再试。"),
    "cloud_loading": ("Loading...", "加载中…"),
})

# The not-enough-currency notices: the video-or-shop notice and the purchase-era notice.
UI_TEXTS.update({
    "notenough_title": ("Need more?", "需要更多？"),
    "notenough_video_coins": ("Watch a video for 1000 coins", "观看视频获得1000金币"),
    "notenough_video_gems": ("Watch a video for 5 gems", "观看视频获得5钻石"),
    "notenough_watch": ("Watch", "观看"),
    "notenough_to_shop": ("Go to shop", "前往商店"),
    "currency_desc_coins": ("You need {0} more coins.", "还差{0}金币。"),
    "currency_desc_gems": ("You need {0} more gems.", "还差{0}钻石。"),
    "currency_ok": ("OK", "确定"),
    "currency_cancel": ("Cancel", "取消"),
    "Free Coins": ("Free Coins", "免费金币"),
    "Free Gems": ("Free Gems", "免费钻石"),
})


def text_for(key):
    parts = key.split("_")
    if key in UI_TEXTS:
        return UI_TEXTS[key]
    if key in LEADERBOARD:
        return LEADERBOARD[key]
    if key in FRIEND:
        return FRIEND[key]
    if parts[0] == "upgrade":
        prop, kind = "_".join(parts[1:-1]), parts[-1]
        en, zh, den, dzh = UPGRADE[prop]
        if kind == "name":
            return en, zh
        if kind == "desc":
            return den, dzh
        return "Found in a mystery box: %s" % en, "神秘宝箱奖励：%s" % zh
    if parts[0] == "char":
        c, kind = parts[1], parts[2]
        if kind == "name":
            return CHAR[c]
        if kind == "ability":
            return CHAR_ABILITY[c]
        return CHAR_UNLOCK[c]
    if parts[0] == "attr":
        return ATTR[parts[1]]
    if parts[0] == "outfit":
        sym, kind = "_".join(parts[1:3]), parts[3]
        char, en, zh = OUTFIT[sym]
        full_en, full_zh = outfit_full(sym)
        index = list(k for k in OUTFIT if OUTFIT[k][0] == char).index(sym) + 1
        if kind == "title":
            return full_en, full_zh
        if kind == "desc":
            return ("%s dressed as %s %s." % (CHAR[char][0], "an" if en[0] in "AEIOU" else "a",
                                             en.lower()),
                    "%s的%s造型。" % (CHAR[char][1], zh))
        if kind == "ability":
            return ("%s runs with a bonus of its own." % full_en, "%s拥有专属的奔跑加成。" % full_zh)
        if kind == "unlock":
            return ("Collect %s symbols to unlock this outfit." % full_en,
                    "收集%s徽章即可解锁此服装。" % full_zh)
        return OUTFIT_SKILL.get(index, ("No special skill.", "没有特殊技能。"))
    if parts[0] == "bag":
        return BAG[parts[1]]
    if parts[0] == "helm":
        en, zh, den, dzh = HELM[parts[1]]
        return (en, zh) if parts[2] == "name" else (den, dzh)
    if parts[0] == "ingredient":
        en, zh = INGREDIENT[parts[1]]
        if parts[2] == "title":
            return en, zh
        return ("An ingredient for cooking: %s." % en.lower(), "烹饪用的食材：%s。" % zh)
    if parts[0] == "food":
        food = next(f for f in defs.FOODS if f.lower() == parts[1])
        en, zh = FOOD[food]
        if parts[2] == "name":
            return en, zh
        ien, izh = ingredients_text(food)
        return "%s, cooked from %s." % (en, ien), "%s，用%s烹制。" % (zh, izh)
    if parts[0] == "symbol":
        sym, kind = "_".join(parts[1:3]), parts[3]
        if sym in BASE_SYMBOL:
            en, zh = CHAR[BASE_SYMBOL[sym]]
        else:
            en, zh = outfit_full(sym)
        if kind == "title":
            return "%s Symbol" % en, "%s徽章" % zh
        return ("Collect it to unlock and upgrade %s." % en, "收集它来解锁和升级%s。" % zh)
    if parts[0] == "mission":
        n = parts[-1]
        en, zh = SINGLE_RUN.get(key, MISSION["_".join(parts[1:-1])])
        return en.replace("{n}", n), zh.replace("{n}", n)
    raise KeyError(key)


# The main menu's speech bubble over the character.
UI_TEXTS.update({
    "menu_air_default": ("Let's run and collect!", "一起去跑酷收集吧！"),
    "menu_air_can_cook": ("I can cook a dish now!", "现在可以做菜啦！"),
    "menu_air_feed": ("I'm hungry!", "我饿了！"),
    "menu_air_waiting": ("The dish is on its way...", "菜正在准备中……"),
})


# The weekly top-run ranking screen (opened from the leaderboard) and its wait notice.
LEADERBOARD.update({
    "TopRun_Open": ("Top runs", "周冠军榜"),
    "TopRun_Title": ("Top runs of the week", "本周跑酷冠军榜"),
    "TopRun_ScoreTab": ("Ranking", "排名"),
    "TopRun_MedalTab": ("My medals", "我的奖牌"),
    "TopRun_Gold": ("Gold: places 1 - 3", "金牌：第1-3名"),
    "TopRun_Silver": ("Silver: places 4 - 10", "银牌：第4-10名"),
    "TopRun_Bronze": ("Bronze: places 11 - 20", "铜牌：第11-20名"),
    "TopRun_GoldMedals": ("Gold medals", "金牌"),
    "TopRun_SilverMedals": ("Silver medals", "银牌"),
    "TopRun_BronzeMedals": ("Bronze medals", "铜牌"),
    "TopRun_Me": ("You", "我"),
    "TopRun_Loading": ("Fetching the top runs...\nTap to hide", "正在获取冠军榜……\n点击隐藏"),
    "TopRun_Close": ("Back", "返回"),
})


# The menu's medal strip and the start-city lock panel.
UI_TEXTS.update({
    "Text_season": ("Season {0}", "第{0}赛季"),
    "Text_kilo": ("This run: {0} m", "本次奔跑{0}米"),
    "city_lock_west": ("Opens at level {0}", "{0}级解锁"),
    "city_lock_venice": ("Opens at level {0}", "{0}级解锁"),
    "city_lock_relic": ("Opens at level {0}", "{0}级解锁"),
    "COMING_SOON": ("Coming soon", "敬请期待"),
    "city_lock_cook": ("Cook to level up", "去烹饪升级"),
})


# The task-set popup and its task lines (the line texts come from make_tasks.py).
UI_TEXTS.update({
    "taskset_title": ("Tasks", "任务"),
    "taskset_progress": ("Task set progress", "任务组进度"),
    "shop_free_card_ready": ("Free video card: ready", "免费视频卡包：可领取"),
    "shop_free_card_next": ("Next free video card in", "下次免费视频卡包"),
})
# The shop's card-tip panel.
UI_TEXTS.update({
    "shop_card_tip_title": ("What the bag holds", "卡包内容"),
    "shop_card_tip_video": ("Watch a video: free bag", "看视频：免费卡包"),
})
_tasks_spec = importlib.util.spec_from_file_location(
    "make_tasks", os.path.join(os.path.dirname(__file__), "make_tasks.py"))
_tasks = importlib.util.module_from_spec(_tasks_spec)
sys.path.insert(0, os.path.dirname(__file__))
_tasks_spec.loader.exec_module(_tasks)
UI_TEXTS.update(_tasks.texts())

def main():
    with open(os.path.join(ROOT, "Text", "localisation-keys.txt"), encoding="utf-8") as f:
        keys = [k.strip() for k in f if k.strip()]
    keys += [k for k in UI_TEXTS if k not in keys]
    keys += [k for k in LEADERBOARD if k not in keys]
    table = {}
    missing = []
    for key in keys:
        try:
            en, zh = text_for(key)
        except (KeyError, StopIteration, ValueError, IndexError):
            missing.append(key)
            continue
        row = {field: en for field in FIELDS}
        row["Chinese_Simplified"] = zh
        table[key] = row
    if missing:
        sys.exit("no text for: " + ", ".join(missing))
    with open(os.path.join(ROOT, "Text", "language.json"), "w", encoding="utf-8") as f:
        json.dump(table, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("%d keys" % len(table))


if __name__ == "__main__":
    main()
