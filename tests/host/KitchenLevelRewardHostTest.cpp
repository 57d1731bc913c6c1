// The kitchen's level-reward popup and the offers of leaving the kitchen, in the booted game:
// the popup lists the goods of the first rewarded level due since the last claim (or the next
// one ahead), grants nothing itself and leads to the level road, where the reward is claimed
// once (checked in the save); hiding the kitchen at level 4, 8 or 12 offers the rating once per
// level, and closing it offers the super offer from level 4, twice a launch at most, 180 s of
// real time apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "definitions/GlobalData.h"
#include "engine/PrefStore.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "core/MsgFacade.h"
#include "native/ScriptedNativeLayer.h"
#include "definitions/XGlobal.h"
#include "kitchen/screen/DinnerScreen.h"
#include "kitchen/screen/LevelRewardPopup.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerLevelCurve.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "rewards/LackIngredientVideoTip.h"
#include "rewards/TipManager.h"
#include "ui/framework/UIScreenController.h"

namespace {

// Drives the kitchen through scripted taps and checks what it shows against the stored profile.
// Three fixtures build on each other: the first boots the game at a chosen level with a chosen
// reward list, the second adds orders short of meat, the third opens the missing-ingredient tip
// from the bubble. Tests boot, put their state into GlobalData, LocalDB and the prefs, open the
// kitchen, play input lines and then read the world by object path. The reward list, the first
// dish's recipe and the purchase switch are shared state, so TearDown puts them back. The last
// test needs no booted game.
LevelRewardData Reward(int level, int coins, int gems = 0) {
    LevelRewardData r;
    r.levelIdx = level;
    r.rewardList.push_back({GoodsType::Money, GoodsId::Coin, coins});
    // Gems get an entry only when positive, so Reward(3, 100) lists one good and Reward(5, 50, 5)
    // lists two, coins first; the expected cell counts below rely on that order.
    if (gems > 0) r.rewardList.push_back({GoodsType::Money, GoodsId::Gem, gems});
    return r;
}

class KitchenLevelRewardHostTest : public hosttest::BootedGameTest {
protected:
    KitchenLevelRewardHostTest() : BootedGameTest("kitchen-reward-") {}

    void SetUp() override {
        BootedGameTest::SetUp();
        // Released after the base set-up and before the test boots; the tests that boot several
        // times do the same between boots.
        PlayerInfo::ReleaseInstanceForTests();
    }
    void TearDown() override {
        // Put back before the base class tears down, and only if GlobalData still exists.
        if (GlobalData* d = GlobalData::Instance()) d->levelRewardDataList = savedRewards;
        // A static of the screen, so a value left by one test would shift the 180 s window of the
        // next.
        DinnerScreen::showSuperOfferTime = 0;
        XGlobal::purchaseEnabled = savedPurchase;
        BootedGameTest::TearDown();
    }
    static UIScreenController* Screens() { return UIScreenController::Instance(); }

