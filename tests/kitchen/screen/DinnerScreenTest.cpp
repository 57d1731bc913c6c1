// The kitchen screen on the real templates, reached from the bottom tab bar: the tab switches
// and the tutorial's locks as a table, and the plate's screen paths (cook, the countdown on the
// device clock, finishing for gems or a video, serving, a busy plate refused with its tip).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include "core/LanguageManager.h"
#include "core/MsgFacade.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "kitchen/KitchenPlates.h"
#include "kitchen/screen/DinnerScreen.h"
#include "native/ScriptedNativeLayer.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "rewards/TipManager.h"
#include "ui/ScreensFixture.h"
#include "ui/framework/UIBaseScreen.h"
#include "ui/menu/MainButtomButtonCtrl.h"
#include "ui/widgets/CharacterLevelHelper.h"

namespace {

using kitchen::Kitchen;
using kitchen::Plate;

class KitchenScreenTest : public uitest::ScreensTest {
protected:
    void SetUp() override {
        engine::SetWallClock(&wall);
        uitest::ScreensTest::SetUp();
        kitchen::RegisterKitchenScreenComponents();
        LocalDB::UpdateTutorialStep(18);
        CharacterLevelHelper::lastLevel = 0;  // the level badge shows its first level afresh
        for (IngredientType t : {IngredientType::Cereal, IngredientType::Meat})
            LocalDB::UpdateIngredientCount(t, 10 - LocalDB::GetIngredientCount(t));
        PlayerInfo::Instance().amountOfCoins(1000);
        PlayerInfo::Instance().amountOfKeys(10);
        ToMenu();
        ASSERT_TRUE(WaitFor("FrontUI"));
        Frames(30);  // the menu's 0.4 s hold on the bar
        bar = MainButtomButtonCtrl::instance();
        ASSERT_NE(bar, nullptr);
        dish = GlobalData::Instance()->foodList.at(0);
    }
    void TearDown() override {
        uitest::ScreensTest::TearDown();
        engine::SetWallClock(nullptr);
        DinnerScreen::curPlateState = PlateState::None;
        DinnerScreen::IsGoldCook = false;
    }
    void ToKitchen() {
        ASSERT_TRUE(Tap("BottomBar/Tabs/DinnerBtn"));
        ASSERT_EQ(controller->GetTopScreenName(), "DinnerScreen");
        Frames(30);
        screen = Cached<DinnerScreen>("DinnerScreen");
        ASSERT_NE(screen, nullptr);
    }
    void CookFirstDish() {
        screen->selectedFood = 0;
        ASSERT_TRUE(Tap("Screens/DinnerScreen/Picker/CookBtn"));
        ASSERT_EQ(DinnerScreen::curPlateState, PlateState::Cooking);
    }
    void Advance(int seconds) { wall.Advance(std::chrono::seconds(seconds)); }
    // The served dish's experience passed a level: the level-up tip comes up 0.2 s later over the
    // kitchen and blocks it until its button closes it.
    void CloseLevelUpTip() {
        Frames(15);
        TipManager* tips = TipManager::instance();
        ASSERT_NE(tips, nullptr);
        ASSERT_TRUE(tips->IsShown(TipManager::TipMode::UnlockTip));
        ASSERT_TRUE(Tap("TipLayer/UnlockTip/LevelupPanel/level_next/NextBtn") ||
                    Tap("TipLayer/UnlockTip/LevelupPanel/level_ok/OkBtn"));
        EXPECT_FALSE(tips->IsShown(TipManager::TipMode::UnlockTip));
        Frames(15);
    }

