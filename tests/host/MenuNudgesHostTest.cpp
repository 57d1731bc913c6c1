// The main menu's red points, automatic popups and bubbles in the booted game: the mail point's
// count, the pacing of an automatic offer (a popup the framework did not show uses up none of
// the day's shows), the speech bubble's dinner-order messages, and the gift bubble (its
// picture is downloaded only from a web address; a late picture of an earlier gift is dropped;
// its tap hands the gift to the claim display).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <cmath>

#include "BootedGameFixture.h"
#include "core/LoadScene.h"
#include "core/CoreServices.h"
#include "definitions/GlobalData.h"
#include "definitions/KitchenData.h"
#include "definitions/XGlobal.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "rewards/TipManager.h"
#include "ui/menu/MainButtomButtonCtrl.h"
#include "ui/menu/MainScreen.h"
#include "ui/menu/MenuAutoPopups.h"
#include "ui/menu/MenuBubbles.h"
#include "ui/menu/MenuRedPoints.h"

namespace {

using Prefs = Self::PlayerPrefsSelfSelf;

// Each test starts on the booted menu at tutorial step 21, with the three components under test
// taken from the cached FrontUI screen. Tests call those components directly and watch their
// static events. Those events, the preferences and the XGlobal state are not tied to one test, so
// a test that changes them puts them back itself or leaves that to TearDown.
class MenuNudgesHostTest : public hosttest::BootedGameTest {
protected:
    MenuNudgesHostTest() : BootedGameTest("menunudges-") { overrides = {"clearTrack=true", "menuSalePopups=false"}; }
    void SetUp() override {
        BootedGameTest::SetUp();
        // The singleton outlives a single test in the process, so it is dropped before the boot
        // rather than after it; otherwise the menu could come up on the previous test's player.
        PlayerInfo::ReleaseInstanceForTests();
        BootToMenu();
        LocalDB::UpdateTutorialStep(21);
        c = UIScreenController::InstanceOrNull();
        // A fatal failure in SetUp makes the test framework skip the test body, which is why the
        // tests use these pointers without checking them again.
        ASSERT_NE(c, nullptr);
        menu = dynamic_cast<MainScreen*>(c->GetScreenFromCache("FrontUI"));
        ASSERT_NE(menu, nullptr);
        points = menu->GetComponent<MenuRedPoints>();
        popups = menu->GetComponent<MenuAutoPopups>();
        bubbles = menu->GetComponent<MenuBubbles>();
        ASSERT_NE(points, nullptr);
        ASSERT_NE(popups, nullptr);
        ASSERT_NE(bubbles, nullptr);
        // Tests replace this static hook with lambdas that capture their own locals by reference.
        // TearDown puts the saved one back, so no later call can reach a local that is gone.
        savedDownload = CoreServices::downloadAvatar;
    }
    void TearDown() override {
        CoreServices::downloadAvatar = savedDownload;
        // The mail list and the friend's gift live in a global object, so a test's mails or goods
        // would otherwise still be there for the next one. The instance may be null here, hence
        // the check.
        if (XGlobal* x = XGlobal::instance()) {
            x->mailDataList.clear();
            x->friendsgift = {};
        }
        BootedGameTest::TearDown();
    }
    // Reads the picture the gift bubble has at this moment, so a test compares it right after the
    // call that should have changed it.
    std::string Icon() const {
        engine::Transform* t = bubbles->RewardsBubble->transform().Find("RewardsIcon");
        return t->gameObject().GetComponent<engine::Image>()->sprite;
    }
    UIScreenController* c = nullptr;
    MainScreen* menu = nullptr;
    MenuRedPoints* points = nullptr;
    MenuAutoPopups* popups = nullptr;
    MenuBubbles* bubbles = nullptr;
    decltype(CoreServices::downloadAvatar) savedDownload;
};

// "name+" for a shown, "name-" for a cleared or refused one.
std::string Tagged(const std::string& name, bool shown) {
    std::string out = name;
    out.push_back(shown ? '+' : '-');
    return out;
}

MailData Mail(const std::string& id, bool read) {
    MailData m;
    m.mailId = id;
    m.updateReadState(read);
    return m;
}

TEST_F(MenuNudgesHostTest, TheMailPointShowsTheListsSizeAtTheFirstUnreadMail) {
    struct Case {
        std::vector<bool> read;  // the list's mails, in order
        bool shown;
        std::string text;  // the point's number when shown
    };
    // The number is the length of the list, not the count of unread mails: the third row has a
    // single unread mail among five and expects "5". With no unread mail the point is hidden,
    // however long the list.
    const Case cases[] = {
        {{}, false, ""},
        {{true, true, true}, false, ""},
        {{true, true, false, true, true}, true, "5"},
        {{false}, true, "1"},
        {{false, true}, true, "2"},
    };
    engine::Text* text =
        points->MailRedPoint->transform().Find("Text")->gameObject().GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    // Runs on across the cases, so no two mails share an id: the second case gets 1000 to 1002,
    // the third 1003 to 1007.
    int n = 0;
    for (const Case& k : cases) {
        std::vector<MailData> list;
        for (bool r : k.read)
            list.push_back(Mail(std::to_string(1000 + n++), r));
        XGlobal::instance()->mailDataList = list;
        points->ShowAllRedPoint();
        EXPECT_EQ(points->MailRedPoint->activeSelf(), k.shown) << ::testing::PrintToString(k.read);
        // A hidden point's text is not checked, as it may still hold an earlier number.
        if (k.shown) {
            EXPECT_EQ(text->text, k.text) << ::testing::PrintToString(k.read);
        }
    }
}

TEST_F(MenuNudgesHostTest, RedPointsFollowWhatWaitsAndAreReportedWhenTheyChange) {
    // From no task reward waiting (an earlier game of the process may have left a count).
    XGlobal::missionRewardNoGettedCount = 0;
    // This refresh comes before the handler is added, so changes needed to reach the starting
    // state are not recorded in the list compared below.
    points->ShowAllRedPoint();
    ASSERT_FALSE(points->TaskRedPoint->activeSelf());
    std::vector<std::string> seen;
    MenuRedPoints::OnRedPoint.AddKeyed(this, [&](const std::string& name, bool shown) {
        seen.push_back(Tagged(name, shown));
    });
    // The count is a static that the test sets directly; the point does not have to follow until
    // the next ShowAllRedPoint.
    XGlobal::missionRewardNoGettedCount = 2;
    points->ShowAllRedPoint();
    EXPECT_TRUE(points->TaskRedPoint->activeSelf());
    XGlobal::missionRewardNoGettedCount = 0;
    points->ShowAllRedPoint();
    EXPECT_FALSE(points->TaskRedPoint->activeSelf());
    points->ShowAllRedPoint();  // unchanged: nothing more reported
    // The arrow's point goes once the player has used the arrows.
    Prefs::SetInt("ScreenArrowRedPoint", 1);
    points->ShowAllRedPoint();
    EXPECT_FALSE(points->ScreenArrowRedPoint->activeSelf());
    Prefs::DeleteKey("ScreenArrowRedPoint");
    // The handler writes to a local vector, so it has to be removed before the test returns.
    MenuRedPoints::OnRedPoint.RemoveKey(this);
    // Four refreshes ran while the handler was attached but three reports are expected: the
    // repeated refresh with a count of 0 changed nothing.
    const std::vector<std::string> expected = {"Task+", "Task-", "ScreenArrow-"};
    EXPECT_EQ(seen, expected);
    // The reward anchor stays hidden.
    EXPECT_FALSE(points->CharacterRedPoint->activeSelf());
}

TEST_F(MenuNudgesHostTest, TheCharacterTabsPointShowsWhileATraitCanBeUpgraded) {
    MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->CharacterRedPoint.Get(), nullptr);
    PlayerInfo& p = PlayerInfo::Instance();
    // Kept so that the coins can be set back to the exact starting amount; the symbols are undone
    // by subtracting what was added.
    const int coins = p.amountOfCoins();
    points->ShowAllRedPoint();
    EXPECT_FALSE(bar->CharacterRedPoint->activeSelf()) << "a new player has nothing to upgrade";
    // Symbols of every kind and coins enough: the first character's trait can be upgraded.
    constexpr int kPlenty = 100000;
    for (const auto& e : engine::EnumValues<SymbolType>())
        if (e.value != SymbolType::None) LocalDB::UpdateSymbolCount(e.value, kPlenty);
    // This setter takes the new total, whereas UpdateSymbolCount takes a change. That is why the
    // symbols are later given -kPlenty and the coins their old total.
    p.amountOfCoins(coins + kPlenty);
    points->ShowAllRedPoint();
    // The result is checked in two places: the flag kept by the red point component and the point
    // on the bottom bar, which is a different object.
    EXPECT_TRUE(points->IsHaveRedPointInCharModel);
    EXPECT_TRUE(bar->CharacterRedPoint->activeSelf());
    // Spent again: the point clears at the next refresh.
    for (const auto& e : engine::EnumValues<SymbolType>())
        if (e.value != SymbolType::None) LocalDB::UpdateSymbolCount(e.value, -kPlenty);
    p.amountOfCoins(coins);
    points->ShowAllRedPoint();
    EXPECT_FALSE(bar->CharacterRedPoint->activeSelf());
}