    // The menu past the tutorial at `level`, with the level rewards of the examples below.
    void BootAtLevel(int level, std::vector<LevelRewardData> rewards) {
        // The boot has to come first: the steps after it work on the booted game's GlobalData and
        // profile.
        BootToMenu();
        GlobalData* d = GlobalData::Instance();
        // A fatal assertion leaves only this helper, not the test that called it; callers that
        // must stop too wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(d, nullptr);
        savedRewards = d->levelRewardDataList;
        d->levelRewardDataList = std::move(rewards);
        // Tests that need an earlier tutorial step set it again after this helper returns.
        LocalDB::UpdateTutorialStep(20);
        // The cities the levels open were celebrated already (a celebration holds the bar).
        for (const char* key : {"UnlockWestInfo", "UnlockVeniceInfo", "UnlockRelicInfo"})
            Self::PlayerPrefsSelfSelf::SetInt(key, 1);
        RaiseTo(level);
    }
    // Feeds experience in steps of 5 until the level is reached. Levels only go up here, so a
    // profile already above the wanted level fails the check, as would a step that jumped over it.
    static void RaiseTo(int level) {
        while (PlayerLevelCurve::GetPlayerCurLevel() < level) LocalDB::UpdateCharacterExp(5);
        ASSERT_EQ(PlayerLevelCurve::GetPlayerCurLevel(), level);
    }
    // The kitchen tab; the level-up tip its level badge brings for the levels just gained is
    // closed (it blocks the kitchen).
    void OpenKitchen() {
        PlayLines("after 0.5 tap DinnerBtn\non screen DinnerScreen none\nafter 0.5 none\n");
        // At most five rounds, so a tip that keeps coming back cannot hang the test. The 20 frames
        // after each close let the tips settle before the next look.
        for (int i = 0; i < 5 && TipManager::instance() != nullptr &&
                        TipManager::instance()->IsShown(TipManager::TipMode::UnlockTip);
             ++i) {
            TipManager::CloseTip(TipManager::TipMode::UnlockTip);
            Frames(20);
        }
    }
    // Taps the kitchen's reward button and waits for the popup. The result is null when the popup
    // object or its component is not found, so callers assert on it first.
    LevelRewardPopup* OpenPopup() {
        PlayLines("tap LevelRewardBtn\non screen LevelRewardPopup none\nafter 0.3 none\n");
        engine::GameObject* go = engine::World::Current().Find("UIRoot/Popups/LevelRewardPopup");
        return go ? go->GetComponent<LevelRewardPopup>() : nullptr;
    }
    static std::string TextAt(const std::string& path) {
        engine::GameObject* go = engine::World::Current().Find(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Looks at the whole parent chain: an object that is itself on but sits under a hidden parent
    // counts as not shown, and so does one that does not exist.
    static bool ShownAt(const std::string& path) {
        engine::GameObject* go = engine::World::Current().Find(path);
        return go != nullptr && go->activeInHierarchy();
    }
    // The counts the list's shown cells carry, in list order.
    static std::vector<std::string> CellNums() {
        // Keyed by the cell's own index because the children need not stand in list order: a child
        // with index 1 and "2" found before one with index 0 and "70" still gives {"70", "2"}.
        std::map<int, std::string> byIndex;
        engine::GameObject* content =
            engine::World::Current().Find("UIRoot/Popups/LevelRewardPopup/Window/List/Content");
        if (content == nullptr) return {};
        for (engine::Transform* child : content->transform().children()) {
            // Cells switched off or without a list index carry no good and are left out, so
            // leftovers of a longer list do not count.
            if (!child->gameObject().activeSelf()) continue;
            auto* cell = child->gameObject().GetComponent<LevelRewardItem>();
            if (cell == nullptr || cell->itemIdx < 0) continue;
            auto* num = cell->numTxt.Get();
            byIndex[cell->itemIdx] = num ? num->text : "<none>";
        }
        std::vector<std::string> out;
        for (const auto& [idx, text] : byIndex) out.push_back(text);
        return out;
    }
    std::vector<LevelRewardData> savedRewards;
    // Read when the fixture is constructed, before SetUp and the boot, so TearDown gives back the
    // value from before the test.
    const bool savedPurchase = XGlobal::purchaseEnabled;
};

// One boot at level 6 serves all cases. With level 1 claimed last, levels 3 and 5 are both due and
// the popup takes 3 alone. With level 6 claimed, the reward at 8 is ahead of the player: it is
// shown, but without the red point. With nothing ahead the level text is "-1" and the list is
// empty.
TEST_F(KitchenLevelRewardHostTest, ThePopupListsTheFirstDueLevelOrTheNextOneAhead) {
    struct Case {
        const char* name;
        int lastClaimed;
        std::vector<LevelRewardData> rewards;
        int level;  // the popup's level text
        std::vector<std::string> counts;
        bool redPoint;
    } cases[] = {
        {"levels 3 and 5 due: level 3 only", 1, {Reward(3, 100), Reward(5, 50, 5)}, 3, {"100"},
         true},
        {"nothing due: the next rewarded level ahead", 6, {Reward(3, 100), Reward(8, 70, 2)}, 8,
         {"70", "2"}, false},
        {"no reward ahead up to 150", 6, {Reward(3, 100)}, -1, {}, false},
    };
    // No rewards at boot; each case puts its own list in place while the kitchen is already open.
    BootAtLevel(6, {});
    OpenKitchen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalData::Instance()->levelRewardDataList = c.rewards;
        LocalDB::UpdateLastLevelRewardClaimedLevel(c.lastClaimed);
        // Taken before the popup opens, to show afterwards that opening and closing it paid
        // nothing.
        const int coins = PlayerInfo::Instance().amountOfCoins();
        // The red point follows on the kitchen's next focus.
        DinnerScreen::instace()->GainFocus();
        EXPECT_EQ(ShownAt("UIRoot/Screens/DinnerScreen/BookButtons/LevelRewardBtn/RedPoint"),
                  c.redPoint);
        LevelRewardPopup* popup = OpenPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(TextAt("UIRoot/Popups/LevelRewardPopup/Window/LevelBox/Level"),
                  std::to_string(c.level));
        EXPECT_EQ(CellNums(), c.counts);
        // The two indexes just outside the list, -1 and its size, must give no goods. For the
        // empty list that is -1 and 0.
        EXPECT_EQ(popup->GetGoodsData(-1), std::nullopt);
        EXPECT_EQ(popup->GetGoodsData(static_cast<int>(c.counts.size())), std::nullopt);
        PlayLines("tap UIRoot/Popups/LevelRewardPopup/Window/CloseBtn\n"
                  "on screen DinnerScreen none\nafter 0.3 none\n");
        // Nothing granted nor stored by the popup.
        EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins);
        EXPECT_EQ(LocalDB::GetLastLevelRewardClaimedLevel(), c.lastClaimed);
        // No popup may remain, or the next case would start with one over the kitchen.
        EXPECT_EQ(Screens()->GetCurrentPopupName(), "");
    }
}

// At level 3 the reward of level 3 is due and that of level 5 is not, so one claim must pay 600
// coins and move the popup on to level 5.
TEST_F(KitchenLevelRewardHostTest, ItsClaimButtonLeadsToTheRoadWhereTheRewardIsTakenOnce) {
    BootAtLevel(3, {Reward(3, 600), Reward(5, 50, 5)});
    OpenKitchen();
    const int coins = PlayerInfo::Instance().amountOfCoins();
    ASSERT_NE(OpenPopup(), nullptr);
    EXPECT_EQ(TextAt("UIRoot/Popups/LevelRewardPopup/Window/LevelBox/Level"), "3");
    PlayLines("tap UIRoot/Popups/LevelRewardPopup/Window/ClaimBtn\n"
              "on screen LevelRoadPopup none\nafter 0.5 none\n");
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins);  // the popup granted nothing
    // Level 3 is the road's lowest row: the last of the six on its page.
    engine::GameObject* road = engine::World::Current().Find("UIRoot/Popups/LevelRoadPopup");
    ASSERT_NE(road, nullptr);
    // Stays -1 if no row matches, which the assertion after the loop catches before a path is
    // built from it.
    int row = -1;
    // The space in " 3" matters: a label ending in "13" also ends in "3" but not in " 3".
    for (int i = 0; i < 6; ++i)
        if (TextAt("UIRoot/Popups/LevelRoadPopup/Rows/Row" + std::to_string(i) + "/Level")
                .ends_with(" 3"))
            row = i;
    ASSERT_GE(row, 0);
    const std::string claim =
        "tap UIRoot/Popups/LevelRoadPopup/Rows/Row" + std::to_string(row) + "/RoadClaimBtn\n";
    // Taps the row's claim button, then the claim display's button, then the row's button once
    // more. The second tap on the row must add nothing, so the total is the starting coins plus
    // 600 and not plus 1200.
    PlayLines(claim + "after 2 tap ClaimBtn\nafter 1 " + claim + "after 1 none\n");
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 600);
    // The prefs are written out before the file is opened separately below; that store reads the
    // file, not the game's values in memory.
    Self::PlayerPrefsSelfSelf::Save();
    {
        // Lives in its own block, so this second store is closed before the game goes on.
        engine::PrefStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.IsOpen());
        EXPECT_EQ(store.GetInt("NEWGETLEVELREWARD3", 0), 1);
        // The last claimed level is what makes level 3 no longer due when the popup is opened
        // again.
        EXPECT_EQ(store.GetInt("LvReward", 0), 3);
    }
    // Reopened: nothing is due any more; the popup names the next rewarded level.
    Screens()->CloseAllPopups();
    // Gives the closed popups time to go before the kitchen takes focus and works out its red
    // point again.
    Frames(10);
    DinnerScreen::instace()->GainFocus();
    EXPECT_FALSE(ShownAt("UIRoot/Screens/DinnerScreen/BookButtons/LevelRewardBtn/RedPoint"));
    ASSERT_NE(OpenPopup(), nullptr);
    EXPECT_EQ(TextAt("UIRoot/Popups/LevelRewardPopup/Window/LevelBox/Level"), "5");
    EXPECT_EQ(CellNums(), (std::vector<std::string>{"50", "5"}));
}

