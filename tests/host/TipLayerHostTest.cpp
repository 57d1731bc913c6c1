// The tip layer of the booted game, on the UI root's real template: every mode shown and ended
// once (closed, or hidden by its own timer), the mask over the screens while a blocking tip is
// up, each tip's texts, the level-up tip's panels, its buttons and the tutorial step it ends,
// the bubble offer's gem and the version compensation.
#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BootedGameFixture.h"
#include "core/LanguageManager.h"
#include "definitions/Goods.h"
#include "definitions/XGlobal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "rewards/TipManager.h"
#include "rewards/TipMotion.h"
#include "definitions/GlobalData.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "rewards/UnlockTips.h"
#include "run/GameStats.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Mode = TipManager::TipMode;
using Self::PlayerPrefsSelfSelf;

// "x" and the count (built in two steps: GCC 12 warns wrongly on the one-expression form).
[[gnu::noinline]] std::string X(int n) {
    std::string s(1, 'x');
    s += std::to_string(n);
    return s;
}

enum class Ends { Closed, AfterOneSecond, AfterThreeSeconds, NothingShown };

struct ModeCase {
    Mode mode;
    std::any obj1, obj2, obj3;
    bool blocking;       // the mask dims the screens while it is up
    Ends ends;
    const char* path;    // a text or object of the tip below "UIRoot/TipLayer" ("" none), or
                         // from the world's root when it starts with "/"
    std::string text;    // that text while shown ("" = the object is shown)
};

class TipLayerHostTest : public hosttest::BootedGameTest {
protected:
    TipLayerHostTest() : BootedGameTest("tips-") {}
    TipManager& Tips() { return *TipManager::instance(); }
    engine::Transform* At(const std::string& path) {
        if (path.starts_with('/')) {
            engine::GameObject* go = engine::World::Current().Find(path.substr(1));
            return go != nullptr ? &go->transform() : nullptr;
        }
        return Tips().transform().Find(path);
    }
    std::string TextAt(const std::string& path) {
        engine::Transform* t = At(path);
        const auto* label = t != nullptr ? t->gameObject().GetComponent<engine::Text>() : nullptr;
        if (label == nullptr) {
            ADD_FAILURE() << "no text at " << path;
            return {};
        }
        return label->text;
    }
    bool ShownAt(const std::string& path) {
        engine::Transform* t = At(path);
        return t != nullptr && t->gameObject().activeInHierarchy();
    }
    void Click(const std::string& path) {
        engine::Transform* t = At(path);
        ASSERT_NE(t, nullptr) << path;
        ASSERT_TRUE(t->gameObject().activeInHierarchy()) << path;
        auto* b = t->gameObject().GetComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        b->onClick.Invoke();
    }
};