    engine::ManualWallClock wall{engine::SystemTimePoint{std::chrono::seconds(1'800'000'000)}};
    MainButtomButtonCtrl* bar = nullptr;
    DinnerScreen* screen = nullptr;
    Food dish;
};

TEST_F(KitchenScreenTest, TheKitchenTabOpensTheKitchenAndTheCloseButtonGoesHome) {
    EXPECT_EQ(bar->curBtnIndex, 2);
    ToKitchen();
    EXPECT_EQ(bar->curBtnIndex, 3);
    EXPECT_EQ(bar->preBtnIndex, 2);
    EXPECT_TRUE(bar->isLeftToRight);
    EXPECT_FALSE(bar->isInMove);  // cleared by the kitchen 0.4 s after it showed
    EXPECT_TRUE(Shown("BottomBar"));
    ASSERT_TRUE(Tap("Screens/DinnerScreen/CloseBtn"));
    EXPECT_EQ(controller->GetTopScreenName(), "FrontUI");
    EXPECT_EQ(bar->curBtnIndex, 2);
    EXPECT_FALSE(bar->isLeftToRight);
}

TEST_F(KitchenScreenTest, TapsDuringASwitchOrOnTheSelectedTabDoNothing) {
    bar->OnClickButtonByIndex(3);
    ASSERT_TRUE(bar->isInMove);
    bar->OnClickButtonByIndex(2);  // during the switch
    bar->OnClickButtonByIndex(0);
    EXPECT_EQ(controller->GetTopScreenName(), "DinnerScreen");
    EXPECT_EQ(bar->curBtnIndex, 3);
    Frames(30);
    bar->OnClickButtonByIndex(3);  // the selected tab
    EXPECT_EQ(bar->curBtnIndex, 3);
    EXPECT_FALSE(bar->isInMove);
    EXPECT_EQ(controller->GetTopScreenName(), "DinnerScreen");
    // Once the switch is over, another tab moves the bar to its screen.
    bar->OnClickButtonByIndex(0);
    EXPECT_EQ(bar->curBtnIndex, 0);
    EXPECT_EQ(controller->GetTopScreenName(), "CardOpenScreen");
}

TEST_F(KitchenScreenTest, ASwitchPlaysTheClipsOfEveryTabItPasses) {
    auto playing = [&](int tab, const char* clip) {
        return bar->btnAnis.at(static_cast<size_t>(tab))->IsPlaying(clip);
    };
    // Home (2) to kitchen (3): left to right.
    bar->OnClickButtonByIndex(3);
    EXPECT_TRUE(playing(3, "btn_leftIn"));
    EXPECT_TRUE(playing(2, "btn_RightOut"));
    EXPECT_TRUE(bar->lineAnis.at(2)->IsPlaying("btn_leftOut"));
    EXPECT_EQ(bar->btnAnis.at(3)->transform().children().front()->localScale().x, 2);
    Frames(30);
    // Back home: right to left.
    bar->OnClickButtonByIndex(2);
    EXPECT_TRUE(playing(2, "btn_RightIn"));
    EXPECT_TRUE(playing(3, "btn_leftOut"));
    EXPECT_TRUE(bar->lineAnis.at(2)->IsPlaying("btn_RightOut"));
    EXPECT_EQ(bar->btnAnis.at(2)->transform().children().front()->localScale().x, 2);
    EXPECT_EQ(bar->btnAnis.at(3)->transform().children().front()->localScale().x, 1);
}

struct LockCase {
    int step;
    bool cardLocked, characterLocked, dinnerLocked, rankLocked;
    int raised;  // the tab the tutorial raises on the menu; -1 none
    bool mask;   // the full mask over the menu
};

class TabLockTest : public KitchenScreenTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(TabLockTest, TheTutorialStepLocksAndRaisesTheTabs) {
    const LockCase c = GetParam();
    LocalDB::UpdateTutorialStep(c.step);
    bar->RefreshToturailStep();
    EXPECT_EQ(Shown("BottomBar/Tabs/CardBtn/Lock"), c.cardLocked);
    EXPECT_EQ(Shown("BottomBar/Tabs/CharacterBtn/Lock"), c.characterLocked);
    EXPECT_EQ(Shown("BottomBar/Tabs/DinnerBtn/Lock"), c.dinnerLocked);
    EXPECT_EQ(Shown("BottomBar/Tabs/RankBtn/Lock"), c.rankLocked);
    EXPECT_EQ(Shown("BottomBar/Tabs/DinnerBtn/UnLock"), !c.dinnerLocked);
    for (int i = 0; i < MainButtomButtonCtrl::kTabs; ++i)
        EXPECT_EQ(bar->IsRaised(i), i == c.raised) << "tab " << i;
    EXPECT_EQ(Shown("BottomBar/TutorialMask"), c.mask);
}

INSTANTIATE_TEST_SUITE_P(Steps, TabLockTest,
                         ::testing::Values(LockCase{0, true, true, true, true, -1, false},
                                           LockCase{1, true, true, false, true, -1, false},
                                           LockCase{3, true, true, false, true, 3, true},
                                           LockCase{12, true, true, false, true, 3, true},
                                           LockCase{13, true, true, false, true, 2, false},
                                           LockCase{14, false, true, false, true, 0, true},
                                           LockCase{16, false, false, false, true, 1, true},
                                           LockCase{18, false, false, false, false, -1, false}),
                         [](const ::testing::TestParamInfo<LockCase>& p) {
                             return "Step" + std::to_string(p.param.step);
                         });

TEST_F(KitchenScreenTest, InTheKitchenPhaseOnlyTheKitchenTabCanBeTappedOnTheMenu) {
    LocalDB::UpdateTutorialStep(3);
    bar->RefreshToturailStep();
    Frames(1);
    EXPECT_FALSE(Tap("Screens/FrontUI/GoBtn"));  // under the mask
    ToKitchen();
}

TEST_F(KitchenScreenTest, ACookedDishCountsDownOnTheDeviceClockOpensAndIsServed) {
    ToKitchen();
    EXPECT_TRUE(Shown("Screens/DinnerScreen/Picker"));
    const int exp = LocalDB::GetCharacterExp();
    CookFirstDish();
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 1000 - dish.priceNum);
    EXPECT_TRUE(Shown("Screens/DinnerScreen/Plate/Cooking"));
    EXPECT_FALSE(Shown("Screens/DinnerScreen/Picker"));
    Advance(dish.finishSecoinds - 65);
    Frames(1);
    EXPECT_EQ(TextOf("Screens/DinnerScreen/Plate/Cooking/Time/Text"), "01:05");
    // The clock set back: the count starts again, never showing more than the cook time.
    Advance(-3600);
    Frames(1);
    EXPECT_EQ(DinnerScreen::curPlateState, PlateState::Cooking);
    EXPECT_LE(screen->remainCookSeconds, static_cast<float>(dish.finishSecoinds));
    Advance(dish.finishSecoinds);
    Frames(1);
    EXPECT_EQ(DinnerScreen::curPlateState, PlateState::Open);
    EXPECT_TRUE(LocalDB::GetPlateOpend());
    EXPECT_TRUE(Shown("Screens/DinnerScreen/Plate/Open/EatBtn"));
    ASSERT_TRUE(Tap("Screens/DinnerScreen/Plate/Open/EatBtn"));
    EXPECT_EQ(DinnerScreen::curPlateState, PlateState::Close);
    EXPECT_GT(LocalDB::GetCharacterExp(), exp);
    EXPECT_EQ(LocalDB::GetCurCookFoodIdx(), -1);
    EXPECT_TRUE(Shown("Screens/DinnerScreen/Picker"));
}

TEST_F(KitchenScreenTest, TheCharacterGreetsTheUncoveredDishAndTastesItAsTheDishSays) {
    // The first dish names the current character's reaction; without it the roll decides.
    FoodLikeType entry;
    entry.characterType = static_cast<CharacterType>(PlayerInfo::Instance().currentCharacter());
    entry.orderStatusType = OrderStatusType::OrderBad;
    entry.eatStatusType = EatStatusType::TasteSour;
    GlobalData::Instance()->foodList.at(0).foodLikeListInCharacter.FoodLikeChar = {entry};
    ToKitchen();
    int rolls = 0;
    screen->roll = [&rolls] {
        ++rolls;
        return 0;
    };
    CookFirstDish();
    Advance(dish.finishSecoinds + 1);
    Frames(1);
    ASSERT_EQ(DinnerScreen::curPlateState, PlateState::Open);
    EXPECT_EQ(screen->orderFoodType, OrderStatusType::OrderBad);
    ASSERT_TRUE(Tap("Screens/DinnerScreen/Plate/Open/EatBtn"));
    EXPECT_EQ(screen->eatTaste, EatStatusType::TasteSour);
    EXPECT_EQ(rolls, 0);
    CloseLevelUpTip();
    // The next dish has no entry: a roll of 0 greets it badly and tastes it bad.
    GlobalData::Instance()->foodList.at(0).foodLikeListInCharacter.FoodLikeChar.clear();
    Frames(30);
    CookFirstDish();
    Advance(dish.finishSecoinds + 1);
    Frames(1);
    ASSERT_EQ(DinnerScreen::curPlateState, PlateState::Open);
    EXPECT_EQ(screen->eatTaste, EatStatusType::None) << "a new dish, not yet tasted";
    screen->roll = [&rolls] {
        ++rolls;
        return 80;
    };
    MsgFacade::sendMsg(MsgType::DinnerEatStart);
    EXPECT_EQ(screen->eatTaste, EatStatusType::TasteVeryBad);
    MsgFacade::sendMsg(MsgType::DinnerEatSuccess);
    EXPECT_EQ(DinnerScreen::curPlateState, PlateState::Close);
    EXPECT_EQ(screen->eatTaste, EatStatusType::TasteVeryBad) << "tasted once";
    EXPECT_EQ(rolls, 2);
}

TEST_F(KitchenScreenTest, TheGoldPlatesOrderFinishesItAndItsEatSuccessServesIt) {
    ToKitchen();
    const int exp = LocalDB::GetCharacterExp();
    LocalDB::StartCookFood_Glod(0);
    ASSERT_EQ(Kitchen::Status(Plate::Gold).state, PlateState::Cooking);
    MsgFacade::sendMsg(MsgType::DinnerMissionGoldMakeFood);
    // The gold plate's view uncovers the finished dish at once, as the first plate does.
    EXPECT_EQ(Kitchen::Status(Plate::Gold).state, PlateState::Open);
    EXPECT_TRUE(LocalDB::GetPlateOpend_Glod());
    EXPECT_EQ(DinnerGoldPlate::curPlateState, PlateState::Open);
    EXPECT_EQ(DinnerScreen::curPlateState, PlateState::None) << "the first plate is untouched";
    DinnerScreen::IsGoldCook = true;
    MsgFacade::sendMsg(MsgType::DinnerEatSuccess);
    EXPECT_FALSE(DinnerScreen::IsGoldCook);
    EXPECT_EQ(Kitchen::Status(Plate::Gold).state, PlateState::None);
    EXPECT_GT(LocalDB::GetCharacterExp(), exp);
    MsgFacade::sendMsg(MsgType::DinnerEatSuccess);  // nothing left to serve
    EXPECT_EQ(Kitchen::Status(Plate::Gold).state, PlateState::None);
}

TEST_F(KitchenScreenTest, TheMissingIngredientBubblesVideoGrantsTheShortfallOnceWatched) {
    using Self::PlayerPrefsSelfSelf;
    // Two orders whose waits are over; the first dish lacks only meat, by more than five.
    GlobalData::Instance()->foodList.at(0).foodIngredientList = {{IngredientType::Meat, 17}};
    PlayerPrefsSelfSelf::SetString("DinnerMissionItem1", std::string(engine::EnumName(dish.type)));
    PlayerPrefsSelfSelf::SetString("DinnerMissionItem2", std::string(engine::EnumName(dish.type)));
    LocalDB::ResetFinishDinnerMissionTime("DinnerMissionItem1");
    LocalDB::ResetFinishDinnerMissionTime("DinnerMissionItem2");
    // The profile's tip time is its load time: the bubble waits until that has passed.
    ToKitchen();
    EXPECT_FALSE(screen->lackIngredients.has_value());
    Advance(1);
    screen->CheckShowIngerdientTip();
    ASSERT_TRUE(screen->lackIngredients.has_value());
    EXPECT_EQ(screen->lackIngredients->type, IngredientType::Meat);
    EXPECT_EQ(screen->lackIngredients->Label(), "x5");
    const int meat = LocalDB::GetIngredientCount(IngredientType::Meat);
    layer->Answer("hasRewardAd", true);
    screen->OnClickLackIngredientVideo();
    EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Meat), meat) << "not before watched";
    native::ScriptedNativeLayer::Post("onReceiveReward", "0|100|" + XGlobal::rewardVideoTag);
    Frames(3);
    EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Meat), meat + 5);
    // The next bubble waits two minutes.
    EXPECT_FALSE(screen->lackIngredients.has_value());
    Advance(121);
    screen->CheckShowIngerdientTip();
    ASSERT_TRUE(screen->lackIngredients.has_value());
    EXPECT_EQ(screen->lackIngredients->missing, 17 - meat - 5);
}