TEST_F(MenuNudgesHostTest, AnOfferTheFrameworkDidNotShowUsesUpNoneOfTheDaysShows) {
    const std::string saved = XGlobal::Billing_Subscribe_config;
    XGlobal::Billing_Subscribe_config = "0,1,0";  // on, one show a day
    std::vector<std::string> asked;
    MenuAutoPopups::OnAutoPopup.AddKeyed(this, [&](const std::string& name, bool shown) {
        asked.push_back(Tagged(name, shown));
    });
    constexpr int item = MenuAutoPopups::kSubscribeItem;
    // The steps need a day with its show still unused; otherwise the rows that expect the offer to
    // stay allowed would fail for an unrelated reason.
    ASSERT_TRUE(LocalDB::IsAutoPushToGetRemoteConfig_Billing(item));
    struct Step {
        const char* popup;
        bool opened;
        bool stillAllowed;  // the day's pacing afterwards
    };
    // The rows share one day's count, so their order matters. Two refused offers come first to
    // prove that they leave the show available; the third uses it, and the fourth finds none left
    // although its popup exists.
    const Step steps[] = {
        {"NoSuchOfferPopup", false, true},   // no template: not shown, not counted
        {"NoSuchOfferPopup", false, true},
        {"DailyRewardsPopup", true, false},  // shown: the one show of the day
        {"DailyRewardsPopup", false, false},
    };
    for (const Step& s : steps) {
        // Expectations rather than assertions, so that a failing row still lets the loop end and
        // the handler and the configuration be put back.
        EXPECT_EQ(popups->CheckAutoOpenPopup(item, s.popup), s.opened) << s.popup;
        EXPECT_EQ(LocalDB::IsAutoPushToGetRemoteConfig_Billing(item), s.stillAllowed) << s.popup;
    }
    MenuAutoPopups::OnAutoPopup.RemoveKey(this);
    XGlobal::Billing_Subscribe_config = saved;
    // Four calls give three reports: the last one is stopped by the day's pacing before any popup
    // is asked for, so it is not reported as refused.
    const std::vector<std::string> expected = {"NoSuchOfferPopup-", "NoSuchOfferPopup-",
                                               "DailyRewardsPopup+"};
    EXPECT_EQ(asked, expected);
}