TEST_F(TipLayerHostTest, EveryModeShowsItsTipOnTheTemplateAndEndsAsItShould) {
    BootToMenu();
    ASSERT_NE(TipManager::instance(), nullptr);
    const std::vector<GoodsData> coins{{GoodsType::Money, GoodsId::Coin, 10}};
    const int bubbleGems = std::clamp(XGlobal::BubbleVideo_baseKeyNum_Config +
                                          2 * LocalDB::GetBubbleVideoContinueTimesOneDay(),
                                      0, 10);
    const auto symbol = static_cast<SymbolType>(1);
    const auto ingredient = static_cast<IngredientType>(1);
    const ModeCase cases[] = {
        {Mode::None, {}, {}, {}, false, Ends::NothingShown, "", ""},
        {Mode::Normal, std::string("hello"), {}, {}, false, Ends::Closed, "NormalTip/Text",
         "hello"},
        {Mode::NetError, {}, {}, {}, false, Ends::AfterOneSecond, "NetError/Text", ""},
        {Mode::ClaimReward, coins, GoodsRewardPos::None, {}, true, Ends::Closed,
         "ClaimReward/Window/ClaimBtn", ""},
        // The player-level road: the kitchen's road popup, over the screens (no dimming mask).
        {Mode::LevelInfo, true, 1, 2, false, Ends::Closed, "/UIRoot/Popups/LevelRoadPopup/RoadCloseBtn",
         ""},
        {Mode::BounsCardBagTip, CardBagType::CardBag1, 2, {}, false, Ends::AfterThreeSeconds,
         "BounsCardBag/Text", "x2"},
        {Mode::FoodBasketTip, 4, {}, {}, false, Ends::AfterThreeSeconds, "FoodBasketTip/Text",
         "x4"},
        {Mode::DinnerFoodTip, {}, {}, {}, false, Ends::AfterThreeSeconds,
         "DinnerFinishTip/Title", ""},
        {Mode::TaskCompleteTip, MissionContentType::Task, static_cast<MissionType>(1), 0, false,
         Ends::AfterThreeSeconds, "TaskTip/Image", ""},
        {Mode::ServerCrashed, {}, {}, {}, false, Ends::NothingShown, "", ""},
        {Mode::TutorialHandTip, engine::Vector3{200, 300, 0}, std::string("Dir_up"), {}, false,
         Ends::Closed, "TutorialTip/ArrowU", ""},
        {Mode::CDKeyError, {}, {}, {}, true, Ends::Closed, "CDKeyErrorTip/Window/Body", ""},
        {Mode::UpgradeLevelTip, {}, {}, {}, true, Ends::Closed, "UpgradeLevelTip/Window/GoBtn",
         ""},
        {Mode::AchieveCompleteTip, MissionContentType::Achieve, static_cast<MissionType>(1), 0,
         false, Ends::AfterThreeSeconds, "AchieveTip/Icon", ""},
        {Mode::NoSymbolTip, symbol, {}, {}, true, Ends::Closed, "NoSymbolTip/SymbolIcon", ""},
        {Mode::HeadFly_SocreBg, {}, {}, {}, false, Ends::Closed,
         "HeadFly/Normal/HeadFlyScore/Multiple",
         X(PlayerInfo::Instance().scoreMultiplier())},
        {Mode::HeadFly_Video_Tip, {}, {}, {}, false, Ends::NothingShown, "", ""},
        {Mode::BubbleVideo_Tip, {}, {}, {}, true, Ends::Closed, "BubbleVideoTip/VideoBtn/Text",
         X(bubbleGems)},
        {Mode::FriendRunTip, {}, {}, {}, false, Ends::NothingShown, "", ""},
        {Mode::GameDataConflictTip, {}, {}, {}, false, Ends::NothingShown, "", ""},
        {Mode::AskRemove_adTip, {}, {}, {}, false, Ends::NothingShown, "", ""},
        // The shop-close offer takes the top screen's focus but is none of the masked tips.
        {Mode::CloseShopVideoTip, true, {}, {}, false, Ends::Closed, "CloseShopVideoTip/PanelGem",
         ""},
        {Mode::UnlockTip, 4, -1, {}, true, Ends::Closed, "UnlockTip/LevelupPanel/level/LevelTxt",
         "4"},
        {Mode::ClaimReward_facebookreward, coins, GoodsRewardPos::None, {}, true, Ends::Closed,
         "ClaimRewardFacebook/Window/ClaimBtn", ""},
        {Mode::LackIngredient, 2, ingredient, {}, true, Ends::Closed,
         "LackIngredientTip/Window/Body", ""},
        {Mode::OlderNewVersionReward, 0, ingredient, {}, true, Ends::Closed,
         "OlderNewVersionTip/Window/Num1", "0"},
        {Mode::VisitorAndYoungPayTip, true, 12, 1, true, Ends::Closed,
         "VisitorPayTip/Window/Body", ""},
        {Mode::UnlockCharacter, symbol, {}, {}, false, Ends::AfterThreeSeconds,
         "UnlockCharacterTip/Image", ""},
    };
    // Every mode has its row.
    ASSERT_EQ(std::size(cases), 28u);
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.mode));
        TipManager::ShowTip(c.mode, c.obj1, c.obj2, c.obj3);
        if (c.ends == Ends::NothingShown) {
            EXPECT_FALSE(Tips().IsShown(c.mode));
            EXPECT_FALSE(Tips().FindTipShown());
            EXPECT_FALSE(Tips().MaskShown());
            continue;
        }
        EXPECT_TRUE(Tips().IsShown(c.mode));
        EXPECT_EQ(Tips().MaskShown(), c.blocking);
        EXPECT_TRUE(ShownAt(c.path)) << c.path;
        if (!c.text.empty()) {
            EXPECT_EQ(TextAt(c.path), c.text);
        }
        switch (c.ends) {
            case Ends::Closed:
                TipManager::CloseTip(c.mode);
                break;
            case Ends::AfterOneSecond:
                Frames(30);
                EXPECT_TRUE(Tips().IsShown(c.mode));
                Frames(35);
                break;
            case Ends::AfterThreeSeconds:
                Frames(150);
                EXPECT_TRUE(Tips().IsShown(c.mode));
                Frames(35);
                break;
            case Ends::NothingShown:
                break;
        }
        EXPECT_FALSE(Tips().IsShown(c.mode));
        EXPECT_FALSE(Tips().MaskShown());
        EXPECT_FALSE(ShownAt(c.path)) << c.path;
    }
}