TEST_F(KitchenScreenTest, ACookRequestOnABusyPlateIsRefusedWithTheEatFirstTip) {
    ToKitchen();
    CookFirstDish();
    const int coins = PlayerInfo::Instance().amountOfCoins();
    const int cereal = LocalDB::GetIngredientCount(IngredientType::Cereal);
    EXPECT_FALSE(Shown("Screens/DinnerScreen/EatTip"));
    screen->OnCookSelected();  // the picker is hidden; a second request from elsewhere
    EXPECT_TRUE(Shown("Screens/DinnerScreen/EatTip"));
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins);
    EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Cereal), cereal);
    EXPECT_EQ(DinnerScreen::curPlateState, PlateState::Cooking);
    Frames(200);  // 3 s of real time
    EXPECT_FALSE(Shown("Screens/DinnerScreen/EatTip"));
}

TEST_F(KitchenScreenTest, MissingIngredientsCookNothingAndSayWhy) {
    LocalDB::UpdateIngredientCount(IngredientType::Cereal,
                                   -LocalDB::GetIngredientCount(IngredientType::Cereal));
    ToKitchen();
    screen->selectedFood = 0;
    ASSERT_TRUE(Tap("Screens/DinnerScreen/Picker/CookBtn"));
    EXPECT_EQ(DinnerScreen::curPlateState, PlateState::None);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 1000);
    ASSERT_NE(TipManager::instance(), nullptr);
    EXPECT_NE(TipManager::instance()->NormalText().find("ingredients"), std::string::npos);
}

