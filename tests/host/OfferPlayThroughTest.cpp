// The paid offers played through the built game headless with the desktop purchase stand-in:
// leaving the full shop offers the limited bundle at the store's price; a paid bundle arrives
// once, also over a restart, and a failed or cancelled payment grants nothing.
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"

namespace {

using Lines = std::vector<nlohmann::json>;

std::string Script(const std::string& name) {
    return std::string(GAME_SOURCE_DIR) + "/tests/play/" + name;
}

std::pair<int, int> ExitCoinsGems(const Lines& lines) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->value("event", "") == "exit")
            return {it->value("coins", -1), it->value("gems", -1)};
    return {-1, -1};
}

bool Logged(const Lines& lines, const std::string& part) {
    for (const auto& l : lines)
        if (l.dump().find(part) != std::string::npos) return true;
    return false;
}

bool Shown(const Lines& lines, const std::string& name) {
    for (const auto& l : lines)
        if (l.value("event", "") == "screen" && l.value("name", "") == name) return true;
    return false;
}

class OfferPlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    OfferPlayThroughTest() : HeadlessHostTest("offers-") {}
};

struct PayCase {
    const char* result;  // the desktop payment's answer
    const char* script;
    int coins, gems;     // at the end: a new player's 0 and 5, plus the champion bundle
};

TEST_F(OfferPlayThroughTest, TheLimitedOfferAfterTheShopGrantsItsBundleOnceWhenPaid) {
    const PayCase cases[] = {{"success", "limit_offer_buy.txt", 40000, 205},
                              {"fail", "limit_offer_refused.txt", 0, 5},
                              {"cancel", "limit_offer_refused.txt", 0, 5}};
    for (const PayCase& c : cases) {
        SCOPED_TRACE(c.result);
        std::filesystem::remove_all(data);
        const std::string args = std::string("--set clearTrack=true --set desktopPaymentPrices=29:9.99 ") +
                                 "--set desktopPurchaseResult=" + c.result + " --input-script ";
        const Lines first = RunForReport(args + Script(c.script), "first");
        EXPECT_FALSE(Logged(first, "prefab is NULL"));
        EXPECT_FALSE(Logged(first, "LimitOfferPopup: field"));
        EXPECT_TRUE(Shown(first, "LimitOfferPopup"));
        EXPECT_EQ(ExitCoinsGems(first), std::make_pair(c.coins, c.gems));
        // The next start in the same data folder: the same goods, not granted again.
        const Lines second = RunForReport(args + Script("limit_offer_restart.txt"), "second");
        EXPECT_EQ(ExitCoinsGems(second), std::make_pair(c.coins, c.gems));
    }
}

}  // namespace