// The pref is a string to which each offered level is appended: "0" becomes "04" at level 4 and
// "08" at level 8. An 8 already in "048" stops a second offer, and level 5 leaves the string as it
// was.
TEST_F(KitchenLevelRewardHostTest, HidingTheKitchenOffersTheRatingOncePerLevel) {
    struct Case {
        const char* name;
        int level;
        const char* before;  // "LevelShowLikeUs"
        bool offered;
        const char* after;
    } cases[] = {
        // The profile outlives each boot, so the levels only grow.
        {"level 4, never offered", 4, "0", true, "04"},
        {"level 5 is no rating level", 5, "0", false, "0"},
        {"level 8 while it still reads 0", 8, "0", true, "08"},
        {"level 8 offered already", 8, "048", false, "048"},
    };
    // Each case boots anew on the same profile, so RaiseTo only has to add the missing levels:
    // none from 8 to 8.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootAtLevel(c.level, {});
        Self::PlayerPrefsSelfSelf::SetString("LevelShowLikeUs", c.before);
        // Two is the most the launch allows. Closing the kitchen could otherwise bring up the
        // super offer, and the check below compares the current popup's name.
        Self::PlayerPrefsSelfSelf::SetInt("OncePlayShowSuperOfferNum", 2);  // no super offer
        OpenKitchen();
        PlayLines("tap UIRoot/Screens/DinnerScreen/CloseBtn\nafter 0.5 none\n");
        EXPECT_EQ(Screens()->GetCurrentPopupName() == "LikeUsPopup", c.offered);
        EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetString("LevelShowLikeUs", "?"), c.after);
        // The running game is ended and released, then the player singleton, before the next case
        // boots.
        game->Quit();
        game.reset();
        PlayerInfo::ReleaseInstanceForTests();
    }
}

