// The shop's packs and the not-enough notice played through the built game headless: a paid gem
// pack raises the gems once and keeps them over a restart, a failed or cancelled payment grants
// nothing, and a revive without the gems shows the notice and lets the offer's clock run again.
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"

namespace {

using Lines = std::vector<nlohmann::json>;

std::string Script(const std::string& name) {
    return std::string(GAME_SOURCE_DIR) + "/tests/play/" + name;
}

int ExitGems(const Lines& lines) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->value("event", "") == "exit") return it->value("gems", -1);
    return -1;
}

// The report's screen lines as (name, time) pairs.
std::vector<std::pair<std::string, double>> Screens(const Lines& lines) {
    std::vector<std::pair<std::string, double>> out;
    for (const auto& l : lines)
        if (l.value("event", "") == "screen")
            out.emplace_back(l.value("name", ""), l.value("t", 0.0));
    return out;
}

bool Logged(const Lines& lines, const std::string& part) {
    for (const auto& l : lines)
        if (l.dump().find(part) != std::string::npos) return true;
    return false;
}

class ShopPlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    ShopPlayThroughTest() : HeadlessHostTest("shop-") {}
    static constexpr const char* kArgs =
        "--set clearTrack=true --set menuSalePopups=false --input-script ";
};

struct PayCase {
    const char* result;  // the desktop payment's answer
    int gems;            // the gems at the end: a new player's 5, and 3000 for a paid pack
};

TEST_F(ShopPlayThroughTest, TheLargestGemPackGrantsItsGemsOnlyWhenPaidAndOnlyOnce) {
    const PayCase cases[] = {{"success", 3005}, {"fail", 5}, {"cancel", 5}};
    for (const PayCase& c : cases) {
        SCOPED_TRACE(c.result);
        std::filesystem::remove_all(data);
        const std::string pay = std::string("--set desktopPurchaseResult=") + c.result + ' ';
        const Lines first = RunForReport(pay + kArgs + Script("shop_gem_pack.txt"), "first");
        EXPECT_FALSE(Logged(first, "prefab is NULL"));
        EXPECT_EQ(ExitGems(first), c.gems);
        // The next start in the same data folder: the same gems, not granted again.
        const Lines second =
            RunForReport(pay + kArgs + Script("shop_gem_pack_restart.txt"), "second");
        EXPECT_EQ(ExitGems(second), c.gems);
    }
}

TEST_F(ShopPlayThroughTest, APackPaidInTheFullShopGrantsItsGemsOnceAndKeepsThemOverARestart) {
    const PayCase cases[] = {{"success", 1305}, {"fail", 5}};
    for (const PayCase& c : cases) {
        SCOPED_TRACE(c.result);
        std::filesystem::remove_all(data);
        const std::string pay = std::string("--set desktopPurchaseResult=") + c.result + ' ';
        const Lines first = RunForReport(pay + kArgs + Script("shop_screen_buy.txt"), "first");
        EXPECT_FALSE(Logged(first, "prefab is NULL"));
        bool shopShown = false;
        for (const auto& s : Screens(first)) shopShown = shopShown || s.first == "ShopPopup";
        EXPECT_TRUE(shopShown);
        EXPECT_EQ(ExitGems(first), c.gems);
        const Lines second =
            RunForReport(pay + kArgs + Script("shop_gem_pack_restart.txt"), "second");
        EXPECT_EQ(ExitGems(second), c.gems);
    }
}

TEST_F(ShopPlayThroughTest, ARevivePricedAboveTheGemsShowsTheNoticeAndTheClockRunsAgainAfter) {
    const Lines lines = RunForReport(std::string(kArgs) + Script("revive_without_gems.txt"));
    EXPECT_FALSE(Logged(lines, "prefab is NULL"));
    const auto screens = Screens(lines);
    // The second offer, the notice over it, the offer again, then the results.
    size_t notice = screens.size();
    for (size_t i = 0; i < screens.size(); ++i)
        if (screens[i].first == "NotEnoughMoneyCNPopUp") notice = i;
    ASSERT_LT(notice + 2, screens.size());
    EXPECT_EQ(screens[notice - 1].first, "SaveMePopup");
    EXPECT_EQ(screens[notice + 1].first, "SaveMePopup");
    EXPECT_EQ(screens[notice + 2].first, "GameoverUI");
    // Back under focus the offer's clock starts again at 10 s and runs out before the run ends.
    const double offerAgain = screens[notice + 1].second;
    const double ended = screens[notice + 2].second;
    EXPECT_GE(ended - offerAgain, 10.0);
    EXPECT_LT(ended - offerAgain, 11.5);
    EXPECT_EQ(ExitGems(lines), 1) << "one revive for 4 of 5 gems; the second took none";
}

TEST_F(ShopPlayThroughTest, TheUpgradeListSellsAJetPackLevelOnceAndItsCoinBoxOpensTheShop) {
    const Lines lines = RunForReport(std::string(kArgs) + Script("shop_upgrade_buy.txt"), "upgrade");
    EXPECT_FALSE(Logged(lines, "prefab is NULL"));
    EXPECT_FALSE(Logged(lines, "\"error\""));
    // The list shows from the full shop; its gem counter brings the shop's notice back.
    std::vector<std::string> names;
    for (const auto& s : Screens(lines)) names.push_back(s.first);
    const std::vector<std::string> expected = {"AgeScreen", "FrontUI", "NotEnoughMoneyCNPopUp",
                                               "ShopPopup", "UpgradeScreen",
                                               "NotEnoughMoneyCNPopUp"};
    EXPECT_EQ(names, expected);
    // 800 coins given, one level at 500 taken.
    int coins = -1;
    for (const auto& l : lines)
        if (l.value("event", "") == "exit") coins = l.value("coins", -1);
    EXPECT_EQ(coins, 300);
}

TEST_F(ShopPlayThroughTest, TheBoardPopupsKindsScreenSellsTheSecondKindForItsCoins) {
    const Lines lines = RunForReport(std::string(kArgs) + Script("board_kind_buy.txt"), "kinds");
    EXPECT_FALSE(Logged(lines, "prefab is NULL"));
    EXPECT_FALSE(Logged(lines, "\"error\""));
    std::vector<std::string> names;
    for (const auto& s : Screens(lines)) names.push_back(s.first);
    const std::vector<std::string> expected = {"AgeScreen", "FrontUI", "HelmetPopup", "HelmScreen"};
    EXPECT_EQ(names, expected);
    // 7000 coins given, the second kind's 6000 taken once.
    int coins = -1;
    for (const auto& l : lines)
        if (l.value("event", "") == "exit") coins = l.value("coins", -1);
    EXPECT_EQ(coins, 1000);
}

}  // namespace