TEST_F(KitchenScreenTest, FinishingForGemsChargesOnceAndFailsWhenTheGemsAreShort) {
    ToKitchen();
    CookFirstDish();
    EXPECT_EQ(TextOf("Screens/DinnerScreen/Plate/Cooking/GemBtn/Price"),
              std::to_string(dish.skipPriceNum));
    PlayerInfo::Instance().amountOfKeys(dish.skipPriceNum - 1);
    ASSERT_TRUE(Tap("Screens/DinnerScreen/Plate/Cooking/GemBtn"));
    EXPECT_EQ(DinnerScreen::curPlateState, PlateState::Cooking);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), dish.skipPriceNum - 1);
    controller->CloseAllPopups();  // the not-enough popup
    Frames(2);
    PlayerInfo::Instance().amountOfKeys(10);
    ASSERT_TRUE(Tap("Screens/DinnerScreen/Plate/Cooking/GemBtn"));
    EXPECT_EQ(DinnerScreen::curPlateState, PlateState::Open);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 10 - dish.skipPriceNum);
    screen->OnGemFinish();  // no longer cooking: nothing more is charged
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 10 - dish.skipPriceNum);
}

TEST_F(KitchenScreenTest, AWatchedVideoFinishesTheDishAndNoVideoChangesNothing) {
    ToKitchen();
    CookFirstDish();
    layer->Answer("hasRewardAd", false);
    ASSERT_TRUE(Tap("Screens/DinnerScreen/Plate/Cooking/VideoBtn"));
    EXPECT_EQ(layer->CallCount("showRewardAd"), 0);
    EXPECT_EQ(DinnerScreen::curPlateState, PlateState::Cooking);
    layer->Answer("hasRewardAd", true);
    ASSERT_TRUE(Tap("Screens/DinnerScreen/Plate/Cooking/VideoBtn"));
    EXPECT_EQ(layer->CallCount("showRewardAd"), 1);
    EXPECT_EQ(DinnerScreen::curPlateState, PlateState::Cooking);  // until it is watched
    native::ScriptedNativeLayer::Post("onReceiveReward", "0|100|" + XGlobal::rewardVideoTag);
    Frames(3);
    EXPECT_EQ(DinnerScreen::curPlateState, PlateState::Open);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 10);
}