TEST_F(MenuNudgesHostTest, TheLaunchInterstitialIsConsideredOnlyFromTheCharacterOrKitchenScreenOnce) {
    // Together these four settings make the interstitial possible: the preference is set and no
    // form of ad removal is active. What then decides is the previous screen's name.
    Prefs::SetInt("Start20ad", 1);
    LocalDB::adRemoved = false;
    LocalDB::hasFreeAd = false;
    LocalDB::subscribed = false;
    int ads = 0;
    MenuAutoPopups::OnAutoPopup.AddKeyed(this, [&](const std::string& name, bool) {
        // The comparison adds 1 or 0. The shown flag is ignored, so a report counts even if no ad
        // could be displayed.
        ads += name == "Start20Ad";
    });
    struct Step {
        const char* from;  // the screen on top before the menu
        bool stillDue;     // the launch's interstitial not yet considered afterwards
        int ads;           // interstitials shown so far
    };
    // The rows share the due flag. The first two screens must leave it set, DinnerScreen clears it
    // and brings the count to 1, and CharacterScreen, which would qualify too, must then add
    // nothing.
    const Step steps[] = {
        {"GameoverUI", true, 0},
        {"LeaderboardPopup", true, 0},
        {"DinnerScreen", false, 1},
        {"CharacterScreen", false, 1},  // once a launch
    };
    for (const Step& st : steps) {
        // The name is written directly instead of opening the screens, so nothing but the previous
        // screen's name differs between the rows.
        c->LastScreenName = st.from;
        popups->ShowStart20Ad();
        EXPECT_EQ(popups->showStart20, st.stillDue) << st.from;
        EXPECT_EQ(ads, st.ads) << st.from;
    }
    MenuAutoPopups::OnAutoPopup.RemoveKey(this);
    Prefs::DeleteKey("Start20ad");
}