TEST_F(TipLayerHostTest, EveryTextOfTheTipLayerHasItsEnglishAndChineseText) {
    BootToMenu();
    LanguageManager* lm = LanguageManager::Instance();
    ASSERT_NE(lm, nullptr);
    std::vector<LanguageLocal*> labels;
    Tips().gameObject().GetComponentsInChildren<LanguageLocal>(labels, true);
    ASSERT_GT(labels.size(), 30u);
    for (const LanguageLocal* l : labels) {
        SCOPED_TRACE(l->gameObject().name() + " " + l->languageKey);
        auto row = lm->languageLocalDict.find(l->languageKey);
        ASSERT_NE(row, lm->languageLocalDict.end());
        EXPECT_FALSE(row->second.texts[static_cast<size_t>(LaguageType::English)].empty());
        EXPECT_FALSE(
            row->second.texts[static_cast<size_t>(LaguageType::Chinese_Simplified)].empty());
    }
}

TEST_F(TipLayerHostTest, TheLevelUpTipShowsTheMultiplierAndWhatTheLevelOpens) {
    BootToMenu();
    struct Case {
        int level;
        bool opens;          // the level opens a dish or a city: "next", else "ok"
        std::string button;  // the button that closes it
    };
    // Level 3 opens a dish, 5 the first city; 99 nothing.
    for (const Case& c : {Case{3, true, "UnlockTip/LevelupPanel/level_next/NextBtn"},
                          Case{5, true, "UnlockTip/LevelupPanel/level_next/NextBtn"},
                          Case{99, false, "UnlockTip/LevelupPanel/level_ok/OkBtn"}}) {
        SCOPED_TRACE(c.level);
        TipManager::ShowTip(Mode::UnlockTip, c.level, -1);
        ASSERT_TRUE(Tips().IsShown(Mode::UnlockTip));
        EXPECT_EQ(TextAt("UnlockTip/LevelupPanel/level/LevelTxt"), std::to_string(c.level));
        EXPECT_EQ(TextAt("UnlockTip/LevelupPanel/level/ScoreTxt"), X(c.level - 1));
        EXPECT_EQ(TextAt("UnlockTip/LevelupPanel/level/ScoreNextTxt"), X(c.level));
        EXPECT_EQ(ShownAt("UnlockTip/LevelupPanel/level_next"), c.opens);
        EXPECT_EQ(ShownAt("UnlockTip/LevelupPanel/level_ok"), !c.opens);
        EXPECT_FALSE(ShownAt("UnlockTip/UnlockCharPanel"));
        if (c.opens) {
            EXPECT_FALSE(TextAt("UnlockTip/LevelupPanel/level_next/Unlocks").empty());
        }
        Click(c.button);
        EXPECT_FALSE(Tips().IsShown(Mode::UnlockTip));
        EXPECT_FALSE(Tips().MaskShown());
    }
    // A bought character: its own panel, no level.
    TipManager::ShowTip(Mode::UnlockTip, 0, 1);
    EXPECT_TRUE(ShownAt("UnlockTip/UnlockCharPanel"));
    EXPECT_FALSE(ShownAt("UnlockTip/LevelupPanel"));
    Click("UnlockTip/UnlockCharPanel/OkBtn");
    EXPECT_FALSE(Tips().IsShown(Mode::UnlockTip));
}