TEST_F(KitchenScreenTest, ADishFinishedWhileTheKitchenWasAwayShowsUncoveredOnTheNextVisit) {
    ToKitchen();
    CookFirstDish();
    ASSERT_TRUE(Tap("Screens/DinnerScreen/CloseBtn"));
    Frames(45);  // the menu's hand comes 0.6 s after it regains the focus
    Advance(dish.finishSecoinds + 1);
    Frames(30);  // the bar's red points refresh every 30th frame
    EXPECT_TRUE(Shown("BottomBar/Tabs/DinnerBtn/CanEat") ||
                Kitchen::Status(Plate::Normal).state == PlateState::CookFinish);
    ToKitchen();
    EXPECT_EQ(DinnerScreen::curPlateState, PlateState::Open);
    EXPECT_TRUE(LocalDB::GetPlateOpend());
}

}  // namespace

namespace {

TEST_F(KitchenScreenTest, TheBarIsPutAwayForARunAndIsBackOnTheMenuOnItsHomeTab) {
    EXPECT_TRUE(Shown("BottomBar"));
    ASSERT_TRUE(Tap("Screens/FrontUI/GoBtn"));
    Frames(3);
    EXPECT_EQ(controller->GetTopScreenName(), "IngameUI");
    EXPECT_FALSE(Shown("BottomBar"));
    EXPECT_FALSE(bar->hasInit);
    controller->PushScreen("FrontUI");
    Frames(30);
    EXPECT_TRUE(Shown("BottomBar"));
    EXPECT_TRUE(bar->hasInit);
    EXPECT_EQ(bar->curBtnIndex, 2);
    EXPECT_FALSE(bar->isInMove);
    ToKitchen();  // and it takes taps again
}

}  // namespace

namespace {

// The name of the control the tutorial hand points at; empty while no hand shows.
std::string HandOn() {
    TipManager* tips = TipManager::instance();
    if (tips == nullptr) return "no tip layer";
    engine::GameObject* hand = tips->TutorialTip.Get();
    if (hand == nullptr) return "no hand";
    if (!hand->activeSelf()) return {};
    engine::GameObject* target = tips->handTarget.Get();
    return target ? std::string(target->name()) : "nowhere";
}

// What of the tutorial's pointer (its arrow glyph, and its bubble while shown) leaves the screen
// or covers a text on view, one line each; empty when every part of it can be read and covers
// nothing the player reads. Rectangles as the layout puts them on screen now.
std::string PointerClashes(engine::GameObject& uiRoot) {
    TipManager* tips = TipManager::instance();
    engine::GameObject* hand = tips ? tips->TutorialTip.Get() : nullptr;
    if (hand == nullptr || !hand->activeSelf()) return "no pointer shows";
    std::vector<engine::RectTransform*> parts;
    for (engine::Transform* arrow : hand->transform().children()) {
        if (!arrow->gameObject().activeSelf()) continue;
        for (const char* part : {"Glyph", "Bubble"})
            if (auto* r = dynamic_cast<engine::RectTransform*>(arrow->Find(part)))
                if (r->gameObject().activeInHierarchy()) parts.push_back(r);
    }
    if (parts.empty()) return "the pointer shows no arrow";
    engine::UiSystem::UpdateLayout();
    const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())};
    std::vector<engine::Text*> texts;
    uiRoot.GetComponentsInChildren<engine::Text>(texts);
    // Under an open popup (the recipe book covers the kitchen whole) the screens' texts are not
    // on view; the popup's own texts are.
    const UIScreenController* screens = UIScreenController::InstanceOrNull();
    const bool popupUp = screens != nullptr && !screens->GetCurrentPopupName().empty();
    const engine::GameObject* screensRoot = engine::GameObject::Find("UIRoot/Screens");
    std::string clashes;
    for (engine::RectTransform* part : parts) {
        const engine::Rect r = part->screenRect();
        const std::string name(part->gameObject().name());
        if (r.width <= 0 || r.height <= 0) clashes += name + " is not laid out\n";
        if (engine::Rect::Intersect(r, screen).width < r.width ||
            engine::Rect::Intersect(r, screen).height < r.height)
            clashes += name + " leaves the screen\n";
        for (engine::Text* t : texts) {
            if (!t->isActiveAndEnabled() || t->color.a <= 0 || t->PlainText().empty()) continue;
            if (t->transform().IsChildOf(&hand->transform())) continue;
            if (popupUp && screensRoot != nullptr &&
                t->transform().IsChildOf(&screensRoot->transform()))
                continue;
            auto* tr = dynamic_cast<engine::RectTransform*>(&t->transform());
            if (tr != nullptr && tr->screenRect().Overlaps(r))
                clashes += name + " covers " + ObjectPath(t->gameObject()) + " \"" + t->text +
                           "\"\n";
        }
    }
    return clashes;
}