TEST_F(MenuNudgesHostTest, TheFirstSocialLoginRewardIsOfferedOnceHoweverOftenTheMenuShows) {
    LoadScene::firstfbloginreward = true;
    int offered = 0;
    MenuAutoPopups::OnAutoPopup.AddKeyed(this, [&](const std::string& name, bool) {
        offered += name == "FirstLoginReward";
    });
    const int gems = PlayerInfo::Instance().amountOfKeys();
    // Stands for three showings of the menu. The first call has to clear the static flag, which
    // leaves the other two nothing to offer.
    for (int i = 0; i < 3; ++i)
        popups->CheckfirstLoginfbreward();
    MenuAutoPopups::OnAutoPopup.RemoveKey(this);
    EXPECT_EQ(offered, 1);
    EXPECT_FALSE(LoadScene::firstfbloginreward);
    // On the claim display until claimed (or credited at once without one): never twice.
    Frames(10);
    const int after = PlayerInfo::Instance().amountOfKeys();
    // Both outcomes are accepted because the reward may still wait on the claim display. A double
    // credit, gems plus twice kFirstLoginGems, fails.
    EXPECT_TRUE(after == gems || after == gems + MenuAutoPopups::kFirstLoginGems) << after;
}

TEST_F(MenuNudgesHostTest, TheSpeechBubbleSaysWhatTheDinnerOrdersAllow) {
    const Food* dish = GlobalData::Instance()->GetDinnerMissionFoodInfo(FoodType::MSpaghetti);
    ASSERT_NE(dish, nullptr);
    // The cases depend on this dish: without ingredients "in stock" and "nothing in stock" would
    // be the same, and without a cooking time an order could not be waiting.
    ASSERT_FALSE(dish->foodIngredientList.empty());
    ASSERT_GT(dish->finishSecoinds, 0);
    enum Order { Absent, Waiting, Finished };
    struct Case {
        const char* name;
        Order order1, order2;
        bool inStock;
        std::string message;  // "" no bubble
    };
    const Case cases[] = {
        {"only the first order stored", Finished, Absent, true, ""},
        {"both orders still waiting", Waiting, Waiting, true, ""},
        {"dish in stock, first waiting, second done", Waiting, Finished, true, "canCook"},
        {"nothing in stock, second done", Waiting, Finished, false, "default"},
    };
    // Puts one order into the wanted state. An order counts as stored when its preference holds
    // the dish's enum name; the finish time then tells waiting from finished, set for the first
    // and reset for the second.
    auto place = [&](std::string_view key, Order o) {
        if (o == Absent) {
            Prefs::DeleteKey(std::string(key));
            return;
        }
        Prefs::SetString(std::string(key), std::string(engine::EnumName(FoodType::MSpaghetti)));
        if (o == Waiting)
            LocalDB::SetFinishDinnerMissionTime(key);
        else
            LocalDB::ResetFinishDinnerMissionTime(key);
    };
    for (const Case& k : cases) {
        for (const FoodIngredient& i : dish->foodIngredientList) {
            const int have = LocalDB::GetIngredientCount(i.ingredientType);
            // The call takes a change, not a total. With 5 held and 3 needed the change is -2 for
            // the stocked case and -5 for the empty one, so each case starts from an exact count
            // whatever the last one left.
            LocalDB::UpdateIngredientCount(i.ingredientType,
                                           (k.inStock ? i.needCount : 0) - have);
        }
        place(menu::kOrder1, k.order1);
        place(menu::kOrder2, k.order2);
        std::vector<std::string> said;
        MenuBubbles::OnBubble.AddKeyed(
            this, [&](const std::string& bubble, bool shown, const std::string& kind) {
                // The gift bubble reports through the same event, so other bubbles are filtered
                // out.
                if (bubble == "speech") said.push_back(shown ? kind : "hidden");
            });
        bubbles->CheckDinnerMissionStatus();
        Frames(60);  // one second: nothing yet
        EXPECT_FALSE(bubbles->airObj->activeSelf()) << k.name;
        // Brings the total to 150 frames, 2.5 seconds at 60 frames a second, half a second beyond
        // the bubble's delay.
        Frames(90);  // past two seconds
        EXPECT_EQ(bubbles->airObj->activeSelf(), !k.message.empty()) << k.name;
        if (k.message == "canCook") {
            EXPECT_TRUE(bubbles->airText_canCook->activeSelf()) << k.name;
        }
        if (k.message == "default") {
            EXPECT_TRUE(bubbles->airText->activeSelf()) << k.name;
        }
        // Another 510 frames make 660 in all, 11 seconds after the check was started.
        Frames(8 * 60 + 30);  // past ten seconds: gone
        EXPECT_FALSE(bubbles->airObj->activeSelf()) << k.name;
        // Removed inside the loop because the handler refers to this round's list, which ends with
        // the round.
        MenuBubbles::OnBubble.RemoveKey(this);
        // A bubble that appeared must report its message once and then its hiding; a case without
        // a message must report nothing, not even a hiding.
        const std::vector<std::string> expected =
            k.message.empty() ? std::vector<std::string>{}
                              : std::vector<std::string>{k.message, "hidden"};
        EXPECT_EQ(said, expected) << k.name;
    }
    // Removes the stored orders, so that a later menu does not find them.
    Prefs::DeleteKey(std::string(menu::kOrder1));
    Prefs::DeleteKey(std::string(menu::kOrder2));
}