// The steps share one boot and one counter, so their order matters: the count goes 0, 1, 1, 2, 2,
// and the last step is refused by the count alone since 1000 s have passed.
TEST_F(KitchenLevelRewardHostTest, ClosingTheKitchenOffersTheSuperOfferTwiceALaunchAtMost) {
    // Below level 4 it is not offered.
    BootAtLevel(3, {});
    Self::PlayerPrefsSelfSelf::SetInt("OncePlayShowSuperOfferNum", 0);
    // The last offer is set 1000 s back, far beyond the 180 s gap, so that at level 3 only the
    // level can hold the offer back.
    DinnerScreen::showSuperOfferTime = engine::Time::realtimeSinceStartup() - 1000;
    OpenKitchen();
    PlayLines("tap UIRoot/Screens/DinnerScreen/CloseBtn\nafter 0.5 none\n");
    EXPECT_NE(Screens()->GetCurrentPopupName(), "SuperOfferPopup");
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("OncePlayShowSuperOfferNum", -1), 0);
    // Level 5 is high enough for the super offer but not one of 4, 8 and 12, so the rating popup
    // cannot take its place.
    RaiseTo(5);  // no rating level
    struct Step {
        const char* name;
        double lastOffer;  // seconds before now
        bool offered;
        int count;
    } steps[] = {
        {"first close after long play", 1000, true, 1},
        {"within 180 s", 100, false, 1},
        {"180 s later", 181, true, 2},
        {"twice this launch already", 1000, false, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // The time of the last offer is moved back instead of waiting: 100 s ago is inside the
        // gap, 181 s ago is just past it.
        DinnerScreen::showSuperOfferTime = engine::Time::realtimeSinceStartup() - s.lastOffer;
        OpenKitchen();
        PlayLines("tap UIRoot/Screens/DinnerScreen/CloseBtn\nafter 0.5 none\n");
        EXPECT_EQ(Screens()->GetCurrentPopupName() == "SuperOfferPopup", s.offered);
        EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("OncePlayShowSuperOfferNum", -1), s.count);
        // An offer left open would lie over the menu when the next step taps its way back to the
        // kitchen.
        Screens()->CloseAllPopups();
        Frames(30);
    }
}

TEST_F(KitchenLevelRewardHostTest, TheSecondPlateShowsOnlyWhilePurchasesAreEnabled) {
    BootAtLevel(3, {});
    // Switched off before the kitchen opens, so the first check covers the rule as applied on show
    // rather than on focus.
    XGlobal::purchaseEnabled = false;  // given back by the fixture
    OpenKitchen();
    EXPECT_FALSE(ShownAt("UIRoot/Screens/DinnerScreen/GoldPlate")) << "on show";
    // The rule is read again on each focus.
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        XGlobal::purchaseEnabled = enabled;
        // Focus is given directly, without closing the screen. Going from hidden to true and then
        // to false covers the change both ways.
        DinnerScreen::instace()->GainFocus();
        EXPECT_EQ(ShownAt("UIRoot/Screens/DinnerScreen/GoldPlate"), enabled);
    }
}