bool BubbleShown() {
    TipManager* tips = TipManager::instance();
    engine::GameObject* hand = tips ? tips->TutorialTip.Get() : nullptr;
    if (hand == nullptr) return false;
    for (engine::Transform* arrow : hand->transform().children())
        if (engine::Transform* b = arrow->Find("Bubble"))
            if (b->gameObject().activeInHierarchy()) return true;
    return false;
}

// The kitchen with the texts of a language shown, as the player reads them.
class KitchenPointerTest : public KitchenScreenTest,
                           public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        KitchenScreenTest::SetUp();
        if (HasFatalFailure()) return;
        LocalDB::UpdateLocalLanguage(GetParam());
        auto* languages = engine::GameObject::Create("Languages")->AddComponent<LanguageManager>();
        ASSERT_TRUE(languages->LoadTable());
        MsgFacade::sendMsg(MsgType::LanguageChange);
        Frames(1);
    }
};

TEST_P(KitchenPointerTest, TheTutorialPointerCoversNoTextAndStaysOnTheScreenAtEveryStep) {
    for (IngredientType t : {IngredientType::Cereal, IngredientType::Meat})
        LocalDB::UpdateIngredientCount(t, -LocalDB::GetIngredientCount(t));
    PlayerInfo::Instance().amountOfCoins(dish.priceNum - 1);
    LocalDB::UpdateTutorialStep(2);
    bar->RefreshToturailStep();
    Frames(2);
    // The pointer at the current step: on that control, clear of every text; its bubble shows
    // where there is room for it (below the plate's panels, above the start button).
    auto expectLegible = [&](const char* on, bool bubble) {
        SCOPED_TRACE(on);
        ASSERT_EQ(HandOn(), on);
        EXPECT_EQ(PointerClashes(*uiRoot), "");
        EXPECT_EQ(BubbleShown(), bubble);
    };
    expectLegible("DinnerBtn", false);  // between the start button and the bar: the arrow alone
    ToKitchen();
    // The labels show the language's texts (the check needs them to be on view).
    ASSERT_NE(TextOf("Screens/DinnerScreen/Title"), "");
    ASSERT_NE(TextOf("Screens/DinnerScreen/Picker/Name"), "");
    expectLegible("RecipeBtn", BubbleShown());
    ASSERT_TRUE(Tap("Screens/DinnerScreen/BookButtons/RecipeBtn"));
    Frames(2);
    expectLegible("OrderBtn", BubbleShown());
    ASSERT_TRUE(Tap("Popups/RecipePopup/Page/OrderBtn"));
    Frames(2);
    expectLegible("MakeBtn", BubbleShown());
    ASSERT_TRUE(Tap("Screens/DinnerScreen/TutorialOrder/MakeBtn"));
    Frames(2);
    expectLegible("EatBtn", true);
    ASSERT_TRUE(Tap("Screens/DinnerScreen/Plate/Open/EatBtn"));
    expectLegible("CloseBtn", false);
    CloseLevelUpTip();  // which ends the kitchen's tutorial; the way on is still the close
    expectLegible("CloseBtn", false);
    ASSERT_TRUE(Tap("Screens/DinnerScreen/CloseBtn"));
    Frames(45);  // the menu's hand comes 0.6 s after it regains the focus
    ASSERT_EQ(controller->GetTopScreenName(), "FrontUI");
    // The menu's hand points up at the start button from below, where its bubble has no room.
    expectLegible("GoBtn", false);
}