TEST_F(TipLayerHostTest, ClosingTheLevelUpTipAtStepTwelveMovesTheTutorialOnOnlyThen) {
    BootToMenu();
    for (int step : {11, 12, 13}) {
        SCOPED_TRACE(step);
        LocalDB::UpdateTutorialStep(step);
        TipManager::ShowTip(Mode::UnlockTip, 3, -1);
        Click("UnlockTip/LevelupPanel/level_next/NextBtn");
        EXPECT_EQ(LocalDB::GetTutorialStep(), step == 12 ? 13 : step);
    }
}

TEST_F(TipLayerHostTest, TheBubbleOfferGrantsOneGemOnlyThroughTheLayersCloseControl) {
    BootToMenu();
    const int gems = PlayerInfo::Instance().amountOfKeys();
    TipManager::ShowTip(Mode::BubbleVideo_Tip);
    Click("BubbleVideoTip/Window/CloseBtn");
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), gems + 1);
    TipManager::ShowTip(Mode::BubbleVideo_Tip);
    Click("BubbleVideoTip/VideoBtn");
    EXPECT_FALSE(Tips().IsShown(Mode::BubbleVideo_Tip));
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), gems + 1);
}

TEST_F(TipLayerHostTest, TheVersionCompensationListsBothGoodsAndTheClaimCreditsThem) {
    BootToMenu();
    PlayerPrefsSelfSelf::SetInt("OlderPlayerUpdateCoin", 500);
    PlayerPrefsSelfSelf::SetInt("OlderPlayerUpdateGem", 0);
    const int coins = PlayerInfo::Instance().amountOfCoins();
    const int gems = PlayerInfo::Instance().amountOfKeys();
    TipManager::ShowTip(Mode::OlderNewVersionReward, 0, 0);
    EXPECT_EQ(TextAt("OlderNewVersionTip/Window/Num0"), "500");
    EXPECT_EQ(TextAt("OlderNewVersionTip/Window/Num1"), "0");  // listed though it is none
    Click("OlderNewVersionTip/Window/ClaimBtn");
    EXPECT_FALSE(Tips().IsShown(Mode::OlderNewVersionReward));
    ASSERT_TRUE(Tips().IsShown(Mode::ClaimReward));
    Click("ClaimReward/Window/ClaimBtn");
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 500);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), gems);
}

TEST_F(TipLayerHostTest, TheFastStartsScoreBannerCountsUpToHalfTheBestScore) {
    PlayerInfo::ReleaseInstanceForTests();  // a new player: an earlier game's best would stay
    BootToMenu();
    PlayerInfo::Instance().highestScore(1000);
    GameStats::Instance().score(100);
    TipManager::ShowTip(Mode::HeadFly_SocreBg);
    auto* banner = Tips().headFly_SocreBg.Get()->GetComponent<HeadFly_SocreBgTip>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(TextAt("HeadFly/Normal/HeadFlyScore/Score"), "100");
    banner->SetDelatPoint();          // (1000 / 2 - 100) x 0.016 = 6.4 a frame
    GameStats::Instance().score(900);  // the fast start's score runs ahead of the banner
    Frames(1);
    EXPECT_EQ(TextAt("HeadFly/Normal/HeadFlyScore/Score"), "106");
    Frames(9);
    EXPECT_EQ(TextAt("HeadFly/Normal/HeadFlyScore/Score"), "160");
    Frames(100);  // past half the best it stops: 100 + 6 x 67
    EXPECT_EQ(TextAt("HeadFly/Normal/HeadFlyScore/Score"), "502");
    TipManager::CloseTip(Mode::HeadFly_SocreBg);
    EXPECT_FALSE(ShownAt("HeadFly"));
}