// The kitchen's bag button opens the bag: the owned kinds packed to the front of its grid with
// their counts, a kind owned again placed after the others, the symbol tab from the symbol
// counts; its close button closes it.
TEST_F(KitchenLevelRewardHostTest, TheBagButtonOpensTheBagShowingTheStock) {
    ASSERT_NO_FATAL_FAILURE(BootAtLevel(3, {}));
    GlobalData* d = GlobalData::Instance();
    // UpdateIngredientCount takes a difference, not a total, so the wanted count less the present
    // one is passed: with 10 in stock and 3 wanted that is -7.
    auto setStock = [](IngredientType t, int n) {
        LocalDB::UpdateIngredientCount(t, n - LocalDB::GetIngredientCount(t));
    };
    // Every kind in the ingredient list needs an entry, zero included, because the lookup with
    // at() below throws for a missing key.
    const std::map<IngredientType, int> stock = {
        {IngredientType::Cereal, 3}, {IngredientType::Meat, 0},    {IngredientType::Vegetable, 7},
        {IngredientType::Dairy, 0},  {IngredientType::Seafood, 2}, {IngredientType::Egg, 1}};
    for (const auto& [t, n] : stock) setStock(t, n);
    OpenKitchen();
    PlayLines("tap UIRoot/Screens/DinnerScreen/BookButtons/BagBtn\non screen BagPopup none\n"
              "after 0.3 none\n");
    const std::string bag = "UIRoot/Popups/BagPopup/Grid/Cell";
    ASSERT_TRUE(ShownAt("UIRoot/Popups/BagPopup"));
    // The kinds in list order, owned ones only, then empty cells.
    auto expectCells = [&](const std::vector<std::pair<IngredientType, int>>& want) {
        // Goes over all 24 cells, not just the expected ones, so a cell still filled after the
        // last owned kind fails the check too.
        for (int i = 0; i < 24; ++i) {
            SCOPED_TRACE(i);
            const std::string cell = bag + std::to_string(i);
            if (i < static_cast<int>(want.size())) {
                EXPECT_TRUE(ShownAt(cell + "/Icon"));
                EXPECT_EQ(TextAt(cell + "/Count"), std::to_string(want[size_t(i)].second));
                EXPECT_NE(TextAt(cell + "/Icon/Name"), "");
            } else {
                EXPECT_FALSE(ShownAt(cell + "/Icon"));
                EXPECT_EQ(TextAt(cell + "/Count"), "");
            }
        }
    };
    std::vector<std::pair<IngredientType, int>> owned;
    // The expected order comes from the game's ingredient list, not from the map above, which
    // sorts by enum value.
    for (const Ingredient& ing : d->ingredientList)
        if (stock.at(ing.type) > 0) owned.push_back({ing.type, stock.at(ing.type)});
    // Cereal, vegetable, seafood and egg are owned; meat and dairy stand at zero. The steps below
    // need at least one kind to use up and others that stay.
    ASSERT_EQ(owned.size(), 4u);
    expectCells(owned);
    EXPECT_FALSE(ShownAt("UIRoot/Popups/BagPopup/Empty"));
    // Holding a cell shows the kind's name in the info panel.
    PlayLines("tap UIRoot/Popups/BagPopup/Grid/Cell0\nafter 0.2 none\n");
    EXPECT_TRUE(ShownAt("UIRoot/Popups/BagPopup/Info"));
    EXPECT_EQ(TextAt("UIRoot/Popups/BagPopup/Info/bg/Title"),
              TextAt(bag + "0/Icon/Name"));
    // The symbol tab shows as many cells as symbols are owned.
    int symbols = 0;
    // Counts kinds of symbol, not pieces: a symbol owned three times still fills one cell.
    for (const Symbol& sym : d->symbolList)
        if (LocalDB::GetSymbolCount(sym.type) > 0) ++symbols;
    PlayLines("tap UIRoot/Popups/BagPopup/SymbolTab\nafter 0.2 none\n");
    int shown = 0;
    for (int i = 0; i < 24; ++i) shown += ShownAt(bag + std::to_string(i) + "/Icon") ? 1 : 0;
    // The grid is checked over 24 cells, so more kinds than that cannot show as more.
    EXPECT_EQ(shown, std::min(symbols, 24));
    EXPECT_EQ(ShownAt("UIRoot/Popups/BagPopup/Empty"), symbols == 0);
    // The first kind used up and meat bought: meat takes the first free cell (the one the
    // used-up kind left), the kinds kept stay in place.
    setStock(owned[0].first, 0);
    setStock(IngredientType::Meat, 4);
    PlayLines("tap UIRoot/Popups/BagPopup/IngredientTab\nafter 0.2 none\n");
    // Drops the used-up first kind and puts meat with 4 in its cell, so the three kept kinds are
    // expected in cells 1 to 3 as before, whatever meat's place in the ingredient list.
    std::vector<std::pair<IngredientType, int>> now(owned.begin() + 1, owned.end());
    now.insert(now.begin(), {IngredientType::Meat, 4});
    expectCells(now);
    PlayLines("tap UIRoot/Popups/BagPopup/BagCloseBtn\nafter 0.3 none\n");
    EXPECT_FALSE(ShownAt("UIRoot/Popups/BagPopup"));
    EXPECT_EQ(Screens()->GetTopScreenName(), "DinnerScreen");
}