TEST_P(KitchenPointerTest, BesideAControlAtTheScreensEdgeThePointerStaysOnTheScreen) {
    ToKitchen();
    // Pointed at from its left, where the close button leaves no room: the arrow is kept on
    // the screen, and the bubble, with no free spot beside it, is left out.
    engine::GameObject* close = engine::GameObject::Find("UIRoot/Screens/DinnerScreen/CloseBtn");
    ASSERT_NE(close, nullptr);
    TipManager::ShowTip(TipManager::TipMode::TutorialHandTip, close->transform().position(),
                        std::string("Dir_right"), close);
    Frames(1);
    ASSERT_EQ(HandOn(), "CloseBtn");
    EXPECT_EQ(PointerClashes(*uiRoot).find("leaves the screen"), std::string::npos);
    EXPECT_FALSE(BubbleShown());
    // Pointed at from below, over the stock line: the arrow shows where it was asked to (the
    // caller's side), the bubble still finds no room.
    TipManager::ShowTip(TipManager::TipMode::TutorialHandTip, close->transform().position(),
                        std::string("Dir_up"), close);
    Frames(1);
    EXPECT_NE(PointerClashes(*uiRoot).find("Glyph covers UIRoot/Screens/DinnerScreen/Stock/Text"),
              std::string::npos);
    EXPECT_FALSE(BubbleShown());
}

INSTANTIATE_TEST_SUITE_P(Languages, KitchenPointerTest,
                         ::testing::Values("English", "Chinese(Simplified)"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param[0] == 'E' ? "English" : "Chinese");
                         });

}  // namespace

TEST_F(KitchenScreenTest, AtTheFirstKitchenStepThePickerStillCooksAndTheHandLeadsToFinishNow) {
    // The picker's own way past the recipe book: the tutorial's dish cooked from the picker is
    // given what it lacks, and the hand then leads through finishing it now.
    for (IngredientType t : {IngredientType::Cereal, IngredientType::Meat})
        LocalDB::UpdateIngredientCount(t, -LocalDB::GetIngredientCount(t));
    PlayerInfo::Instance().amountOfCoins(dish.priceNum - 1);
    LocalDB::UpdateTutorialStep(2);
    bar->RefreshToturailStep();
    Frames(2);
    ToKitchen();
    EXPECT_EQ(LocalDB::GetTutorialStep(), 3);
    ASSERT_TRUE(Tap("Screens/DinnerScreen/Picker/CookBtn"));
    Frames(2);
    EXPECT_EQ(DinnerScreen::curPlateState, PlateState::Cooking);
    EXPECT_EQ(LocalDB::GetTutorialStep(), 10);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), dish.priceNum - 1);  // nothing taken
    EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Cereal), 0);
    EXPECT_EQ(HandOn(), "GemBtn");
    ASSERT_TRUE(Tap("Screens/DinnerScreen/Plate/Cooking/GemBtn"));
    Frames(2);
    EXPECT_EQ(DinnerScreen::curPlateState, PlateState::Open);
    EXPECT_EQ(LocalDB::GetTutorialStep(), 11);
    EXPECT_EQ(HandOn(), "EatBtn");
}

TEST_F(KitchenScreenTest, ANewPlayerWithNothingInTheStockIsLedThroughTheKitchenToTheNextRun) {
    // What the first run left: a card bag opened, no ingredients, fewer coins than the price.
    for (IngredientType t : {IngredientType::Cereal, IngredientType::Meat})
        LocalDB::UpdateIngredientCount(t, -LocalDB::GetIngredientCount(t));
    PlayerInfo::Instance().amountOfCoins(dish.priceNum - 1);
    LocalDB::UpdateTutorialStep(2);
    bar->RefreshToturailStep();
    Frames(2);
    // Each masked step shows where to tap, and that tap is the way on.
    EXPECT_EQ(HandOn(), "DinnerBtn");
    EXPECT_FALSE(Tap("Screens/FrontUI/GoBtn"));
    ToKitchen();
    EXPECT_EQ(LocalDB::GetTutorialStep(), 3);
    EXPECT_EQ(screen->selectedFood, Kitchen::TutorialDishIndex());
    EXPECT_TRUE(screen->CookLooksEnabled());  // the tutorial's dish is given what it lacks
    // The recipe book, where the tutorial's dish goes on its own order.
    EXPECT_EQ(HandOn(), "RecipeBtn");
    ASSERT_TRUE(Tap("Screens/DinnerScreen/BookButtons/RecipeBtn"));
    Frames(2);
    EXPECT_EQ(HandOn(), "OrderBtn");
    ASSERT_TRUE(Tap("Popups/RecipePopup/Page/OrderBtn"));
    Frames(2);
    EXPECT_EQ(LocalDB::GetTutorialStep(), 4);
    EXPECT_EQ(controller->GetCurrentPopupName(), "");
    // The tutorial's order card in the picker's place: made at once, without ingredients, its
    // coins charged as far as they go.
    EXPECT_EQ(HandOn(), "MakeBtn");
    ASSERT_TRUE(Tap("Screens/DinnerScreen/TutorialOrder/MakeBtn"));
    Frames(2);
    EXPECT_EQ(DinnerScreen::curPlateState, PlateState::Open);
    EXPECT_EQ(LocalDB::GetTutorialStep(), 11);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 0);
    EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Cereal), 0);
    EXPECT_EQ(HandOn(), "EatBtn");
    ASSERT_TRUE(Tap("Screens/DinnerScreen/Plate/Open/EatBtn"));
    Frames(2);
    EXPECT_EQ(LocalDB::GetTutorialStep(), 12);
    EXPECT_EQ(HandOn(), "CloseBtn");
    CloseLevelUpTip();  // which ends the kitchen's tutorial; the way on is still the close
    EXPECT_EQ(LocalDB::GetTutorialStep(), 13);
    EXPECT_EQ(HandOn(), "CloseBtn");
    ASSERT_TRUE(Tap("Screens/DinnerScreen/CloseBtn"));
    Frames(45);  // the menu's hand comes 0.6 s after it regains the focus
    ASSERT_EQ(controller->GetTopScreenName(), "FrontUI");
    EXPECT_EQ(LocalDB::GetTutorialStep(), 13);
    EXPECT_EQ(HandOn(), "GoBtn");
    ASSERT_TRUE(Tap("Screens/FrontUI/GoBtn"));
    Frames(2);
    EXPECT_EQ(HandOn(), "");  // the run shows no hand
}