TEST_F(TipLayerHostTest, TheRemoveAdsQuestionIsAnsweredOnce) {
    BootToMenu();
    engine::GameObject* ask = Tips().askRemove_adTip.Get();
    ASSERT_NE(ask, nullptr);
    ASSERT_FALSE(PlayerPrefsSelfSelf::HasKey("askremoveadtip"));
    ask->SetActive(true);  // no flow shows it: its mode does nothing
    auto* tip = ask->GetComponent<AskRemove_adTip>();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->IsFirstShow);
    Click("AskRemoveAdTip/Window/CloseBtn");
    EXPECT_TRUE(PlayerPrefsSelfSelf::HasKey("askremoveadtip"));
    EXPECT_FALSE(tip->IsFirstShow);  // a later showing sends no first-answer event
}

TEST_F(TipLayerHostTest, TheNewCityPopupShowsTheCityTheLevelOpensAndGivesTheRunnerBack) {
    BootToMenu();
    UIScreenController* screens = UIScreenController::InstanceOrNull();
    ASSERT_NE(screens, nullptr);
    struct Case {
        int level;
        const char* city;  // the panel shown and its name's key
        const char* key;
    };
    // A level that opens no city changes nothing: the popup stays as its last showing left it.
    for (const Case& c : {Case{5, "West", "NAME_WEST"}, Case{7, "West", "NAME_WEST"},
                          Case{10, "Venice", "NAME_WATER"}, Case{15, "Relic", "NAME_RELIC"}}) {
        SCOPED_TRACE(c.level);
        for (int i = 0; i < 5000 && XGlobal::GetPlayerCurLevel() < c.level; ++i)
            LocalDB::UpdateCharacterExp(1);
        ASSERT_EQ(XGlobal::GetPlayerCurLevel(), c.level);
        ASSERT_TRUE(screens->PushPopup("UnlockNewScreenPopup"));
        engine::Transform* popup = screens->transform().Find("Popups/UnlockNewScreenPopup");
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(runner->RunnerTransform().gameObject().activeSelf());  // out of the way
        for (const char* city : {"West", "Venice", "Relic"}) {
            engine::Transform* panel = popup->Find(std::string("Window/") + city);
            ASSERT_NE(panel, nullptr) << city;
            EXPECT_EQ(panel->gameObject().activeSelf(), std::string(city) == c.city) << city;
        }
        EXPECT_EQ(popup->Find("Window/CityName")->gameObject().GetComponent<engine::Text>()->text,
                  LanguageManager::Instance()->GetLanguageStringByCountry("", c.key));
        auto* close = popup->Find("Window/CloseBtn")->gameObject().GetComponent<engine::Button>();
        close->onClick.Invoke();
        EXPECT_NE(screens->GetCurrentPopupName(), "UnlockNewScreenPopup");
        EXPECT_TRUE(runner->RunnerTransform().gameObject().activeSelf());
    }
}

}  // namespace