TEST_F(MenuNudgesHostTest, AGiftsPictureIsDownloadedOnlyFromAWebAddress) {
    std::vector<std::string> asked;
    // Answers at once, inside the request, so the icon can be checked straight after the call
    // without running frames.
    CoreServices::downloadAvatar = [&](const std::string& url, int, int,
                                       std::function<void(const std::string&)> done) {
        asked.push_back(url);
        done("avatar/test");
    };
    const std::string def = GlobalData::Instance()->def_Bubble_Sprite;
    struct Case {
        std::string url;
        bool downloaded;
    };
    const Case cases[] = {
        {"https://example.org/a.png", true},
        {"HTTP://example.org/b.png", true},
        {"/etc/hostname", false},
        {"file:///etc/passwd", false},
        {"httpx", false},
        {"http://", false},
    };
    for (const Case& k : cases) {
        // Emptied for each row, so the size compared below is that row's own number of requests, 0
        // or 1.
        asked.clear();
        XGlobal::instance()->friendsgift.goods = {GoodsData{GoodsType::Money, GoodsId::Coin, 50}};
        XGlobal::instance()->friendsgift.AvatarUrl = k.url;
        bubbles->ShowRewardFromFriend();
        EXPECT_TRUE(bubbles->RewardsBubble->activeSelf()) << k.url;
        EXPECT_EQ(asked.size(), k.downloaded ? 1u : 0u) << k.url;
        // The third row follows one that left "avatar/test" in place, so it also proves that a
        // gift without a usable address puts the default picture back.
        EXPECT_EQ(Icon(), k.downloaded ? "avatar/test" : def) << k.url;
    }
}

