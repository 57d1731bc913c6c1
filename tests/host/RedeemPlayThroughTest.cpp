// Redeem codes in the assembled game, played headless against the loopback back end: a code
// typed into the settings credits its coins (they outlive a restart), a wrong code and a used
// one show the refusal tip (the scripts tap its button, which only a shown tip has) and give
// nothing.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"
#include "online/TestBackend.h"

namespace {

using Lines = std::vector<nlohmann::json>;

constexpr const char* kRedeemPath = "/api/Redcode/authRedCode";

std::string Script(const std::string& name) {
    return std::string(GAME_SOURCE_DIR) + "/tests/play/online/" + name;
}

// The statuses of the redeem requests the report lists, in order (-1: no answer).
std::vector<int> RedeemStatuses(const Lines& lines) {
    std::vector<int> out;
    for (const auto& l : lines)
        if (l.value("event", "") == "request" && l.value("path", "") == kRedeemPath)
            out.push_back(l["status"].is_number() ? l["status"].get<int>() : -1);
    return out;
}

int ExitCoins(const Lines& lines) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if ((*it).value("event", "") == "exit") return (*it)["coins"].get<int>();
    ADD_FAILURE() << "no exit line";
    return -1;
}

class RedeemPlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    RedeemPlayThroughTest() : HeadlessHostTest("redeem-") {}
    void SetUp() override {
        HeadlessHostTest::SetUp();
        backend.SetServerTime(1'767'787'200);  // Wednesday 2026-01-07
        backend.AddRedeemCode("GIFT500", nlohmann::ordered_json::parse(
                                             R"([{"goods_type":"1","goods_id":"1","goods_num":"500"}])"));
    }
    std::string Online(const std::string& script) const {
        std::ostringstream args;
        args << "--seed 3 --set backendUrlA=" << backend.BaseA()
             << " --set backendUrlB=" << backend.BaseB()
             << " --set backendServiceUrl=" << backend.BaseC() << " --input-script "
             << Script(script);
        return args.str();
    }
    onlinetest::TestBackend backend{"plinth", "0"};
};

TEST_F(RedeemPlayThroughTest, ATypedCodeCreditsItsCoinsOnceAndTheSecondUseIsRefused) {
    // A wrong code first, in a folder of its own: the new player's coins without the gift.
    const auto wrongData = data;
    data += "-wrong";
    const Lines wrong = RunForReport(Online("redeem_wrong_code.txt"), "wrong");
    EXPECT_EQ(RedeemStatuses(wrong), std::vector<int>{201});
    const int baseline = ExitCoins(wrong);
    std::filesystem::remove_all(data);
    data = wrongData;

    const Lines first = RunForReport(Online("redeem_code.txt"), "first");
    EXPECT_EQ(RedeemStatuses(first), std::vector<int>{200});
    EXPECT_EQ(ExitCoins(first), baseline + 500);
    EXPECT_FALSE(backend.RedeemedBy("GIFT500").empty());

    // Started again in the same folder: the saved coins are there, and the same code is used.
    const Lines again = RunForReport(Online("redeem_code_again.txt"), "again");
    EXPECT_EQ(RedeemStatuses(again), std::vector<int>{202});
    EXPECT_EQ(ExitCoins(again), baseline + 500);
}

}  // namespace