TEST_F(KitchenScreenTest, TheCookButtonLooksDisabledForALockedDishOrMissingIngredients) {
    ToKitchen();
    screen->selectedFood = 0;
    screen->OnNextDish();
    screen->OnPrevDish();  // redrawn for dish 0, cookable from the stock
    EXPECT_TRUE(screen->CookLooksEnabled());
    LocalDB::UpdateIngredientCount(IngredientType::Cereal,
                                   -LocalDB::GetIngredientCount(IngredientType::Cereal));
    screen->OnNextDish();
    screen->OnPrevDish();
    EXPECT_FALSE(screen->CookLooksEnabled());
    // A tap on it still says why, and cooks nothing.
    ASSERT_TRUE(Tap("Screens/DinnerScreen/Picker/CookBtn"));
    EXPECT_EQ(DinnerScreen::curPlateState, PlateState::None);
    // A dish above the player's level.
    int locked = -1;
    const auto& foods = GlobalData::Instance()->foodList;
    for (size_t i = 0; i < foods.size() && locked < 0; ++i)
        if (!Kitchen::IsUnlocked(foods[i], XGlobal::GetPlayerCurLevel()))
            locked = static_cast<int>(i);
    ASSERT_GE(locked, 0) << "the game data has a dish to unlock";
    for (IngredientType t : {IngredientType::Cereal, IngredientType::Meat, IngredientType::Vegetable,
                             IngredientType::Dairy, IngredientType::Seafood, IngredientType::Egg})
        LocalDB::UpdateIngredientCount(t, 50);
    screen->selectedFood = locked;
    screen->OnNextDish();
    screen->OnPrevDish();
    EXPECT_FALSE(screen->CookLooksEnabled());
}

TEST_F(KitchenScreenTest, ADishThePlayerCannotPayInFullIsRefusedWithTheNotEnoughTip) {
    PlayerInfo::Instance().amountOfCoins(dish.priceNum - 1);
    ToKitchen();
    screen->selectedFood = 0;
    ASSERT_TRUE(Tap("Screens/DinnerScreen/Picker/CookBtn"));
    EXPECT_EQ(DinnerScreen::curPlateState, PlateState::None);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), dish.priceNum - 1);
    EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Cereal), 10);
    ASSERT_NE(TipManager::instance(), nullptr);
    EXPECT_NE(TipManager::instance()->NormalText().find("coins"), std::string::npos);
}

TEST_F(KitchenScreenTest, ATutorialTabWhoseScreenDoesNotOpenNoLongerHoldsTheStartButton) {
    // Steps 14 and 16 send the player to the cards and the characters; without those screens
    // the tap on the raised tab opens nothing, and the menu must not stay masked.
    for (const auto& [step, tab, path] :
         {std::tuple{14, 0, "BottomBar/Tabs/CardBtn"}, std::tuple{16, 1, "BottomBar/Tabs/CharacterBtn"}}) {
        SCOPED_TRACE(step);
        if (controller->GetScreenFromCache(MainButtomButtonCtrl::TabScreen(tab)) != nullptr ||
            engine::Resources::Exists(std::string("UIPrefab/Screens/") +
                                      MainButtomButtonCtrl::TabScreen(tab)))
            GTEST_SKIP() << "the tab's screen exists";
        LocalDB::UpdateTutorialStep(step);
        bar->RefreshToturailStep();
        Frames(1);
        EXPECT_TRUE(Shown("BottomBar/TutorialMask"));
        EXPECT_EQ(HandOn(), std::string(path).substr(std::string(path).rfind('/') + 1));
        EXPECT_FALSE(Tap("Screens/FrontUI/GoBtn"));
        ASSERT_TRUE(Tap(path));
        EXPECT_EQ(controller->GetTopScreenName(), "FrontUI");
        EXPECT_FALSE(Shown("BottomBar/TutorialMask"));
        EXPECT_EQ(HandOn(), "");
        Frames(30);  // the bar's 0.4 s hold
    }
    EXPECT_TRUE(Tap("Screens/FrontUI/GoBtn"));
}
