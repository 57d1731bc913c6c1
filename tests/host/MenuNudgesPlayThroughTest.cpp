// The main menu's red points and automatic sign-in popup in the assembled game, played headless
// against the loopback back end: a new player past the tutorial sees the points of what waits,
// the sign-in popup opens by itself on the menu after the day's first run (once the results
// have allowed it) and not after the second, its claim and a read mail clear their points;
// a later launch the same day shows neither the point nor the popup, a launch the next day both.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"
#include "online/TestBackend.h"

namespace {

using Lines = std::vector<nlohmann::json>;

std::string Script(const std::string& name) {
    return std::string(GAME_SOURCE_DIR) + "/tests/play/online/" + name;
}

// "name:shown" for each red-point line, in order.
std::vector<std::string> RedPoints(const Lines& lines, const std::string& name) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.value("event", "") == "redpoint" && l.value("name", "") == name)
            out.push_back(l["shown"].get<bool>() ? "shown" : "cleared");
    return out;
}

// The frames at which the screen or popup `name` opened.
std::vector<int> Opened(const Lines& lines, const std::string& name) {
    std::vector<int> out;
    for (const auto& l : lines)
        if (l.value("event", "") == "screen" && l.value("name", "") == name)
            out.push_back(l["frame"].get<int>());
    return out;
}

// The screens, automatic popups and errors of a report, for a failure's message.
std::string Story(const Lines& lines) {
    std::string out;
    for (const auto& l : lines) {
        const std::string e = l.value("event", "");
        if (e == "screen" || e == "autopopup" || e == "error")
            out += e + " " + l.value("name", l.value("text", "")) + "\n";
    }
    return out;
}

class MenuNudgesPlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    MenuNudgesPlayThroughTest() : HeadlessHostTest("nudges-") {
        backend.SetWelcomeMail(nlohmann::ordered_json::parse(
            R"({"gift":{"efrom":"admin","stime":"2026-01-01 00:00","etime":"2030-01-01 00:00",)"
            R"("emails":{"eTitle":"A gift","eContent":"For your runs."},)"
            R"("goods":[{"goods_type":"1","goods_id":"2","goods_num":"10"}]}})"));
    }
    std::string Online(const std::string& script, const std::string& clock) const {
        std::ostringstream args;
        args << "--set clearTrack=true --set menuSalePopups=false --wall-clock " << clock
             << " --set backendUrlA=" << backend.BaseA() << " --set backendUrlB=" << backend.BaseB()
             << " --set backendServiceUrl=" << backend.BaseC() << " --input-script "
             << Script(script);
        return args.str();
    }
    onlinetest::TestBackend backend{"plinth", "0"};
};

TEST_F(MenuNudgesPlayThroughTest, TheSignInPopupOpensOnTheDaysFirstMenuAfterARunAndPointsClearWhenSeen) {
    backend.SetServerTime(1'767'787'200);  // Wednesday 2026-01-07 12:00
    const Lines first = RunForReport(Online("menu_daily_red_points.txt", "2026-01-07T12:00:00Z"),
                                     "first");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back().value("event", ""), "exit") << "the script played to its end";
    // Three menus: the start (under the age gate), after the first run, after the second.
    const std::vector<int> menus = Opened(first, "FrontUI");
    ASSERT_EQ(menus.size(), 3u) << Story(first);
    const std::vector<int> daily = Opened(first, "DailyRewardsPopup");
    ASSERT_EQ(daily.size(), 1u) << "the sign-in popup opened by itself once";
    EXPECT_GT(daily[0], menus[1]);
    EXPECT_LT(daily[0], menus[2]);
    int autoDaily = 0;
    for (const auto& l : first)
        if (l.value("event", "") == "autopopup" && l.value("name", "") == "DailyRewardsPopup") {
            ++autoDaily;
            EXPECT_TRUE(l["shown"].get<bool>());
        }
    EXPECT_EQ(autoDaily, 1);
    // Unclaimed sign-in and the fresh mail show; the claim and the reading clear them.
    EXPECT_EQ(RedPoints(first, "Daily"), (std::vector<std::string>{"shown", "cleared"}));
    EXPECT_EQ(RedPoints(first, "Mail"), (std::vector<std::string>{"shown", "cleared"}));
    EXPECT_EQ(RedPoints(first, "Shop"), (std::vector<std::string>{"shown"}))
        << "the new player's card bag waits";
    EXPECT_EQ(RedPoints(first, "ScreenArrow"), (std::vector<std::string>{"shown"}));

    // The same day again: the claimed sign-in shows no point after the run and no popup.
    const Lines again = RunForReport(Online("menu_daily_next_launch.txt", "2026-01-07T15:00:00Z"),
                                     "again");
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.back().value("event", ""), "exit");
    EXPECT_TRUE(Opened(again, "DailyRewardsPopup").empty());
    const std::vector<std::string> sameDay = RedPoints(again, "Daily");
    EXPECT_TRUE(sameDay.empty() || sameDay.back() == "cleared")
        << ::testing::PrintToString(sameDay);

    // The next day: the point shows and the popup opens by itself on the menu after the run.
    backend.SetServerTime(1'767'873'600);  // Thursday 2026-01-08 12:00
    const Lines next = RunForReport(Online("menu_daily_next_launch.txt", "2026-01-08T12:00:00Z"),
                                    "next");
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next.back().value("event", ""), "exit");
    EXPECT_EQ(Opened(next, "DailyRewardsPopup").size(), 1u);
    const std::vector<std::string> nextDay = RedPoints(next, "Daily");
    ASSERT_FALSE(nextDay.empty());
    EXPECT_EQ(nextDay.back(), "shown");
}

}  // namespace
