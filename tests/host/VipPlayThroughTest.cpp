// The VIP subscription played through the built game headless against the loopback back end
// (its server time sets the server day) with the desktop purchase stand-in: the menu's
// subscribe button opens the popup, a subscription grants its welcome gift once, and a
// subscriber collects 4 gems once per server day, also for days the popup was not opened.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"
#include "online/TestBackend.h"

namespace {

using Lines = std::vector<nlohmann::json>;

constexpr int64_t kDay = 86400;
constexpr int64_t kNoon = 1'767'787'200;  // Wednesday 2026-01-07, 12:00 UTC

std::string Script(const std::string& name) {
    return std::string(GAME_SOURCE_DIR) + "/tests/play/online/" + name;
}

int ExitGems(const Lines& lines) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->value("event", "") == "exit") return it->value("gems", -1);
    ADD_FAILURE() << "no exit line";
    return -1;
}

bool Shown(const Lines& lines, const std::string& name) {
    for (const auto& l : lines)
        if (l.value("event", "") == "screen" && l.value("name", "") == name) return true;
    return false;
}

class VipPlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    VipPlayThroughTest() : HeadlessHostTest("vip-") {}
    std::string Online(const std::string& script) const {
        std::ostringstream args;
        args << "--seed 3 --set clearTrack=true --set desktopPurchaseResult=success"
             << " --set desktopPaymentPrices=34:2.99 --set backendUrlA=" << backend.BaseA()
             << " --set backendUrlB=" << backend.BaseB()
             << " --set backendServiceUrl=" << backend.BaseC() << " --input-script "
             << Script(script);
        return args.str();
    }
    onlinetest::TestBackend backend{"plinth", "0"};
};

TEST_F(VipPlayThroughTest, ASubscriberCollectsFourGemsOncePerServerDay) {
    struct Step {
        const char* script;
        int64_t serverTime;
        int gems;  // at the end of the run
    };
    // A new player's 5 gems; the welcome gift's 10; then 4 per server day, once.
    const Step steps[] = {
        {"vip_subscribe.txt", kNoon, 5 + 10 + 4},
        {"vip_same_day.txt", kNoon + 3600, 19},
        {"vip_daily_gems.txt", kNoon + kDay, 23},
        {"vip_same_day.txt", kNoon + kDay + 60, 23},
        // Two days not opened, then the popup on the third: all three days' gems, once.
        {"vip_daily_gems.txt", kNoon + 4 * kDay, 35},
        {"vip_same_day.txt", kNoon + 4 * kDay, 35},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.script) + " step " + std::to_string(i));
        backend.SetServerTime(s.serverTime);
        const Lines lines = RunForReport(Online(s.script), "step" + std::to_string(i++));
        EXPECT_TRUE(Shown(lines, "SubscribePopup"));
        EXPECT_EQ(ExitGems(lines), s.gems);
    }
}

}  // namespace