// Two dinner orders whose waits are over; the first dish lacks only meat, by more than five.
class KitchenLackBubbleHostTest : public KitchenLevelRewardHostTest {
protected:
    // The recipe asks for 17 meat and 4 are in stock, so 13 are missing, yet the bubble offers 5.
    // All of this is set before the kitchen opens, so the screen finds the orders and the shortage
    // when it shows.
    void OrdersLackingMeat(int tutorialStep) {
        BootAtLevel(3, {});
        // Replaces the step 20 that BootAtLevel has just stored.
        LocalDB::UpdateTutorialStep(tutorialStep);
        GlobalData* d = GlobalData::Instance();
        // Kept before the recipe is overwritten, so that TearDown can put it back.
        savedFood = d->foodList.at(0).foodIngredientList;
        d->foodList.at(0).foodIngredientList = {{IngredientType::Meat, 17}};
        LocalDB::UpdateIngredientCount(IngredientType::Meat,
                                       4 - LocalDB::GetIngredientCount(IngredientType::Meat));
        // The order is stored as the enum's name in text; both orders name the same dish, the one
        // whose recipe was changed.
        const std::string dish(engine::EnumName(d->foodList.at(0).type));
        for (const char* key : {"DinnerMissionItem1", "DinnerMissionItem2"}) {
            Self::PlayerPrefsSelfSelf::SetString(key, dish);
            LocalDB::ResetFinishDinnerMissionTime(key);
        }
        // The earliest time for the next bubble is put a minute into the past, so no waiting time
        // from an earlier video holds it back.
        PlayerInfo::Instance().ShowNeedIngredientTime(engine::Wall().UtcNow() -
                                                      std::chrono::minutes(1));
        OpenKitchen();
        screen = DinnerScreen::instace();
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override {
        // Runs before the base TearDown. An empty savedFood means the recipe was never touched,
        // and then nothing is written.
        if (GlobalData* d = GlobalData::Instance(); d && !d->foodList.empty() && savedFood)
            d->foodList.at(0).foodIngredientList = *savedFood;
        KitchenLevelRewardHostTest::TearDown();
    }
    // Gives the bubble's place relative to its anchor; if the bubble is not found the result is
    // (-9999, -9999).
    static engine::Vector2 BubbleAt() {
        engine::GameObject* g = engine::World::Current().Find(kBubble);
        auto* r = g ? dynamic_cast<engine::RectTransform*>(&g->transform()) : nullptr;
        return r ? r->anchoredPosition : engine::Vector2{-9999, -9999};
    }
    static constexpr const char* kBubble = "UIRoot/Screens/DinnerScreen/LackBubble";
    // Optional, so that "not saved" differs from a recipe saved with no ingredients.
    std::optional<std::vector<FoodIngredient>> savedFood;
    DinnerScreen* screen = nullptr;
};

TEST_F(KitchenLackBubbleHostTest, TheBubbleShowsFromStep14AndDriftsAfterIt) {
    struct Case {
        const char* name;
        int step;
        bool shown, drifts;
    } cases[] = {
        {"step 10: kept but hidden", 10, false, false},
        {"step 14: shown at its place", 14, true, false},
        {"step 20: shown and drifting", 20, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OrdersLackingMeat(c.step));
        // The shortage is known at each of the three steps; at step 10 only the bubble itself
        // stays hidden.
        ASSERT_TRUE(screen->lackIngredients.has_value());
        EXPECT_EQ(screen->lackIngredients->type, IngredientType::Meat);
        EXPECT_EQ(ShownAt(kBubble), c.shown);
        if (c.shown) {
            EXPECT_EQ(TextAt(std::string(kBubble) + "/Num"), "x5");
            EXPECT_NE(TextAt(std::string(kBubble) + "/Name"), "");
        }
        const engine::Vector2 before = BubbleAt();
        // Sixty frames are enough for a drift to show; a change on either axis counts as movement.
        Frames(60);
        const engine::Vector2 after = BubbleAt();
        EXPECT_EQ(after.x != before.x || after.y != before.y, c.drifts);
        if (c.drifts) {
            // Told to sit, it goes back to its place and stays.
            screen->IngredientTipNotFly();
            const engine::Vector2 home = BubbleAt();
            Frames(30);
            EXPECT_EQ(BubbleAt().x, home.x);
            EXPECT_EQ(BubbleAt().y, home.y);
        }
        // Ends this game completely, since the next case boots again with another tutorial step.
        game->Quit();
        game.reset();
        PlayerInfo::ReleaseInstanceForTests();
    }
}

// The same tap is tried twice, during the pause after eating starts and after it, so only the
// elapsed time can explain the different results.
TEST_F(KitchenLackBubbleHostTest, ATapOpensTheTipUnlessTheCharacterJustStartedEating) {
    ASSERT_NO_FATAL_FAILURE(OrdersLackingMeat(20));
    ASSERT_TRUE(ShownAt(kBubble));
    TipManager* tips = TipManager::instance();
    ASSERT_NE(tips, nullptr);
    // Eating just started: the bubble ignores taps for 3 s.
    MsgFacade::sendMsg(MsgType::DinnerEatStart);
    PlayLines("tap LackBubble\nafter 0.2 none\n");
    EXPECT_FALSE(tips->IsShown(TipManager::TipMode::LackIngredient));
    EXPECT_TRUE(ShownAt(kBubble));
    // 190 frames: the 3 s pause at 60 frames a second, plus 10 to be clear of its end.
    Frames(3 * 60 + 10);
    PlayLines("tap LackBubble\nafter 0.2 none\n");
    EXPECT_TRUE(tips->IsShown(TipManager::TipMode::LackIngredient));
    EXPECT_FALSE(ShownAt(kBubble));
    TipManager::CloseTip(TipManager::TipMode::LackIngredient);
    // Once the tip is closed, a few frames are enough for the bubble to return: the meat is still
    // missing and no video has set a waiting time.
    Frames(5);
    EXPECT_TRUE(ShownAt(kBubble)) << "found again while hidden";
}

TEST_F(KitchenLackBubbleHostTest, ItsVideoGivesTheShortfallAndHoldsTheNextBubbleTwoMinutes) {
    ASSERT_NO_FATAL_FAILURE(OrdersLackingMeat(20));
    ASSERT_TRUE(ShownAt(kBubble));
    // Tells the scripted native layer to report a video as available; this has to be set before
    // the button is tapped.
    layer->Answer("hasRewardAd", true);
    PlayLines("tap UIRoot/Screens/DinnerScreen/LackBubble/VideoBtn\nafter 0.2 none\n");
    EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Meat), 4) << "not before watched";
    // Plays the native side's answer to a watched video. It carries the tag XGlobal holds after
    // the tap, so it must be built after the tap, not before.
    native::ScriptedNativeLayer::Post("onReceiveReward", "0|100|" + XGlobal::rewardVideoTag);
    Frames(5);
    // 4 in stock plus the 5 offered. That is still short of 17, so it is the waiting time and not
    // a full stock that hides the bubble now.
    EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Meat), 9);
    EXPECT_FALSE(ShownAt(kBubble));
    // The hold is two minutes; checking for more than 100 s leaves 20 s for the time that passes
    // during the test.
    EXPECT_GT(PlayerInfo::Instance().ShowNeedIngredientTime(),
              engine::Wall().UtcNow() + std::chrono::seconds(100));
}