namespace {

// Every banner comes in by its named motion: the pick-up banners slide in from the left, the
// task family drops in from above, each from the start again when shown again while up; the
// text line comes in anew for each queued text.
TEST_F(TipLayerHostTest, EachBannerSlidesInByItsMotionAndAgainWhenShownAgain) {
    BootToMenu();
    struct Case {
        Mode mode;
        std::any obj1, obj2, obj3;
        const char* banner;          // below "UIRoot/TipLayer"
        std::string_view clip;
        bool fromLeft;               // else from above
        const char* icon;            // the banner's picture
        std::string sprite;          // what it shows
    };
    GlobalData* tables = GlobalData::Instance();
    ASSERT_NE(tables, nullptr);
    ASSERT_FALSE(tables->dailyTaskDataList.empty());
    ASSERT_FALSE(tables->achievementDataList.empty());
    // The last achievement of the first one's type gives the icon.
    const MissionType achieved = tables->achievementDataList.front().type;
    std::string achieveIcon;
    for (const MissionData& m : tables->achievementDataList)
        if (m.type == achieved) achieveIcon = m.missionIcon;
    // A symbol's picture: its head icon, else (none is drawn) its card's portrait. The second
    // outfit's symbol tells a portrait of the card from the character's default one.
    SymbolType symbol = SymbolType::None;
    for (const Symbol& row : tables->symbolList) {
        const CharacterSymbolData card = XGlobal::GetCharacterTypeThemIndexBySymbolType(row.type);
        if (card.characterType != CharacterType::None && card.characterThemIndex == 2)
            symbol = row.type;
    }
    ASSERT_NE(symbol, SymbolType::None);
    const CharacterSymbolData symbolCard = XGlobal::GetCharacterTypeThemIndexBySymbolType(symbol);
    std::string symbolPicture = tables->GetCharacterSymbolHeadIconSprite(symbol);
    if (!engine::Resources::Exists("Sprites/" + symbolPicture + ".png"))
        symbolPicture = "Portraits/" + std::string(engine::EnumName(symbolCard.characterType)) +
                        "_2";
    const Case cases[] = {
        {Mode::BounsCardBagTip, CardBagType::CardBag1, 2, {}, "BounsCardBag",
         TipManager::kBounsClip, true, "BounsCardBag/Image",
         tables->GetCardBagTexture(CardBagType::CardBag1)},
        {Mode::FoodBasketTip, 3, {}, {}, "FoodBasketTip", TipManager::kBounsClip, true,
         "FoodBasketTip/Image", "BasketIcon"},
        {Mode::TaskCompleteTip, MissionContentType::Task, static_cast<MissionType>(1), 0,
         "TaskTip", TipManager::kTaskClip, false, "TaskTip/Image",
         tables->dailyTaskDataList[0].missionIcon},
        {Mode::AchieveCompleteTip, MissionContentType::Achieve, achieved, 0, "AchieveTip",
         TipManager::kTaskClip, false, "AchieveTip/Icon", achieveIcon},
        {Mode::UnlockCharacter, symbol, {}, {}, "UnlockCharacterTip", TipManager::kTaskClip,
         false, "UnlockCharacterTip/Image", symbolPicture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banner);
        engine::Transform* t = At(c.banner);
        ASSERT_NE(t, nullptr);
        auto* r = dynamic_cast<engine::RectTransform*>(t);
        ASSERT_NE(r, nullptr);
        TipMotion* motion = t->gameObject().GetComponent<TipMotion>();
        ASSERT_NE(motion, nullptr);
        EXPECT_EQ(motion->clip, c.clip);
        TipManager::ShowTip(c.mode, c.obj1, c.obj2, c.obj3);
        ASSERT_TRUE(Tips().IsShown(c.mode));
        ASSERT_FALSE(c.sprite.empty());
    EXPECT_TRUE(engine::Resources::Exists("Sprites/" + c.sprite + ".png")) << c.sprite;
        engine::Transform* icon = At(c.icon);
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(icon->gameObject().GetComponent<engine::Image>(), nullptr);
        EXPECT_EQ(icon->gameObject().GetComponent<engine::Image>()->sprite, c.sprite);
        // The task, achievement and symbol banners show their icon at its own size.
        if (c.mode == Mode::TaskCompleteTip || c.mode == Mode::AchieveCompleteTip ||
            c.mode == Mode::UnlockCharacter) {
            const engine::Image* img = icon->gameObject().GetComponent<engine::Image>();
            const engine::Vector2 own = img->SpritePixelSize();
            EXPECT_GT(own.x, 0.0f);
            auto* box = dynamic_cast<engine::RectTransform*>(icon);
            ASSERT_NE(box, nullptr);
            EXPECT_FLOAT_EQ(box->sizeDelta.x, own.x);
            EXPECT_FLOAT_EQ(box->sizeDelta.y, own.y);
        }
        const engine::Vector2 rest = motion->rest();
        // At the start it stands off its place on the side it comes from.
        const engine::Vector2 start = r->anchoredPosition;
        if (c.fromLeft) {
            EXPECT_LT(start.x, rest.x - 300);
            EXPECT_FLOAT_EQ(start.y, rest.y);
        } else {
            EXPECT_GT(start.y, rest.y + 100);
            EXPECT_FLOAT_EQ(start.x, rest.x);
        }
        Frames(6);  // on its way, easing out: more than its share of the time
        const float way = c.fromLeft ? (r->anchoredPosition.x - start.x) / (rest.x - start.x)
                                     : (r->anchoredPosition.y - start.y) / (rest.y - start.y);
        EXPECT_GT(way, 0.3f);
        EXPECT_LT(way, 1.0f);
        Frames(30);
        EXPECT_FLOAT_EQ(r->anchoredPosition.x, rest.x);
        EXPECT_FLOAT_EQ(r->anchoredPosition.y, rest.y);
        // Shown again while up: it comes in from the start again.
        TipManager::ShowTip(c.mode, c.obj1, c.obj2, c.obj3);
        EXPECT_FLOAT_EQ(r->anchoredPosition.x, start.x);
        EXPECT_FLOAT_EQ(r->anchoredPosition.y, start.y);
        Frames(200);
        EXPECT_FALSE(Tips().IsShown(c.mode));
        EXPECT_FLOAT_EQ(r->anchoredPosition.x, rest.x) << "it hides in its place";
    }
    // The no-symbol window shows the same picture of the symbol.
    TipManager::ShowTip(Mode::NoSymbolTip, symbol);
    ASSERT_TRUE(ShownAt("NoSymbolTip/SymbolIcon"));
    EXPECT_EQ(At("NoSymbolTip/SymbolIcon")->gameObject().GetComponent<engine::Image>()->sprite,
              symbolPicture);
    TipManager::CloseTip(Mode::NoSymbolTip);

    // The dish banner drops in 0.2 s of game time after it shows.
    TipMotion* dish = At("DinnerFinishTip")->gameObject().GetComponent<TipMotion>();
    ASSERT_NE(dish, nullptr);
    EXPECT_EQ(dish->clip, TipManager::kTaskClip);
    TipManager::ShowTip(Mode::DinnerFoodTip);
    Frames(14);
    EXPECT_GT(dish->tweenFactor(), 0.0f);
    EXPECT_LT(dish->tweenFactor(), 0.5f) << "restarted when its burst played";
    Frames(200);

    // Each text of the queue comes in anew.
    TipMotion* line = At("NormalTip")->gameObject().GetComponent<TipMotion>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->clip, TipManager::kNormalClip);
    TipManager::ShowTip(Mode::Normal, std::string("one"));
    TipManager::ShowTip(Mode::Normal, std::string("two"));
    Frames(30);
    EXPECT_EQ(TextAt("NormalTip/Text"), "one");
    EXPECT_FLOAT_EQ(line->tweenFactor(), 1.0f);
    Frames(45);  // past 1.2 s: the second text
    EXPECT_EQ(TextAt("NormalTip/Text"), "two");
    EXPECT_LT(line->tweenFactor(), 1.0f) << "the second text came in anew";
    Frames(80);
    EXPECT_FALSE(Tips().IsShown(Mode::Normal));
}

}  // namespace