TEST_F(MenuNudgesHostTest, ALatePictureOfAnEarlierGiftIsDropped) {
    std::vector<std::function<void(const std::string&)>> answers;
    // Keeps the callbacks instead of answering, so the test can choose the order in which the
    // pictures arrive.
    CoreServices::downloadAvatar = [&](const std::string&, int, int,
                                       std::function<void(const std::string&)> done) {
        answers.push_back(std::move(done));
    };
    XGlobal::instance()->friendsgift.goods = {GoodsData{GoodsType::Money, GoodsId::Coin, 50}};
    bubbles->LoadAvatarSprite("https://example.org/first.png");
    bubbles->LoadAvatarSprite("https://example.org/second.png");
    // Both requests must have gone out, the second not held back by the first; the assertion also
    // protects the indexing below.
    ASSERT_EQ(answers.size(), 2u);
    answers[1]("avatar/second");
    answers[0]("avatar/first");  // late: another gift was asked for since
    EXPECT_EQ(Icon(), "avatar/second");
}

TEST_F(MenuNudgesHostTest, TheGiftBubbleWaitsForTheTutorialAndTheMenusFocusAndItsTapClaims) {
    CoreServices::downloadAvatar = nullptr;
    Frames(2);  // past the menu's first frame, which places the bubble
    XGlobal::instance()->friendsgift.goods = {GoodsData{GoodsType::Money, GoodsId::Coin, 50}};
    // One step below the limit of 20. Step 21 afterwards lifts this condition, which leaves the
    // focus as the one reason for the next refusal.
    LocalDB::UpdateTutorialStep(19);
    bubbles->ShowRewardFromFriend();
    EXPECT_FALSE(bubbles->RewardsBubble->activeSelf()) << "before tutorial step 20";
    LocalDB::UpdateTutorialStep(21);
    menu->LooseFocus();
    bubbles->ShowRewardFromFriend();
    EXPECT_FALSE(bubbles->RewardsBubble->activeSelf()) << "while a popup has the focus";
    // ShowRewardFromFriend is not called again: regaining the focus must by itself bring up the
    // bubble that was held back.
    menu->GainFocus();
    EXPECT_TRUE(bubbles->RewardsBubble->activeSelf());
    // It drifts inside its area.
    const engine::Vector3 start = bubbles->RewardsBubble->transform().localPosition();
    Frames(60);
    const engine::Vector3 moved = bubbles->RewardsBubble->transform().localPosition();
    // Either direction is accepted on each axis, so just the distance is checked: between 7.5 and
    // 8.5 units after 60 frames.
    EXPECT_NEAR(std::abs(moved.x - start.x), 8, 0.5);
    EXPECT_NEAR(std::abs(moved.y - start.y), 8, 0.5);
    // The tap moves the goods to the claim display and empties the gift.
    const int coins = PlayerInfo::Instance().amountOfCoins();
    bubbles->GetFriendGrift();
    EXPECT_FALSE(bubbles->RewardsBubble->activeSelf());
    EXPECT_TRUE(XGlobal::instance()->friendsgift.goods.empty());
    TipManager* tips = TipManager::instance();
    // Each pointer is tested before it is followed, so a menu without a claim display gives false
    // here and the coin count decides.
    const bool onDisplay = tips != nullptr && tips->claimRewardTip.Get() != nullptr &&
                           tips->claimRewardTip->gameObject().activeInHierarchy();
    EXPECT_TRUE(onDisplay || PlayerInfo::Instance().amountOfCoins() == coins + 50);
    // A second tap has no gift left: it opens the bubble offer instead.
    bubbles->GetFriendGrift();
    EXPECT_EQ(c->GetCurrentPopupName(), "BubbleRed");
}

}  // namespace