// The bubble's tap opens the tip layer's missing-ingredient tip: the units and the picture.
class KitchenLackTipHostTest : public KitchenLackBubbleHostTest {
protected:
    static constexpr const char* kTip = "UIRoot/TipLayer/LackIngredientTip";
    // Uses fatal assertions, so tests wrap the call in ASSERT_NO_FATAL_FAILURE; otherwise they
    // would go on without an open tip.
    void OpenTip() {
        ASSERT_NO_FATAL_FAILURE(OrdersLackingMeat(20));
        ASSERT_TRUE(ShownAt(kBubble));
        EXPECT_TRUE(ShownAt(std::string(kBubble) + "/Icon")) << "the ingredient's picture";
        PlayLines("tap LackBubble\nafter 0.2 none\n");
        ASSERT_TRUE(TipManager::instance()->IsShown(TipManager::TipMode::LackIngredient));
    }
    // Null when the tip's object or component is not found, so tests assert on the result before
    // using it.
    static LackIngredientVideoTip* Tip() {
        engine::GameObject* go = engine::World::Current().Find(kTip);
        return go ? go->GetComponent<LackIngredientVideoTip>() : nullptr;
    }
};

TEST_F(KitchenLackTipHostTest, TheTipShowsTheUnitsOfferedAndTheIngredientsPicture) {
    ASSERT_NO_FATAL_FAILURE(OpenTip());
    EXPECT_TRUE(ShownAt(kTip));
    EXPECT_FALSE(ShownAt(kBubble));
    EXPECT_EQ(TextAt(std::string(kTip) + "/Window/Num"), "x5");
    engine::GameObject* icon = engine::World::Current().Find(std::string(kTip) + "/Window/Icon");
    ASSERT_NE(icon, nullptr);
    auto* img = icon->GetComponent<engine::Image>();
    ASSERT_NE(img, nullptr);
    const std::string meat = GlobalData::Instance()->GetIngredientSprite(IngredientType::Meat);
    // Without this, two empty sprite names would compare equal and the picture check would prove
    // nothing.
    ASSERT_FALSE(meat.empty());
    EXPECT_EQ(img->sprite, meat);
    EXPECT_TRUE(icon->activeSelf());
    ASSERT_NE(Tip(), nullptr);
    EXPECT_EQ(Tip()->curLackIngredient, IngredientType::Meat);
    EXPECT_EQ(Tip()->curLackNum, 5);
}

