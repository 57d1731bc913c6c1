// The visitors' and minors' spending limits played through the built game headless: a
// purchase above the limits shows the spending tip and starts nothing (no gems, nothing stored
// as pending); one within a minor's limits goes on, is paid once and counts as spent.
#include <algorithm>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"

namespace {

using Lines = std::vector<nlohmann::json>;

int ExitGems(const Lines& lines) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->value("event", "") == "exit") return it->value("gems", -1);
    return -1;
}

bool TipShown(const Lines& lines, const std::string& mode) {
    for (const auto& l : lines)
        if (l.value("event", "") == "tip" && l.value("mode", "") == mode && l.value("shown", false))
            return true;
    return false;
}

// A Wednesday morning: within a minor's play hours.
constexpr const char* kDaytime = "--wall-clock 2026-03-11T10:00:00+08:00 ";

class RealNamePlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    RealNamePlayThroughTest() : HeadlessHostTest("realname-") {}
};

struct LimitCase {
    const char* identity;  // the native verification's answer
    int gems;              // a new player's 5, and 3000 more for a purchase that went on
};

TEST_F(RealNamePlayThroughTest, APurchaseAboveTheLimitsShowsTheTipAndStartsNothing) {
    // The largest gem pack costs 98: above every limit of a visitor and of a ten-year-old
    // (50 a day), within a sixteen-year-old's 100 a day.
    const LimitCase cases[] = {{"visitor", 5}, {"minor:10", 5}, {"minor:5", 5},
                               {"minor:16", 3005}};
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.identity);
        std::filesystem::remove_all(data);
        const std::string args =
            std::string("--set clearTrack=true --set menuSalePopups=false ") + kDaytime +
            "--set desktopPurchaseResult=success " +
            "--set desktopPaymentPrices=6:98 --set desktopRealNameIdentity=" + c.identity +
            " --input-script " + GAME_SOURCE_DIR + "/tests/play/realname_visitor_purchase.txt";
        const Lines lines = RunForReport(args);
        EXPECT_TRUE(TipShown(lines, "VisitorAndYoungPayTip"));
        EXPECT_EQ(ExitGems(lines), c.gems);
        // The next start in the same data folder: no purchase waits to be granted.
        const Lines again = RunForReport(
            std::string("--set clearTrack=true --set menuSalePopups=false ") + kDaytime +
            "--set desktopPurchaseResult=success " +
                "--input-script " + GAME_SOURCE_DIR + "/tests/play/shop_gem_pack_restart.txt",
            "again");
        EXPECT_EQ(ExitGems(again), c.gems);
    }
}

}  // namespace

namespace {

std::vector<std::string> Popups(const Lines& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.value("event", "") == "screen" && l.value("popup", false))
            out.push_back(l.value("name", ""));
    return out;
}

TEST_F(RealNamePlayThroughTest, TheRatingStarsLeadToTheSuggestionPageAndRatedPlayersToTheStore) {
    const Lines lines = RunForReport("--set clearTrack=true --set menuSalePopups=false --input-script " +
                                     std::string(GAME_SOURCE_DIR) + "/tests/play/rate_us_stars.txt");
    // Two stars: the suggestion page of the rate-us popup, sent, back to the settings; the
    // player counts as rated, so the button then opens the one-button popup.
    const std::vector<std::string> expected = {"SettingsPopup", "LikeUsPopup", "SettingsPopup",
                                               "RatingPopup", "SettingsPopup"};
    EXPECT_EQ(Popups(lines), expected);
    bool sent = false;
    for (const auto& l : lines) sent = sent || l.dump().find("nickname") != std::string::npos;
    EXPECT_TRUE(sent) << "the suggestion's reply is logged";
}

namespace {

struct CurfewCase {
    const char* clock;   // the device's calendar at the start
    bool quits;          // the popup opened by itself and its close quit the game
};

TEST_F(RealNamePlayThroughTest, AMinorsCurfewOpensTheRegistrationWhoseCloseQuitsTheGame) {
    // (At daytime the popup stays shut: the in-process tests play that.)
    const CurfewCase cases[] = {{"2026-03-11T22:30:00+08:00", true},
                                {"2026-03-11T07:59:00+08:00", true}};
    for (const CurfewCase& c : cases) {
        SCOPED_TRACE(c.clock);
        std::filesystem::remove_all(data);
        const Lines lines = RunForReport(
            std::string("--set clearTrack=true --set menuSalePopups=false ") +
            "--set desktopRealNameIdentity=minor:10 --wall-clock " + c.clock + " --seconds 30 " +
            "--input-script " + GAME_SOURCE_DIR + "/tests/play/realname_minor_curfew.txt");
        const std::vector<std::string> popups = Popups(lines);
        EXPECT_EQ(std::count(popups.begin(), popups.end(), "RealNamePopUp") > 0, c.quits);
        bool quit = false;
        for (const auto& l : lines) quit = quit || l.value("event", "") == "exit_request";
        EXPECT_EQ(quit, c.quits);
    }
}

}  // namespace
}  // namespace