TEST_F(KitchenLackTipHostTest, AWatchedVideoGrantsTheUnitsOnceThroughTheClaimDisplay) {
    ASSERT_NO_FATAL_FAILURE(OpenTip());
    TipManager* tips = TipManager::instance();
    // The pointer is kept because the tip's kind is read through it again after the tip has
    // closed.
    LackIngredientVideoTip* tip = Tip();  // found while it shows
    ASSERT_NE(tip, nullptr);
    layer->Answer("hasRewardAd", true);
    PlayLines(std::string("tap ") + kTip + "/Window/VideoBtn\nafter 0.2 none\n");
    EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Meat), 4) << "not before watched";
    EXPECT_TRUE(tips->IsShown(TipManager::TipMode::LackIngredient));
    native::ScriptedNativeLayer::Post("onReceiveReward", "0|100|" + XGlobal::rewardVideoTag);
    Frames(5);
    // The stock is already 9 while the claim display is still open, so the grant does not wait for
    // its button.
    EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Meat), 9);
    EXPECT_FALSE(tips->IsShown(TipManager::TipMode::LackIngredient));
    EXPECT_EQ(tip->curLackIngredient, IngredientType::None) << "closed with no kind";
    EXPECT_TRUE(tips->IsShown(TipManager::TipMode::ClaimReward));
    EXPECT_GT(PlayerInfo::Instance().ShowNeedIngredientTime(),
              engine::Wall().UtcNow() + std::chrono::seconds(100));
    EXPECT_FALSE(ShownAt(kBubble)) << "the next offer waits two minutes";
    // The claim display only shows what was granted; a second answer pays nothing.
    PlayLines("after 1 tap UIRoot/TipLayer/ClaimReward/Window/ClaimBtn\nafter 1 none\n");
    // The same answer is posted again after the claim; with no video pending any more, the count
    // has to stay at 9.
    native::ScriptedNativeLayer::Post("onReceiveReward", "0|100|" + XGlobal::rewardVideoTag);
    Frames(5);
    EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Meat), 9);
}

TEST_F(KitchenLackTipHostTest, WithoutAVideoNothingIsGrantedAndTheTipStays) {
    ASSERT_NO_FATAL_FAILURE(OpenTip());
    // No video can be shown, so the tap starts none. The answer posted afterwards meets no pending
    // offer: the stock stays at 4 and the tip stays open.
    layer->Answer("hasRewardAd", false);
    PlayLines(std::string("tap ") + kTip + "/Window/VideoBtn\nafter 0.2 none\n");
    native::ScriptedNativeLayer::Post("onReceiveReward", "0|100|" + XGlobal::rewardVideoTag);
    Frames(5);
    EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Meat), 4);
    EXPECT_TRUE(TipManager::instance()->IsShown(TipManager::TipMode::LackIngredient));
}

// Closing differs from watching: no waiting time starts, so the bubble is back within 5 frames,
// but it now sits still although step 20 would let it drift.
TEST_F(KitchenLackTipHostTest, CloseClosesTheTipGrantsNothingAndSeatsTheBubble) {
    ASSERT_NO_FATAL_FAILURE(OpenTip());
    EXPECT_TRUE(TipManager::instance()->CheckLackIngredientIsShow());
    PlayLines(std::string("tap ") + kTip + "/Window/CloseBtn\nafter 0.2 none\n");
    EXPECT_FALSE(TipManager::instance()->IsShown(TipManager::TipMode::LackIngredient));
    EXPECT_FALSE(TipManager::instance()->CheckLackIngredientIsShow());
    EXPECT_FALSE(ShownAt(kTip));
    EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Meat), 4);
    EXPECT_TRUE(screen->TipNotFly) << "the bubble sits when it comes back";
    Frames(5);
    ASSERT_TRUE(ShownAt(kBubble));
    // Taken only after the bubble is back, then compared 30 frames later to show that it does not
    // move.
    const engine::Vector2 home = BubbleAt();
    Frames(30);
    EXPECT_EQ(BubbleAt().x, home.x);
    EXPECT_EQ(BubbleAt().y, home.y);
}

// Calls the static RewardFor directly, so no game is booted. A known kind gives one entry with the
// count unchanged, such as 5 cereal; None with a count of 5 and meat with a count of 0 both give
// an empty list.
TEST(LackIngredientVideoTipRewardTest, EachIngredientMapsToItsGoodsIdAndOthersGiveNothing) {
    struct Case {
        IngredientType type;
        int count;
        GoodsId id;  // LastNone: nothing granted
    } cases[] = {
        {IngredientType::Cereal, 5, GoodsId::Cereal}, {IngredientType::Meat, 3, GoodsId::Meat},
        {IngredientType::Egg, 2, GoodsId::Egg},       {IngredientType::None, 5, GoodsId::LastNone},
        {IngredientType::Meat, 0, GoodsId::LastNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const std::vector<GoodsData> list = LackIngredientVideoTip::RewardFor(c.type, c.count);
        if (c.id == GoodsId::LastNone) {
            EXPECT_TRUE(list.empty());
            // The checks below read the first entry, which an empty list does not have.
            continue;
        }
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].goodsType, GoodsType::Ingredient);
        EXPECT_EQ(list[0].goodsId, c.id);
        EXPECT_EQ(list[0].goodsNum, c.count);
    }
}

}  // namespace
